#pragma once

#include <string>
#include <vector>

// The battle's object templates, registered with engine::Templates by key: the hero, the eight
// normal enemy kinds, the ten bosses, the four backgrounds, the weapon and shield visuals the
// hero holds, and the battle's pooled effects (hit sparks, smoke, floating numbers, coin and
// diamond sparks). Registering twice is harmless (the later registration wins).
class BattleTemplates {
public:
    static constexpr const char* kHero = "hero";

    static void RegisterAll();

    // Keys in the order the scene's asset references use them.
    static std::vector<std::string> NormalEnemyKeys();
    static std::vector<std::string> BossKeys();
    static std::vector<std::string> BackgroundKeys();
    static std::vector<std::string> WeaponKeys();  // element 0 = level 1
    static std::vector<std::string> ShieldKeys();

    // Where things stand in the world (the camera shows x -3.6 .. 3.6; the battle strip is
    // world y 0.4 .. 5.5): the line units walk on, the hero's x and the enemies' entry x.
    static constexpr float kGroundY = 1.1f;
    static constexpr float kHeroX = -1.8f;
    // Six units from the point where an enemy touches the hero (x 0): two seconds of march.
    static constexpr float kEnemySpawnX = 6.0f;
    // The hero's attack clip: frames and its length at speed 1 (one swing, one hit).
    static constexpr int kHeroAttackFrames = 6;
    static constexpr float kHeroAttackSeconds = 1.0f;
};
