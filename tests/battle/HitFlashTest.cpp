// The white flash of a hit: up to full white within 0.1 s, then cleared; a second hit during a
// flash restarts it instead of stacking, and a renderer that dies mid-flash is no fault.
#include <gtest/gtest.h>

#include "HeadlessWorld.h"
#include "battle/HitFlash.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

using engine::SpriteRenderer;

TEST(HitFlashTest, RisesToWhiteThenClearsAndRestartsOnASecondHit) {
    engine::testing::HeadlessWorld world;  // 60 frames a second
    auto* r = engine::GameObject::Create("body")->AddComponent<SpriteRenderer>();
    PlayHitFlash(r);
    world.Step(3);  // 0.05 s: part way up
    const float mid = r->GetFloat(SpriteRenderer::kFlashAmount);
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 1.f);

    PlayHitFlash(r);  // the running flash completes (cleared), a new one starts from 0
    world.Step(1);
    EXPECT_LT(r->GetFloat(SpriteRenderer::kFlashAmount), mid);

    world.Step(10);  // past 0.1 s
    EXPECT_FLOAT_EQ(r->GetFloat(SpriteRenderer::kFlashAmount), 0.f);

    PlayHitFlash(r);
    engine::Destroy(r->gameObject());
    world.Step(10);
    PlayHitFlash(nullptr);
}
