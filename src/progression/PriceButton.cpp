/*
 * Handles the look of a price button. Follow swaps the plate between its own sprite and a grey one
 * as the price becomes payable or not, and is cheap to call repeatedly because it remembers what
 * it last showed. Purchased plays the sound, pops the button and lets the cost float up from it.
 * The tween callbacks hold Refs, since the button or label may be destroyed before they run.
 */
#include "progression/PriceButton.h"

#include <string>

#include "core/AppManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/GfxTweens.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "services/SoundManagerExtension.h"

namespace {
constexpr float kPopUp = 0.08f, kPopDown = 0.14f;  // 1.0 -> 1.2 -> 1.0, about 200 ms
constexpr float kFloatSeconds = 0.8f, kFloatRise = 70.f;
}  // namespace

void PriceButton::Follow(engine::Button* button, Currency::CurrencyId id, int price) {
    if (button == nullptr) return;
    auto* plate = button->gameObject()->GetComponent<engine::Image>();
    if (plate == nullptr) return;
    if (button != button_) {  // a pooled board bound again: start from its own plate
        button_ = button;
        // Whatever sprite the plate wears now is kept as the normal one, so a button must not be
        // grey when it is first followed.
        own_ = plate->sprite();
        // -1 matches neither 0 nor 1, which forces the first sprite update after a new button.
        shown_ = -1;
    }
    const int payable = AppManager::CanPay(id, price) ? 1 : 0;
    if (payable == shown_) return;
    shown_ = payable;
    plate->SetSprite(payable ? own_ : engine::Sprites::Get(kGreyPlate));
}

void PriceButton::Purchased(engine::Button* button, Currency::CurrencyId id, int price) {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Purchase_Coin_Completed);
    if (button == nullptr) return;
    engine::Transform* t = button->transform();
    // A second purchase during the pop would otherwise start from a half-scaled button, so the old
    // tween is ended and the scale reset to 1.
    engine::Tweens::Complete(t, false);
    t->SetLocalScale({1.f, 1.f, 1.f});
    engine::Ref<engine::Transform> ref(t);
    engine::Tweens::Scale(t, 1.2f, kPopUp).SetEase(engine::Ease::OutQuad).OnComplete([ref] {
        if (engine::Transform* tr = ref.get()) engine::Tweens::Scale(tr, 1.f, kPopDown).SetEase(engine::Ease::OutBack);
    });
    // Only a cost in coins or diamonds floats up; a free or watched start has none to show.
    if (price <= 0 || (id != Currency::CurrencyId::Coins && id != Currency::CurrencyId::Gems)) return;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    engine::Transform* board = t->parent();
    if (rect == nullptr || board == nullptr) return;
    const engine::Rect at = rect->rect();
    const engine::Vec2 pos = rect->anchoredPosition();
    // The label hangs under the button's parent, not the button, so the pop does not scale it.
    engine::RectTransform* label = engine::RectTransform::Create("FloatingCost", board);
    label->Place(pos.x, pos.y - 40.f, at.width, 40.f);
    auto* text = label->gameObject()->AddComponent<engine::Text>();
    text->SetText("-" + std::to_string(price));
    text->SetFont("Comfortaa-Bold");
    text->SetFontSize(30);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::FromHex(id == Currency::CurrencyId::Coins ? "#FFD23FFF" : "#7FD8FFFF"));
    engine::Ref<engine::GameObject> go(label->gameObject());
    engine::Ref<engine::RectTransform> lr(label);
    // Smaller y is higher here: a button at y 100 starts its label at 60 and lets it rise to -10.
    const float startY = pos.y - 40.f;
    engine::Tweens::Float(
        label, [startY] { return startY; },
        [lr, x = pos.x](float y) {
            if (engine::RectTransform* r = lr.get()) r->SetAnchoredPosition({x, y});
        },
        startY - kFloatRise, kFloatSeconds)
        .SetEase(engine::Ease::OutCubic);
    // The fade waits 0.44 s and lasts 0.36 s, so it ends together with the 0.8 s rise, and the
    // label is then destroyed.
    engine::GfxTweens::Fade(text, 0.f, kFloatSeconds * 0.45f).SetDelay(kFloatSeconds * 0.55f).OnComplete([go] {
        if (engine::GameObject* g = go.get()) engine::Destroy(g);
    });
}
