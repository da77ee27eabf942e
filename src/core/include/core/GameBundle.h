#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/Singleton.h"

// A reference to an object template: the key it is registered under with engine::Templates.
struct AssetReference {
    std::string key;
    bool RuntimeKeyIsValid() const { return !key.empty(); }
};

// The object templates the battle instantiates by reference: weapon and shield visuals by
// level, bosses by round, and the normal enemy kinds. Set by the scene.
class GameBundle : public Singleton<GameBundle> {
public:
    std::vector<AssetReference> weaponBundle;       // element 0 = level 1
    std::vector<AssetReference> shieldBundle;       // element 0 = level 1
    std::vector<AssetReference> bossBundle;         // element 0 = round 1
    std::vector<AssetReference> normalEnemyBundle;

    // None for a level of 0 or below or past the array.
    std::optional<AssetReference> GetReferenceWeapon(int level) const;
    std::optional<AssetReference> GetReferenceShield(int level) const;
    // The round's boss; a random one for a round outside the array.
    std::optional<AssetReference> GetReferenceBoss(int levelRound) const;
    // A random normal enemy.
    std::optional<AssetReference> GetReferenceEnemy() const;
};
