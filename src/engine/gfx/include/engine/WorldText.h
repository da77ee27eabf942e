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
  void SetText(std::string text) { DrawRevision::Assign(spec_.text, std::move(text)); }
  const std::string& font() const { return spec_.font; }
  void SetFont(std::string name) { DrawRevision::Assign(spec_.font, std::move(name)); }
  int fontSize() const { return spec_.size; }
  void SetFontSize(int size) { DrawRevision::Assign(spec_.size, size); }
  Color color() const { return color_; }
  void SetColor(Color c) { DrawRevision::Assign(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { DrawRevision::Assign(color_.a, a); }
  // Which point of the text sits on the object's position (0..1, from the top-left).
  void SetPivot(Vec2 pivot) { DrawRevision::Assign(pivot_, pivot); }

  void Draw(RenderContext& ctx) override;
  Rect CanvasBounds(const Camera& camera) const override;

 private:
  TextSpec spec_;
  Color color_ = Color::White();
  Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
