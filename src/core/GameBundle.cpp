/*
 * Picks asset references from the weapon, shield, boss and enemy lists. Weapon and shield levels
 * count from 1 and give nullopt outside their list, whereas a boss round outside its list falls
 * back to a random boss.
 */
#include "core/GameBundle.h"

#include "engine/Random.h"

namespace {

std::optional<AssetReference> ByLevel(const std::vector<AssetReference>& bundle, int level) {
    if (level <= 0 || level > static_cast<int>(bundle.size())) return std::nullopt;
    return bundle[static_cast<size_t>(level - 1)];
}

// Relies on Range leaving out its upper bound; an empty list returns before the draw.
std::optional<AssetReference> AnyOf(const std::vector<AssetReference>& bundle) {
    if (bundle.empty()) return std::nullopt;
    return bundle[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bundle.size())))];
}

}  // namespace

std::optional<AssetReference> GameBundle::GetReferenceWeapon(int level) const { return ByLevel(weaponBundle, level); }

std::optional<AssetReference> GameBundle::GetReferenceShield(int level) const { return ByLevel(shieldBundle, level); }

// With five bosses, round 5 takes index 4 and round 6 draws at random.
std::optional<AssetReference> GameBundle::GetReferenceBoss(int levelRound) const {
    const int index = levelRound - 1;
    if (index < 0 || index >= static_cast<int>(bossBundle.size())) return AnyOf(bossBundle);
    return bossBundle[static_cast<size_t>(index)];
}

std::optional<AssetReference> GameBundle::GetReferenceEnemy() const { return AnyOf(normalEnemyBundle); }
