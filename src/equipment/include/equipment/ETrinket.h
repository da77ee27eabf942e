#pragma once

#include <memory>

#include "core/GameRecords.h"
#include "equipment/INode.h"

// A trinket lying in the trinket inventory; it gives abilities only.
class ETrinket : public INode {
public:
    std::shared_ptr<const Trinket> data;  // none when no record has the level

    void Init(int level) override;
    const std::vector<Ability>* GetAbility() const override { return data ? &data->ability : nullptr; }
    void ReturnToPools() override;
    TabInventoryId Kind() const override { return TabInventoryId::Trinket; }
};
