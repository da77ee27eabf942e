/*
 * Runs the battle scenery in a headless world: parallax layers that follow an enemy, the
 * background index, timed particle bursts and floating numbers. The layer rules are checked twice,
 * first by calling Step on a bare layer with chosen positions, then through a manager that follows
 * a transform while the world steps. Components with settings to apply on activation are built on
 * an inactive object, configured and then switched on. Time moves only when a test steps or
 * advances the world, so each expectation belongs to a known moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/AmbientParticles.h"
#include "battle/BGVfx.h"
#include "battle/BgManager.h"
#include "battle/ParallaxLayer.h"
#include "battle/ParallaxManager.h"
#include "battle/VFXNumberDisplay.h"
#include "engine/WorldText.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "services/PoolFx.h"
#include "services/PoolFxComponent.h"
#include "support/HeadlessWorld.h"

namespace {

class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<engine::testing::HeadlessWorld>(); }
    // Runs before the next test's SetUp, so two worlds never exist side by side.
    void TearDown() override { world.reset(); }

    ParallaxManager* MakeManager(float referenceSpeed) {
        auto* m = engine::GameObject::Create("parallax")->AddComponent<ParallaxManager>();
        m->referenceSpeed = referenceSpeed;
        return m;
    }
    ParallaxLayer* MakeLayer(float speedOffset, float tileWidth) {
        engine::GameObject* go = engine::GameObject::Create("layer");
        // Kept inactive until the fields are set, because activation builds the tiles from
        // boundLayer.
        go->SetActive(false);
        auto* layer = go->AddComponent<ParallaxLayer>();
        layer->speedOffset = speedOffset;
        layer->boundLayer = {tileWidth, 0.f};
        go->SetActive(true);
        return layer;
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
};

TEST_F(SceneryTest, LayerMovesByTheSpeedRule) {
    struct Case { float product; float expected; };
    // The enemy marches 3 units left; a layer moves 3 * (1 - product) left.
    for (const Case c : {Case{0.5f, -1.5f}, Case{0.f, -3.f}, Case{1.f, 0.f}}) {
        ParallaxLayer layer;
        layer.boundLayer = {100.f, 0.f};
        layer.speedOffset = c.product;
        // The first step only gives the layer a position to measure from. The next one sees a move
        // of -3, which at a product of 0.5 gives -3 * 0.5 = -1.5.
        layer.Step(0.f, 1.f);
        EXPECT_FLOAT_EQ(layer.Step(-3.f, 1.f), c.expected) << c.product;
    }
}

TEST_F(SceneryTest, LayerWrapsAroundByTwoTilesAtMinusOneTile) {
    ParallaxLayer layer;
    layer.boundLayer = {10.f, 0.f};
    layer.numberLayer = 3;
    layer.speedOffset = 0.f;  // moves with the enemy
    layer.Step(0.f, 1.f);
    // The layer keeps its offset between calls, so the order of these steps matters: -9 is short
    // of a tile, -10 reaches it, and only the step after that is shifted by 20.
    EXPECT_FLOAT_EQ(layer.Step(-9.f, 1.f), -9.f);
    EXPECT_FLOAT_EQ(layer.Step(-10.f, 1.f), -10.f);  // at -1 tile: shifted from the next step on
    EXPECT_FLOAT_EQ(layer.Step(-11.f, 1.f), 9.f);    // -11 + 2 tiles
}

TEST_F(SceneryTest, SwitchingTargetsDoesNotMoveTheLayers) {
    ParallaxManager* manager = MakeManager(1.f);
    ParallaxLayer* layer = MakeLayer(0.5f, 10.f);
    engine::GameObject* first = engine::GameObject::Create("first");
    first->transform()->SetPosition({4.f, 0.f, 0.f});
    manager->Follow(first->transform());
    // Lets the layer take 4 as its reference before the start is read. The move from 4 to 1 is
    // then -3, halved by the offset of 0.5 to -1.5.
    world->Step(2);
    const float start = layer->transform()->position().x;
    first->transform()->SetPosition({1.f, 0.f, 0.f});
    world->Step(1);
    EXPECT_NEAR(layer->transform()->position().x, start - 1.5f, 1e-4);

    // The first dies; the layers stand still until the next one, which takes over smoothly.
    engine::Destroy(first);
    world->Step(3);
    const float held = layer->transform()->position().x;
    EXPECT_NEAR(held, start - 1.5f, 1e-4);
    engine::GameObject* second = engine::GameObject::Create("second");
    // The second target appears 3 units to the right of where the first one ended. Counted as
    // movement, that jump would push the layer by 1.5, so held must stay unchanged until the
    // target itself moves.
    second->transform()->SetPosition({4.f, 0.f, 0.f});
    manager->Follow(second->transform());
    world->Step(2);
    EXPECT_NEAR(layer->transform()->position().x, held, 1e-4);
    // From 4 to 2 is -2, and half of that is the -1 expected below.
    second->transform()->SetPosition({2.f, 0.f, 0.f});
    world->Step(1);
    EXPECT_NEAR(layer->transform()->position().x, held - 1.f, 1e-4);
}

TEST_F(SceneryTest, LayerBuildsCenteredTilesFromItsSprite) {
    engine::Atlas* atlas = engine::Sprites::LoadAtlas("bg_meadow");
    ASSERT_NE(atlas, nullptr);
    engine::GameObject* go = engine::GameObject::Create("layer");
    go->SetActive(false);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite("bg_meadow_far");
    auto* layer = go->AddComponent<ParallaxLayer>();
    layer->boundLayer = {10.24f, 0.f};
    go->SetActive(true);
    ASSERT_EQ(layer->TileCount(), 3);
    // The layer's own renderer is switched off once the tiles stand in for it; left on, it would
    // draw the sprite a second time.
    EXPECT_FALSE(r->enabled());
    std::vector<float> xs;
    for (int i = 0; i < go->transform()->childCount(); ++i) {
        engine::Transform* t = go->transform()->GetChild(i);
        EXPECT_EQ(t->gameObject()->name(), "<< BackGround >>");
        xs.push_back(t->position().x);
    }
    // Three tiles sit at -1, 0 and 1 times the width of 10.24, in child order from left to right.
    EXPECT_EQ(xs, (std::vector<float>{-10.24f, 0.f, 10.24f}));
    go->SetActive(false);
    EXPECT_EQ(layer->TileCount(), 0);
}

TEST_F(SceneryTest, BackgroundIndexWrapsAndWaitsTenLevels) {
    auto* bg = engine::GameObject::Create("bg")->AddComponent<BgManager>();
    bg->bgAsset = {{"a"}, {"b"}, {"c"}};
    EXPECT_FALSE(bg->IsLoadReady(9));
    EXPECT_TRUE(bg->IsLoadReady(10));
    std::vector<int> seen{bg->IndexBg()};
    for (int level : {10, 20, 30}) {
        bg->LoadNextBg(level);
        seen.push_back(bg->IndexBg());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    // The wait counts from the level of the last load: after 30 the next background is due at 40,
    // not at 39.
    EXPECT_FALSE(bg->IsLoadReady(39));
    EXPECT_TRUE(bg->IsLoadReady(40));
}

TEST_F(SceneryTest, AmbientBurstsAlternateWithPauses) {
    engine::GameObject* go = engine::GameObject::Create("ambient");
    go->SetActive(false);
    auto* particles = go->AddComponent<AmbientParticles>();
    auto* bursts = go->AddComponent<BGVfx>();
    // Equal ends make both random ranges fixed: a burst of 1 s, then a pause of 2 s. The checks
    // fall at 0.5 s (burst), 1.5 s (pause) and 3.2 s (the second burst, begun at 3 s).
    bursts->duration = {1.f, 1.f};
    bursts->randomTimePlay = {2.f, 2.f};
    bursts->particle = {engine::Ref<AmbientParticles>(particles)};
    go->SetActive(true);
    world->Advance(0.5f);
    EXPECT_TRUE(particles->IsEmitting());
    world->Advance(1.f);
    EXPECT_FALSE(particles->IsEmitting());
    world->Advance(1.7f);
    EXPECT_TRUE(particles->IsEmitting());
    go->SetActive(false);  // disabling ends the routine
    EXPECT_FALSE(bursts->IsPlaying());
    go->SetActive(true);  // a new routine: a full burst from now, then a pause
    world->Advance(0.8f);
    EXPECT_TRUE(particles->IsEmitting());
    world->Advance(0.4f);
    EXPECT_FALSE(particles->IsEmitting());
}

TEST_F(SceneryTest, FloatingNumberPopsRisesAndReturnsToItsPool) {
    engine::GameObject::Create("pools")->AddComponent<PoolFx>();
    engine::GameObject* go = engine::GameObject::Create("number");
    go->SetActive(false);
    auto* display = go->AddComponent<VFXNumberDisplay>();
    auto* pooled = go->AddComponent<PoolFxComponent>();
    pooled->id = PoolEnums::PoolFxId::fx_hit_damage_number;
    display->pool = engine::Ref<PoolFxComponent>(pooled);
    display->Enable({1.f, 2.f}, "12", NumberKind::Critical);
    EXPECT_TRUE(go->activeSelf());
    world->Advance(VFXNumberDisplay::kPopSeconds);
    EXPECT_GT(go->transform()->localScale().x, 1.3f);  // the critical pops larger than 1
    // The extra 0.02 s carries the check past the end of the settling despite whole frames.
    world->Advance(VFXNumberDisplay::kSettleSeconds + 0.02f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.f, 1e-3);
    // Brings the total to 0.03 s short of kRiseSeconds, so the number is still out; the next 0.05
    // s ends 0.02 s past it.
    world->Advance(VFXNumberDisplay::kRiseSeconds - VFXNumberDisplay::kPopSeconds - VFXNumberDisplay::kSettleSeconds - 0.05f);
    EXPECT_TRUE(go->activeSelf());
    world->Advance(0.05f);
    EXPECT_FALSE(go->activeSelf());  // back in its pool once risen
    EXPECT_NEAR(go->transform()->position().y, 3.f, 1e-4);
    EXPECT_NEAR(go->transform()->position().x, 1.f, 1e-4);
}

// The pooled number serves every kind: each use takes the whole look of its own kind, whatever
// the last use was, and a number that faded out comes back opaque.
TEST_F(SceneryTest, FloatingNumberTakesTheLookOfItsKindOnEveryUse) {
    engine::GameObject* go = engine::GameObject::Create("number");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::WorldText>();
    auto* display = go->AddComponent<VFXNumberDisplay>();
    display->text_number = engine::Ref<engine::WorldText>(text);
    // Neighbours always differ, so a look left over from the previous use would show, and Critical
    // returns at the end after other kinds.
    const NumberKind order[] = {NumberKind::Critical, NumberKind::Taken, NumberKind::Heal, NumberKind::Dealt,
                                NumberKind::Miss, NumberKind::Block, NumberKind::Critical};
    for (NumberKind kind : order) {
        display->Enable({0.f, 0.f}, "7", kind);
        const NumberStyle& style = StyleOf(kind);
        // Read before the world advances, so the fade has not yet touched the colour.
        EXPECT_EQ(text->color(), style.fill) << static_cast<int>(kind);
        EXPECT_EQ(text->fontSize(), style.font_size) << static_cast<int>(kind);
        EXPECT_EQ(text->outlineColor(), style.outline) << static_cast<int>(kind);
        EXPECT_GT(text->outlineWidth(), 0.f);
        // Runs past the whole rise so that the next Enable starts from a faded number.
        world->Advance(VFXNumberDisplay::kRiseSeconds + 0.05f);  // faded out and returned
    }
}

}  // namespace
