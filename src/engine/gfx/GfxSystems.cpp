#include "engine/GfxSystems.h"

#include <memory>

#include "engine/Animator.h"
#include "engine/BoxTrigger2D.h"
#include "engine/ClipPlayer.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Alive while the engine holds our systems: the engine drops them (and this token with them)
// on Shutdown, which tells Ensure to hook in again.
std::weak_ptr<int> g_token;
}  // namespace

void GfxSystems::Ensure() {
  if (!g_token.expired()) return;
  auto token = std::make_shared<int>(0);
  g_token = token;
  EventSystem::Reset();
  BoxTrigger2D::Reset();
  Engine::AddSystem(Phase::PointerReady, [token] { EventSystem::Process(); });
  Engine::AddSystem(Phase::Animation, [token] {
    Animator::StepAll(Time::deltaTime());
    ClipPlayer::StepAll(Time::deltaTime());
  });
  Engine::AddSystem(Phase::Triggers, [token] { BoxTrigger2D::StepAll(); });
}

}  // namespace engine
