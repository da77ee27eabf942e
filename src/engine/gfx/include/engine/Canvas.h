#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer2D.h"

namespace engine {

class Graphic;

// The root of a UI tree, drawn over the world. Canvases draw in ascending sorting order (then
// in the order they were enabled); inside one, elements draw in hierarchy order, parents before
// children, so later siblings lie on top.
class Canvas : public Component {
 public:
  ~Canvas() override;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  void OnEnable() override;
  void OnDisable() override;

  // Kept between frames and sorted again only when the order may have changed; valid until the
  // next call.
  static const std::vector<Canvas*>& DrawOrder();
  static void DrawAll(RenderContext& ctx);
  // The top-most graphic that takes the pointer at this canvas point (a raycast target, not
  // clipped away, in no group that lets rays through); nullptr when none.
  static Graphic* Raycast(Vec2 canvasPoint);

  // Visits every graphic in drawing order with the context it draws in.
  static void Visit(const std::function<void(Graphic*, const RenderContext&)>& fn, RenderContext base);

 private:
  int sortingOrder_ = 0;
  uint64_t sequence_ = 0;
};

}  // namespace engine
