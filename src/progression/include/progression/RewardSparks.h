#pragma once

namespace engine {
class Transform;
}

// Flies a reward already stored in the save to the top bar's counters: coin and diamond
// sparks from the centre of `from`, each counting its counter up as it arrives. Without the
// battle's effects (a test, another scene) the counters are simply refreshed.
void FlyRewardSparks(int coins, int diamonds, engine::Transform* from);
