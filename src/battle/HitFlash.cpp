/*
 * Flashes a sprite by raising its flash amount to 1 over 0.1 seconds and then dropping it to 0;
 * the atlas has to be marked for flashes beforehand.
 */
#include "battle/HitFlash.h"

#include "engine/GfxTweens.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

void PlayHitFlash(engine::SpriteRenderer* renderer) {
    if (renderer == nullptr) return;
    // Ends a flash still running, so two tweens do not drive one value.
    engine::Tweens::Complete(renderer, true);
    engine::Ref<engine::SpriteRenderer> body(renderer);
    engine::GfxTweens::Material(renderer, engine::SpriteRenderer::kFlashAmount, 1.f, 0.1f).OnComplete([body] {
        if (engine::SpriteRenderer* b = body.get()) b->SetFloat(engine::SpriteRenderer::kFlashAmount, 0.f);
    });
}

void PrepareHitFlash(const engine::SpriteRenderer* renderer) {
    if (renderer == nullptr || renderer->sprite() == nullptr) return;
    if (engine::Atlas* atlas = renderer->sprite()->atlas) atlas->SetFlashes();
}
