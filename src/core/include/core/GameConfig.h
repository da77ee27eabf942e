#pragma once

#include <memory>
#include <string>

#include "engine/JsonRecord.h"

// The configuration record, parsed from the text asset `game_config` at start. The member
// initialisers are the values used when the asset is missing or does not parse.
struct GameConfig {
    int max_weapons_level = 30;  // overwritten at load by the number of weapon records
    int max_armor_level = 30;
    int max_shield_level = 16;
    int max_trinket_level = 6;
    int maximum_item_craft = 5;
    float max_time_craft = 6.f;
    int max_weapons_in_inventory = 4;
    int max_shield_in_inventory = 4;
    int max_trinket_in_inventory = 4;
    int max_armor_in_inventory = 4;
    int default_item_craft_level = 1;
    int max_enemy_each_lvl = 10;
    int min_gold_drop = 1;
    int max_gold_drop = 3;
    float rate_drop_gold = 0.25f;
    float rate_def_to_effect_dmg = 0.7f;

    // The record in use. Starts with the defaults so formulas work before the first load.
    static inline std::unique_ptr<GameConfig> Instance = std::make_unique<GameConfig>();

    // Parses `text`; on any failure the answer holds the defaults. `ok` tells which happened.
    static GameConfig Parse(const std::string& text, bool* ok = nullptr);
};

TESSARY_JSON_RECORD(GameConfig, max_weapons_level, max_armor_level, max_shield_level, max_trinket_level,
                    maximum_item_craft, max_time_craft, max_weapons_in_inventory, max_shield_in_inventory,
                    max_trinket_in_inventory, max_armor_in_inventory, default_item_craft_level,
                    max_enemy_each_lvl, min_gold_drop, max_gold_drop, rate_drop_gold, rate_def_to_effect_dmg)
