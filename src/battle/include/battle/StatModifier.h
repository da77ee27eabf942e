#pragma once

#include "battle/StatModType.h"
#include "battle/StatType.h"

// One modifier, copied into a stat's list. StatType, Id and Object are tags by which a group of
// modifiers is removed again; Object is the source record and is compared by address only (it
// is never dereferenced, so a stale address cannot be touched through it).
struct StatModifier {
    float Value = 0.f;
    StatModType Type = StatModType::Add;
    ::StatType StatType = ::StatType::Unknown;
    int Order = 0;
    int Id = 0;
    const void* Object = nullptr;

    StatModifier(float value, StatModType type, ::StatType statType, int order, int id, const void* obj)
        : Value(value), Type(type), StatType(statType), Order(order), Id(id), Object(obj) {}
    StatModifier(float value, StatModType type) : StatModifier(value, type, ::StatType::Unknown, static_cast<int>(type), 0, nullptr) {}
    StatModifier(float value, StatModType type, const void* obj)
        : StatModifier(value, type, ::StatType::Unknown, static_cast<int>(type), 0, obj) {}
    StatModifier(float value, StatModType type, int id)
        : StatModifier(value, type, ::StatType::Unknown, static_cast<int>(type), id, nullptr) {}
    StatModifier(float value, StatModType type, ::StatType statType)
        : StatModifier(value, type, statType, static_cast<int>(type), 0, nullptr) {}
    StatModifier(float value, StatModType type, ::StatType statType, int id)
        : StatModifier(value, type, statType, static_cast<int>(type), id, nullptr) {}

    bool operator==(const StatModifier&) const = default;
};
