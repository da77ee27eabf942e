#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"

struct SDL_Renderer;

namespace engine {

class Camera;

// What a drawable needs while the frame is drawn into the canvas.
struct RenderContext {
  SDL_Renderer* renderer = nullptr;
  const Camera* camera = nullptr;
  float alpha = 1.f;          // canvas-group alpha applied on top of the drawable's own
  std::optional<Rect> clip;   // canvas pixels; nothing outside is drawn
};

// Named sorting layers, drawn in list order; "Default" is always there. A name not in the list
// is added after the others (with a warning) so a typo shows instead of vanishing.
class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  static int IndexOf(std::string_view name);
  static const std::vector<std::string>& names();
  // Changes whenever Set is called, so cached layer indices know to look again.
  static int generation();
  // Layers from `name` on (in list order) are drawn after the canvases, over the interface:
  // a world object dragged across the panels stays visible. Empty = none (the default).
  static void SetDrawnOverCanvases(std::string name);
  // The index of the first layer drawn over the canvases, or -1.
  static int FirstOverCanvases();
};

// A world-space drawable seen through the camera, drawn by sorting layer, then order, then
// the order in which drawables were enabled.
class Renderer2D : public Component {
 public:
  ~Renderer2D() override;

  const std::string& sortingLayerName() const { return layerName_; }
  void SetSortingLayer(std::string_view name);
  int sortingLayerIndex() const;
  int sortingOrder() const { return order_; }
  void SetSortingOrder(int order);

  void OnEnable() override;
  void OnDisable() override;
  virtual void Draw(RenderContext& ctx) = 0;
  // The drawn area in canvas pixels (empty when nothing is drawn).
  virtual Rect CanvasBounds(const Camera& camera) const = 0;
  // The canvas rectangle this drawable will cover with opaque pixels this frame, if it covers
  // one (the canvas is then not cleared under it); false by default.
  virtual bool OpaqueCanvasRect(const Camera& camera, Rect& out) const {
    (void)camera;
    (void)out;
    return false;
  }

  // Every enabled drawable in drawing order. The list is kept between frames and sorted again
  // only when the order may have changed; it stays valid until the next call.
  static const std::vector<Renderer2D*>& DrawOrder();

 private:
  std::string layerName_ = "Default";
  mutable int layerIndex_ = 0;
  mutable int layerGeneration_ = 0;
  int order_ = 0;
  uint64_t sequence_ = 0;
};

}  // namespace engine
