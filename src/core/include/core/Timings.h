/*
 * Supplies shared constants through two structs that serve only as named scopes: every member is
 * static, so callers read them without creating an object.
 */
#pragma once

#include "engine/Math.h"

// Fixed animation timings and volumes, in seconds unless noted.
struct VariablesEnums {
    static constexpr float AnimationDurationFade = 0.5f;
    static constexpr float FillAmountDurationFade = 0.2f;
    static constexpr float AnimationDurationShake = 0.3f;
    static constexpr float VolumeMusicPlayer = 1.0f;  // volume
    static constexpr float VolumeSoundPlayer = 1.0f;  // volume
    static constexpr float WaitForSeconds = 1.0f;
    static constexpr float WaitForHalfSeconds = 0.5f;
    // A fixed quarter of a second, not a count of frames: at 60 frames per second it spans 15
    // frames, not two.
    static constexpr float WaitForDoubleFrame = 0.25f;
    // Three components rather than a time; inline gives all including files one shared object.
    static inline const engine::Vec3 AnimationShakeLength{0.1f, 0.1f, 0.1f};
};

// Independent of the set above even where names are close: DurationFade is 0.35 while
// AnimationDurationFade is 0.5, so changing one leaves the other as it was.
struct Durations {
    static constexpr float DurationFlash = 0.1f;
    static constexpr float DurationMovingMerge = 0.2f;
    static constexpr float DurationFxMovingTo = 0.06f;
    static constexpr float DurationMovingCamera = 0.2f;
    static constexpr float DurationMovingLine = 0.5f;
    static constexpr float DurationShakeScale = 0.2f;
    static constexpr float DurationShake = 0.1f;
    static constexpr float DurationFillAmount = 0.2f;
    static constexpr float DurationTimeScale = 0.1f;
    static constexpr float DurationScale = 0.1f;
    static constexpr float DurationDrop = 0.2f;
    static constexpr float DurationMovingUpFx = 0.5f;
    static constexpr float DurationMovingBack = 1.0f;
    static constexpr float DurationFade = 0.35f;
    static constexpr float DurationMovingHand = 1.0f;
};
