#pragma once

#include <string_view>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal from the Left or Right, Vertical from the Bottom or Top,
// Radial from the Top and turning clockwise.
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite (or, without one, a plain rectangle of its colour) stretched over its rectangle,
// optionally drawing only a fill fraction of it.
class Image : public Graphic {
 public:
  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* s) { sprite_ = s; }
  void SetSprite(std::string_view name) { sprite_ = Sprites::Get(name); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = f < 0.f ? 0.f : (f > 1.f ? 1.f : f); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  // Sets the RectTransform's size to the sprite's pixel size.
  void SetNativeSize();

  void DrawGraphic(RenderContext& ctx, const Rect& area) override;

 private:
  const Sprite* sprite_ = nullptr;
  FillMethod fillMethod_ = FillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.f;
  bool preserveAspect_ = false;
};

}  // namespace engine
