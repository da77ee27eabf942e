/*
 * Fits its RectTransform to the screen's safe area by turning the area's edges into anchor
 * fractions, with no extra size or offset.
 */
#include "engine/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {

void SafeArea::Apply() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect s = Screen::safeArea();
  const float w = float(Screen::kCanvasWidth), h = float(Screen::kCanvasHeight);
  rt->SetAnchors({s.x / w, s.y / h}, {s.xMax() / w, s.yMax() / h});
  rt->SetSizeDelta({0.f, 0.f});
  rt->SetAnchoredPosition({0.f, 0.f});
}

}  // namespace engine
