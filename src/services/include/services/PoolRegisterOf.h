#pragma once

#include <vector>

#include "engine/Templates.h"
#include "services/PoolRegister.h"

// The shared behaviour of the two register kinds: `Extension` is the pool facade, `Data` a
// PoolData record with Key(), poolTemplate, quantity and IsExpand.
template <class Extension, class Data>
class PoolRegisterOf : public PoolRegister {
public:
    std::vector<Data> poolData;

    void Awake() override {
        InstancePool();
        Extension::RegisterPoolExtension(this);
    }

    void OnDestroy() override {
        Extension::RemoverPoolExtension(this);
        RemovePoolKey();
    }

    void RemovePoolKey() override {
        // The idle copies are children of this register and go with it.
        for (const Data& data : poolData) Extension::RemovePoolKeyExtension(data.Key(), false);
    }

    void InstancePool() override {
        for (const Data& data : poolData) {
            for (int i = 0; i < data.quantity; ++i) {
                if (engine::Transform* copy = MakeCopy(data)) Extension::SetPool(data.Key(), copy);
            }
        }
    }

    engine::Transform* InstancePool(int pool_key) override {
        for (const Data& data : poolData) {
            if (static_cast<int>(data.Key()) != pool_key) continue;
            return data.IsExpand ? MakeCopy(data) : nullptr;
        }
        return nullptr;
    }

private:
    engine::Transform* MakeCopy(const Data& data) {
        engine::GameObject* copy = engine::Templates::Create(data.poolTemplate, transform());
        return copy ? copy->transform() : nullptr;
    }
};
