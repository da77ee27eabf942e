/*
 * Tracks enabled cameras and converts between world units and canvas pixels around a camera's
 * position. World y grows upward and canvas y downward, hence the opposite signs on y.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
namespace {
// Cameras register while enabled so main() needs no scene search.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cams;
  return cams;
}
void Unregister(Camera* c) {
  auto& v = Cameras();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

Camera::~Camera() { Unregister(this); }
void Camera::OnEnable() {
  Unregister(this);
  Cameras().push_back(this);
}
void Camera::OnDisable() { Unregister(this); }

Camera* Camera::main() {
  // The camera enabled earliest wins; re-enabling one moves it to the back.
  for (Camera* c : Cameras())
    if (!c->IsDestroyed() && c->isActiveAndEnabled()) return c;
  return nullptr;
}

// With the eye at x = 2 and 100 pixels per unit, world x = 3 lands 100 pixels right of the canvas
// centre.
Vec2 Camera::WorldToCanvasPoint(Vec3 world) const {
  Vec3 eye = transform()->position();
  float ppu = pixelsPerUnit();
  return {Screen::kCanvasWidth * 0.5f + (world.x - eye.x) * ppu,
          Screen::kCanvasHeight * 0.5f - (world.y - eye.y) * ppu};
}

Vec3 Camera::CanvasToWorldPoint(Vec2 canvas) const {
  Vec3 eye = transform()->position();
  float ppu = pixelsPerUnit();
  return {eye.x + (canvas.x - Screen::kCanvasWidth * 0.5f) / ppu,
          eye.y - (canvas.y - Screen::kCanvasHeight * 0.5f) / ppu, 0.f};
}

}  // namespace engine
