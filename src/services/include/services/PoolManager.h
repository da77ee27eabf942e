#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "services/PoolRegister.h"
#include "services/Singleton.h"

// Keyed pools of idle objects, oldest first. Handed-out objects are not tracked: an object is
// either idle here (and inactive) or in use and unknown to the manager. When a key has no idle
// object, the registers are asked in registration order for a new one.
template <class T>
class PoolManager : public Singleton<T> {
public:
    engine::Transform* GetPools(int pool_key, bool IsEnable) {
        engine::Transform* found = nullptr;
        auto it = poolSaver.find(pool_key);
        if (it != poolSaver.end()) {
            // A destroyed idle object (its scene went away) is dropped, not handed out.
            while (!it->second.empty() && found == nullptr) {
                found = it->second.front().get();
                it->second.pop_front();
            }
        }
        if (found == nullptr) {
            for (const RegisterEntry& reg : poolRegister) {
                if (PoolRegister* r = reg.ref.get()) found = r->InstancePool(pool_key);
                if (found != nullptr) break;
            }
        }
        if (found == nullptr) return nullptr;
        if (found->gameObject()->activeSelf() != IsEnable) found->gameObject()->SetActive(IsEnable);
        return found;
    }

    void SetPools(int pool_key, engine::Transform* poolComponent) {
        if (poolComponent == nullptr) return;
        std::deque<engine::Ref<engine::Transform>>& list = poolSaver[pool_key];
        const bool held = std::any_of(list.begin(), list.end(),
                                      [&](const engine::Ref<engine::Transform>& r) { return r.get() == poolComponent; });
        if (!held) list.emplace_back(poolComponent);
        if (poolComponent->gameObject()->activeSelf()) poolComponent->gameObject()->SetActive(false);
    }

    void RegisterPoolExtension(PoolRegister* reg) {
        if (reg == nullptr || Holds(reg)) return;
        poolRegister.push_back({reg, engine::Ref<PoolRegister>(reg)});
        ++m_Length;
    }

    void RemovePoolExtension(PoolRegister* remover) {
        auto it = std::find_if(poolRegister.begin(), poolRegister.end(),
                               [&](const RegisterEntry& r) { return r.key == remover; });
        if (remover == nullptr || it == poolRegister.end()) return;
        poolRegister.erase(it);
        --m_Length;
    }

    void RemovePoolKeys(int pool_key, bool IsDestroy) {
        auto it = poolSaver.find(pool_key);
        if (it == poolSaver.end()) return;
        if (IsDestroy) {
            for (const engine::Ref<engine::Transform>& r : it->second) {
                if (engine::Transform* t = r.get()) engine::Destroy(t->gameObject());
            }
        }
        poolSaver.erase(it);
    }

    // Idle objects of a key (for the tests and the automation summary).
    int IdleCount(int pool_key) const {
        auto it = poolSaver.find(pool_key);
        if (it == poolSaver.end()) return 0;
        return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                              [](const engine::Ref<engine::Transform>& r) { return r.get() != nullptr; }));
    }
    int RegisterCount() const { return m_Length; }

protected:
    std::map<int, std::deque<engine::Ref<engine::Transform>>> poolSaver;
    // A register is removed while it is being destroyed, when its handle already reads empty,
    // so the entry keeps its address as the key (never dereferenced) beside the handle.
    struct RegisterEntry {
        const PoolRegister* key = nullptr;
        engine::Ref<PoolRegister> ref;
    };
    std::vector<RegisterEntry> poolRegister;
    int m_Length = 0;

private:
    bool Holds(PoolRegister* reg) const {
        return std::any_of(poolRegister.begin(), poolRegister.end(),
                           [&](const RegisterEntry& r) { return r.key == reg; });
    }
};
