/*
 * Turns pointer events into clicks and keeps a graphic tinted for the normal, pressed or disabled
 * state. The pointer handlers change the tint at once, while LateUpdate picks up changes from
 * elsewhere, such as a canvas group or a replaced graphic.
 */
#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {
std::function<void(Button&)>& Hook() {
  static std::function<void(Button&)> hook;
  return hook;
}
}  // namespace

void Button::SetClickHook(std::function<void(Button&)> hook) { Hook() = std::move(hook); }

Graphic* Button::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return GetComponent<Graphic>();
}

bool Button::GroupsInteractable() const {
  uint64_t gv = CanvasGroup::stateVersion(), hv = Transform::hierarchyVersion();
  // The cached answer holds until a group's state or the hierarchy changes, which spares a lookup
  // on each LateUpdate.
  if (gv != groupVersion_ || hv != hierarchyVersion_) {
    groupsInteractable_ = CanvasGroup::InteractableAt(gameObject());
    groupVersion_ = gv;
    hierarchyVersion_ = hv;
  }
  return groupsInteractable_;
}

bool Button::IsInteractable() const { return interactable_ && GroupsInteractable(); }

void Button::ApplyTint() {
  Graphic* g = targetGraphic();
  tinted_ = Ref<Graphic>(g);
  if (!g) return;
  if (!IsInteractable()) lastTint_ = disabled_;
  else if (pressed_) lastTint_ = pressedTint_;
  else lastTint_ = normal_;
  g->SetTint(lastTint_);
}

void Button::LateUpdate() {
  Graphic* g = target_ ? target_.get() : tinted_.get();
  if (!g) {
    ApplyTint();  // no graphic seen yet, or it died: look again
    return;
  }
  Color want = !IsInteractable() ? disabled_ : (pressed_ ? pressedTint_ : normal_);
  // Compares with the tint last applied, so a button in a steady state leaves its graphic alone.
  if (g != tinted_.get() || !(want == lastTint_)) ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  // The hook may destroy this button, so `self` is tested before the member onClick_ is touched.
  Ref<Button> self(this);
  if (Hook()) Hook()(*this);
  if (self) onClick_.Invoke();
}

}  // namespace engine
