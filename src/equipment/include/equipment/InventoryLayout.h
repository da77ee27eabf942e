#pragma once

#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

class INode;

// Where the objects of one inventory lie, in which order they are drawn, and which of them a
// point touches. Drawing and touching follow one order: boxes over items, and in each list a
// later object over an earlier one, so the object a player sees on top is the one a press,
// a drop, the card or the delete icon takes.
class InventoryLayout {
public:
    using List = std::vector<engine::Ref<INode>>;

    // Sorting orders inside the inventory's layer: the board lies below the items, the boxes
    // above them (a list never comes near 400 objects), the effects over everything.
    static constexpr int kBoardOrder = -10;
    static constexpr int kItemOrder = 100;
    static constexpr int kBoxOrder = 500;
    static constexpr int kEffectOrder = 1000;

    // The drop region (world units): the centres of objects lie inside it.
    struct Region {
        float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
    };

    static int OrderOf(bool box, std::size_t index);
    // Gives every object of the two lists the sorting order of its place.
    static void Restack(const List& boxes, const List& items);

    // The topmost object whose hit box (half sizes hw, hh around its resting place) holds the
    // point strictly; `skip` (the item in the finger) is never the answer. Null when none.
    static INode* TopAt(engine::Vec3 point, const List& boxes, const List& items, float hw, float hh,
                        const INode* skip = nullptr);

    // A resting place for one more object: a cell of a loose grid of item-sized cells over the
    // region, chosen at random among those no object reaches into (else the one the others
    // leave most room around), moved by a small jitter so the tab does not look ruled.
    static engine::Vec3 FreePosition(const Region& region, float hw, float hh, const List& boxes, const List& items);

    // How far the objects of the lists cover each other: the largest share of one object's
    // hit box that another object's box overlaps (0 = none, 1 = one lies exactly on another).
    static float WorstOverlap(const List& boxes, const List& items, float hw, float hh);

    // The jitter, as a share of an item's size.
    static constexpr float kJitter = 0.04f;
};
