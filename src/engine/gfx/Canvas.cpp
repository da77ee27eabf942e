#include "engine/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/GfxSystems.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> v;
  return v;
}
uint64_t nextSequence = 1;
void Unregister(Canvas* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void Walk(GameObject* go, RenderContext ctx, bool blocks,
          const std::function<void(Graphic*, const RenderContext&, bool)>& fn) {
  if (!go || go->IsDestroyed() || !go->activeSelf()) return;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
    if (g->enabled()) {
      ctx.alpha *= g->alpha();
      blocks = blocks && g->blocksRaycasts();
    }
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->enabled()) fn(g, ctx, blocks);
  if (go->GetComponent<RectMask>() && go->GetComponent<RectMask>()->enabled()) {
    if (auto* rt = go->GetComponent<RectTransform>()) {
      Rect r = rt->canvasRect();
      ctx.clip = ctx.clip ? Rect::Intersect(*ctx.clip, r) : r;
    }
  }
  for (int i = 0, n = go->childObjectCount(); i < n; ++i) Walk(go->childObject(i), ctx, blocks, fn);
}
}  // namespace

Canvas::~Canvas() { Unregister(this); }

void Canvas::OnEnable() {
  Unregister(this);
  sequence_ = nextSequence++;
  Enabled().push_back(this);
  GfxSystems::Ensure();
}

void Canvas::OnDisable() { Unregister(this); }

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled())
    if (!c->IsDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->sequence_ < b->sequence_;
  });
  return out;
}

void Canvas::Visit(const std::function<void(Graphic*, const RenderContext&)>& fn, RenderContext base) {
  for (Canvas* c : DrawOrder()) {
    RenderContext ctx = base;
    ctx.alpha *= CanvasGroup::AlphaAt(c->gameObject()->parentObject());
    Walk(c->gameObject(), ctx, true, [&](Graphic* g, const RenderContext& gc, bool) { fn(g, gc); });
  }
}

void Canvas::DrawAll(RenderContext& base) {
  SDL_Renderer* r = base.renderer;
  for (Canvas* c : DrawOrder()) {
    RenderContext start = base;
    Walk(c->gameObject(), start, true, [&](Graphic* g, const RenderContext& ctx, bool) {
      RectTransform* rt = g->rectTransform();
      if (!rt) return;
      RenderContext gc = ctx;
      if (gc.alpha <= 0.f) return;
      if (gc.clip) {
        if (gc.clip->width <= 0.f || gc.clip->height <= 0.f) return;
        SDL_Rect clip{int(std::floor(gc.clip->x)), int(std::floor(gc.clip->y)),
                      int(std::ceil(gc.clip->xMax()) - std::floor(gc.clip->x)),
                      int(std::ceil(gc.clip->yMax()) - std::floor(gc.clip->y))};
        SDL_RenderSetClipRect(r, &clip);
      } else {
        SDL_RenderSetClipRect(r, nullptr);
      }
      g->DrawGraphic(gc, rt->canvasRect());
    });
  }
  SDL_RenderSetClipRect(r, nullptr);
}

Graphic* Canvas::Raycast(Vec2 p) {
  Graphic* hit = nullptr;
  for (Canvas* c : DrawOrder()) {
    RenderContext ctx;
    bool blocks = CanvasGroup::BlocksRaycastsAt(c->gameObject()->parentObject());
    Walk(c->gameObject(), ctx, blocks, [&](Graphic* g, const RenderContext& gc, bool b) {
      if (!b || !g->raycastTarget()) return;
      RectTransform* rt = g->rectTransform();
      if (!rt || !rt->canvasRect().Contains(p)) return;
      if (gc.clip && !gc.clip->Contains(p)) return;
      hit = g;  // later in drawing order lies on top
    });
  }
  return hit;
}

}  // namespace engine
