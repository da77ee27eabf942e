/*
 * Shows one pooled floating number: it pops, settles and rises one world unit while fading out
 * late, and the end of the rise hands the object back.
 */
#include "battle/VFXNumberDisplay.h"

#include "engine/GameObject.h"
#include "engine/GfxTweens.h"
#include "engine/Tween.h"
#include "engine/WorldText.h"
#include "services/PoolFxComponent.h"

void VFXNumberDisplay::Enable(engine::Vec2 position, const std::string& value, NumberKind kind) {
    const NumberStyle& style = StyleOf(kind);
    // The pooled object served another kind last time: the whole look is set on every use.
    if (engine::WorldText* text = text_number.get()) {
        engine::Tweens::Kill(text);
        text->SetText(value);
        text->SetFontSize(style.font_size);
        text->SetColor(style.fill);
        text->SetOutline(style.outline, kOutlinePixels);
    }
    engine::Transform* t = transform();
    // A rise left over from the last use would drag the number along and return it early.
    engine::Tweens::Kill(t);
    const engine::Vec3 start{position.x, position.y, t->position().z};
    t->SetPosition(start);
    t->SetLocalScale({0.6f, 0.6f, 1.f});
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);

    engine::Tweens::Scale(t, style.pop_scale, kPopSeconds).SetEase(engine::Ease::OutQuad);
    // Waits out the pop, so the two scale tweens never overlap.
    engine::Tweens::Scale(t, 1.f, kSettleSeconds).SetDelay(kPopSeconds).SetEase(engine::Ease::InOutQuad);
    // Delayed so that the fade ends together with the rise, before the object is released.
    if (engine::WorldText* text = text_number.get())
        engine::GfxTweens::Fade(text, 0.f, kFadeSeconds).SetDelay(kRiseSeconds - kFadeSeconds);
    // The object may be destroyed mid-rise; the callback checks this reference instead of a raw
    // pointer.
    engine::Ref<VFXNumberDisplay> self(this);
    engine::Tweens::Move(t, {start.x, position.y + 1.f, start.z}, kRiseSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self] {
            VFXNumberDisplay* d = self.get();
            if (d == nullptr) return;
            if (PoolFxComponent* p = d->pool.get()) p->ReturnPools();
            else d->gameObject()->SetActive(false);
        });
}
