/*
 * Gives callers short ways to change scene, all funnelled into the last overload. That one refuses
 * an unregistered scene, hands the work to a LoadingManager if one exists, and otherwise loads
 * directly with the callbacks run around the load. The returned pointer is null in the direct case
 * too, so null alone does not mean failure.
 */
#include "core/LoadingManagerExtension.h"

#include "core/LoadingManager.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

LoadingManager* LoadingManagerExtension::ExecuteLoading(SceneEnum::SceneId sceneID) {
    return ExecuteLoading(SceneEnum::GetKey(sceneID), Callback{}, Callback{}, std::string());
}

// A lone callback given with a SceneId runs at the end, whereas with a scene name it runs at the
// start.
LoadingManager* LoadingManagerExtension::ExecuteLoading(SceneEnum::SceneId sceneID, Callback onEnd) {
    return ExecuteLoading(SceneEnum::GetKey(sceneID), Callback{}, std::move(onEnd), std::string());
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const std::string& scene) {
    return ExecuteLoading(scene, Callback{}, Callback{}, std::string());
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const std::string& scene, const std::string& message) {
    return ExecuteLoading(scene, Callback{}, Callback{}, message);
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const std::string& scene, Callback onStart) {
    return ExecuteLoading(scene, std::move(onStart), Callback{}, std::string());
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const std::string& scene, Callback onStart, Callback onEnd) {
    return ExecuteLoading(scene, std::move(onStart), std::move(onEnd), std::string());
}

LoadingManager* LoadingManagerExtension::ExecuteLoading(const std::string& scene, Callback onStart, Callback onEnd,
                                                        const std::string& message) {
    if (!engine::SceneManager::IsRegistered(scene)) {
        // No fade, no callbacks: the switch fails and the player stays where they are.
        engine::LogError("Scene '" + scene + "' is not registered; staying in '" +
                         engine::SceneManager::ActiveSceneName() + "'");
        return nullptr;
    }
    if (LoadingManager* manager = LoadingManager::FindInstance()) {
        // Registration comes before Execute so the routine finds these callbacks; it also drops
        // whatever was subscribed on the manager before.
        manager->RegisterEvent(std::move(onStart), std::move(onEnd));
        return manager->Execute(scene, true, true, message);
    }
    if (onStart) onStart();
    engine::SceneManager::LoadScene(scene);
    if (onEnd) onEnd();
    return nullptr;
}
