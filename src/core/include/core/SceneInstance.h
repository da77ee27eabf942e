#pragma once

#include "core/SceneEnum.h"
#include "engine/Component.h"

// Starts a switch to `SceneId` on its first update; this is how a scene moves on by itself
// (the init scene to the game scene).
class SceneInstance : public engine::Component {
public:
    SceneEnum::SceneId SceneId = SceneEnum::SceneId::Scene_Dev;

protected:
    void Update() override;

private:
    bool started_ = false;
};
