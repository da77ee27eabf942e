#pragma once

#include <cstdint>

// What became of one attack, as the battle shows it: a plain hit, a critical hit, a hit whose
// damage the defense took whole (Block), or an attack that did not land at all (Miss).
enum class DamageKind : std::uint8_t { Normal, Critical, Block, Miss };

// One attack's damage (0 for Block and Miss) and its kind.
struct DamageHit {
    int damage = 0;
    DamageKind kind = DamageKind::Normal;
    constexpr bool operator==(const DamageHit&) const = default;
};
