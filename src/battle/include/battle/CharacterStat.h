#pragma once

#include <string>
#include <vector>

#include "battle/StatModifier.h"

// A base value plus modifiers, evaluated lazily: the final value is cached and recomputed only
// after a modifier change or when the base has moved by more than 0.01 since the last evaluation
// (the hero reads its stats several times per attack).
class CharacterStat {
public:
    float BaseValue = 0.f;

    CharacterStat() = default;
    explicit CharacterStat(float baseValue) : BaseValue(baseValue) {}

    // The final value, rounded to 4 decimals (halves to even).
    float Value();

    void AddModifier(const StatModifier& mod);
    // Removes the first modifier equal in all six fields.
    bool RemoveModifier(const StatModifier& mod);
    bool RemoveAllModifiersFromSource(const void* obj);
    bool RemoveAllModifiersFromSource(int id);
    bool RemoveAllModifiersFromSource(StatType statType);
    void Clear();
    void UpdateBaseValue(int value);
    // The final value with no decimals.
    std::string ToString();

    const std::vector<StatModifier>& Modifiers() const { return statModifiers; }
    bool IsDirty() const { return isDirty; }
    bool IsModify() const { return IsModify_; }

private:
    float CalculateFinalValue();
    void MarkDirty() { isDirty = true; IsModify_ = true; }
    template <class Pred> bool RemoveWhere(Pred pred);

    bool isDirty = true;
    float lastBaseValue = 0.f;
    float _value = 0.f;
    bool IsModify_ = false;  // set with every change; kept for the sheet's future use
    std::vector<StatModifier> statModifiers;
};
