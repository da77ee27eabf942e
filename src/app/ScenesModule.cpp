// The scene registry of the executable: the game's four scenes under their keys, and the two
// start hooks run before the first scene (the save data, then the init scene).
#include "AppModule.h"
#include "GameScenes.h"

#include "core/LoadingManager.h"
#include "core/SaveGame.h"
#include "core/SceneEnum.h"
#include "engine/Automation.h"
#include "engine/SceneManager.h"
#include "services/Helper.h"

namespace {

bool Start(app::Context&) {
    using Id = SceneEnum::SceneId;
    engine::SceneManager::Register(SceneEnum::GetKey(Id::Scene_Init), app::BuildInitScene);
    engine::SceneManager::Register(SceneEnum::GetKey(Id::Scene_Loading), app::BuildLoadingScene);
    engine::SceneManager::Register(SceneEnum::GetKey(Id::Scene_Dev), app::BuildDevScene, app::PrepareDevScene);
    engine::SceneManager::Register(SceneEnum::GetKey(Id::Scene_Empty), app::BuildEmptyScene);
    // What the run ended in: the active scene and the last switch's loading-screen times.
    engine::Automation::RegisterSummary("scene", [] {
        nlohmann::json out{{"active", engine::SceneManager::ActiveSceneName()}};
        if (LoadingManager* loading = LoadingManager::Instance()) {
            out["loading_extra_seconds"] = loading->distance;
            out["loading_started_at"] = loading->timeLoading;
        }
        return out;
    });
    SaveGame::Load();
    Helper::LoadScene();
    return true;
}

const bool registered = app::RegisterModule({"scenes", 50, nullptr, Start, nullptr, nullptr});

}  // namespace
