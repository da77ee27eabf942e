#include "ui/UIMessage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/AppManager.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TextCache.h"
#include "engine/Tween.h"
#include "ui/MessageExtension.h"

namespace {
constexpr float kPopSeconds = 0.1f;
constexpr float kMessageHold = 1.f;
constexpr float kBossHold = 2.f;

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->SetText(std::move(value));
}
}  // namespace

void UIMessage::OnCreated() {
    // Prices that cannot be paid are explained here.
    AppManager::SetCurrencyMessage([](Currency::CurrencyId id) { MessageExtension::MessageNotCurrency(id); });
}

void UIMessage::PopShortLived(engine::Transform* root, engine::Transform* panel, float hold) {
    if (panel == nullptr) return;
    // A message still showing is replaced at once: its running pop and pending hide are dropped.
    engine::Tweens::Complete(panel, false);
    panel->SetLocalScale({0.f, 0.f, 0.f});
    // The callbacks run later, when either object may be gone, so they capture references and look
    // the pointers up again.
    engine::Ref<engine::Transform> rootRef(root);
    engine::Ref<engine::Transform> panelRef(panel);
    engine::Tweens::Scale(panel, 1.f, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(engine::TweenPhase::Late)
        .OnComplete([rootRef, panelRef, hold] {
            engine::Transform* p = panelRef.get();
            if (p == nullptr) return;
            engine::Tweens::Scale(p, 0.f, kPopSeconds)
                .SetEase(engine::Ease::InBack)
                .SetDelay(hold)
                .SetUpdate(engine::TweenPhase::Late)
                .OnComplete([rootRef] {
                    if (engine::Transform* r = rootRef.get(); r && r->gameObject()->activeSelf()) {
                        r->gameObject()->SetActive(false);
                    }
                });
        });
    // The root goes on only after the panel is at zero scale, so old content never flashes at full
    // size.
    if (root != nullptr && !root->gameObject()->activeSelf()) root->gameObject()->SetActive(true);
}

// The message plate grows with its text, up to three lines at the text's own size, around the
// centre it was built at; a longer text shrinks to its minimum size and then ends in an ellipsis.
void UIMessage::FitMessagePlate() {
    engine::Text* text = text_message.get();
    engine::Transform* panel = panel_message.get();
    auto* plate = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    auto* label = text ? text->GetComponent<engine::RectTransform>() : nullptr;
    if (plate == nullptr || label == nullptr) return;
    if (plate_base_height_ <= 0.f) {
        const engine::Rect p = plate->rect(), l = label->rect();
        plate_base_height_ = p.height;
        plate_inset_ = p.height - l.height;
    }
    const engine::TextMetrics m = engine::Fonts::Metrics(text->font());
    if (!m.lineHeight) return;
    const float base = plate_base_height_ - plate_inset_;
    const float most = std::max(base, 3.f * m.lineHeight(text->fontSize()));
    const float needed = std::clamp(text->PreferredSize().y, base, most);
    const float grow = needed - label->sizeDelta().y;
    if (std::fabs(grow) < 0.5f) return;
    label->SetSizeDelta({label->sizeDelta().x, needed});
    plate->SetSizeDelta({plate->sizeDelta().x, needed + plate_inset_});
    // Placed by its top-left corner (canvas y grows downward): the top moves up by half the
    // growth, so the plate stays centred where it was built.
    const engine::Vec2 at = plate->anchoredPosition();
    plate->SetAnchoredPosition({at.x, at.y - grow * 0.5f});
}

void UIMessage::DisplayMessage(const std::string& message) {
    SetText(text_message, message);
    FitMessagePlate();
    PopShortLived(transform_ui_message.get(), panel_message.get(), kMessageHold);
}

void UIMessage::EnableWarningBoss() {
    PopShortLived(transform_warning_boss.get(), panel_warning_boss.get(), kBossHold);
}

void UIMessage::DisplayMessage(const engine::Sprite* icon, int lvl, const std::string& ability, float block_change,
                               int def, int min_damage, int max_damage, int hp) {
    if (is_enabled_information) return;
    if (engine::Image* image = icon_item.get()) image->SetSprite(icon);
    SetText(text_ability_message, ability);
    SetText(text_level, std::to_string(lvl));
    // General form, at most 7 significant digits: 0.125 shows as 12.5%.
    SetText(text_block_change, fmt::format("{:.7g}%", static_cast<double>(block_change * 100.f)));
    SetText(text_damage, fmt::format("{0} - {1}", min_damage, max_damage));
    SetText(text_def, std::to_string(def));
    SetText(text_hp, std::to_string(hp));
    PopInCard();
}

void UIMessage::PopInCard() {
    close_after_pop_in = false;
    if (engine::Transform* panel = panel_information.get()) {
        // A second call during the pop-in restarts it (the card counts as shown only after).
        engine::Tweens::Kill(panel);
        panel->SetLocalScale({0.f, 0.f, 0.f});
        is_popping_in = true;
        engine::Ref<UIMessage> self(this);
        engine::Tweens::Scale(panel, 1.f, kPopSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
            UIMessage* m = self.get();
            if (m == nullptr) return;
            m->is_popping_in = false;
            m->is_enabled_information = true;
            if (m->close_after_pop_in) m->CloseMessage();
        });
    }
    if (engine::Transform* root = transform_ui_information.get(); root && !root->gameObject()->activeSelf()) {
        root->gameObject()->SetActive(true);
    }
}

void UIMessage::DisplayItemCard(const engine::Sprite* icon, const ItemCardContent& content) {
    if (is_enabled_information) return;
    if (engine::Image* image = icon_item.get()) image->SetSprite(icon);
    SetText(text_title, content.title);
    SetText(text_level, content.level);
    auto colour = [this](int sign) { return sign > 0 ? better_color : sign < 0 ? worse_color : neutral_color; };
    if (engine::Text* t = text_comparison.get()) {
        t->SetText(content.comparison);
        t->SetColor(colour(content.comparison_sign));
    }
    std::size_t shown = 0;
    for (std::size_t i = 0; i < card_rows.size(); ++i) {
        const CardRow& row = card_rows[i];
        engine::Transform* root = row.root.get();
        const bool used = i < content.lines.size();
        if (root != nullptr && root->gameObject()->activeSelf() != used) root->gameObject()->SetActive(used);
        if (!used) continue;
        ++shown;
        const ItemCardContent::Line& line = content.lines[i];
        SetText(row.caption, line.caption);
        SetText(row.value, line.value);
        if (engine::Text* d = row.difference.get()) {
            d->SetText(line.difference);
            d->SetColor(colour(line.sign));
        }
    }
    // No empty half: the panel ends under the last row used, its bottom edge where the scene
    // put it (so a short card does not reach further down than a long one).
    if (engine::Transform* panel = panel_information.get())
        if (auto* rect = panel->gameObject()->GetComponent<engine::RectTransform>()) {
            const float height = card_top_height + card_row_height * static_cast<float>(shown) + card_bottom_margin;
            rect->Place(card_at.x, card_at.y + card_at.height - height, card_at.width, height);
        }
    PopInCard();
}

void UIMessage::CloseMessage() {
    // Asked during the pop-in (a release shorter than it): the card closes once it has popped
    // in, instead of staying up with nobody left to close it.
    if (is_popping_in) {
        close_after_pop_in = true;
        return;
    }
    close_after_pop_in = false;
    // Closing a card that is not shown changes nothing else.
    if (!is_enabled_information) return;
    if (engine::Transform* root = transform_ui_information.get(); root && root->gameObject()->activeSelf()) {
        root->gameObject()->SetActive(false);
    }
    is_enabled_information = false;
}
