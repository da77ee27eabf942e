#include "services/FitImageRender.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/RectTransform.h"

void FitImageRender::Fit() {
    engine::Image* image = GetComponent<engine::Image>();
    const engine::Sprite* sprite = image ? image->sprite() : nullptr;
    if (sprite == nullptr || size.x <= 0.f || size.y <= 0.f) return;
    const float k = std::max(sprite->w / size.x, sprite->h / size.y);
    engine::RectTransform* rect = image->rectTransform();
    if (k <= 0.f || rect == nullptr) return;
    // The sprite's own proportions, scaled so that its larger side just fills the box.
    rect->SetSizeDelta({static_cast<float>(sprite->w) / k, static_cast<float>(sprite->h) / k});
}
