/*
 * Runs coroutines as cooperative routines on a list of entries, each holding the outermost frame
 * and an optional owner. Start runs the first part at once; after that Step resumes an entry when
 * the wait recorded by its innermost routine is over. Awaiting a child links it to its parent, so
 * the scheduler can find the leaf, and the final awaiter hands control back up. A running routine
 * is only marked as stopped, and its frames are destroyed after it has suspended.
 */
#include "engine/Routine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Entries are held by unique_ptr, so an Entry pointer stays valid while the vector grows under a
// routine that starts others. hasOwner tells a routine started without an owner from one whose
// owner has since died, as both have an empty owner reference.
struct Entry {
  uint64_t id = 0;
  Routine::Handle top{};
  bool hasOwner = false;
  Ref<Component> owner;
  bool running = false;
  bool stopped = false;
  RoutineSite where;
};

struct Scheduler {
  std::vector<std::unique_ptr<Entry>> entries;
  uint64_t nextId = 1;
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

// The entry being resumed, so that a routine that throws can be named and ended.
Entry* g_current = nullptr;

std::string TypeName(const Component& c) {
  const char* raw = typeid(c).name();
  int status = 0;
  // The demangled name is a malloc buffer that the caller must free, and it is null on failure, in
  // which case the raw name is used.
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : raw;
  std::free(demangled);
  return out;
}

std::string Describe(const Entry& e) {
  std::string file = e.where.file;
  if (auto slash = file.find_last_of('/'); slash != std::string::npos) file.erase(0, slash + 1);
  std::string out = "the routine started at " + file + ":" + std::to_string(e.where.line);
  if (const Component* owner = e.owner.get()) {
    out += " on '" + (owner->gameObject() ? owner->gameObject()->name() : std::string("?")) + "' (" + TypeName(*owner) + ")";
  } else if (e.hasOwner) {
    out += " on a destroyed component";
  }
  return out;
}

// Only the innermost child is suspended on a real wait; its parents are suspended on that child,
// so the leaf is the one to test and resume.
Routine::Handle Leaf(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

bool WaitOver(Routine::promise_type& p) {
  using K = Routine::WaitKind;
  if (p.wait == K::None) return true;
  // Holds for every kind of wait: even a wait of zero seconds lasts until the frame counter has
  // moved past the frame in which it began.
  if (Time::frameCount() <= p.waitFrame) return false;
  switch (p.wait) {
    case K::Frame: return true;
    // The small tolerance absorbs rounding in the summed clock: a wait of 0.5 begun at 2.0 has the
    // target 2.5 and is already over at 2.4999995.
    case K::GameTime: return Time::timeAsDouble() + 1e-6 >= p.waitTarget;
    case K::RealTime: return Time::realtimeAsDouble() + 1e-6 >= p.waitTarget;
    case K::Until: return p.condition();
    case K::While: return !p.condition();
    case K::None: break;
  }
  return true;
}

// Resumes the innermost routine of the entry once; the entry's frames are destroyed when it
// ended or was stopped meanwhile.
void Resume(Entry* e) {
  Routine::Handle leaf = Leaf(e->top);
  // Cleared before resuming, not after: the routine records its next wait while it runs, and the
  // leaf's own frame may be gone by the time resume returns.
  leaf.promise().wait = Routine::WaitKind::None;
  leaf.promise().condition = nullptr;
  e->running = true;
  // Saved and restored because a routine may start another one, whose first part then runs inside
  // this call.
  Entry* outer = g_current;
  g_current = e;
  leaf.resume();
  g_current = outer;
  e->running = false;
}

bool Finished(const Entry* e) { return e->stopped || !e->top || e->top.done(); }

void DestroyFrames(Entry* e) {
  if (e->top) e->top.destroy();
  e->top = {};
  e->stopped = true;
}

void Sweep() {
  auto& v = S().entries;
  std::erase_if(v, [](const std::unique_ptr<Entry>& e) {
    // A running entry is kept even if stopped, since destroying a coroutine that is not suspended
    // is undefined behaviour.
    if (e->running || !Finished(e.get())) return false;
    DestroyFrames(e.get());
    return true;
  });
}

}  // namespace

// ---- Routine --------------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // Without a parent, or after a throw, the no-op coroutine returns control to the resume call in
  // Resume instead of continuing a caller.
  Handle parent = h.promise().parent;
  // A routine that threw ends its callers with it: the entry is stopped and swept.
  if (!parent || h.promise().threw) return std::noop_coroutine();
  // Unlinked before the parent continues, otherwise Leaf would still pick the finished child.
  parent.promise().child = {};
  return parent;
}

// Returning the child's handle starts it at once within the same resume, so awaiting a child does
// not cost a frame by itself.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  parent.promise().child = child;
  child.promise().parent = parent;
  return child;
}

void Routine::promise_type::unhandled_exception() noexcept {
  threw = true;
  std::string what = "an unknown exception";
  try {
    // Rethrows the exception in flight, only to find out its type and text.
    throw;
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  if (Entry* e = g_current) {
    e->stopped = true;
    LogError(Describe(*e) + " threw (" + what + ") and was ended");
  } else {
    LogError("a routine threw (" + what + ") and was ended");
  }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  waitFrame = Time::frameCount();
  return {false};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::GameTime;
  waitFrame = Time::frameCount();
  waitTarget = Time::timeAsDouble() + w.seconds;
  return {false};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = WaitKind::RealTime;
  waitFrame = Time::frameCount();
  waitTarget = Time::realtimeAsDouble() + w.seconds;
  return {false};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  std::unique_ptr<std::function<bool()>> c(w.Release());
  // A missing condition or one that already holds records no wait; the condition is tested once
  // here and afterwards once per step by WaitOver.
  if (!c || (*c)()) return {true};
  wait = WaitKind::Until;
  waitFrame = Time::frameCount();
  condition = std::move(*c);
  return {false};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  std::unique_ptr<std::function<bool()>> c(w.Release());
  if (!c || !(*c)()) return {true};
  wait = WaitKind::While;
  waitFrame = Time::frameCount();
  condition = std::move(*c);
  return {false};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// ---- Routines -------------------------------------------------------------------------------

RoutineHandle Routines::Start(Routine routine, Component* owner, RoutineSite where) {
  // On these early returns the routine parameter still owns its frame and destroys it.
  if (!routine.h_ || routine.h_.done()) return {};
  if (owner && owner->IsDestroyed()) return {};
  auto entry = std::make_unique<Entry>();
  Entry* e = entry.get();
  e->id = S().nextId++;
  e->top = routine.h_;
  // Ownership has passed to the entry; a handle left here would be destroyed again when the
  // parameter goes out of scope.
  routine.h_ = {};
  e->hasOwner = owner != nullptr;
  e->owner = owner;
  e->where = where;
  S().entries.push_back(std::move(entry));
  Resume(e);
  // A routine that ended in its first part gives an empty handle. Its frames go now, while the
  // entry itself waits for the next sweep.
  if (Finished(e)) {
    DestroyFrames(e);
    return {};
  }
  return {e->id};
}

void Routines::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : S().entries) {
    if (e->id != handle.id) continue;
    // A routine can stop itself through its own handle. Its frame is then executing, so only the
    // flag is set and the frames are destroyed once control has left it.
    if (e->running)
      e->stopped = true;
    else
      DestroyFrames(e.get());
    return;
  }
}

void Routines::StopAll(const Component* owner) {
  for (auto& e : S().entries) {
    if (!e->hasOwner || e->stopped) continue;
    // An owner that is already gone reads empty: its routines end as well.
    Component* o = e->owner.get();
    if (o && o != owner) continue;
    if (e->running)
      e->stopped = true;
    else
      DestroyFrames(e.get());
  }
}

bool Routines::IsRunning(RoutineHandle handle) {
  if (!handle) return false;
  for (auto& e : S().entries)
    if (e->id == handle.id) return !Finished(e.get());
  return false;
}

size_t Routines::Count() {
  size_t n = 0;
  for (auto& e : S().entries)
    if (!Finished(e.get())) ++n;
  return n;
}

void Routines::Step() {
  auto& v = S().entries;
  // Routines started during this step already ran their first part: only the earlier ones.
  for (size_t i = 0, n = v.size(); i < n; ++i) {
    // Taken by index, as a resumed routine may start others and reallocate the vector.
    Entry* e = v[i].get();
    if (Finished(e) || e->running) continue;
    // A routine does not outlive its owner: it ends here, before its wait condition could be
    // called with the owner gone.
    if (e->hasOwner && !e->owner) {
      DestroyFrames(e);
      continue;
    }
    if (!WaitOver(Leaf(e->top).promise())) continue;
    Resume(e);
  }
  Sweep();
}

void Routines::Clear() {
  for (auto& e : S().entries) {
    e->running = false;
    DestroyFrames(e.get());
  }
  S().entries.clear();
  S().nextId = 1;
}

}  // namespace engine
