#pragma once

#include <memory>

#include "core/GameRecords.h"
#include "equipment/INode.h"

// A shield lying in the shield inventory.
class EShield : public INode {
public:
    std::shared_ptr<const Shield> data;  // none when no record has the level

    void Init(int level) override;
    int GetDef() const override { return data ? data->def : 0; }
    float GetBlockChange() const override { return data ? data->block_change : 0.f; }
    const std::vector<Ability>* GetAbility() const override { return data ? &data->ability : nullptr; }
    void ReturnToPools() override;
    TabInventoryId Kind() const override { return TabInventoryId::Shield; }
};
