#pragma once

#include "core/GameIds.h"
#include "ui/UIMessage.h"

// What the information card says about an item of `kind` and `level`: its name and level, a
// captioned line per value of its kind (damage; defense and hit points; defense and block) and
// per ability, each with the difference against the item of level `equipped` in that bag (0 =
// the bag is empty), and a line that says whether the item beats the equipped one.
class ItemCard {
public:
    static ItemCardContent Describe(TabInventoryId kind, int level, int equipped);
};
