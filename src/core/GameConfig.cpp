#include "core/GameConfig.h"

#include <string>

#include "engine/Log.h"

GameConfig GameConfig::Parse(const std::string& text, bool* ok) {
    GameConfig config;
    bool parsed = engine::FromJson(text, config);
    if (!parsed) config = GameConfig{};
    if (config.max_enemy_each_lvl <= 0) {
        // A level bar needs at least one kill: zero divides the bar into NaN and never offers
        // the boss.
        engine::LogError("Config max_enemy_each_lvl = " + std::to_string(config.max_enemy_each_lvl) +
                         " is refused; the default " + std::to_string(GameConfig{}.max_enemy_each_lvl) + " is used");
        config.max_enemy_each_lvl = GameConfig{}.max_enemy_each_lvl;
    }
    if (ok) *ok = parsed;
    return config;
}
