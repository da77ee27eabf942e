/*
 * Drives scene switches through LoadingManagerExtension and LoadingManager by stepping a headless
 * world, while scene B records the time and the bar's fill at its activation. With a loading
 * screen, the switch fades in, moves the bar with the load, pads a short load to about one second
 * and then activates the scene; without one, it happens inside the call. MakeManager must run
 * before RunToEnd, which collects the fills that the later checks read. One test replaces the
 * fixed clock with real time so that worker jobs can hold the load back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/LoadingManager.h"
#include "core/LoadingManagerExtension.h"
#include "core/SceneInstance.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Jobs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "HeadlessWorld.h"

namespace {

constexpr float kStep = engine::testing::HeadlessWorld::kStep;

// Each test body starts with scene A active. The pointers group, bar and info do not own anything
// and stay null until MakeManager has run; the loading screen is persistent, so they remain usable
// after B replaces A.
class LoadingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("A", [] {});
        engine::SceneManager::Register("B", [this] {
            activatedAt = engine::Time::time();
            // Some tests switch to B without a loading screen, and there bar is still null.
            if (bar) fillAtActivation = bar->fillAmount();
        });
        engine::SceneManager::LoadScene("A");
        world.Step(1);
    }

    // The loading screen as the init scene makes it: persistent, fields set before creation.
    LoadingManager* MakeManager() {
        engine::GameObject* go = engine::GameObject::Create("Loading");
        go->SetActive(false);
        auto* m = go->AddComponent<LoadingManager>();
        m->_IsPersistent = true;
        group = go->AddComponent<engine::CanvasGroup>();
        bar = engine::GameObject::Create("bar", go->transform())->AddComponent<engine::Image>();
        info = engine::GameObject::Create("info", go->transform())->AddComponent<engine::Text>();
        m->_CanvasGroup = engine::Ref<engine::CanvasGroup>(group);
        m->image_process_bar_loading = engine::Ref<engine::Image>(bar);
        m->UILoadingInformation = engine::Ref<engine::Text>(info);
        go->SetActive(true);
        return m;
    }

    // Steps until the screen is hidden again, recording the bar each frame.
    void RunToEnd(LoadingManager* m) {
        // The manager deactivates its own object when it has finished, which ends the loop. The
        // cap of 600 frames, ten seconds of game time, keeps a load that never ends from hanging
        // the test.
        for (int i = 0; i < 600 && m->gameObject()->activeSelf(); ++i) {
            world.Step(1);
            fills.push_back(bar->fillAmount());
        }
    }

    engine::testing::HeadlessWorld world;
    engine::CanvasGroup* group = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* info = nullptr;
    // -1 is no real time or fill, so a B that never activated cannot pass the checks by chance.
    float activatedAt = -1.f;
    float fillAtActivation = -1.f;
    std::vector<float> fills;
};

TEST_F(LoadingManagerTest, AFastLoadStillShowsTheScreenForAboutOneSecond) {
    engine::SceneManager::SetAsyncLoadFrames(12);  // 0.2 s
    LoadingManager* m = MakeManager();
    std::vector<std::string> calls;
    LoadingManager* used = LoadingManagerExtension::ExecuteLoading(
        "B", [&] { calls.push_back("start:" + engine::SceneManager::ActiveSceneName()); },
        [&] { calls.push_back("end:" + engine::SceneManager::ActiveSceneName()); }, "Loading the battle");
    // The extension was handed no manager, so this shows that it found the one just made.
    EXPECT_EQ(used, m);
    EXPECT_EQ(info->text(), "Loading the battle");
    EXPECT_LT(group->alpha(), 0.1f);  // the fade in has just begun
    RunToEnd(m);

    // Each callback logs the active scene: start ran while A was still there, end after B had
    // taken over.
    EXPECT_EQ(calls, (std::vector<std::string>{"start:A", "end:B"}));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // Loading takes 0.2 s of the one-second minimum, which leaves 0.8 s owed. The tolerance of
    // three frames, 0.05 s, allows for the frames on which the stages change.
    EXPECT_NEAR(m->distance, 0.8f, 3 * kStep);
    EXPECT_NEAR(activatedAt - m->timeLoading, 1.f, 3 * kStep);
    EXPECT_FLOAT_EQ(fillAtActivation, 1.f);
    // The bar never runs backwards, and the owed time fills its last tenth.
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1] - 1e-6f) << i;
    // 0.8 s is about 48 frames, so more than 30 fills strictly between 0.9 and 1 rule out a jump
    // to the end.
    EXPECT_GT(std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0.9f && f < 1.f; }), 30);
}

TEST_F(LoadingManagerTest, ASlowLoadAddsNoTime) {
    engine::SceneManager::SetAsyncLoadFrames(90);  // 1.5 s
    LoadingManager* m = MakeManager();
    LoadingManagerExtension::ExecuteLoading("B");
    RunToEnd(m);
    // 1.5 s already exceeds the minimum, so nothing is owed and B activates as soon as it is
    // loaded.
    EXPECT_FLOAT_EQ(m->distance, 0.f);
    EXPECT_NEAR(activatedAt - m->timeLoading, 1.5f, 3 * kStep);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
}

// With the real clock the bar follows the scene's preparation: it holds below 0.9 while the
// work runs, even past the one-second minimum, and reaches 1 once, when the scene activates.
TEST_F(LoadingManagerTest, TheBarFollowsThePreparationAndReachesOneOnce) {
    engine::EngineConfig config;
    config.fixedStep = 0.f;  // the frames below still advance by kStep each
    config.headless = true;
    engine::Engine::Init(config);
    // Shared with the worker's job, which may still be reading it when a failed check ends the test.
    auto release = std::make_shared<std::atomic<bool>>(false);
    engine::SceneManager::Register("A", [] {});
    engine::SceneManager::Register("B", [this] { fillAtActivation = bar ? bar->fillAmount() : -1.f; },
                                   [release](engine::JobGroup& jobs) {
                                       // Two jobs of equal weight: this one ends at once, the next
                                       // spins until release is set. Progress therefore stops at
                                       // one half, which the bar shows as 0.5 * 0.9 = 0.45.
                                       jobs.Add([] {}, {}, 1.0);
                                       jobs.Add([release] { while (!*release) std::this_thread::yield(); }, {}, 1.0);
                                   });
    engine::SceneManager::LoadScene("A");
    world.Step(1);
    LoadingManager* m = MakeManager();
    LoadingManagerExtension::ExecuteLoading("B");
    // The game clock advances by the step alone; the sleep gives the worker threads real time to
    // run between frames.
    auto frame = [&] {
        world.Step(1);
        fills.push_back(bar->fillAmount());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (int i = 0; i < 90; ++i) frame();  // 1.5 s of game time, the minimum long past
    // The first job's share shows once the group has collected it.
    for (int i = 0; i < 3000 && bar->fillAmount() < 0.45f; ++i) frame();
    EXPECT_EQ(bar->fillAmount(), 0.45f);
    // The minimum time is long past and A is still active, so elapsed time alone does not activate
    // a scene.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
    *release = true;
    for (int i = 0; i < 3000 && m->gameObject()->activeSelf(); ++i) frame();

    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
    EXPECT_FLOAT_EQ(m->distance, 0.f);  // a slow load adds no time
    EXPECT_FLOAT_EQ(fillAtActivation, 1.f);
    // Splits the record at the first full bar. Later frames must stay at exactly 1 and earlier
    // ones at or below 0.9, so none lies in between; only a load with time owed passes through
    // that range.
    const auto firstOne = std::find(fills.begin(), fills.end(), 1.f);
    ASSERT_NE(firstOne, fills.end());
    EXPECT_TRUE(std::all_of(firstOne, fills.end(), [](float f) { return f == 1.f; }));
    EXPECT_TRUE(std::all_of(fills.begin(), firstOne, [](float f) { return f <= 0.9f; }));
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << i;
}

TEST_F(LoadingManagerTest, TheBeginCallbackFiresOncePerRegistrationTheEndOneStays) {
    engine::SceneManager::SetAsyncLoadFrames(2);
    LoadingManager* m = MakeManager();
    int begins = 0, ends = 0;
    m->RegisterEvent([&] { ++begins; }, [&] { ++ends; });
    m->Execute("B", true, true, "");
    RunToEnd(m);
    // The first run left the manager's object inactive, so Execute has to switch it on again
    // before it can serve a second load.
    m->Execute("A", true, true, "");
    RunToEnd(m);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");

    // The returned id is what removes the handler. Had the removal failed, the next load would
    // leave ends at 13 instead of 3.
    const int sub = m->AddOnEndLoading([&] { ends += 10; });
    m->RemoveOnEndLoading(sub);
    m->Execute("B", false, false, "");  // no splash: at once
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(m->gameObject()->activeSelf());
}

TEST_F(LoadingManagerTest, WithoutALoadingScreenTheSwitchIsImmediateStartFirst) {
    std::vector<std::string> calls;
    // Null means here that no loading screen was used. No frame is stepped, so both callbacks and
    // the switch must be complete when the call returns.
    EXPECT_EQ(LoadingManagerExtension::ExecuteLoading(
                  "B", [&] { calls.push_back("start:" + engine::SceneManager::ActiveSceneName()); },
                  [&] { calls.push_back("end:" + engine::SceneManager::ActiveSceneName()); }),
              nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"start:A", "end:B"}));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "B");
}

TEST_F(LoadingManagerTest, AnUnregisteredKeyFailsWithoutAFadeAndStays) {
    MakeManager();
    // Taken before the request and compared on each of 90 frames, 1.5 s in all, so a fade that
    // started late would also be caught.
    const float alpha = group->alpha();
    int calls = 0;
    // Null is also the answer when a switch is made without a loading screen, so the callback
    // count and the scene name are what show that nothing happened.
    EXPECT_EQ(LoadingManagerExtension::ExecuteLoading("No-Such-Scene", [&] { ++calls; }, [&] { ++calls; }), nullptr);
    for (int i = 0; i < 90; ++i) {
        world.Step(1);
        ASSERT_EQ(group->alpha(), alpha) << "no fade for a scene that cannot come, frame " << i;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
}

TEST_F(LoadingManagerTest, ASceneInstanceSwitchesOnItsFirstUpdate) {
    engine::SceneManager::Register("1.Scene-Init", [] {
        // SceneId is assigned only after AddComponent has returned on an active object, so the
        // component must not act on it before its first update.
        engine::GameObject::Create("next")->AddComponent<SceneInstance>()->SceneId = SceneEnum::SceneId::Scene_Empty;
    });
    int empties = 0;
    engine::SceneManager::Register("4.Scene-Empty", [&] { ++empties; });
    engine::SceneManager::LoadScene("1.Scene-Init");
    world.Step(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "4.Scene-Empty");
    // A count of 1 after three frames shows that the switch was not repeated.
    EXPECT_EQ(empties, 1);
}

}  // namespace
