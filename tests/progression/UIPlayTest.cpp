/*
 * Walks the boss button of a bare play panel through being hidden, offered and pressed, with
 * nothing but the headless world around it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "progression/UIPlay.h"
#include "support/HeadlessWorld.h"

namespace {

// IsBossEnabled is the opposite of the button's visibility at every step: true while the button is
// hidden, false while it is on offer.
TEST(UIPlay, BossButtonIsOfferedAndUsedOnce) {
    engine::testing::HeadlessWorld world;
    engine::GameObject* go = engine::GameObject::Create("play");
    auto* panel = go->AddComponent<UIPlay>();
    engine::GameObject* button = engine::GameObject::Create("boss", go->transform());
    panel->tf_boss_notice = engine::Ref<engine::Transform>(button->transform());
    panel->DisableNoticeBoss();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(panel->IsBossEnabled());
    panel->EnableNoticeBoss();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(panel->IsBossEnabled());
    panel->InteractReleaseBoss();  // no director here: the button still hides
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(panel->IsBossEnabled());
}

}  // namespace
