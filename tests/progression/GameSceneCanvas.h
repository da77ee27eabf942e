#pragma once

#include "core/AppManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "services/ActionEventDispatcher.h"
#include "services/PoolGlobal.h"
#include "ui/Dialog.h"

// What the game scene's panels stand on, made as the scene makes it: a camera, the event bus,
// the dialog registry, the global pools, the AppManager with the shipped tables, and a canvas
// on which `Frame` places the 720-wide frames the panel builders fill.
class GameSceneCanvas {
public:
    GameSceneCanvas() {
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        engine::GameObject::Create("dialogs")->AddComponent<Dialog>();
        engine::GameObject::Create("pools")->AddComponent<PoolGlobal>();
        engine::GameObject::Create("AppManager")->AddComponent<AppManager>();
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }

    engine::RectTransform* Frame(const char* name, float y, float h) const {
        auto* rt = engine::RectTransform::Create(name, canvas_->transform(), {720.f, h});
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->Place(0.f, y, 720.f, h);
        return rt;
    }

private:
    engine::GameObject* canvas_;
};
