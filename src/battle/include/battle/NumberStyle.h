#pragma once

#include <array>
#include <cstdint>

#include "core/DamageKind.h"
#include "engine/Math.h"

// What a floating number tells: damage the hero dealt, damage it took, a critical hit of the
// hero, healing, a hit the defense took whole, an attack that missed.
enum class NumberKind : std::uint8_t { Dealt, Taken, Critical, Heal, Block, Miss };

// How a floating number of one kind looks. Every use takes its whole look from here (the number
// objects are pooled and shared by all kinds).
struct NumberStyle {
    NumberKind kind;
    engine::Color fill;
    engine::Color outline;
    int font_size;      // canvas pixels at scale 1
    float pop_scale;    // the size it pops to before settling at 1
};

// Indexed by NumberKind. Dealt is white and taken is red so the two sides never read alike;
// the critical is larger, in gold; misses and blocks are small and pale.
inline constexpr std::array<NumberStyle, 6> kNumberStyles = {{
    {NumberKind::Dealt, {1.f, 1.f, 1.f, 1.f}, {0.12f, 0.07f, 0.05f, 1.f}, 46, 1.25f},
    {NumberKind::Taken, {1.f, 0.29f, 0.24f, 1.f}, {0.18f, 0.02f, 0.02f, 1.f}, 42, 1.2f},
    {NumberKind::Critical, {1.f, 0.8f, 0.12f, 1.f}, {0.35f, 0.08f, 0.f, 1.f}, 54, 1.5f},
    {NumberKind::Heal, {0.36f, 0.92f, 0.4f, 1.f}, {0.02f, 0.2f, 0.05f, 1.f}, 38, 1.2f},
    {NumberKind::Block, {0.72f, 0.84f, 1.f, 1.f}, {0.06f, 0.1f, 0.22f, 1.f}, 36, 1.15f},
    {NumberKind::Miss, {0.86f, 0.86f, 0.86f, 1.f}, {0.12f, 0.12f, 0.12f, 1.f}, 34, 1.1f},
}};

constexpr const NumberStyle& StyleOf(NumberKind kind) { return kNumberStyles[static_cast<std::size_t>(kind)]; }

// The number of a hit: `on_hero` when an enemy hit the hero.
constexpr NumberKind NumberKindOf(DamageKind kind, bool on_hero) {
    switch (kind) {
        case DamageKind::Critical: return NumberKind::Critical;
        case DamageKind::Block: return NumberKind::Block;
        case DamageKind::Miss: return NumberKind::Miss;
        case DamageKind::Normal: break;
    }
    return on_hero ? NumberKind::Taken : NumberKind::Dealt;
}
