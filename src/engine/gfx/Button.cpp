#include "engine/Button.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"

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

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

void Button::ApplyTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!IsInteractable()) g->SetTint(disabled_);
  else if (pressed_) g->SetTint(pressedTint_);
  else g->SetTint(normal_);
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
  Ref<Button> self(this);
  if (Hook()) Hook()(*this);
  if (self) onClick_.Invoke();
}

}  // namespace engine
