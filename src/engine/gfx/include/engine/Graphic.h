#pragma once

#include "engine/Component.h"
#include "engine/DrawRevision.h"
#include "engine/Math.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its RectTransform's rectangle. The colour is the element's own;
// the tint is what a control (a button's pressed or dimmed look) multiplies on top of it.
class Graphic : public Component {
 public:
  static constexpr uint32_t kKind = ComponentKind::kGraphic;
  using KindOwner = Graphic;

  Color color() const { return color_; }
  void SetColor(Color c) { DrawRevision::Assign(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { DrawRevision::Assign(color_.a, a); }
  Color tint() const { return tint_; }
  void SetTint(Color c) { DrawRevision::Assign(tint_, c); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  RectTransform* rectTransform() const;
  // The colour drawn: colour times tint, alpha times the canvas groups'.
  Color DrawColor(const RenderContext& ctx) const;

  // Draws into `area` (canvas pixels, the element's canvas rectangle).
  virtual void DrawGraphic(RenderContext& ctx, const Rect& area) = 0;

 protected:
  Graphic() { AddKind(kKind); }

  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
