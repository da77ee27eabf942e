#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"

namespace engine {

class GameObject;

// What a trigger contact tells each side: the other object and its tag.
struct TriggerContact {
  GameObject* other = nullptr;
  std::string otherTag;
};

// Components that want contacts implement this beside Component.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter2D(const TriggerContact&) {}
  virtual void OnTriggerExit2D(const TriggerContact&) {}
};

// An axis-aligned box in world units around the object's position (offset and size scaled by
// the transform). When two boxes first overlap, every enabled TriggerListener on both objects
// hears enter once; when they part (or one goes away), exit.
class BoxTrigger2D : public Component {
 public:
  ~BoxTrigger2D() override;
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o) { offset_ = o; }
  // World box: x, y are the lower-left corner (world y grows upward).
  Rect worldBox() const;
  bool Overlaps(const BoxTrigger2D& other) const;

  void OnEnable() override;
  void OnDisable() override;
  // Finds new and ended contacts and tells both sides (the trigger step of the frame).
  static void StepAll();
  static void Reset();

 private:
  Vec2 size_{1.f, 1.f};
  Vec2 offset_{};
};

}  // namespace engine
