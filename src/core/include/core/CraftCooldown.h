#pragma once

// The craft cooldown, in one place: the craft gear (gear id 1) removes its value, a fraction, of
// the configuration's base cooldown. The bottom bar's countdown, the gear board's texts and the
// balance tests all go through these functions, so a change to the rule is one change.
class CraftCooldown {
public:
    // The seconds the gear removes: base × gear value.
    static float Reduction(float base_seconds, float gear_value);
    // The cooldown left after the gear: base − Reduction(base, value).
    static float Seconds(float base_seconds, float gear_value);

    // Applies the saved craft gear: sets Contains::time_craft_reduced from the configuration's
    // base (its default without a configuration) and the saved gear value (0 without a record),
    // and returns the cooldown that follows from it.
    static float ApplySavedGear();
};
