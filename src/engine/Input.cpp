#include "engine/Input.h"

#include <deque>

namespace engine {

namespace {
enum class Kind { Down, Move, Up };
struct Event {
  Kind kind;
  Vec2 pos;
};
std::deque<Event> g_queue;
std::function<Vec2(Vec2)> g_canvasToScreen;
}  // namespace

void Input::InjectPointerDown(Vec2 screen) { g_queue.push_back({Kind::Down, screen}); }
void Input::InjectPointerMove(Vec2 screen) { g_queue.push_back({Kind::Move, screen}); }
void Input::InjectPointerUp(Vec2 screen) { g_queue.push_back({Kind::Up, screen}); }

Vec2 Input::CanvasToScreen(Vec2 canvas) { return g_canvasToScreen ? g_canvasToScreen(canvas) : canvas; }

void Input::SetCanvasToScreen(std::function<Vec2(Vec2)> mapping) { g_canvasToScreen = std::move(mapping); }

void Input::BeginFrame() {
  pressedThisFrame_ = releasedThisFrame_ = false;
  // Apply events in order, but stop before an edge that would undo one already seen this frame;
  // the rest waits for the next frame.
  while (!g_queue.empty()) {
    const Event e = g_queue.front();
    if (e.kind == Kind::Down) {
      if (held_ || releasedThisFrame_) {
        if (held_ && !pressedThisFrame_) {
          // A second press without a release (a lost event): treat it as a move.
          position_ = e.pos;
          g_queue.pop_front();
          continue;
        }
        break;
      }
      held_ = true;
      pressedThisFrame_ = true;
    } else if (e.kind == Kind::Up) {
      if (!held_) {
        position_ = e.pos;
        g_queue.pop_front();
        continue;
      }
      if (pressedThisFrame_) break;
      held_ = false;
      releasedThisFrame_ = true;
    }
    position_ = e.pos;
    g_queue.pop_front();
  }
}

void Input::Reset() {
  g_queue.clear();
  pressedThisFrame_ = releasedThisFrame_ = held_ = false;
  position_ = {};
  g_canvasToScreen = nullptr;
}

}  // namespace engine
