/*
 * Holds the game's visible strings as constants that the whole program shares, one object each
 * however many source files include them. A line without a placeholder can go to a label as it
 * stands, while a line with {0} or {1} goes through FillText first. FillText matches values by
 * index, so a reworded sentence may move its placeholders around without touching the callers.
 * Nothing checks the number of values against the text: a missing value leaves the braces on
 * screen and a surplus one is dropped. Tutorial.cpp takes its messages from the Text_tut lines.
 */
#pragma once

#include <string>

// Every text the game shows. The game has one language, so the texts are plain English
// literals; {0} and {1} are format placeholders and the colour tags are rich-text markup that
// the text renderer understands (and strips where it cannot).
class AppLanguages {
public:
    // No object of the class can exist, so the texts are reached only as AppLanguages::Text_free
    // and the like.
    AppLanguages() = delete;

    // FillText with 12 replaces just the three characters of the placeholder, so the number lands
    // between the colour tags and takes their colour, while "Lv." keeps the label's own.
    static inline const std::string Text_lvl = "Lv.<color=#FFFDAE>{0}</color>";
    static inline const std::string Text_max_level_item = "Max Level!!!";
    static inline const std::string Text_not_have_item = "Not Have Item!!!";
    static inline const std::string Text_free = "Free";
    static inline const std::string Text_watch_ads = "Watch";
    static inline const std::string Text_owned = "OWNED";
    // The colour tag closes before the line break, so only the word is coloured and the damage
    // number below it keeps the label's colour.
    static inline const std::string Text_critical_damage = "<color=#FF001F>Critical!</color>\n{0}";
    static inline const std::string Text_miss_damage = "Miss";
    static inline const std::string Text_block_damage = "Block";
    static inline const std::string Text_Not_Space_Armor = "No space for armor!!!";
    static inline const std::string Text_Not_Space_Trinket = "No space for trinket!!!";
    static inline const std::string Text_Not_Space_Weapon = "No space for weapon!!!";
    static inline const std::string Text_Not_Space_Shield = "No space for shield!!!";
    static inline const std::string Text_Not_Enough_Coin = "Not enough coin!";
    static inline const std::string Text_Not_Enough_Gem = "Not enough gem!";
    static inline const std::string Text_Unknown = "Unknown";
    static inline const std::string Text_Ad_Not_Available = "Ad is not ready at the moment! Please try again later!";
    static inline const std::string Text_Hero_Missing = "The hero could not be loaded";
    static inline const std::string Text_Save_Failed = "Progress could not be saved";
    static inline const std::string Text_Save_No_Space = "Progress could not be saved: no space left";
    static inline const std::string Text_Save_No_Permission = "Progress could not be saved: no permission";
    static inline const std::string Text_Save_Unreadable = "Saved progress could not be read; it is kept";
    static inline const std::string Text_Save_Restored = "The save was damaged and restored from a backup";
    static inline const std::string Text_Offline_Title = "While you were away";
    // No unit stands beside {0}, so the caller passes a finished duration text. A bare 90 would
    // read "You were away for 90".
    static inline const std::string Text_Offline_Time = "You were away for {0}";
    static inline const std::string Text_Offline_Earned = "Your hero earned";
    // The 8 is part of the literal and not a placeholder. If the cap on offline earnings changes,
    // this line has to be edited with it.
    static inline const std::string Text_Offline_Cap = "Earnings are kept for up to 8 hours";
    static inline const std::string Text_Offline_Collect = "Collect";
    static inline const std::string Text_Daily_Title = "Daily reward";
    static inline const std::string Text_Daily_Day = "Day {0}";
    static inline const std::string Text_Daily_Claim = "Claim";
    static inline const std::string Text_Daily_Claimed = "Claimed";
    // {0} is the day number of the next reward, not of the one just claimed: with 4 it reads "Come
    // back tomorrow for day 4".
    static inline const std::string Text_Daily_Tomorrow = "Come back tomorrow for day {0}";
    static inline const std::string Text_Daily_Note = "One reward each day; a missed day keeps your place";
    static inline const std::string Text_Daily_No_Room = "Make room in an inventory for the reward box";
    static inline const std::string Text_Achievements_Title = "Achievements";
    static inline const std::string Text_Achievement_Toast = "Achievement: {0}";
    static inline const std::string Text_Achievement_Claim = "Claim";
    static inline const std::string Text_Achievement_Done = "Done";
    static inline const std::string Text_Statistics_Title = "Statistics";
    static inline const std::string Text_Purchases_Off = "Real-money purchases are off in the settings";
    static inline const std::string Text_Purchases_Off_Row = "OFF";
    static inline const std::string Text_Confirm_Spend = "Spend {0} diamonds?";
    static inline const std::string Text_Confirm_Yes = "Spend";
    static inline const std::string Text_Confirm_No = "Cancel";
    // In the ability lines the percent sign, and the plus where there is one, belong to the text.
    // The caller passes the bare number: 15 in Text_Ability_Damage shows as +15%, and a value that
    // brought its own sign would show it twice.
    static inline const std::string Text_Ability_Leech_Life = "<color=#FFF800>{0}</color>% Life Stolen per Hit";
    static inline const std::string Text_Ability_Damage = "+<color=#FFF800>{0}</color>% Enhanced Damage";
    static inline const std::string Text_Ability_Def = "+<color=#FFF800>{0}</color>% Enhanced Defense";
    static inline const std::string Text_Ability_CritRate = "<color=#FFF800>{0}</color>% Increased Crit. Rate";
    static inline const std::string Text_Ability_CritDamage = "<color=#FFF800>{0}</color>% Increased Crit. Damage";
    static inline const std::string Text_Ability_SPD = "<color=#FFF800>{0}</color>% Increased Attack Speed";
    static inline const std::string Text_Ability_gold_drop = "<color=#FFF800>{0}</color>% Extra Gold from Monsters";
    // The three "Next" lines differ only in the unit after the number: percent, seconds or none.
    // FillText refuses a float at compile time, so a value such as 1.5 has to arrive as a string
    // that is already formatted.
    static inline const std::string Text_next_value_percent = "Next: <color=#FFF800>{0}</color>%";
    static inline const std::string Text_next_value_time = "Next: <color=#FFF800>{0}</color>s";
    static inline const std::string Text_next_value_normal = "Next: <color=#FFF800>{0}</color>";
    static inline const std::string Text_name_ability_leech_life = "King of vampire";
    static inline const std::string Text_name_ability_damage = "God of strength";
    static inline const std::string Text_name_ability_def = "Defender";
    static inline const std::string Text_name_ability_crit_rate = "Critical hit rate";
    static inline const std::string Text_name_ability_crit_damage = "Critical Damage";
    static inline const std::string Text_name_ability_spd = "The Faster";
    static inline const std::string Text_name_ability_gold = "Hunter of Treasure";
    // {0} is the cooldown that results, not the amount taken off it: 8 reads as "to 8 Second".
    static inline const std::string Text_gear_reduce_cooldown_crafting = "Reduce Craft Cooldown to <color=#FFF800>{0}</color> Second";
    // In the four slot lines the step of 1 is fixed in the wording and {0} is the new total. Going
    // from 5 slots to 6 passes 6. An upgrade that added two slots at once would need other words.
    static inline const std::string Text_gear_increase_slot_armor_item = "Increased 1 slot to Armor Inventory. Total: <color=#FFF800>{0}</color>";
    static inline const std::string Text_gear_increase_slot_weapon_item = "Increased 1 slot to Weapon Inventory. Total: <color=#FFF800>{0}</color>";
    static inline const std::string Text_gear_increase_slot_shield_item = "Increased 1 slot to Shield Inventory. Total: <color=#FFF800>{0}</color>";
    static inline const std::string Text_gear_increase_slot_trinket_item = "Increased 1 slot to Trinket Inventory. Total: <color=#FFF800>{0}</color>";
    static inline const std::string Text_name_gear_cooldown_craft = "Reduce Craft Cooldown";
    static inline const std::string Text_name_gear_slot_armor_item = "More slot for Armor Inventory";
    static inline const std::string Text_name_gear_slot_weapon_item = "More slot for Weapon Inventory";
    static inline const std::string Text_name_gear_slot_shield_item = "More slot for Shield Inventory";
    static inline const std::string Text_name_gear_slot_trinket_item = "More slot for Trinket Inventory";
    static inline const std::string Text_name_boost_increase_gold = "The Hunter";
    static inline const std::string Text_name_boost_increase_damage = "Berserker";
    static inline const std::string Text_name_boost_increase_def = "Guardian";
    static inline const std::string Text_name_boost_rate_drop_gold = "Lucky";
    static inline const std::string Text_name_boost_never_miss = "Never Miss";
    // {0} is the strength of the boost and {1} its duration in seconds, in that order. FillText
    // with 50 and 30 gives "+50%" and "30s"; swapped values would still fill without an error.
    static inline const std::string Text_des_boost_increase_gold = "Earn <color=#FFF800>+{0}%</color> Gold In <color=#FFF800>{1}s</color>";
    // The strength is a multiplier here, unlike the percentage in the gold line above: 2 shows as
    // "x2", so a percentage such as 200 would read as two hundred times.
    static inline const std::string Text_des_boost_increase_damage = "Get <color=#FFF800>x{0}</color> Damage In <color=#FFF800>{1}s</color>";
    static inline const std::string Text_des_boost_increase_def = "Get <color=#FFF800>x{0}</color> Defense In <color=#FFF800>{1}s</color>";
    static inline const std::string Text_des_boost_increase_drop_gold = "Get <color=#FFF800>x{0}</color> Change Drop Gold In <color=#FFF800>{1}s</color>";
    // This boost has no strength, so {0} is the duration. Passing strength and seconds as for the
    // other boosts would show the strength as the seconds and drop the real duration.
    static inline const std::string Text_des_boost_never_miss = "The Attack Never Miss In <color=#FFF800>{0}s</color>";
    // The tutorial hands the Text_tut lines to its message box without FillText, so a placeholder
    // added to one of them would appear as raw braces. Each line is one page, closed by a tap, and
    // the order of the pages is set in Tutorial.cpp, not by the order here.
    static inline const std::string Text_tut_des_welcome = "WELCOME to Tessary!!!";
    static inline const std::string Text_tut_des_start = "Let's start with your Journey";
    static inline const std::string Text_tut_des_touch_box = "Waiting until a gift box will be available and press on the CRAFT BOX to craft the new item box. The Item Box will appear in your inventory.";
    static inline const std::string Text_tut_des_touch_box_second = "Let's get the second item box like the first box";
    static inline const std::string Text_tut_des_merge_box = "Drag the first item in your inventory and move to the second item at the same level to merge both of them and make a new item with the highest level.";
    static inline const std::string Text_tut_des_equip_item = "Drag your item into the equipment bag to increase your character strength.";
    static inline const std::string Text_tut_call_boss = "When level bar is full. Press on \"BOSS ICON\" to call boss";

    // Version line of the settings dialog; {0} is the application version.
    static inline const std::string version_label = "Version {0} - Tessary";

    // Battle moments: the level-up banner, the word after a defeat.
    static inline const std::string Text_level_up = "Level {0}";
    // {0} stands left of the arrow and is the old amount, {1} the new one: 10 and 12 read as a
    // rise from 10 to 12. The arrow is written as an escape, so the source stays plain ASCII, but
    // the font still needs the glyph.
    static inline const std::string Text_level_up_gold = "Gold per kill {0} \u2192 {1}";
    static inline const std::string Text_defeat_boss = "The boss won \u2014 {0} kills to try again";
    static inline const std::string Text_defeat_enemy = "Defeated \u2014 {0} kills to fill the bar again";
    // The percent sign is in the text, and {0} must be a whole number or a ready string. A chance
    // kept as a fraction, such as 0.35, has to become 35 first.
    static inline const std::string Text_defeat_hint = "Win chance was {0}% \u2014 grow stronger first";
};
