#pragma once

#include <string>

#include "engine/DrawRevision.h"
#include "engine/Renderer2D.h"
#include "engine/TextCache.h"

namespace engine {

// Text standing in the world (floating damage numbers): centred on its object's position by
// default, sized in canvas pixels at scale 1 and scaled with the transform.
class WorldText : public Renderer2D {
 public:
  const std::string& text() const { return spec_.text; }
  void SetText(std::string text);
  const std::string& font() const { return spec_.font; }
  void SetFont(std::string name);
  int fontSize() const { return spec_.size; }
  void SetFontSize(int size);
  Color color() const { return color_; }
  void SetColor(Color c) { DrawRevision::Assign(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { DrawRevision::Assign(color_.a, a); }
  // Which point of the text sits on the object's position (0..1, from the top-left).
  void SetPivot(Vec2 pivot) { DrawRevision::Assign(pivot_, pivot); }
  // A rim of `c` around the glyphs, `width` canvas pixels wide at scale 1 (0: none). Colour
  // tags of rich text colour the glyphs only, never the rim.
  void SetOutline(Color c, float width);
  Color outlineColor() const { return outline_color_; }
  float outlineWidth() const { return outline_width_; }

  void Draw(RenderContext& ctx) override;
  Rect CanvasBounds(const Camera& camera) const override;

 private:
  // The rim's text: the text without its colour tags, kept beside it so a frame builds nothing.
  void UpdateOutlineSpec();

  TextSpec spec_;
  TextSpec outline_spec_;
  Color outline_color_ = Color::Black();
  float outline_width_ = 0.f;
  Color color_ = Color::White();
  Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
