#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class SpriteRenderer;
class Graphic;
class CanvasGroup;
class WorldText;
class Image;
class AudioSource;

// Tweens of the presentation layer's properties, built on Tweens (same settings, same
// Complete/Kill by target: the component is the target).
class GfxTweens {
 public:
  static Tween& Fade(SpriteRenderer* r, float toAlpha, float duration);
  static Tween& Fade(Graphic* g, float toAlpha, float duration);  // Image, Text
  static Tween& Fade(CanvasGroup* g, float toAlpha, float duration);
  static Tween& Fade(WorldText* t, float toAlpha, float duration);
  static Tween& Color(SpriteRenderer* r, engine::Color to, float duration);
  static Tween& Color(Graphic* g, engine::Color to, float duration);
  static Tween& Fill(Image* image, float toAmount, float duration);
  // A material value of a sprite renderer ("_FlashAmount", "_FillAmount").
  static Tween& Material(SpriteRenderer* r, std::string_view property, float to, float duration);
  // Volume fades: scaled time unless the tween is set unscaled (.SetUnscaled()).
  static Tween& Volume(AudioSource* source, float to, float duration);
};

}  // namespace engine
