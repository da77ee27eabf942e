/*
 * Builds tweens for renderer, UI, group and audio properties on top of Tweens. Single numbers pass
 * a getter and a setter, while colours pass a factory that returns the per-step function. The
 * lambdas hold the target as a raw pointer, so they must not run once it is gone.
 */
#include "engine/GfxTweens.h"

#include <string>

#include "engine/Audio.h"
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/WorldText.h"

namespace engine {

Tween& GfxTweens::Fade(SpriteRenderer* r, float to, float d) {
  return Tweens::Float(r, [r] { return r->alpha(); }, [r](float v) { r->SetAlpha(v); }, to, d);
}
Tween& GfxTweens::Fade(Graphic* g, float to, float d) {
  return Tweens::Float(g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, to, d);
}
Tween& GfxTweens::Fade(CanvasGroup* g, float to, float d) {
  return Tweens::Float(g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, to, d);
}
Tween& GfxTweens::Fade(WorldText* t, float to, float d) {
  return Tweens::Float(t, [t] { return t->alpha(); }, [t](float v) { t->SetAlpha(v); }, to, d);
}

Tween& GfxTweens::Color(SpriteRenderer* r, engine::Color to, float d) {
  // The start colour is read when the factory runs, not when the tween is requested. Red going
  // from 0.2 to 1.0 is therefore 0.6 at k = 0.5.
  return Tweens::Custom(r, d, [r, to]() -> std::function<void(float)> {
    engine::Color from = r->color();
    return [r, from, to](float k) { r->SetColor(engine::Color::Lerp(from, to, k)); };
  });
}
Tween& GfxTweens::Color(Graphic* g, engine::Color to, float d) {
  return Tweens::Custom(g, d, [g, to]() -> std::function<void(float)> {
    engine::Color from = g->color();
    return [g, from, to](float k) { g->SetColor(engine::Color::Lerp(from, to, k)); };
  });
}

Tween& GfxTweens::Fill(Image* image, float to, float d) {
  return Tweens::Float(image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                       to, d);
}

Tween& GfxTweens::Material(SpriteRenderer* r, std::string_view property, float to, float d) {
  // The view may point into a caller's temporary, so the name is copied into a string that both
  // lambdas own.
  std::string name(property);
  return Tweens::Float(r, [r, name] { return r->GetFloat(name); }, [r, name](float v) { r->SetFloat(name, v); }, to,
                       d);
}

Tween& GfxTweens::Volume(AudioSource* s, float to, float d) {
  return Tweens::Float(s, [s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, to, d);
}

}  // namespace engine
