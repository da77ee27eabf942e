/*
 * Draws the UI and finds the graphic under a point by walking the object tree of each active
 * canvas. DrawOrder keeps the canvases sorted, and Walk carries alpha, clipping and raycast
 * blocking from parent to child and hands enabled graphics to a callback. Drawing and raycasting
 * share this order, so the last graphic that Raycast hits is the one drawn on top.
 */
#include "engine/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/DrawRevision.h"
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
// Starts above the zero that DrawOrder remembers, so the first call sorts.
uint64_t orderVersion = 1;
void Unregister(Canvas* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  ++orderVersion;
}

// Visits the graphics under `go` in drawing order. A template, not a std::function: this runs
// for every object of every canvas each drawn frame and each raycast.
template <class F>
void Walk(GameObject* go, RenderContext ctx, bool blocks, F& fn) {
  if (!go || go->IsDestroyed() || !go->activeSelf()) return;
  const int count = go->componentCount();
  uint32_t kinds = 0;
  RectMask* mask = nullptr;
  RectTransform* rt = nullptr;
  // The first pass gathers groups and masks before anything is drawn, so a CanvasGroup affects
  // graphics on its own object even when it comes after them in the component list.
  for (int i = 0; i < count; ++i) {
    Component* c = go->componentAt(i);
    if (!c) continue;
    kinds |= c->kinds();
    if (c->HasKind(CanvasGroup::kKind)) {
      auto* g = static_cast<CanvasGroup*>(c);
      if (g->enabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25. Once one group stops blocking
        // raycasts, nothing below can turn that back on.
        ctx.alpha *= g->alpha();
        blocks = blocks && g->blocksRaycasts();
      }
    }
    if (!mask && c->HasKind(RectMask::kKind)) mask = static_cast<RectMask*>(c);
    if (!rt && c->HasKind(RectTransform::kKind)) rt = static_cast<RectTransform*>(c);
  }
  if (kinds & Graphic::kKind)
    for (int i = 0; i < count; ++i) {
      Component* c = go->componentAt(i);
      if (c && c->HasKind(Graphic::kKind) && c->enabled()) fn(static_cast<Graphic*>(c), ctx, blocks);
    }
  // Only the object's first mask counts, as with GetComponent.
  if (mask && mask->enabled() && rt) {
    // Applied after the object's own graphics were visited, so a mask clips its children and not
    // itself. Nested masks narrow to their common area.
    Rect r = rt->canvasRect();
    ctx.clip = ctx.clip ? Rect::Intersect(*ctx.clip, r) : r;
  }
  for (int i = 0, n = go->childObjectCount(); i < n; ++i) Walk(go->childObject(i), ctx, blocks, fn);
}
}  // namespace

Canvas::~Canvas() { Unregister(this); }

void Canvas::OnEnable() {
  Unregister(this);
  // A fresh number on each enable puts a re-enabled canvas above the others with the same sorting
  // order.
  sequence_ = nextSequence++;
  Enabled().push_back(this);
  GfxSystems::Ensure();
}

void Canvas::OnDisable() { Unregister(this); }

void Canvas::SetSortingOrder(int order) {
  if (DrawRevision::Assign(sortingOrder_, order)) ++orderVersion;
}

// Returns a kept list that a later call may rebuild in place, so callers should not hold iterators
// into it while running outside code.
const std::vector<Canvas*>& Canvas::DrawOrder() {
  static std::vector<Canvas*> out;
  // Orders change only through enabling, disabling, freeing or SetSortingOrder; Destroy marks
  // a canvas before it is disabled at the end of the frame, so any destruction counts too.
  static uint64_t sortedVersion = 0, sortedDestroyed = 0;
  if (sortedVersion == orderVersion && sortedDestroyed == Object::destroyedCount()) return out;
  sortedVersion = orderVersion;
  sortedDestroyed = Object::destroyedCount();
  out.clear();
  for (Canvas* c : Enabled())
    if (!c->IsDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->sequence_ < b->sequence_;
  });
  return out;
}

void Canvas::Visit(const std::function<void(Graphic*, const RenderContext&)>& fn, RenderContext base) {
  // By index: the visitor may enable a canvas, which sorts the kept list again.
  const std::vector<Canvas*>& order = DrawOrder();
  auto each = [&](Graphic* g, const RenderContext& gc, bool) { fn(g, gc); };
  for (size_t i = 0; i < order.size(); ++i) {
    Canvas* c = order[i];
    RenderContext ctx = base;
    // The walk starts at the canvas object, so the alpha of groups above it has to be multiplied
    // in here.
    ctx.alpha *= CanvasGroup::AlphaAt(c->gameObject()->parentObject());
    Walk(c->gameObject(), ctx, true, each);
  }
}

void Canvas::DrawAll(RenderContext& base) {
  SDL_Renderer* r = base.renderer;
  auto draw = [&](Graphic* g, const RenderContext& ctx, bool) {
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    RenderContext gc = ctx;
    if (gc.alpha <= 0.f) return;
    if (gc.clip) {
      if (gc.clip->width <= 0.f || gc.clip->height <= 0.f) return;
      // Rounds outward so that partly covered edge pixels stay visible: a clip from 10.4 to 20.2
      // becomes x = 10 with width 21 - 10 = 11.
      SDL_Rect clip{int(std::floor(gc.clip->x)), int(std::floor(gc.clip->y)),
                    int(std::ceil(gc.clip->xMax()) - std::floor(gc.clip->x)),
                    int(std::ceil(gc.clip->yMax()) - std::floor(gc.clip->y))};
      SDL_RenderSetClipRect(r, &clip);
    } else {
      SDL_RenderSetClipRect(r, nullptr);
    }
    g->DrawGraphic(gc, rt->canvasRect());
  };
  const std::vector<Canvas*>& order = DrawOrder();
  for (size_t i = 0; i < order.size(); ++i) Walk(order[i]->gameObject(), base, true, draw);
  // The clip rectangle is renderer state, so it is cleared to keep the last mask from cutting off
  // later drawing.
  SDL_RenderSetClipRect(r, nullptr);
}

Graphic* Canvas::Raycast(Vec2 p) {
  Graphic* hit = nullptr;
  auto test = [&](Graphic* g, const RenderContext& gc, bool b) {
    if (!b || !g->raycastTarget()) return;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->canvasRect().Contains(p)) return;
    if (gc.clip && !gc.clip->Contains(p)) return;
    hit = g;  // later in drawing order lies on top
  };
  const std::vector<Canvas*>& order = DrawOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    Canvas* c = order[i];
    // Groups above the canvas object lie outside the walk, so their blocking state is fetched as
    // its starting value.
    bool blocks = CanvasGroup::BlocksRaycastsAt(c->gameObject()->parentObject());
    Walk(c->gameObject(), RenderContext{}, blocks, test);
  }
  return hit;
}

}  // namespace engine
