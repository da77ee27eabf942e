#pragma once

#include "engine/Component.h"

namespace engine {

// Keeps its RectTransform over the screen's safe area (Screen::safeArea), so the panels under
// it stay clear of notches. Meant for a direct child of a canvas.
class SafeArea : public Component {
 public:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

}  // namespace engine
