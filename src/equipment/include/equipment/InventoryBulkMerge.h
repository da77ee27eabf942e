#pragma once

#include <cstdint>
#include <string>

#include "core/GameIds.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class INode;
class Inventory;
namespace engine {
class Button;
class Image;
}  // namespace engine

// The merge-all button of the inventory: merges every equal pair of the shown tab, the lowest
// level first (two level-1 items become a level 2 that may then pair with another level 2),
// one merge animation after the other, and saves once at the end. The button is greyed out and
// takes no press while nothing in the shown tab can merge.
class InventoryBulkMerge : public engine::Component {
public:
    // Scene data: the button and its plate, with the sprites of the two looks.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> plate;
    std::string sprite_enabled = "ui_button_green";
    std::string sprite_disabled = "ui_button_grey";

    // The button: starts the merges (nothing while a touch or an animation of the inventory
    // runs, a dialog is open, or nothing can merge).
    void InteractMergeAll();

    // The next pair in `tab`: the first two loose items (list order) of the lowest level that two
    // items share, below the kind's maximum. False when there is none.
    static bool NextPair(const Inventory& inventory, TabInventoryId tab, INode*& held, INode*& target);

    bool running() const { return running_; }
    int merged() const { return merged_; }  // merges done by the last or running press

protected:
    void Update() override;

private:
    void Step();
    void Refresh(bool can_merge);

    bool running_ = false;
    int merged_ = 0;
    TabInventoryId tab_ = TabInventoryId::None;
    std::uint32_t seen_revision_ = 0;
    bool seen_once_ = false;
    bool shown_enabled_ = false;
};
