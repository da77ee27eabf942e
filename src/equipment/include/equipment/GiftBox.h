#pragma once

#include "engine/Ref.h"
#include "equipment/INode.h"

class PoolGlobalComponent;

// A closed craft box. It holds an item of its `level`; a touch opens it into that item at the
// same place. It cannot be dragged, merged, equipped or deleted.
class GiftBox : public INode {
public:
    engine::Ref<PoolGlobalComponent> pool_component;  // set in the template: returns the box
    TabInventoryId tab = TabInventoryId::None;

    void SetTab(TabInventoryId value) { tab = value; }
    // Opens the box: an item of its level takes its place.
    void TouchBusy() override;
    void ReturnToPools() override;
    TabInventoryId Kind() const override { return tab; }
};
