/*
 * Checks two components that fit a picture into a box, one by scaling the transform and one by
 * resizing the rectangle, and a third that spins an image over time. The fitting tests call Fit by
 * hand after each sprite change, first without a sprite to show that nothing moves.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "HeadlessWorld.h"
#include "services/FitImageRender.h"
#include "services/FitSpriteRender.h"
#include "services/ImageSpiner.h"

namespace {

// Gives a sprite with a name and size only. Callers keep it in a local and pass its address, so it
// must live until Fit has run.
engine::Sprite MakeSprite(int w, int h) {
    engine::Sprite s;
    s.name = "test";
    s.w = w;
    s.h = h;
    return s;
}

TEST(FitSpriteRenderTest, TheLargerSideFillsTheBox) {
    engine::testing::HeadlessWorld world;
    engine::GameObject* go = engine::GameObject::Create("icon");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* fit = go->AddComponent<FitSpriteRender>();
    fit->size = {128.f, 128.f};
    // A scale other than 1 shows that Fit sets the scale outright: the next result is 0.5, not
    // 1.5.
    go->transform()->SetLocalScale({3.f, 3.f, 3.f});
    fit->Fit();  // no sprite yet: unchanged
    EXPECT_EQ(go->transform()->localScale(), engine::Vec3(3.f, 3.f, 3.f));

    const engine::Sprite wide = MakeSprite(256, 128);
    renderer->SetSprite(&wide);
    fit->Fit();
    // 128 / 256 = 0.5 on all axes; the tall sprite below gives 128 / 64 = 2.
    EXPECT_EQ(go->transform()->localScale(), engine::Vec3(0.5f, 0.5f, 0.5f));
    const engine::Sprite tall = MakeSprite(32, 64);
    renderer->SetSprite(&tall);
    fit->Fit();
    EXPECT_EQ(go->transform()->localScale(), engine::Vec3(2.f, 2.f, 2.f));
}

TEST(FitImageRenderTest, FitsTheSpriteIntoTheBoxKeepingItsAspect) {
    engine::testing::HeadlessWorld world;
    engine::RectTransform* rt = engine::RectTransform::Create("slot", nullptr, {40.f, 40.f});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    auto* fit = rt->gameObject()->AddComponent<FitImageRender>();
    fit->Fit();  // no sprite yet: unchanged
    EXPECT_EQ(rt->sizeDelta(), engine::Vec2(40.f, 40.f));
    struct Case {
        int w, h;
        engine::Vec2 box, expected;
    };
    // The smaller of the two ratios wins. For 50x100 in 100x40 these are 2 and 0.4, so the result
    // is 20x40.
    const Case cases[] = {
        {64, 64, {128.f, 128.f}, {128.f, 128.f}},   // a small icon grows to the box, not past it
        {200, 100, {128.f, 128.f}, {128.f, 64.f}},  // a wide icon stays wide
        {50, 100, {100.f, 40.f}, {20.f, 40.f}},     // a tall icon in a flat box
    };
    for (const Case& c : cases) {
        const engine::Sprite icon = MakeSprite(c.w, c.h);
        fit->size = c.box;
        image->SetSprite(&icon);
        fit->Fit();
        EXPECT_EQ(rt->sizeDelta(), c.expected) << c.w << "x" << c.h;
    }
}

TEST(ImageSpinerTest, TurnsClockwiseAtItsSpeed) {
    engine::testing::HeadlessWorld world;
    engine::RectTransform* rt = engine::RectTransform::Create("spinner", nullptr);
    rt->gameObject()->AddComponent<ImageSpiner>();
    world.Step(30);  // half a second
    // -100 degrees in half a second is 200 degrees a second; the tolerance of 4 covers roughly one
    // frame (200 / 60 = 3.3).
    EXPECT_NEAR(rt->transform()->localRotation(), -100.f, 4.f);
}

}  // namespace
