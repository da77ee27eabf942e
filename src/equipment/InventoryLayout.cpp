#include "equipment/InventoryLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "equipment/INode.h"

namespace {

// Cells along one side of the region: as many as fit at least an item apart, the outer ones on
// the region's edges.
int CellsAlong(float span, float size) {
    if (span <= 0.f || size <= 0.f) return 1;
    return static_cast<int>(std::floor(span / size + 1e-4f)) + 1;
}

float CellCentre(float lo, float hi, int cells, int i) {
    if (cells <= 1) return (lo + hi) / 2.f;
    return lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(cells - 1);
}

// How clear a point is of the objects: the smallest distance to one of them in item sizes,
// along the axis where they lie further apart (1 or more = no overlap at all).
float Clearance(float x, float y, float w, float h, const InventoryLayout::List& boxes,
                const InventoryLayout::List& items) {
    float clearance = std::numeric_limits<float>::max();
    for (const auto* list : {&boxes, &items})
        for (const engine::Ref<INode>& ref : *list)
            if (const INode* node = ref.get()) {
                const float d = std::max(std::fabs(x - node->position.x) / w, std::fabs(y - node->position.y) / h);
                clearance = std::min(clearance, d);
            }
    return clearance;
}

}  // namespace

int InventoryLayout::OrderOf(bool box, std::size_t index) {
    return (box ? kBoxOrder : kItemOrder) + static_cast<int>(index);
}

void InventoryLayout::Restack(const List& boxes, const List& items) {
    for (const auto* list : {&boxes, &items}) {
        const bool box = list == &boxes;
        for (std::size_t i = 0; i < list->size(); ++i)
            if (INode* node = (*list)[i].get())
                if (engine::SpriteRenderer* renderer = node->icon.get()) renderer->SetSortingOrder(OrderOf(box, i));
    }
}

INode* InventoryLayout::TopAt(engine::Vec3 point, const List& boxes, const List& items, float hw, float hh,
                              const INode* skip) {
    // Back to front of the drawing: the last drawn box, then the last drawn item.
    for (const auto* list : {&boxes, &items}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            INode* node = it->get();
            if (node == nullptr || node == skip) continue;
            if (std::fabs(point.x - node->position.x) < hw && std::fabs(point.y - node->position.y) < hh) return node;
        }
    }
    return nullptr;
}

engine::Vec3 InventoryLayout::FreePosition(const Region& region, float hw, float hh, const List& boxes,
                                           const List& items) {
    const float w = 2.f * hw, h = 2.f * hh;
    const int cols = CellsAlong(region.right - region.left, w);
    const int rows = CellsAlong(region.top - region.bottom, h);
    // The cells nothing reaches into, counted first so that one of them can be drawn at random.
    int clear = 0;
    int best = 0;
    float bestClearance = -1.f;
    for (int i = 0; i < cols * rows; ++i) {
        const float x = CellCentre(region.left, region.right, cols, i % cols);
        const float y = CellCentre(region.bottom, region.top, rows, i / cols);
        const float c = Clearance(x, y, w, h, boxes, items);
        if (c >= 1.f - 1e-3f) ++clear;
        if (c > bestClearance) {
            bestClearance = c;
            best = i;
        }
    }
    int cell = best;
    if (clear > 0) {
        int pick = engine::Random::Range(0, clear);
        for (int i = 0; i < cols * rows; ++i) {
            const float x = CellCentre(region.left, region.right, cols, i % cols);
            const float y = CellCentre(region.bottom, region.top, rows, i / cols);
            if (Clearance(x, y, w, h, boxes, items) < 1.f - 1e-3f) continue;
            if (pick-- == 0) {
                cell = i;
                break;
            }
        }
    }
    const float jx = kJitter * w, jy = kJitter * h;
    const float x = CellCentre(region.left, region.right, cols, cell % cols) + engine::Random::Range(-jx, jx);
    const float y = CellCentre(region.bottom, region.top, rows, cell / cols) + engine::Random::Range(-jy, jy);
    // Strictly inside: a drop there must count as one inside the region.
    constexpr float kInside = 1e-3f;
    auto inside = [](float v, float a, float b) {
        const float lo = std::min(a, b), hi = std::max(a, b);
        if (hi - lo <= 2.f * kInside) return (lo + hi) / 2.f;
        return std::clamp(v, lo + kInside, hi - kInside);
    };
    return engine::Vec3{inside(x, region.left, region.right), inside(y, region.bottom, region.top), 0.f};
}

float InventoryLayout::WorstOverlap(const List& boxes, const List& items, float hw, float hh) {
    std::vector<const INode*> all;
    for (const auto* list : {&boxes, &items})
        for (const engine::Ref<INode>& ref : *list)
            if (const INode* node = ref.get()) all.push_back(node);
    const float w = 2.f * hw, h = 2.f * hh;
    float worst = 0.f;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const float ox = std::max(0.f, w - std::fabs(all[i]->position.x - all[j]->position.x));
            const float oy = std::max(0.f, h - std::fabs(all[i]->position.y - all[j]->position.y));
            worst = std::max(worst, ox * oy / (w * h));
        }
    return worst;
}
