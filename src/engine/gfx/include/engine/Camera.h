#pragma once

#include "engine/Component.h"
#include "engine/DrawRevision.h"
#include "engine/Math.h"
#include "engine/Screen.h"

namespace engine {

// An orthographic camera looking down the screen axis. orthographicSize is half the visible
// height in world units; the visible width follows the canvas aspect (720/1280). Its position is
// the world point shown at the canvas centre. World y grows upward, canvas and screen y downward.
class Camera : public Component {
 public:
  ~Camera() override;

  // The first enabled camera on an active object; nullptr when there is none.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { DrawRevision::Assign(orthographicSize_, size > 1e-4f ? size : 1e-4f); }
  float aspect() const { return float(Screen::kCanvasWidth) / float(Screen::kCanvasHeight); }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { DrawRevision::Assign(background_, c); }
  // Canvas pixels per world unit.
  float pixelsPerUnit() const { return Screen::kCanvasHeight / (2.f * orthographicSize_); }

  Vec2 WorldToCanvasPoint(Vec3 world) const;
  Vec3 CanvasToWorldPoint(Vec2 canvas) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const { return CanvasToWorldPoint(Screen::ScreenToCanvas(screen)); }
  Vec2 WorldToScreenPoint(Vec3 world) const { return Screen::CanvasToScreen(WorldToCanvasPoint(world)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 6.4f;  // 100 canvas pixels per world unit, as the atlases' ppu
  Color background_{0.f, 0.f, 0.f, 1.f};
};

}  // namespace engine
