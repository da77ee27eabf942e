#pragma once

#include <memory>

#include "services/PoolEnums.h"

namespace engine {
struct AnimationClip;
class GameObject;
}  // namespace engine

// A pooled one-shot effect: the object plays `clip` each time it is taken from the pool
// (activated) and goes back to its pool when the clip has run. The object's sprite renderer is
// the caller's, made before.
void AttachPooledFlipBook(engine::GameObject* go, std::shared_ptr<engine::AnimationClip> clip, PoolEnums::PoolFxId id);
