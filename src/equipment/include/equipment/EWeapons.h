#pragma once

#include <memory>

#include "core/GameRecords.h"
#include "equipment/INode.h"

// A weapon lying in the weapon inventory.
class EWeapons : public INode {
public:
    std::shared_ptr<const Weapons> data;  // none when no record has the level

    void Init(int level) override;
    int GetMinDamage() const override { return data ? data->mindmg : 0; }
    int GetMaxDamage() const override { return data ? data->maxdmg : 0; }
    const std::vector<Ability>* GetAbility() const override { return data ? &data->ability : nullptr; }
    void ReturnToPools() override;
    TabInventoryId Kind() const override { return TabInventoryId::Weapons; }
};
