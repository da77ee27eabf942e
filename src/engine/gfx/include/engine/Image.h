#pragma once

#include <string_view>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

struct SDL_FRect;
struct SDL_Color;

namespace engine {

// Simple stretches the whole sprite; Sliced keeps a border of the sprite unstretched (corners
// as drawn, edges stretched one way, the middle both), for frames and buttons of any size.
enum class ImageType { Simple, Sliced };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal from the Left or Right, Vertical from the Bottom or Top,
// Radial from the Top and turning clockwise.
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite (or, without one, a plain rectangle of its colour) stretched over its rectangle,
// optionally drawing only a fill fraction of it. The rectangle stands for the whole frame: a
// trimmed frame's stored pixels land where they lie in it.
class Image : public Graphic {
 public:
  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* s) { DrawRevision::Assign(sprite_, s); }
  void SetSprite(std::string_view name) { SetSprite(Sprites::Get(name)); }
  ImageType type() const { return type_; }
  void SetType(ImageType t) { DrawRevision::Assign(type_, t); }
  // The nine-slice border in sprite pixels: the sprite's own, from its atlas.
  SliceInsets border() const { return sprite_ ? sprite_->border : SliceInsets{}; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { DrawRevision::Assign(fillMethod_, m); }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin o) { DrawRevision::Assign(fillOrigin_, o); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { DrawRevision::Assign(fillAmount_, f < 0.f ? 0.f : (f > 1.f ? 1.f : f)); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { DrawRevision::Assign(preserveAspect_, v); }
  // Sets the RectTransform's size to the sprite's pixel size.
  void SetNativeSize();

  void DrawGraphic(RenderContext& ctx, const Rect& area) override;

 private:
  void DrawSliced(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect& dst, const SliceInsets& border);
  void DrawRadial(SDL_Renderer* r, SDL_Texture* tex, const Rect& area, const SDL_Color& col);
  const Sprite* sprite_ = nullptr;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.f;
  bool preserveAspect_ = false;
};

}  // namespace engine
