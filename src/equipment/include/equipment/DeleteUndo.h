#pragma once

#include "core/GameIds.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "services/Singleton.h"

namespace engine {
class Transform;
}

// The way back from a slip of the thumb: after an item is dropped on the delete icon, an "Undo"
// button shows for a few seconds; pressed, the item comes back into its inventory with its
// level. The save file is written once the offer has passed (the record already holds the
// deletion, so a save that happens meanwhile keeps it too, and an undo then puts it back).
class DeleteUndo : public Singleton<DeleteUndo> {
public:
    // Scene data: the button's root (shown while an undo is offered) and the delete icon, which
    // pops when it takes an item.
    engine::Ref<engine::Transform> button_root;
    engine::Ref<engine::Transform> trash;
    float seconds = 4.f;

    // An item of `level` of inventory `tab` was deleted from `position`. A second delete while
    // an offer stands makes the first one final and offers the new one.
    void Offer(TabInventoryId tab, int level, engine::Vec3 position);
    // The button: the deleted item comes back (where it lay when that place is free).
    void InteractUndo();

    bool offered() const { return tab_ != TabInventoryId::None; }
    double seconds_left() const;

protected:
    void Update() override;

private:
    void Show(bool shown);

    TabInventoryId tab_ = TabInventoryId::None;
    int level_ = 0;
    engine::Vec3 position_{};
    double until_ = 0.0;
};
