#pragma once

#include <functional>
#include <string>

#include "core/SceneEnum.h"

class LoadingManager;

// The only way the game switches scenes: behind the loading screen when there is one, else at
// once. Every form answers the loading manager used, or nullptr. A key no scene is registered
// under is refused with an error before anything happens (no fade, no callbacks): the game
// stays in its scene.
class LoadingManagerExtension {
public:
    using Callback = std::function<void()>;

    LoadingManagerExtension() = delete;

    static LoadingManager* ExecuteLoading(SceneEnum::SceneId sceneID);
    static LoadingManager* ExecuteLoading(SceneEnum::SceneId sceneID, Callback onEnd);
    static LoadingManager* ExecuteLoading(const std::string& scene);
    static LoadingManager* ExecuteLoading(const std::string& scene, const std::string& message);
    static LoadingManager* ExecuteLoading(const std::string& scene, Callback onStart);
    static LoadingManager* ExecuteLoading(const std::string& scene, Callback onStart, Callback onEnd);
    // The full form the others forward to.
    static LoadingManager* ExecuteLoading(const std::string& scene, Callback onStart, Callback onEnd,
                                          const std::string& message);
};
