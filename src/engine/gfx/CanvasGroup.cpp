#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {
namespace {
// Calls fn(group) for every enabled group from this object up until fn answers false; no list
// is built (these run per control and per frame).
template <class F>
bool EachEnabledGroupUp(const GameObject* go, F&& fn) {
  for (; go; go = go->parentObject())
    for (int i = 0, n = go->componentCount(); i < n; ++i) {
      Component* c = go->componentAt(i);
      if (!c || !c->HasKind(CanvasGroup::kKind)) continue;
      auto* g = static_cast<CanvasGroup*>(c);
      if (g->enabled() && !fn(*g)) return false;
    }
  return true;
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
  float a = 1.f;
  EachEnabledGroupUp(go, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
  return EachEnabledGroupUp(go, [](const CanvasGroup& g) { return g.interactable(); });
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
  return EachEnabledGroupUp(go, [](const CanvasGroup& g) { return g.blocksRaycasts(); });
}

}  // namespace engine
