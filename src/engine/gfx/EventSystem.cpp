#include "engine/EventSystem.h"

#include <SDL.h>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Screen.h"

namespace engine {
namespace {

struct State {
  Ref<Component> press;        // handler that got the press
  Ref<Component> drag;         // handler dragging now
  Ref<Component> dragCandidate;  // a dragging ancestor that may take over a press
  Ref<Component> focus;
  bool pressOnUI = false;
  bool hoverUI = false;
  bool hoverValid = false;  // hoverUI was computed at lastPos since the last press
  Vec2 pressPos{};
  Vec2 lastPos{};
};
State& S() {
  static State s;
  return s;
}

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The nearest component at or above `go` that handles the pointer (optionally only draggers).
Component* FindHandler(GameObject* go, bool dragOnly, const Component* skip = nullptr) {
  for (; go; go = go->parentObject())
    for (Component* c : go->components()) {
      if (c == skip || !c->isActiveAndEnabled()) continue;
      PointerHandler* h = AsHandler(c);
      if (h && (!dragOnly || h->HandlesDrag())) return c;
    }
  return nullptr;
}

bool Usable(Component* c) {
  PointerHandler* h = AsHandler(c);
  return h && c->isActiveAndEnabled() && h->IsInteractable();
}

}  // namespace

void EventSystem::Process() {
  auto& s = S();
  Vec2 pos = Screen::ScreenToCanvas(Input::pointerPosition());
  PointerEventData ev{pos, s.pressPos, pos - s.lastPos};

  if (Input::GetPointerDown()) {
    s.press.reset();
    s.drag.reset();
    s.dragCandidate.reset();
    s.pressPos = pos;
    s.hoverValid = false;
    ev.pressPosition = pos;
    ev.delta = {};
    Graphic* hit = Canvas::Raycast(pos);
    s.pressOnUI = hit != nullptr;
    Component* handler = hit ? FindHandler(hit->gameObject(), false) : nullptr;
    Component* focus = s.focus.get();
    if (focus && focus != handler) SetFocus(nullptr);
    if (handler && Usable(handler)) {
      s.press = Ref<Component>(handler);
      PointerHandler* h = AsHandler(handler);
      if (h->HandlesDrag()) s.drag = Ref<Component>(handler);
      else if (Component* d = FindHandler(handler->gameObject(), true, handler)) s.dragCandidate = Ref<Component>(d);
      h->OnPointerDown(ev);
      if (s.drag) h->OnBeginDrag(ev);
    }
    s.lastPos = pos;
    return;
  }

  if (Input::GetPointer()) {
    if (pos == s.lastPos) return;
    if (Component* d = s.drag.get()) {
      if (Usable(d)) AsHandler(d)->OnDrag(ev);
    } else if (Component* cand = s.dragCandidate.get();
               cand && Usable(cand) && Distance(pos, s.pressPos) > kDragThreshold) {
      // The press turns into a scroll: the control under it lets go without a click.
      if (Component* p = s.press.get()) AsHandler(p)->OnPointerUp(ev);
      s.press.reset();
      s.drag = Ref<Component>(cand);
      AsHandler(cand)->OnBeginDrag(ev);
      AsHandler(cand)->OnDrag(ev);
    }
    s.lastPos = pos;
    return;
  }

  if (Input::GetPointerUp()) {
    if (Component* p = s.press.get()) {
      PointerHandler* h = AsHandler(p);
      h->OnPointerUp(ev);
      Graphic* hit = Canvas::Raycast(pos);
      Component* under = hit ? FindHandler(hit->gameObject(), false) : nullptr;
      if (under == p && Usable(p)) {
        if (h->Focusable()) SetFocus(p);
        h->OnPointerClick(ev);
      }
    }
    if (Component* d = s.drag.get()) AsHandler(d)->OnEndDrag(ev);
    s.press.reset();
    s.drag.reset();
    s.dragCandidate.reset();
    s.lastPos = pos;
    // pressOnUI stays set for this frame, so the world does not see the release either.
    return;
  }

  s.pressOnUI = false;
  // Hover is only read by world code asking whether the pointer is over the UI; a raycast
  // walks every canvas, so it runs only when the pointer moved (or after a press), not on
  // every idle frame.
  if (!s.hoverValid || pos != s.lastPos) {
    s.hoverUI = Canvas::Raycast(pos) != nullptr;
    s.hoverValid = true;
  }
  s.lastPos = pos;
}

bool EventSystem::IsPointerOverUI() {
  auto& s = S();
  if (Input::GetPointer() || Input::GetPointerUp()) return s.pressOnUI;
  Vec2 pos = Screen::ScreenToCanvas(Input::pointerPosition());
  if (s.hoverValid && pos == s.lastPos) return s.hoverUI;
  return Canvas::Raycast(pos) != nullptr;
}

Component* EventSystem::focused() { return S().focus.get(); }

void EventSystem::SetFocus(Component* control) {
  auto& s = S();
  Component* old = s.focus.get();
  if (old == control) return;
  s.focus.reset();
  if (old) AsHandler(old)->OnBlur();
  PointerHandler* h = AsHandler(control);
  if (h && h->Focusable()) {
    s.focus = Ref<Component>(control);
    h->OnFocus();
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (s.focus) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

void EventSystem::InjectText(std::string_view utf8) {
  if (Component* f = S().focus.get()) AsHandler(f)->OnTextInput(utf8);
}

void EventSystem::InjectKey(EditKey key) {
  if (Component* f = S().focus.get()) AsHandler(f)->OnEditKey(int(key));
}

void EventSystem::Reset() { S() = State{}; }

bool Pointer::GetDown() { return Input::GetPointerDown() && !S().pressOnUI; }
bool Pointer::GetUp() { return Input::GetPointerUp() && !S().pressOnUI; }
bool Pointer::Get() { return Input::GetPointer() && !S().pressOnUI; }
Vec2 Pointer::screenPosition() { return Input::pointerPosition(); }
Vec2 Pointer::canvasPosition() { return Screen::ScreenToCanvas(Input::pointerPosition()); }
Vec3 Pointer::worldPosition() {
  Vec2 c = canvasPosition();
  if (const Camera* cam = Camera::main()) return cam->CanvasToWorldPoint(c);
  return {c.x, c.y, 0.f};
}

}  // namespace engine
