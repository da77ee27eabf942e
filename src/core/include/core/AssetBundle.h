#pragma once

#include <functional>
#include <optional>

#include "core/GameBundle.h"
#include "engine/Transform.h"

// Instantiates object templates by reference without waiting.
class AssetBundle {
public:
    AssetBundle() = delete;

    // Creates the referenced template under `parent` on a later frame, puts it at the parent's
    // origin with scale one, activates it and calls OnCompleted with its transform. An absent or
    // invalid reference does nothing; a failed instantiation never calls back.
    static void LoadTemplate(const std::optional<AssetReference>& reference, engine::Transform* parent,
                             std::function<void(engine::Transform*)> OnCompleted = {});
};
