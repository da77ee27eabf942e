#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// The shower of sparks a purchase sends from its row to the top bar's counter (at most 15
// sparks; the shares add up to the amount). Nothing flies without the battle director.
struct ShopSparks {
    static constexpr int kLimit = 15;
    // True when the sparks were sent.
    static bool Coins(int amount, engine::Vec3 from);
    static bool Diamonds(int amount, engine::Vec3 from);
    // The world position of a row (the centre of its rectangle).
    static engine::Vec3 RowPosition(const engine::Component* row);
};
