#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
// Shared between an object and every weak handle to it; outlives the object so a handle
// can tell that its target is gone without touching freed memory.
struct Life {
  bool alive = true;
};
}  // namespace detail

// Base of everything that lives in a scene (game objects and components): an instance id
// and the liveness token weak handles read.
class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int instanceId() const { return id_; }
  // True from the moment Destroy is called, though the memory lives until the end of the frame.
  bool IsDestroyed() const { return !life_->alive; }
  const std::shared_ptr<detail::Life>& life() const { return life_; }
  // Counts every Destroy of an object or component, so caches of what is live know when to
  // look again.
  static uint64_t destroyedCount() { return destroyedCount_; }

 protected:
  Object();

 private:
  friend class World;
  void MarkDestroyed() {
    life_->alive = false;
    ++destroyedCount_;
  }
  static inline uint64_t destroyedCount_ = 0;

  std::shared_ptr<detail::Life> life_;
  int id_;
};

}  // namespace engine
