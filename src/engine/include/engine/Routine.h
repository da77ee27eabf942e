#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Component;

// What a routine can wait on. Every wait but an already-true WaitUntil/WaitWhile resumes on a
// later frame, in the routine step after Update.
struct NextFrame {};
struct WaitSeconds {  // game time: follows Time::timeScale
  float seconds = 0.f;
};
struct WaitRealSeconds {  // unscaled time
  float seconds = 0.f;
};

// The condition of a WaitUntil/WaitWhile lives on the heap and the wait itself is trivially
// destructible: g++ 12 destroys temporaries of a co_await expression twice, which freed a
// std::function member (and whatever it had captured) twice. The routine adopts the condition
// when it awaits it. The lambda itself is such a temporary too, so the constructor refuses a
// callable that is not trivially destructible (one that owns a shared_ptr, a string, ...).
class ConditionWait {
 public:
  template <class F>
  ConditionWait(F&& condition) : condition_(MakeCondition(std::forward<F>(condition))) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a wait condition is destroyed twice by g++ 12 when it is a co_await temporary: "
                  "capture by reference, `this` or plain pointers (keep owned values in the "
                  "routine's own locals), never shared_ptr, strings or other owning values");
  }
  ConditionWait(ConditionWait&& o) noexcept : condition_(o.condition_) { o.condition_ = nullptr; }
  ConditionWait(const ConditionWait&) = delete;
  ConditionWait& operator=(const ConditionWait&) = delete;
  // The routine's await takes ownership; an empty condition counts as already met.
  std::function<bool()>* Release() {
    auto* c = condition_;
    condition_ = nullptr;
    return c;
  }

 private:
  template <class F>
  static std::function<bool()>* MakeCondition(F&& f) {
    std::function<bool()> fn(std::forward<F>(f));
    return fn ? new std::function<bool()>(std::move(fn)) : nullptr;
  }
  std::function<bool()>* condition_ = nullptr;
};
struct WaitUntil : ConditionWait {
  using ConditionWait::ConditionWait;
};
struct WaitWhile : ConditionWait {
  using ConditionWait::ConditionWait;
};

// A routine that runs across frames (a C++20 coroutine). It does nothing until it is started
// with Component::StartRoutine (or Routines::Start); `co_await Other()` inside a routine runs the
// nested routine at once and continues when it has ended.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, GameTime, RealTime, Until, While };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };
  struct WaitAwaiter {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;     // the frame the wait began in; resumption needs a later one
    double waitTarget = 0.0;   // game or real time at which a timed wait ends
    std::function<bool()> condition;
    Handle child{};            // the nested routine being awaited, if any
    Handle parent{};           // the routine awaiting this one, if nested
    bool threw = false;        // ended by an exception: the routine awaiting it must not go on

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // A routine that throws is ended (with the routines awaiting it) and an error names it and
    // its owner; the game runs on.
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    ChildAwaiter await_transform(Routine&& nested) { return {nested.h_}; }
    ChildAwaiter await_transform(Routine& nested) { return {nested.h_}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }

 private:
  friend class Routines;
  explicit Routine(Handle h) : h_(h) {}
  Handle h_{};
};

// Where a routine was started, to name it in error lines. Taken at the caller of Start through
// a default argument (std::source_location needs a newer clang than the fuzz build's).
struct RoutineSite {
  const char* file = "";
  int line = 0;
  static constexpr RoutineSite Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return {file, line};
  }
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// The scheduler of running routines. Components use StartRoutine/StopRoutine; the static
// functions here also run routines that belong to no component (they end only when stopped
// or at Engine::Shutdown).
class Routines {
 public:
  // Runs the routine at once up to its first wait; returns an empty handle when it ended there.
  // `where` names the routine in error lines (the place that started it).
  static RoutineHandle Start(Routine routine, Component* owner = nullptr,
                             RoutineSite where = RoutineSite::Here());
  static void Stop(RoutineHandle handle);
  static void StopAll(const Component* owner);
  static bool IsRunning(RoutineHandle handle);
  static size_t Count();

  // Engine internals: resume every routine whose wait is over; drop all of them.
  static void Step();
  static void Clear();
};

}  // namespace engine
