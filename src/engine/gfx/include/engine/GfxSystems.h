#pragma once

namespace engine {

// Hooks the presentation layer's per-frame work into the engine's frame: UI pointer routing
// right after the pointer settles, animators and clip players in the animation step, trigger
// contacts in the trigger step, audio bookkeeping. Components that need it call Ensure when
// they are enabled, so a fresh engine (a new test) gets the hooks again without any set-up.
class GfxSystems {
 public:
  static void Ensure();
};

}  // namespace engine
