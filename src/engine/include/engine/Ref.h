#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

namespace detail {
// Reports the dereference of an empty handle, naming the handle's type, and aborts.
[[noreturn]] void DeadRefAccess(std::string_view typeName);

// The name of T as the compiler spells it ("UIPlay", "engine::Image").
template <class T>
constexpr std::string_view TypeName() {
  constexpr std::string_view f = __PRETTY_FUNCTION__;
  constexpr auto start = f.find("T = ") + 4;
  return f.substr(start, f.find_first_of(";]", start) - start);
}
}  // namespace detail

// A weak handle to a GameObject or Component. It reads as empty from the moment its target
// is destroyed, so anything kept across frames is held as a Ref and never as a raw pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // Only for a handle known to be alive: debug builds stop with the type's name when the target
  // is gone (or was never set); check with get() or bool first wherever it may be.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  // Two handles are equal when they point at the same live target (or both read empty).
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* Checked() const {
    T* target = get();
#ifndef NDEBUG
    if (target == nullptr) detail::DeadRefAccess(detail::TypeName<T>());
#endif
    return target;
  }

  std::shared_ptr<const detail::Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
