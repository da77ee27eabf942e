/*
 * Computes a stat from a base value and a list of modifiers, and caches the result. Changes to the
 * list or to the base through these methods mark the cache dirty, and the next Value call sorts
 * the modifiers by Order and applies them in turn. A new method that edits the list must mark it
 * dirty too, or Value keeps returning the old number.
 */
#include "battle/CharacterStat.h"

#include <algorithm>
#include <cmath>

float CharacterStat::Value() {
    // The base is compared as well, so a direct write to BaseValue is picked up once it moves by
    // more than 0.01.
    if (!isDirty && std::fabs(lastBaseValue - BaseValue) <= 0.01f) return _value;
    lastBaseValue = BaseValue;
    _value = CalculateFinalValue();
    isDirty = false;
    return _value;
}

void CharacterStat::AddModifier(const StatModifier& mod) {
    MarkDirty();
    statModifiers.push_back(mod);
}

// Removes every match and reports whether there was one; the cache stays valid when nothing
// matched.
template <class Pred>
bool CharacterStat::RemoveWhere(Pred pred) {
    auto it = std::remove_if(statModifiers.begin(), statModifiers.end(), pred);
    if (it == statModifiers.end()) return false;
    statModifiers.erase(it, statModifiers.end());
    MarkDirty();
    return true;
}

// Removes just the first equal modifier, so a duplicate added twice must be removed twice.
bool CharacterStat::RemoveModifier(const StatModifier& mod) {
    auto it = std::find(statModifiers.begin(), statModifiers.end(), mod);
    if (it == statModifiers.end()) return false;
    statModifiers.erase(it);
    MarkDirty();
    return true;
}

bool CharacterStat::RemoveAllModifiersFromSource(const void* obj) {
    return RemoveWhere([obj](const StatModifier& m) { return m.Object == obj; });
}

bool CharacterStat::RemoveAllModifiersFromSource(int id) {
    return RemoveWhere([id](const StatModifier& m) { return m.Id == id; });
}

bool CharacterStat::RemoveAllModifiersFromSource(StatType statType) {
    return RemoveWhere([statType](const StatModifier& m) { return m.StatType == statType; });
}

void CharacterStat::Clear() {
    statModifiers.clear();
    MarkDirty();
}

void CharacterStat::UpdateBaseValue(int value) {
    BaseValue += static_cast<float>(value);
    MarkDirty();
}

std::string CharacterStat::ToString() {
    // "0" formatting: nearest integer, halves away from zero.
    double rounded = std::round(static_cast<double>(Value()));
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    return std::to_string(static_cast<long long>(rounded));
}

float CharacterStat::CalculateFinalValue() {
    // Stable sort: equal orders keep insertion order, so results are reproducible.
    std::stable_sort(statModifiers.begin(), statModifiers.end(),
                     [](const StatModifier& a, const StatModifier& b) { return a.Order < b.Order; });
    float v = BaseValue;
    float sumPercentAdd = 0.f;
    for (std::size_t i = 0; i < statModifiers.size(); ++i) {
        const StatModifier& mod = statModifiers[i];
        switch (mod.Type) {
            case StatModType::Mul: v *= mod.Value; break;
            case StatModType::Add: v += mod.Value; break;
            case StatModType::PercentAdd:
                sumPercentAdd += mod.Value;
                // Neighbouring PercentAdd entries are summed before they multiply; another type
                // between them splits the run. Base 100 with Add 20, then PercentAdd 0.1 and 0.2,
                // gives 120 * 1.3 = 156, where separate steps would give 158.4.
                if (i + 1 >= statModifiers.size() || statModifiers[i + 1].Type != StatModType::PercentAdd) {
                    v *= 1.f + sumPercentAdd;
                    sumPercentAdd = 0.f;
                }
                break;
            case StatModType::PercentMult: v *= 1.f + mod.Value; break;
            default: break;
        }
    }
    // 4 decimals, halves to even (nearbyint follows the default round-to-nearest-even mode).
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 10000.0) / 10000.0);
}
