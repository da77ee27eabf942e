#pragma once

#include <string>
#include <string_view>

#include "engine/DrawRevision.h"
#include "engine/Renderer2D.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite at its object's position (the sprite's pivot there), rotated and scaled with
// the transform. Two material values per object: "_FlashAmount" (0..1) blends the sprite toward
// white, "_FillAmount" (0..1) draws only the left fraction (bars). No sprite: nothing is drawn.
class SpriteRenderer : public Renderer2D {
 public:
  static constexpr std::string_view kFlashAmount = "_FlashAmount";
  static constexpr std::string_view kFillAmount = "_FillAmount";
  // Animation clips look their target's renderer up every frame they play.
  static constexpr uint32_t kKind = ComponentKind::kSpriteRenderer;
  using KindOwner = SpriteRenderer;
  SpriteRenderer() { AddKind(kKind); }

  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { DrawRevision::Assign(sprite_, sprite); }
  // Looks the sprite up by name (nullptr and one error line for an unknown name).
  void SetSprite(std::string_view name) { SetSprite(Sprites::Get(name)); }

  Color color() const { return color_; }
  void SetColor(Color c) { DrawRevision::Assign(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { DrawRevision::Assign(color_.a, a); }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlipX(bool f) { DrawRevision::Assign(flipX_, f); }
  void SetFlipY(bool f) { DrawRevision::Assign(flipY_, f); }

  // Material values; an unknown name reads 0 and is ignored when set (logged once).
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  bool HasProperty(std::string_view name) const { return name == kFlashAmount || name == kFillAmount; }

  // The scene's word that the sprite's frame has no transparent pixel (a backdrop): drawn
  // unrotated, whole and at full alpha, it covers its rectangle and nothing under it is cleared.
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { DrawRevision::Assign(opaque_, opaque); }

  void Draw(RenderContext& ctx) override;
  // The whole frame's box, trimmed margins included (what the sprite occupies); the opaque
  // rectangle is only its stored pixels' box, since a trimmed margin draws nothing.
  Rect CanvasBounds(const Camera& camera) const override;
  bool OpaqueCanvasRect(const Camera& camera, Rect& out) const override;

 private:
  const Sprite* sprite_ = nullptr;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  float flash_ = 0.f;
  float fill_ = 1.f;
  bool opaque_ = false;
};

}  // namespace engine
