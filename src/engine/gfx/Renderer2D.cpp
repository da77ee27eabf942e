/*
 * Keeps the enabled drawables and the named sorting layers, and hands out one sorted drawing list.
 * A layer's index in the name list is its depth, later ones drawing above. Drawables cache that
 * index with the layer generation, and DrawOrder caches its list against the order version, the
 * generation and the destroyed count, so a change to ordering has to bump one of these to be seen.
 */
#include "engine/Renderer2D.h"

#include <algorithm>

#include "engine/DrawRevision.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}
std::vector<Renderer2D*>& Enabled() {
  static std::vector<Renderer2D*> list;
  return list;
}
uint64_t nextSequence = 1;
int layerGeneration = 1;
// Bumped whenever the drawing order may change (a drawable enabled, disabled or freed, or its
// layer or order set); DrawOrder sorts again only then.
uint64_t orderVersion = 1;
void Unregister(Renderer2D* r) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), r), v.end());
  ++orderVersion;
}
}  // namespace

// A missing "Default" goes to the front: Back, Front becomes Default, Back, Front. Raising the
// generation makes each drawable look up its index again.
void SortingLayers::Set(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  LayerNames() = std::move(names);
  ++layerGeneration;
  DrawRevision::Touch();
}

int SortingLayers::generation() { return layerGeneration; }

namespace {
std::string& OverCanvasesName() {
  static std::string name;
  return name;
}
}  // namespace

void SortingLayers::SetDrawnOverCanvases(std::string name) { DrawRevision::Assign(OverCanvasesName(), std::move(name)); }

// Gives -1 when no layer is set or the name is not in the list; unlike IndexOf, it never adds the
// name.
int SortingLayers::FirstOverCanvases() {
  const std::string& over = OverCanvasesName();
  if (over.empty()) return -1;
  auto& names = LayerNames();
  auto it = std::find(names.begin(), names.end(), over);
  return it == names.end() ? -1 : int(it - names.begin());
}

int Renderer2D::sortingLayerIndex() const {
  if (layerGeneration_ != layerGeneration) {
    layerIndex_ = SortingLayers::IndexOf(layerName_);
    layerGeneration_ = layerGeneration;
  }
  return layerIndex_;
}

int SortingLayers::IndexOf(std::string_view name) {
  auto& names = LayerNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return int(it - names.begin());
  LogWarning("Unknown sorting layer \"" + std::string(name) + "\"; drawn above the others");
  // Appending leaves existing indices valid, so the generation need not change, and the warning
  // does not repeat until Set replaces the list.
  names.emplace_back(name);
  return int(names.size()) - 1;
}

const std::vector<std::string>& SortingLayers::names() { return LayerNames(); }

Renderer2D::~Renderer2D() { Unregister(this); }

void Renderer2D::SetSortingLayer(std::string_view name) {
  // The name alone is not enough: after Set the same name may have another index.
  if (name == layerName_ && layerGeneration_ == layerGeneration) return;
  DrawRevision::Touch();
  layerName_ = std::string(name);
  layerIndex_ = SortingLayers::IndexOf(name);
  layerGeneration_ = layerGeneration;
  ++orderVersion;
}

void Renderer2D::SetSortingOrder(int order) {
  if (DrawRevision::Assign(order_, order)) ++orderVersion;
}

void Renderer2D::OnEnable() {
  // Removing first keeps a drawable from being listed twice. The fresh sequence number puts it
  // above others of equal layer and order.
  Unregister(this);
  sequence_ = nextSequence++;
  Enabled().push_back(this);
}

void Renderer2D::OnDisable() { Unregister(this); }

// Returns a shared list that the next rebuild overwrites, so callers should not hold it across
// changes.
const std::vector<Renderer2D*>& Renderer2D::DrawOrder() {
  static std::vector<Renderer2D*> out;
  // Destroy marks a drawable at once but disables it only at the end of the frame, so a
  // destruction anywhere also asks for a new list.
  static uint64_t sortedVersion = 0, sortedDestroyed = 0;
  static int sortedGeneration = 0;
  if (sortedVersion == orderVersion && sortedGeneration == layerGeneration &&
      sortedDestroyed == Object::destroyedCount())
    return out;
  sortedVersion = orderVersion;
  sortedGeneration = layerGeneration;
  sortedDestroyed = Object::destroyedCount();
  out.clear();
  for (Renderer2D* r : Enabled())
    if (!r->IsDestroyed() && r->isActiveAndEnabled()) out.push_back(r);
  // Layer decides first, then order, then the sequence of enabling.
  std::stable_sort(out.begin(), out.end(), [](const Renderer2D* a, const Renderer2D* b) {
    int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
    if (la != lb) return la < lb;
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->sequence_ < b->sequence_;
  });
  return out;
}

}  // namespace engine
