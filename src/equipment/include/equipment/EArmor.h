#pragma once

#include <memory>

#include "core/GameRecords.h"
#include "equipment/INode.h"

// A piece of armor lying in the armor inventory.
class EArmor : public INode {
public:
    std::shared_ptr<const Armor> data;  // none when no record has the level

    void Init(int level) override;
    int GetDef() const override { return data ? data->def : 0; }
    int GetHp() const override { return data ? data->hp : 0; }
    const std::vector<Ability>* GetAbility() const override { return data ? &data->ability : nullptr; }
    void ReturnToPools() override;
    TabInventoryId Kind() const override { return TabInventoryId::Armor; }
};
