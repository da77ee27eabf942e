/*
 * Switches a component on and off and ties its routines to it. SetEnabled records the new flag at
 * once, but the enable and disable hooks run only when the component and its object are in the
 * right state, with enableCalled_ keeping the two hooks paired.
 */
#include "engine/Component.h"

#include "World.h"
#include "engine/DrawRevision.h"
#include "engine/Log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enableCalled_ && !IsDestroyed(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  DrawRevision::Touch();
  if (IsDestroyed() || !updates_) return;
  if (enabled) {
    if (awoken_ && !enableCalled_ && gameObject_->activeInHierarchy()) {
      // Set before OnEnable, so a hook that disables the component again still gets its matching
      // OnDisable.
      enableCalled_ = true;
      World::Get().CallsGained(this);
      OnEnable();
      World::Get().QueueStart(this);
    }
  } else if (enableCalled_) {
    enableCalled_ = false;
    World::Get().CallsLost();
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine, RoutineSite where) {
  if (IsDestroyed() || !gameObject_->activeInHierarchy()) {
    LogWarning("StartRoutine: '" + gameObject_->name() +
               "' is inactive or destroyed; the routine does not run");
    return {};
  }
  return Routines::Start(std::move(routine), this, where);
}

void Component::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }

void Component::StopAllRoutines() { Routines::StopAll(this); }

}  // namespace engine
