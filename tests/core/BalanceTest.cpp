// Checks the shipped balance tables: their shape, and a simulated new player who crafts, merges
// and equips. The battle timings the simulation assumes are listed in docs/balance.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/CraftCooldown.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Random.h"
#include "services/Helper.h"

namespace {

// Adds an AppManager to a new active object with load_default_assets left at its default, so the
// shipped tables are used and GameConfig::Instance is filled as well. Callers build their
// HeadlessWorld first and keep it alive for as long as they use the pointer.
AppManager* LoadShippedTables() {
    auto* app = engine::GameObject::Create("app")->AddComponent<AppManager>();
    return app;
}

// Adds the values whatever their ability id, so levels are compared by total only: trading one
// ability for another of equal value counts as no loss. An empty list gives 0.
float AbilitySum(const std::vector<Ability>& abilities) {
    float sum = 0.f;
    for (const Ability& a : abilities) sum += a.value;
    return sum;
}

TEST(BalanceTablesTest, ShapeOfTheShippedTables) {
    engine::testing::HeadlessWorld world;
    AppManager* app = LoadShippedTables();
    ASSERT_EQ(app, AppManager::Instance());
    const GameConfig defaults;
    const GameConfig& config = *GameConfig::Instance;
    // The shipped configuration is the default one but for the craft cooldown and the gold drop
    // chance, which the balance sets (docs/balance.md).
    EXPECT_FLOAT_EQ(config.max_time_craft, 6.6f);
    EXPECT_FLOAT_EQ(config.rate_drop_gold, 0.3f);
    EXPECT_EQ(config.min_gold_drop, defaults.min_gold_drop);
    EXPECT_EQ(config.max_gold_drop, defaults.max_gold_drop);
    EXPECT_EQ(config.max_enemy_each_lvl, defaults.max_enemy_each_lvl);
    // The loops below repeat these caps as literal bounds (30, 16 and 6), so a change of a cap has
    // to be made in both places.
    EXPECT_EQ(config.max_weapons_level, 30);
    EXPECT_EQ(config.max_armor_level, 30);
    EXPECT_EQ(config.max_shield_level, 16);
    EXPECT_EQ(config.max_trinket_level, 6);

    EXPECT_GE(app->player_stats.size(), 2u);
    EXPECT_EQ(app->GetPlayerStats(1).id, 1) << "the default hero exists";
    EXPECT_GT(app->GetPlayerStats(1).hp, 0.f);

    // Starts at 2 so that level 1 serves as the first lower neighbour. Damage and armor hit points
    // must rise strictly, while defense and ability totals may stay level. The ASSERT comes before
    // the records are read, so a gap in a table ends the test instead of dereferencing null.
    for (int level = 2; level <= 30; ++level) {
        auto w0 = app->GetDataWeapons(level - 1), w1 = app->GetDataWeapons(level);
        ASSERT_TRUE(w0 && w1) << level;
        EXPECT_GT(w1->mindmg, w0->mindmg) << level;
        EXPECT_GT(w1->maxdmg, w0->maxdmg) << level;
        EXPECT_GE(AbilitySum(w1->ability), AbilitySum(w0->ability)) << level;
        auto a0 = app->GetDataArmor(level - 1), a1 = app->GetDataArmor(level);
        ASSERT_TRUE(a0 && a1) << level;
        EXPECT_GT(a1->hp, a0->hp) << level;
        EXPECT_GE(a1->def, a0->def) << level;
        EXPECT_GE(AbilitySum(a1->ability), AbilitySum(a0->ability)) << level;
    }
    // The loop accepts equal ability totals, so weapons without abilities at all levels would pass
    // it. This demands that some have appeared by the top level.
    EXPECT_GT(AbilitySum(app->GetDataWeapons(30)->ability), 0.f);
    for (int level = 2; level <= 16; ++level) {
        auto s0 = app->GetShieldData(level - 1), s1 = app->GetShieldData(level);
        ASSERT_TRUE(s0 && s1) << level;
        EXPECT_GT(s1->block_change, s0->block_change) << level;
        EXPECT_GE(s1->def, s0->def) << level;
        EXPECT_GE(AbilitySum(s1->ability), AbilitySum(s0->ability)) << level;
    }
    // The block chance was just shown to rise strictly, so a bound on level 16 bounds the lower
    // levels too.
    EXPECT_LT(app->GetShieldData(16)->block_change, 0.5f);
    for (int level = 2; level <= 6; ++level)
        EXPECT_GT(AbilitySum(app->GetTrinketData(level)->ability), AbilitySum(app->GetTrinketData(level - 1)->ability));

    ASSERT_EQ(app->GetLengthHeroSkill(), 7);
    // Indexed by ability id, with slot 0 unused. Seven skills must mark slots 1 to 7, so a
    // duplicate id leaves some slot false and fails the all_of below.
    std::array<bool, 8> abilities{};
    int freeFirst = 0, adsLevels = 0, gemLevels = 0;
    for (int i = 0; i < 7; ++i) {
        const Skill& skill = *app->GetSkillByIndex(i);
        ASSERT_TRUE(skill.ability_id >= 1 && skill.ability_id <= 7);
        abilities[static_cast<std::size_t>(skill.ability_id)] = true;
        EXPECT_GE(skill.skill_detail.size(), 10u);
        int coins = 0;
        for (std::size_t k = 0; k < skill.skill_detail.size(); ++k) {
            const Skill::detail& d = skill.skill_detail[k];
            // A bought level's value replaces the previous one and is not added to it (see Shop),
            // so a level that did not rise would be paid for in vain.
            if (k > 0) {
                EXPECT_GT(d.value, skill.skill_detail[k - 1].value) << "skill " << skill.ability_id;
            }
            coins += d.currency_id == static_cast<int>(Currency::CurrencyId::Coins);
            gemLevels += d.currency_id == static_cast<int>(Currency::CurrencyId::Gems);
            adsLevels += d.currency_id == static_cast<int>(Currency::CurrencyId::Ads);
        }
        // A strict majority in whole numbers: with 10 levels, 5 paid in coins give 10 > 10 and
        // fail, 6 pass.
        EXPECT_GT(coins * 2, static_cast<int>(skill.skill_detail.size())) << "mostly coins";
        freeFirst += skill.skill_detail.front().currency_id == static_cast<int>(Currency::CurrencyId::Free);
    }
    EXPECT_TRUE(std::all_of(abilities.begin() + 1, abilities.end(), [](bool b) { return b; })) << "one per ability";
    EXPECT_EQ(freeFirst, 1);
    EXPECT_EQ(adsLevels, 1);
    EXPECT_GT(gemLevels, 0);

    ASSERT_EQ(app->GetLengthGearSkill(), 5);
    for (int i = 0; i < 5; ++i) {
        const Gear& gear = *app->GetGearSkillByIndex(i);
        EXPECT_GE(gear.gear_detail.size(), 5u);
        for (std::size_t k = 0; k < gear.gear_detail.size(); ++k) {
            float v = gear.gear_detail[k].value;
            if (k > 0) {
                EXPECT_GT(v, gear.gear_detail[k - 1].value);
            }
            // The cooldown gear holds a share of the cooldown; the others hold extra inventory
            // slots. PlayerModel::Capacity casts those to int, so a value of 2.5 would count as 2
            // there.
            if (gear.gear_id == static_cast<int>(GearEnum::GearId::DecreaseCraftCoolDown)) {
                EXPECT_TRUE(v > 0.f && v < 1.f) << "a fraction of the cooldown";
            } else {
                EXPECT_EQ(v, std::floor(v)) << "whole slot counts";
            }
        }
    }
    ASSERT_EQ(app->GetSizeBoostData(), 5);
    // Fixes the order of the records as well as their ids: index 0 holds id 1, index 4 holds id 5.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(app->GetBoostDataWithIndex(i)->id, i + 1);

    EXPECT_GE(app->enemyData.size(), 6u);
    ASSERT_GE(app->bossData.size(), 10u);
    for (std::size_t r = 1; r < app->bossData.size(); ++r) EXPECT_GT(app->bossData[r].HP, app->bossData[r - 1].HP);
    EXPECT_GT(app->EnemyStatsBonus().PercentHP, 0.f);
    EXPECT_GT(app->BossStatsBonus().PercentHP, 0.f);
    // Every id has its icon in the shipped atlas.
    for (int id = 1; id <= 7; ++id) {
        ASSERT_NE(app->GetIconSkill(id), nullptr) << id;
        EXPECT_EQ(app->GetIconSkill(id)->name, "icon_skill_" + std::to_string(id));
    }
    for (int id = 1; id <= 5; ++id) EXPECT_NE(app->GetIconGear(id), nullptr) << id;
    for (int id = 1; id <= 5; ++id) EXPECT_NE(app->GetBoostIcon(id), nullptr) << id;
    // Currency ids start at 0, the one Shop treats as free.
    for (int id = 0; id <= 3; ++id) EXPECT_NE(app->GetIconCurrency(id), nullptr) << id;
    EXPECT_EQ(app->GetIconCurrency(3)->name, "icon_currency_coins");
    // An id outside 1 to 5 must give null, not some other gear's icon.
    EXPECT_EQ(app->GetIconGear(9), nullptr);
}

// A new player as the balance assumes one: every ready craft goes at once into the inventory
// that has had the fewest crafts for its weight, boxes are opened, equal items merged (the
// equipped item too), the best item is equipped, and coins buy the cheapest coin or free level.
class PlayerModel {
public:
    // Assumed battle timings, seconds (see docs/balance.md).
    static constexpr float kWalk = 1.9f;         // from the spawn point to the hero
    static constexpr float kSwing = 1.f;         // attack cycle at speed factor 1
    static constexpr float kEnemyClip = 0.5f;    // enemy attack clip
    static constexpr float kRestart = 2.f;       // after the hero's death
    // All timers advance by this amount, 50 steps to a simulated second, so an event lands on the
    // first step at or after its due time.
    static constexpr float kStep = 0.02f;

    // Keeps a reference to app, which must outlive the player. With crafts false both crafting and
    // shopping are off, so the hero fights with the base stats alone.
    PlayerModel(const AppManager& app, bool crafts) : app_(app), crafts_(crafts) {}

    // Rises only in Killed, when a boss falls. The maps below therefore have no entry for level 1.
    int level = 1;
    int deaths = 0;
    float time = 0.f;
    std::map<int, float> reached;  // level -> time it was reached
    std::map<int, int> earnedAt;   // level -> coins earned until then
    std::map<int, int> craftsAt;   // level -> crafts made until then

    // Runs until endTime or until stopAtLevel is reached, whichever comes first. Each step crafts,
    // refreshes the stats and then either waits for the next foe or fights it. The foe, the hit
    // points and the wait are local, so a second call would start with full hit points and a new
    // walk, while items, coins and kills carry over.
    void RunUntil(float endTime, int stopAtLevel) {
        const GameConfig& cfg = *GameConfig::Instance;
        Stats st = ComputeStats();
        float hp = st.hp;
        bool fighting = false;
        float wait = kWalk;
        Foe foe;
        // Takes the free first level before the first fight, when there are no coins yet.
        Shop();
        while (time < endTime && level < stopAtLevel) {
            // Called before the branches, so the cooldown also runs during walks and restarts. The
            // stats are computed again afterwards because a craft may have changed the equipment.
            // A higher maximum does not heal: hp keeps its value until leech or a restart raises
            // it.
            Craft(cfg);
            st = ComputeStats();
            time += kStep;
            if (!fighting) {
                wait -= kStep;
                if (wait > 0.f) continue;
                // Hit points are refilled only after a death. Damage from one fight carries over
                // into the next, which is what makes a long row of kills dangerous.
                if (restarting_) hp = st.hp, restarting_ = false;
                foe = Spawn(st);
                fighting = true;
                continue;
            }
            foe.swing -= kStep;
            if (foe.swing <= 0.f) {
                // Adding the cycle instead of assigning it keeps the overshoot of the last step,
                // so the attack rate does not sink with the step length. At speed factor 2 the
                // cycle is 0.5 s. A blocked hit uses up its swing too.
                foe.swing += kSwing / st.spd;
                if (!AppManager::IsHeroAttackBlocked(foe.block)) {
                    int roll = AppManager::GetHeroDamage(st.minDmg, st.maxDmg);
                    int dmg = AppManager::GetRealDamage(roll, foe.s.def);
                    int crit = AppManager::GetDamageWithCritical(dmg, st.critRate, st.critDmg);
                    // Leech counts the damage before the critical bonus: with 10 damage and leech
                    // 0.1 the hero regains 1 even if a critical takes 15 from the foe. The result
                    // is capped at the maximum hit points.
                    if (st.leech * static_cast<float>(dmg) > 0.f && hp < st.hp)
                        hp = std::min(st.hp, hp + st.leech * static_cast<float>(dmg));
                    foe.hp -= crit;
                    if (foe.hp <= 0) {
                        Killed(foe, st, cfg);
                        fighting = false;
                        wait = kWalk;
                        // Skips the foe's turn, so a foe killed in this step cannot strike back in
                        // it.
                        continue;
                    }
                }
            }
            // The timer stands still while the clip plays, so the pause between two enemy attacks
            // is speed plus clip: 1.5 + 0.5 gives about 2 s. Unlike the hero's speed factor, a
            // larger enemy speed means slower attacks. The damage falls at the start of the clip.
            if (foe.clip > 0.f) {
                foe.clip -= kStep;
            } else {
                foe.timer += kStep;
                if (foe.speed < foe.timer) {
                    foe.timer = 0.f;
                    foe.clip = kEnemyClip;
                    if (!AppManager::IsEnemyAttackBlocked(st.block)) {
                        int dmg = AppManager::GetRealDamage(AppManager::GetEnemyDamage(foe.s.min_dmg, foe.s.max_dmg),
                                                            AppManager::GetHeroDefense(st.def));
                        hp = std::max(0.f, hp - static_cast<float>(dmg));
                        if (hp <= 0.f) {
                            // A death costs the kills of this level, so a lost boss fight means
                            // gathering them all again. Level, coins, items and bought skills
                            // stay.
                            ++deaths;
                            kills_ = 0;
                            bossCalled_ = false;
                            restarting_ = true;
                            fighting = false;
                            wait = kRestart;
                        }
                    }
                }
            }
        }
    }

private:
    // ComputeStats fills this by position, so the order of the fields must match its initializer.
    struct Stats {
        float minDmg, maxDmg, def, block, critRate, critDmg, hp, spd, leech, earn;
    };
    // One opponent with its fight timers. The swing is the time left to the hero's next hit; it
    // lives here so that it starts anew with each foe. The timer counts up to speed, the clip
    // counts down to 0.
    struct Foe {
        ScaledEnemyStats s;
        int hp = 0;
        float block = 0.f, speed = 1.f, timer = 0.f, clip = 0.f, swing = 0.f;
        bool boss = false;
    };

    static constexpr int kKinds = 4;  // weapons, armor, shield, trinket
    // The index t follows the order given at kKinds, as do items_, equipped_, units_ and the
    // arrays in Craft and Capacity.
    int MaxLevel(int t) const {
        const GameConfig& c = *GameConfig::Instance;
        return std::array<int, 4>{c.max_weapons_level, c.max_armor_level, c.max_shield_level, c.max_trinket_level}[t];
    }
    // Base slots plus those bought with gear. Gear ids follow another order than the kinds: 5
    // widens weapons, 2 armor, 3 shields and 4 trinkets, while 1 belongs to the craft cooldown.
    // The equipped item takes no slot.
    int Capacity(int t) const {
        const GameConfig& c = *GameConfig::Instance;
        const std::array<int, 4> base{c.max_weapons_in_inventory, c.max_armor_in_inventory, c.max_shield_in_inventory,
                                      c.max_trinket_in_inventory};
        const std::array<int, 4> gear{5, 2, 3, 4};
        return base[t] + static_cast<int>(GearValue(gear[t]));
    }
    // Gives 0 for gear not bought yet, which leaves capacity at its base.
    float GearValue(int id) const {
        auto it = gears_.find(id);
        return it == gears_.end() ? 0.f : it->second.second;
    }

    // Adds item stats and abilities to the base first and multiplies by the skills last, so a
    // skill strengthens the equipment too: base 10 plus weapon 5 with a 0.2 skill gives 18. The
    // earn stat starts at 0, so skill 6 has no effect until an item ability supplies something to
    // multiply.
    Stats ComputeStats() const {
        const PlayerStats b = app_.GetPlayerStats(1);
        Stats s{float(b.min_dmg), float(b.max_dmg), float(b.def), b.block_change, b.crit_rate, b.crit_damage, b.hp,
                b.spd, b.leech_life, 0.f};
        auto abilities = [&s](const std::vector<Ability>& list) {
            for (const Ability& a : list) {
                switch (a.id) {
                    case 1: s.leech += a.value; break;
                    case 2: s.minDmg += a.value; s.maxDmg += a.value; break;
                    case 3: s.def += a.value; break;
                    case 4: s.critRate += a.value; break;
                    case 5: s.critDmg += a.value; break;
                    case 6: s.earn += a.value; break;
                    case 7: s.spd += a.value; break;
                }
            }
        };
        // Level 0 stands for an empty slot; a lookup that yields no record adds nothing.
        if (auto a = app_.GetDataArmor(equipped_[1])) s.def += float(a->def), s.hp += float(a->hp), abilities(a->ability);
        if (auto sh = app_.GetShieldData(equipped_[2])) s.def += float(sh->def), s.block += sh->block_change, abilities(sh->ability);
        if (auto t = app_.GetTrinketData(equipped_[3])) abilities(t->ability);
        if (auto w = app_.GetDataWeapons(equipped_[0])) s.minDmg += float(w->mindmg), s.maxDmg += float(w->maxdmg), abilities(w->ability);
        for (const auto& [id, skill] : skills_) {
            float m = 1.f + skill.second;
            switch (id) {
                case 1: s.leech *= m; break;
                case 2: s.minDmg *= m; s.maxDmg *= m; break;
                case 3: s.def *= m; break;
                case 4: s.critRate *= m; break;
                case 5: s.critDmg *= m; break;
                case 6: s.earn *= m; break;
                case 7: s.spd *= m; break;
            }
        }
        return s;
    }

    // Repeats one change at a time until nothing can be merged or equipped better. With crafts of
    // level 1, the first is equipped, the second raises it to 2, the third waits, and the fourth
    // merges with the third into a 2 that raises the equipped item to 3. Level n thus takes
    // 2^(n-1) crafts. It ends because merges use up items and swaps only raise the equipped level.
    void Tidy(int t) {
        auto& items = items_[t];
        for (bool changed = true; changed;) {
            changed = false;
            // Sorting through reverse iterators puts the highest level first. Twins become
            // neighbours and front() is the best item; both searches below depend on it.
            std::sort(items.rbegin(), items.rend());
            auto same = std::find(items.begin(), items.end(), equipped_[t]);
            if (equipped_[t] > 0 && same != items.end() && equipped_[t] < MaxLevel(t)) {
                items.erase(same);  // drag the equipped item out onto its twin, equip the result
                ++equipped_[t];
                changed = true;
                continue;
            }
            // Written as i + 1 < size() because size() - 1 would wrap around on an empty list.
            for (std::size_t i = 0; i + 1 < items.size(); ++i) {
                if (items[i] == items[i + 1] && items[i] < MaxLevel(t)) {
                    int merged = items[i] + 1;
                    items.erase(items.begin() + long(i), items.begin() + long(i) + 2);
                    items.push_back(merged);
                    changed = true;
                    // The erase has shifted the items and the merged one sits at the end, so the
                    // list is sorted again before the next search.
                    break;
                }
            }
            if (changed) continue;
            if (!items.empty() && items.front() > equipped_[t]) {
                int best = items.front();
                items.erase(items.begin());
                // The old item goes back into the list, so a swap leaves the item count as it was.
                // Level 0 is no item and is not put back.
                if (equipped_[t] > 0) items.push_back(equipped_[t]);
                equipped_[t] = best;
                changed = true;
            }
        }
    }

    // Advances the cooldown by one step, then places the waiting crafts. The timer stands still
    // while maximum_item_craft items wait.
    void Craft(const GameConfig& cfg) {
        float cooldown = CraftCooldown::Seconds(cfg.max_time_craft, GearValue(1));
        // Gear bought in the middle of a cooldown acts at once: with 6 s left and a new cooldown
        // of 5 s, 5 s remain.
        craftTime_ = std::min(craftTime_, cooldown);
        if (waiting_ < cfg.maximum_item_craft) {
            craftTime_ -= kStep;
            if (craftTime_ < 0.f) craftTime_ = cooldown, ++waiting_;
        }
        // Target shares of the crafts. The kind with the lowest count divided by weight goes
        // first: after one craft of each the ratios are 2.5, 3.3, 5 and 10, so a weapon is next.
        // At 4, 3, 2 and 1 crafts all stand at 10.
        static constexpr std::array<float, 4> weight{0.4f, 0.3f, 0.2f, 0.1f};
        while (crafts_ && waiting_ > 0) {
            std::array<int, 4> order{0, 1, 2, 3};
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                return float(units_[a]) / weight[a] < float(units_[b]) / weight[b];
            });
            bool placed = false;
            for (int t : order) {
                // A kind whose equipped item is at its cap, or whose inventory is full, passes the
                // craft on to the next in order.
                if (equipped_[t] >= MaxLevel(t) || int(items_[t].size()) >= Capacity(t)) continue;
                items_[t].push_back(cfg.default_item_craft_level);
                ++units_[t];
                Tidy(t);
                placed = true;
                break;
            }
            // No kind can take the craft, so it stays waiting and is tried again in the next step.
            // Without this break the loop would not end.
            if (!placed) break;
            --waiting_;
        }
    }

    // Buys the cheapest payable next level again and again until none is left. Levels are bought
    // in order, so a skill whose next level costs gems or an ad stays where it is.
    void Shop() {
        if (!crafts_) return;  // a player who never crafts never opens the skill screens either
        for (;;) {
            const void* best = nullptr;
            int bestPrice = 0, bestLevel = 0, bestId = 0;
            float bestValue = 0.f;
            bool bestIsGear = false;
            auto consider = [&](const void* rec, int id, int nextLevel, const auto& details, bool gear) {
                // Levels count from 1 and the details from 0, so a fully bought record asks for
                // one index past the end and is passed over.
                if (nextLevel - 1 >= int(details.size())) return;
                const auto& d = details[std::size_t(nextLevel - 1)];
                bool payable = d.currency_id == 0 || (d.currency_id == 3 && d.price <= coins_);
                if (!payable) return;
                int price = d.currency_id == 0 ? 0 : d.price;
                // The strict comparison gives a tie to the record seen first, and skills are
                // offered before gear. The pointer serves only as a mark that something was found;
                // id and gear flag name the purchase.
                if (!best || price < bestPrice) best = rec, bestPrice = price, bestLevel = nextLevel, bestId = id, bestValue = d.value, bestIsGear = gear;
            };
            for (int i = 0; i < app_.GetLengthHeroSkill(); ++i) {
                auto s = app_.GetSkillByIndex(i);
                auto it = skills_.find(s->ability_id);
                consider(s.get(), s->ability_id, (it == skills_.end() ? 0 : it->second.first) + 1, s->skill_detail, false);
            }
            for (int i = 0; i < app_.GetLengthGearSkill(); ++i) {
                auto g = app_.GetGearSkillByIndex(i);
                auto it = gears_.find(g->gear_id);
                consider(g.get(), g->gear_id, (it == gears_.end() ? 0 : it->second.first) + 1, g->gear_detail, true);
            }
            if (!best) return;
            coins_ -= bestPrice;
            (bestIsGear ? gears_ : skills_)[bestId] = {bestLevel, bestValue};
            if (bestIsGear) for (int t = 0; t < kKinds; ++t) Tidy(t);
        }
    }

    // Uses up the boss call: the foe remembers that it is a boss and the flag is cleared, so the
    // next spawn is a normal enemy again. Block chance and attack speed come from the unscaled
    // record and do not grow in ScaleBossEnemy or ScaleNormalEnemy.
    Foe Spawn(const Stats& st) {
        Foe f;
        f.boss = bossCalled_;
        EnemyData d = f.boss ? app_.GetBossData(level) : app_.GetEnemyData();
        f.s = f.boss ? app_.ScaleBossEnemy(d, level) : app_.ScaleNormalEnemy(d, level);
        bossCalled_ = false;
        f.hp = f.s.max_hp;
        f.block = d.BlockChance;
        f.speed = d.SpeedAttack;
        f.swing = 0.5f * kSwing / st.spd;  // the hit lands mid-swing
        return f;
    }

    // A boss pays for certain, a normal enemy by chance. The bonus is truncated before it is
    // added: 10 gold with an earn value of 0.25 and no boost gives 10 + 2 = 12.
    void Killed(const Foe& foe, const Stats& st, const GameConfig& cfg) {
        if (foe.boss || Helper::IsMatchRandom(cfg.rate_drop_gold * Contains::value_boost_rate_drop_gold)) {
            int gold = foe.s.gold;
            gold += static_cast<int>(AppManager::GetHeroEarnCoin(st.earn) * float(gold));
            coins_ += gold;
            earned_ += gold;
        }
        if (foe.boss) {
            // Raised before the maps are written, so the entries belong to the level just entered.
            // The boss's own gold is already included.
            ++level;
            kills_ = 0;
            reached[level] = time;
            earnedAt[level] = earned_;
            craftsAt[level] = units_[0] + units_[1] + units_[2] + units_[3];
        } else {
            kills_ = std::min(kills_ + 1, cfg.max_enemy_each_lvl);
            if (kills_ >= cfg.max_enemy_each_lvl) bossCalled_ = true;  // the boss button is tapped at once
        }
        // Coins come in only here, so no other moment of the fight needs a visit to the shop.
        Shop();
    }

    const AppManager& app_;
    bool crafts_;
    // Levels of the unequipped items, one list per kind.
    std::array<std::vector<int>, 4> items_{};
    std::array<int, 4> equipped_{};
    // Crafts placed per kind. Merging does not lower the count, so the sum is the number of crafts
    // made.
    std::array<int, 4> units_{};
    // From id to the bought level and its value; an id without an entry is at level 0.
    std::map<int, std::pair<int, float>> skills_, gears_;
    // Purchases lower coins_ but not earned_.
    int coins_ = 0, earned_ = 0, kills_ = 0, waiting_ = 0;
    float craftTime_ = 6.f;
    bool bossCalled_ = false, restarting_ = false;
};

TEST(BalanceSimulationTest, ANewPlayerWhoCraftsBeatsTheFirstBossWithinThreeMinutes) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::testing::HeadlessWorld world(seed);
        // The boosts are static and would otherwise carry over from a test run earlier in the same
        // process.
        Contains::ResetRuntimeValues();
        AppManager* app = LoadShippedTables();
        PlayerModel player(*app, /*crafts=*/true);
        // The limit lies far above the 180 s allowed below, so a run that is merely too slow still
        // reports its time.
        player.RunUntil(600.f, 2);
        // Must come before reached[2] is read: operator[] would insert a 0 for a missing level.
        ASSERT_EQ(player.level, 2) << "seed " << seed;
        std::printf("seed %u: first boss beaten after %.0f s\n", seed, player.reached[2]);
        EXPECT_LE(player.reached[2], 180.f) << "seed " << seed;
        EXPECT_GE(player.reached[2], 60.f) << "seed " << seed << ": the first level should not be over at once";
    }
}

// A player who never opens the inventory still gets past the first boss, only more slowly: the
// bare hero's hit points have to last ten kills and the boss fight in one life.
TEST(BalanceSimulationTest, AHeroWithoutEquipmentBeatsTheFirstBossMoreSlowly) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // The inner block ends the crafting run and its world before a second world with the same
        // seed is built, so both players start from the same random state.
        float crafted = 0.f;
        {
            engine::testing::HeadlessWorld world(seed);
            Contains::ResetRuntimeValues();
            AppManager* app = LoadShippedTables();
            PlayerModel player(*app, /*crafts=*/true);
            player.RunUntil(600.f, 2);
            ASSERT_EQ(player.level, 2) << "seed " << seed;
            crafted = player.reached[2];
        }
        engine::testing::HeadlessWorld world(seed);
        Contains::ResetRuntimeValues();
        AppManager* app = LoadShippedTables();
        PlayerModel player(*app, /*crafts=*/false);
        player.RunUntil(600.f, 2);
        ASSERT_EQ(player.level, 2) << "seed " << seed << ": the bare hero never beat the first boss";
        std::printf("seed %u: bare hero beats the first boss after %.0f s (%d deaths)\n", seed, player.reached[2],
                    player.deaths);
        EXPECT_GT(player.reached[2], crafted + 60.f) << "seed " << seed << ": crafting should clearly pay";
        EXPECT_GE(player.reached[2], 180.f) << "seed " << seed;
    }
}

// Prints when the model player reaches the levels quoted in docs/balance.md, and keeps the
// curve from drifting far from them.
TEST(BalanceSimulationTest, LevelCurve) {
    engine::testing::HeadlessWorld world(1);
    Contains::ResetRuntimeValues();
    AppManager* app = LoadShippedTables();
    PlayerModel player(*app, /*crafts=*/true);
    // Stops on reaching level 21, or after 8 simulated hours.
    player.RunUntil(8 * 3600.f, 21);
    for (int level : {2, 3, 5, 10, 15, 20}) {
        // The test with count() matters beyond the printing: reading reached[level] for a missing
        // level would insert it, and the ASSERT below would then pass.
        if (player.reached.count(level))
            std::printf("level %2d reached after %6.1f min, %5d coins earned, %5d crafts\n", level,
                        player.reached[level] / 60.f, player.earnedAt[level], player.craftsAt[level]);
    }
    std::printf("deaths on the way: %d\n", player.deaths);
    ASSERT_TRUE(player.reached.count(5) && player.reached.count(10) && player.reached.count(20));
    EXPECT_LT(player.reached[5], 15 * 60.f);
    EXPECT_LT(player.reached[10], 60 * 60.f);
    EXPECT_LT(player.reached[20], 8 * 3600.f);
    EXPECT_GT(player.reached[10], 15 * 60.f) << "level 10 should take a while";
}

}  // namespace
