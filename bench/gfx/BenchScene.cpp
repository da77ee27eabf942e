/*
 * Fills a new engine with a fixed grid of sprites and optional texts, then steps it at 1/60 s per
 * frame. Build comes first and draws one frame itself, RunFrames repeats that frame as often as
 * asked, and TearDown ends the renderer, the caches and the engine.
 */
#include "BenchScene.h"

#include <string>

#include "BenchLayout.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextCache.h"
#include "engine/WorldText.h"

namespace benchscene {

using namespace engine;

bool Build(bool withTexts) {
  Log::SetEchoToStderr(false);
  EngineConfig config;
  config.seed = 1;
  Engine::Init(config);
  if (!Graphics::Init({})) return false;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->SetOrthographicSize(6.4f);  // 100 canvas pixels per world unit
  for (int i = 0; i < benchlayout::kSprites; ++i) {
    const Sprite* s = Sprites::Get(benchlayout::SpriteName(i));
    if (!s) return false;
    float x, y;
    benchlayout::SpriteCentre(i, x, y);
    auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    // Neighbours overlap, so the order follows the index, as in the bare SDL program, which draws
    // them in a plain loop.
    r->SetSortingOrder(i);
    r->transform()->SetPosition(cam->CanvasToWorldPoint({x, y}));
    // The scale brings any source size to the same drawn size: a 128-pixel icon gets 64 / 128 =
    // 0.5.
    r->transform()->SetLocalScale({benchlayout::kSpriteSize / s->w, benchlayout::kSpriteSize / s->h, 1.f});
  }
  if (withTexts)
    for (int i = 0; i < benchlayout::kTexts; ++i) {
      auto* t = GameObject::Create("t")->AddComponent<WorldText>();
      t->SetText("<color=#FFD23F>-" + std::to_string(1000 + i * 37) + "</color>");
      t->SetFont("Comfortaa-Bold");
      t->SetFontSize(32);
      // Five texts to a row: i = 7 is column 2, row 1, at canvas point (340, 200), and shows
      // -1259.
      t->transform()->SetPosition(cam->CanvasToWorldPoint({60.f + (i % 5) * 140.f, 80.f + (i / 5) * 120.f}));
    }
  Engine::Step(1.f / 60.f);  // textures and text made once, outside what is measured
  return true;
}

void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Step(1.f / 60.f);
}

void TearDown() {
  Graphics::Shutdown();
  Fonts::Clear();
  Sprites::Clear();
  Engine::Shutdown();
}

}  // namespace benchscene
