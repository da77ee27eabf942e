// The init scene with the persistent services and the loading screen, the loading scene and
// the empty scene.
#include "GameScenes.h"
#include "SceneBuild.h"

#include "core/AppManager.h"
#include "core/LoadingManager.h"
#include "core/SceneInstance.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "services/ImageSpiner.h"
#include "services/SoundManager.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;

void AddCamera() {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Color::FromHex("#1B2432"));
}

void AddSceneSwitch(SceneEnum::SceneId to) {
    engine::GameObject::Create("SceneInstance")->AddComponent<SceneInstance>([to](SceneInstance& s) { s.SceneId = to; });
}

// The loading screen: a full-screen canvas over everything, faded by its canvas group, with
// the logo, the progress bar, the optional message and a spinner, all from the small "splash"
// atlas (showing it decodes nothing else). It lives for the whole run
// and shows itself only while a switch runs.
void BuildLoadingScreen() {
    engine::GameObject* go = engine::GameObject::Create("LoadingManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<LoadingManager>();
    manager->_IsPersistent = true;
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(1000);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.f);

    engine::Transform* root = build::Fill("Screen", go->transform())->transform();
    build::Tint("Backdrop", root, {0, 0, 720, 1280}, Color::FromHex("#1B2432"));
    build::Panel("Logo", root, "ui_logo", {104, 380, 512, 192}, false)->SetRaycastTarget(false);
    build::Panel("Spinner", root, "ui_spinner", {324, 720, 72, 72}, false)->gameObject()->AddComponent<ImageSpiner>();
    engine::Image* trough = build::Panel("ProgressBar", root, "splash_bar_bg", {110, 860, 500, 32});
    engine::Image* fill = build::Panel("Fill", trough->transform(), "splash_bar_fill", {0, 0, 500, 32});
    fill->SetType(engine::ImageType::Simple);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0.f);
    engine::Text* info = build::Label("Information", root, "", {60, 910, 600, 60}, 28,
                                      engine::TextAnchor::MiddleCenter, "OpenSans-Regular");

    manager->_CanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    manager->image_process_bar_loading = engine::Ref<engine::Image>(fill);
    manager->UILoadingInformation = engine::Ref<engine::Text>(info);
    go->SetActive(true);
}

}  // namespace

void BuildInitScene() {
    AddCamera();

    // Game data first: the tables must be loaded before any scene asks for them.
    engine::GameObject::Create("AppManager")->AddComponent<AppManager>([](AppManager& m) { m._IsPersistent = true; });
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>([](SoundManager& m) { m._IsPersistent = true; });

    BuildLoadingScreen();
    AddSceneSwitch(SceneEnum::SceneId::Scene_Dev);
}

void BuildLoadingScene() {
    AddCamera();
    AddSceneSwitch(SceneEnum::SceneId::Scene_Dev);
}

void BuildEmptyScene() { AddCamera(); }

}  // namespace app
