/*
 * Exercises object pools through their static extension calls, with a PoolFx manager that passes
 * requests to the registers holding the objects. A test registers a template, builds a manager and
 * a register, then takes objects out and puts them back while checking identity, active state and
 * idle counts. Time-based return and deferred destruction need the headless world to be advanced.
 * The last test uses the global pool calls with no manager present.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "HeadlessWorld.h"
#include "services/PoolFx.h"
#include "services/PoolFxComponent.h"
#include "services/PoolFxExtension.h"
#include "services/PoolFxRegister.h"
#include "services/PoolGlobal.h"
#include "services/PoolGlobalExtension.h"
#include "services/PoolGlobalRegister.h"

namespace {

using Fx = PoolEnums::PoolFxId;

// Registers a pooled effect template (an object with its pool component) and answers its key.
PoolRegister::Template EffectTemplate(Fx id, float duration) {
    // The duration is part of the key so that templates of one id with different durations do not
    // replace each other.
    const std::string key = "effect_" + std::to_string(static_cast<int>(id)) + "_" + std::to_string(duration);
    // The factory runs whenever a copy is needed, after this function has returned, so it captures
    // id and duration by value.
    engine::Templates::Register(key, [id, duration](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("effect", parent);
        auto* c = go->AddComponent<PoolFxComponent>();
        c->id = id;
        c->duration = duration;
        return go;
    });
    return key;
}

class PoolTest : public ::testing::Test {
protected:
    // Builds a manager and one register with the given pools, fields set before creation.
    PoolFxRegister* Build(std::vector<PoolFxRegister::PoolData> data) {
        // The manager has to exist before the register is activated, because the register
        // announces itself to it at that point.
        engine::GameObject::Create("PoolFx")->AddComponent<PoolFx>();
        engine::GameObject* go = engine::GameObject::Create("PoolFxRegister");
        // Adding the component to an inactive object holds back its start-up until poolData is
        // filled. On an active object it would start with no pools. The idle objects are ready as
        // soon as SetActive(true) returns, without a world step.
        go->SetActive(false);
        auto* reg = go->AddComponent<PoolFxRegister>();
        reg->poolData = std::move(data);
        go->SetActive(true);
        return reg;
    }

    engine::testing::HeadlessWorld world;
};

// With two copies and growth off, the third request answers null instead of making an object or
// handing one out twice.
TEST_F(PoolTest, ExhaustedPoolWithoutGrowthAnswersNone) {
    Build({{Fx::fx_hit, EffectTemplate(Fx::fx_hit, 0.f), 2, false}});
    EXPECT_EQ(PoolFx::FindInstance()->IdleCount(static_cast<int>(Fx::fx_hit)), 2);
    engine::Transform* a = PoolFxExtension::GetPool(Fx::fx_hit, false);
    engine::Transform* b = PoolFxExtension::GetPool(Fx::fx_hit, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(PoolFxExtension::GetPool(Fx::fx_hit, false), nullptr);
    EXPECT_EQ(PoolFxExtension::GetPool(Fx::fx_smoke, false), nullptr);  // an unknown key
}

// The third request exceeds the two prepared copies, so a new one is made, and on return it joins
// the queue like the others. Objects come back in the order b, c, a and must leave in that same
// order.
TEST_F(PoolTest, GrowingPoolKeepsNewCopiesAndReusesFirstInFirstOut) {
    Build({{Fx::fx_gold, EffectTemplate(Fx::fx_gold, 0.f), 2, true}});
    engine::Transform* a = PoolFxExtension::GetPool(Fx::fx_gold, false);
    engine::Transform* b = PoolFxExtension::GetPool(Fx::fx_gold, false);
    engine::Transform* c = PoolFxExtension::GetPool(Fx::fx_gold, false);
    ASSERT_NE(c, nullptr);
    // The copy made on demand goes straight to the caller, so nothing is left idle.
    EXPECT_EQ(PoolFx::FindInstance()->IdleCount(static_cast<int>(Fx::fx_gold)), 0);
    PoolFxExtension::SetPool(Fx::fx_gold, b);
    PoolFxExtension::SetPool(Fx::fx_gold, c);
    PoolFxExtension::SetPool(Fx::fx_gold, a);
    PoolFxExtension::SetPool(Fx::fx_gold, a);  // a second return keeps one entry
    EXPECT_EQ(PoolFx::FindInstance()->IdleCount(static_cast<int>(Fx::fx_gold)), 3);
    EXPECT_EQ(PoolFxExtension::GetPool(Fx::fx_gold, false), b);
    EXPECT_EQ(PoolFxExtension::GetPool(Fx::fx_gold, false), c);
    EXPECT_EQ(PoolFxExtension::GetPool(Fx::fx_gold, false), a);
}

// The flag of GetPool decides the active state on the way out, while SetPool deactivates whatever
// it takes back.
TEST_F(PoolTest, HandsOutActiveOrInactiveAndStoresInactive) {
    Build({{Fx::fx_merge, EffectTemplate(Fx::fx_merge, 0.f), 2, false}});
    engine::Transform* off = PoolFxExtension::GetPool(Fx::fx_merge, false);
    engine::Transform* on = PoolFxExtension::GetPool(Fx::fx_merge, true);
    EXPECT_FALSE(off->gameObject()->activeSelf());
    EXPECT_TRUE(on->gameObject()->activeSelf());
    PoolFxExtension::SetPool(Fx::fx_merge, on);
    EXPECT_FALSE(on->gameObject()->activeSelf());
}

// The effect lasts 0.5 s and is enabled again at 0.2 s. At 0.65 s only 0.45 s of the new countdown
// have passed, so it is still out. At 0.75 s that countdown has reached 0.55 s and the effect is
// back in the pool.
TEST_F(PoolTest, ReturnsItselfAfterItsDurationCountedFromTheLastEnable) {
    Build({{Fx::fx_smoke, EffectTemplate(Fx::fx_smoke, 0.5f), 1, false}});
    engine::Transform* fx = PoolFxExtension::GetPool(Fx::fx_smoke, false);
    ASSERT_NE(fx, nullptr);
    fx->gameObject()->SetActive(true);
    world.Advance(0.2f);
    // Disabling the object by hand cancels the countdown but does not return it to the pool, as
    // the idle count of 0 below confirms.
    fx->gameObject()->SetActive(false);
    fx->gameObject()->SetActive(true);
    world.Advance(0.45f);  // 0.65 s after the first enable: the first countdown was cancelled
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_EQ(PoolFx::FindInstance()->IdleCount(static_cast<int>(Fx::fx_smoke)), 0);
    world.Advance(0.1f);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(PoolFx::FindInstance()->IdleCount(static_cast<int>(Fx::fx_smoke)), 1);
    world.Advance(1.f);
    EXPECT_EQ(PoolFx::FindInstance()->IdleCount(static_cast<int>(Fx::fx_smoke)), 1);  // once
}

TEST_F(PoolTest, RemovingAKeyDestroysOnlyItsIdleObjects) {
    Build({{Fx::fx_hit, EffectTemplate(Fx::fx_hit, 0.f), 2, false},
           {Fx::fx_smoke, EffectTemplate(Fx::fx_smoke, 0.f), 1, false}});
    engine::Transform* smoke = PoolFxExtension::GetPool(Fx::fx_smoke, false);
    PoolFxExtension::SetPool(Fx::fx_smoke, smoke);
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, where
    // a raw pointer would dangle.
    engine::Ref<engine::Transform> hit(PoolFxExtension::GetPool(Fx::fx_hit, false));
    PoolFxExtension::SetPool(Fx::fx_hit, hit.get());
    PoolFxExtension::RemovePoolKeyExtension(Fx::fx_hit, true);
    // Destruction completes at the end of the frame, so one step is needed before the reference is
    // checked.
    world.Step(1);
    EXPECT_FALSE(hit);
    EXPECT_EQ(PoolFx::FindInstance()->IdleCount(static_cast<int>(Fx::fx_hit)), 0);
    EXPECT_EQ(PoolFxExtension::GetPool(Fx::fx_smoke, false), smoke);
}

// Both registers serve the same key with no prepared copies, but only the second may grow. The
// request passes over the first and the new object is parented to the second. Once that register
// is destroyed it no longer counts, and the first alone answers null.
TEST_F(PoolTest, LaterRegistersAnswerWhenEarlierOnesCannotGrow) {
    Build({{Fx::fx_diamond, EffectTemplate(Fx::fx_diamond, 0.f), 0, false}});
    engine::GameObject* go = engine::GameObject::Create("second");
    go->SetActive(false);
    auto* second = go->AddComponent<PoolFxRegister>();
    second->poolData = {{Fx::fx_diamond, EffectTemplate(Fx::fx_diamond, 0.f), 0, true}};
    go->SetActive(true);
    EXPECT_EQ(PoolFx::FindInstance()->RegisterCount(), 2);
    engine::Transform* made = PoolFxExtension::GetPool(Fx::fx_diamond, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), second->transform());
    engine::Destroy(go);
    world.Step(1);
    EXPECT_EQ(PoolFx::FindInstance()->RegisterCount(), 1);
    EXPECT_EQ(PoolFxExtension::GetPool(Fx::fx_diamond, false), nullptr);
}

// Since a working pool deactivates what it takes back, the loose object still being active shows
// that SetPool left it alone.
TEST(PoolFacadeTest, WithoutAManagerNothingHappens) {
    engine::testing::HeadlessWorld world;
    EXPECT_EQ(PoolGlobalExtension::GetPool(PoolEnums::PoolGlobalId::Box, false), nullptr);
    engine::GameObject* loose = engine::GameObject::Create("loose");
    PoolGlobalExtension::SetPool(PoolEnums::PoolGlobalId::Box, loose->transform());
    EXPECT_TRUE(loose->activeSelf());
}

}  // namespace
