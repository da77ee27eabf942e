#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/UserData.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "services/ActionEventDispatcher.h"
#include "services/AudioEnums.h"
#include "services/SoundManager.h"
#include "support/HeadlessWorld.h"
#include "ui/Dialog.h"

// The interface pieces around the inventory need a camera (their hit tests are world points), a
// canvas to lay images out on, the bus, the dialog registry and a save record.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>(77u);
        Contains::ResetRuntimeValues();
        *GameConfig::Instance = GameConfig{};
        UserData::Instance = std::make_unique<UserData>();
        engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        bus = engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        engine::GameObject::Create("Dialog")->AddComponent<Dialog>();
        canvas = engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        world.reset();
        UserData::Instance.reset();
        Contains::ResetRuntimeValues();
        *GameConfig::Instance = GameConfig{};
    }

    // An image at a canvas rectangle (pixels, origin top-left).
    engine::Image* ImageAt(const char* name, float x, float y, float w, float h) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, canvas->transform(), {w, h});
        rt->Place(x, y, w, h);
        return rt->gameObject()->AddComponent<engine::Image>();
    }
    engine::Text* TextAt(const char* name) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, canvas->transform(), {100.f, 40.f});
        return rt->gameObject()->AddComponent<engine::Text>();
    }

    // A sound manager that knows clips only for `ids`, so the last clip played tells which of
    // them sounded last (the others play nothing).
    void HearOnly(std::initializer_list<AudioEnums::SoundId> ids) {
        sound = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        for (AudioEnums::SoundId id : ids) {
            sound->RegisterSound({id, std::make_shared<engine::AudioClip>(std::to_string(static_cast<int>(id)), nullptr, 1.f)});
        }
    }
    std::string LastSound() const {
        const auto& clip = sound ? sound->LastPlayedSound() : nullptr;
        return clip ? clip->name() : "";
    }
    static std::string Name(AudioEnums::SoundId id) { return std::to_string(static_cast<int>(id)); }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    ActionEventDispatcher* bus = nullptr;
    engine::GameObject* canvas = nullptr;
    SoundManager* sound = nullptr;
};
