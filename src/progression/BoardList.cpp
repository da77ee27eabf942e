/*
 * Stacks the active children of a content transform into one column from the top down, sizes the
 * content to that column and scrolls the enclosing view back to its top.
 */
#include "progression/BoardList.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"

void BoardList::Stack(engine::Transform* content, float spacing) {
    if (content == nullptr) return;
    auto* rect = content->gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const float width = rect->size().x;
    float y = 0.f;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* child = content->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        auto* board = child->gameObject()->GetComponent<engine::RectTransform>();
        if (board == nullptr) continue;
        const float height = board->size().y;
        // The gap goes in front of a board, so none trails the last one: heights 100 and 80 with
        // spacing 12 place the second at 112 and end the content at 192.
        if (y > 0.f) y += spacing;
        board->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        board->SetPivot({0.f, 0.f});
        board->Place(0.f, y, width, height);
        y += height;
    }
    // The content's top at the top of its view.
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetPivot({0.f, 0.f});
    rect->Place(0.f, 0.f, width, y);
    if (auto* scroll = content->gameObject()->GetComponentInParent<engine::ScrollRect>(true))
        scroll->SetVerticalNormalizedPosition(1.f);
}
