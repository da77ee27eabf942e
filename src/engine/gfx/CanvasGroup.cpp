#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

float CanvasGroup::AlphaAt(const GameObject* go) {
  float a = 1.f;
  for (; go; go = go->parentObject())
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
      if (g->enabled()) a *= g->alpha();
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
  for (; go; go = go->parentObject())
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable()) return false;
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
  for (; go; go = go->parentObject())
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->blocksRaycasts()) return false;
  return true;
}

}  // namespace engine
