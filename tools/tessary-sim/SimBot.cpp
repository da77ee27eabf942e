#include "SimBot.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BossForecast.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/GameConfig.h"
#include "core/UserData.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "equipment/GiftBox.h"
#include "progression/DailyReward.h"
#include "equipment/INode.h"
#include "equipment/Inventory.h"
#include "equipment/UIBottom.h"
#include "equipment/UIInventory.h"
#include "equipment/UIMid.h"
#include "progression/Boost.h"
#include "progression/BoostProperty.h"
#include "progression/GearProperty.h"
#include "progression/SkillProperty.h"
#include "progression/UIGears.h"
#include "progression/UIPlay.h"
#include "progression/UISkill.h"
#include "ui/Dialog.h"

std::optional<BuyStrategy> ParseBuyStrategy(std::string_view name) {
    if (name == "cheapest") return BuyStrategy::Cheapest;
    if (name == "damage-first") return BuyStrategy::DamageFirst;
    if (name == "slots-first") return BuyStrategy::SlotsFirst;
    if (name == "none") return BuyStrategy::None;
    return std::nullopt;
}

const char* BuyStrategyName(BuyStrategy strategy) {
    switch (strategy) {
        case BuyStrategy::Cheapest: return "cheapest";
        case BuyStrategy::DamageFirst: return "damage-first";
        case BuyStrategy::SlotsFirst: return "slots-first";
        case BuyStrategy::None: return "none";
    }
    return "?";
}

namespace {

constexpr std::array<TabInventoryId, 4> kKinds{TabInventoryId::Weapons, TabInventoryId::Armor, TabInventoryId::Shield,
                                               TabInventoryId::Trinket};
// Crafts go to the kind least crafted for its weight: the weapon is the one stat that shortens
// every fight, armor keeps the hero alive, shields block, trinkets add coins.
constexpr std::array<double, 4> kCraftWeight{4.0, 3.0, 2.0, 1.0};
constexpr double kThinkInterval = 0.1;  // game seconds between two decisions
constexpr double kSampleInterval = 60.0;

int KindIndex(TabInventoryId id) { return static_cast<int>(id) - 1; }


// A press, two moves and a release, one step a frame: the inventory needs a move past its drag
// threshold in a frame of its own before the release counts as a drop.
struct Gesture {
    engine::Vec2 from{}, to{};
    int step = 0;  // 0 = none
};

struct LevelMark {
    double seconds = 0.0;
    long long coinsEarned = 0;
    int crafts = 0;
};

struct Bot {
    SimRunOptions options;
    std::FILE* csv = nullptr;
    engine::SystemId system = 0;
    double nextThink = 0.0;
    double nextSample = 0.0;
    double lastSampleAt = -1.0;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
    Gesture gesture;
    // A drag that changed nothing (a point the inventory does not take) is not tried again at
    // once: merges and equips wait a few seconds, the rest of the play goes on.
    long long gestureSignature = 0;
    bool gestureToCheck = false;
    double dragsBlockedUntil = 0.0;
    int dragsWasted = 0;

    // The scene's parts, found once the game scene is up.
    engine::Ref<GameManager> game;
    engine::Ref<Inventory> inventory;
    engine::Ref<UIBottom> bottom;
    engine::Ref<UIInventory> tabs;
    engine::Ref<UIMid> mid;
    engine::Ref<UIPlay> play;
    engine::Ref<UISkill> skills;
    engine::Ref<UIGears> gears;
    engine::Ref<Boost> boosts;
    bool sceneSeen = false;

    // What the recorder counts.
    int lastCoin = 0;
    long long coinsEarned = 0;
    int deaths = 0;
    int lastRestarts = 0;
    int bossesWon = 0;
    int bossesLost = 0;
    double forecastSum = 0.0;  // the forecast's win chances at the calls, summed
    int calls = 0;
    bool bossInPlay = false;
    int crafts = 0;
    int merges = 0;
    int equips = 0;
    int skillLevelsBought = 0;
    int gearLevelsBought = 0;
    int boostsStarted = 0;
    int lastLevel = 0;
    double levelSince = 0.0;
    std::map<int, LevelMark> reached;  // level -> when it was reached
    std::array<int, 4> craftedPerKind{};
    // Per level, what happened while the bot stayed there.
    std::map<int, std::pair<int, int>> deathsAndLossesAt;
    double firstBoss = -1.0;
};

Bot* g_bot = nullptr;

double Now() { return engine::Time::timeAsDouble(); }

bool FindScene(Bot& b) {
    if (b.game && b.inventory && b.bottom && b.tabs && b.mid && b.play) return true;
    // Until the game scene's director is up (the start and loading scenes) there is nothing to
    // look for: a search walks every object.
    if (GameManager::Instance() == nullptr) return false;
    b.game = engine::Ref<GameManager>(GameManager::FindInstance());
    b.inventory = engine::Ref<Inventory>(Inventory::FindInstance());
    b.bottom = engine::Ref<UIBottom>(engine::FindObjectOfType<UIBottom>(true));
    b.tabs = engine::Ref<UIInventory>(engine::FindObjectOfType<UIInventory>(true));
    b.mid = engine::Ref<UIMid>(engine::FindObjectOfType<UIMid>(true));
    b.play = engine::Ref<UIPlay>(engine::FindObjectOfType<UIPlay>(true));
    b.skills = engine::Ref<UISkill>(engine::FindObjectOfType<UISkill>(true));
    b.gears = engine::Ref<UIGears>(engine::FindObjectOfType<UIGears>(true));
    b.boosts = engine::Ref<Boost>(engine::FindObjectOfType<Boost>(true));
    return b.game && b.inventory && b.bottom && b.tabs && b.mid && b.play;
}

engine::Vec2 CanvasOf(const Bot& b, engine::Vec3 world) {
    engine::Camera* cam = b.inventory->camera.get();
    if (cam == nullptr) cam = const_cast<engine::Camera*>(engine::Camera::main());
    return cam ? cam->WorldToCanvasPoint(world) : engine::Vec2{world.x, world.y};
}

std::optional<engine::Vec2> BagPoint(TabInventoryId id) {
    engine::GameObject* bag = engine::Automation::FindNamed(std::string("bag:") + Inventory::KindName(id));
    return bag ? engine::Automation::CanvasPointOf(bag) : std::nullopt;
}

// What a gesture should change: the objects and levels of the inventories and the bags.
long long InventorySignature(const Bot& b) {
    long long sig = 0;
    for (TabInventoryId id : kKinds) {
        sig = sig * 131 + Inventory::Count(id) * 7 + b.mid->GetLevelEquipment(id);
        if (const auto* items = b.inventory->Items(id))
            for (const auto& ref : *items)
                if (const INode* n = ref.get()) sig += n->level * 1009;
    }
    return sig;
}

void StartGesture(Bot& b, engine::Vec2 from, engine::Vec2 to) {
    b.gestureSignature = InventorySignature(b);
    b.gestureToCheck = true;
    b.gesture.from = from;
    b.gesture.to = to;
    b.gesture.step = 1;
}

// One step of the finger; true while a gesture runs.
bool StepGesture(Bot& b) {
    Gesture& g = b.gesture;
    if (g.step == 0) return false;
    // Half way, or well away from the press when the two points nearly meet (overlapping items):
    // the inventory takes a press as a drag only once the finger has left its start.
    engine::Vec2 mid{(g.from.x + g.to.x) / 2.f, (g.from.y + g.to.y) / 2.f};
    if (std::fabs(g.to.x - g.from.x) + std::fabs(g.to.y - g.from.y) < 40.f) mid.y = g.from.y - 60.f;
    switch (g.step) {
        case 1: engine::Input::InjectPointerDown(engine::Input::CanvasToScreen(g.from)); break;
        case 2: engine::Input::InjectPointerMove(engine::Input::CanvasToScreen(mid)); break;
        case 3: engine::Input::InjectPointerMove(engine::Input::CanvasToScreen(g.to)); break;
        case 4: engine::Input::InjectPointerUp(engine::Input::CanvasToScreen(g.to)); break;
        default: break;
    }
    g.step = g.step >= 4 ? 0 : g.step + 1;
    return true;
}

void ShowTab(Bot& b, TabInventoryId id) {
    if (b.inventory->GetTabId() == id) return;
    switch (id) {
        case TabInventoryId::Weapons: b.tabs->InteractTabWeapons(); break;
        case TabInventoryId::Armor: b.tabs->InteractTabArmor(); break;
        case TabInventoryId::Shield: b.tabs->InteractTabShield(); break;
        case TabInventoryId::Trinket: b.tabs->InteractTabTrinket(); break;
        case TabInventoryId::None: break;
    }
}

bool OpenABox(Bot& b) {
    for (TabInventoryId id : kKinds) {
        const auto* boxes = b.inventory->Boxes(id);
        if (boxes == nullptr) continue;
        for (const auto& ref : *boxes) {
            INode* box = ref.get();
            if (box == nullptr || !box->IsBusy()) continue;
            ShowTab(b, id);
            box->TouchBusy();  // what a press on a closed box does
            return true;
        }
    }
    return false;
}

// A point on `node` where the inventory's own hit test answers `node`: for a press (`held`
// none) the object drawn on top there, for a drop the one under the item in the finger. The
// centre first, then points further out; none when another object covers all of them.
std::optional<engine::Vec3> PointOn(const Bot& b, TabInventoryId id, const INode* node, const INode* held) {
    const float hw = b.inventory->half_width_item_grid, hh = b.inventory->half_height_item_grid;
    static constexpr float kSteps[] = {0.f, 0.4f, -0.4f, 0.8f, -0.8f};
    for (float fy : kSteps)
        for (float fx : kSteps) {
            const engine::Vec3 p{node->position.x + fx * hw, node->position.y + fy * hh, node->position.z};
            if (b.inventory->GetItemWithPosition(p, id, held) == node) return p;
        }
    return std::nullopt;
}

// Two loose items of one level below the maximum, lowest level first; or the equipped item and
// its loose twin (dragged out of the bag onto it).
bool MergeAPair(Bot& b) {
    for (TabInventoryId id : kKinds) {
        const auto* items = b.inventory->Items(id);
        if (items == nullptr) continue;
        const int maxLevel = Inventory::MaxLevel(id);
        // Every pair of equal items, lowest level first, pressed and dropped where the player
        // sees them.
        const INode* bestA = nullptr;
        engine::Vec3 from{}, to{};
        for (size_t i = 0; i < items->size(); ++i) {
            const INode* a = (*items)[i].get();
            if (a == nullptr || a->IsBusy() || a->level >= maxLevel) continue;
            if (bestA != nullptr && bestA->level <= a->level) continue;
            for (size_t j = i + 1; j < items->size(); ++j) {
                const INode* c = (*items)[j].get();
                if (c == nullptr || c == a || c->IsBusy() || c->level != a->level) continue;
                const std::optional<engine::Vec3> press = PointOn(b, id, a, nullptr);
                const std::optional<engine::Vec3> drop = press ? PointOn(b, id, c, a) : std::nullopt;
                if (!drop) continue;
                bestA = a;
                from = *press;
                to = *drop;
                break;
            }
        }
        if (bestA != nullptr) {
            ShowTab(b, id);
            StartGesture(b, CanvasOf(b, from), CanvasOf(b, to));
            ++b.merges;
            return true;
        }
        const int equipped = b.mid->GetLevelEquipment(id);
        if (equipped <= 0 || equipped >= maxLevel) continue;
        for (const auto& ref : *items) {
            INode* twin = ref.get();
            if (twin == nullptr || twin->IsBusy() || twin->level != equipped) continue;
            const std::optional<engine::Vec2> bag = BagPoint(id);
            const std::optional<engine::Vec3> drop = PointOn(b, id, twin, nullptr);
            if (!bag || !drop) continue;
            ShowTab(b, id);
            StartGesture(b, *bag, CanvasOf(b, *drop));
            ++b.merges;
            return true;
        }
    }
    return false;
}

bool EquipBest(Bot& b) {
    for (TabInventoryId id : kKinds) {
        const auto* items = b.inventory->Items(id);
        if (items == nullptr) continue;
        INode* best = nullptr;
        for (const auto& ref : *items) {
            INode* n = ref.get();
            if (n != nullptr && !n->IsBusy() && (best == nullptr || n->level > best->level)) best = n;
        }
        if (best == nullptr || best->level <= b.mid->GetLevelEquipment(id)) continue;
        const std::optional<engine::Vec2> bag = BagPoint(id);
        const std::optional<engine::Vec3> press = PointOn(b, id, best, nullptr);
        if (!bag || !press) continue;
        ShowTab(b, id);
        StartGesture(b, CanvasOf(b, *press), *bag);
        ++b.equips;
        return true;
    }
    return false;
}

bool Craft(Bot& b) {
    if (!b.bottom->IsHaveItemCraftAvailable()) return false;
    int chosen = -1;
    double bestShare = 0.0;
    for (TabInventoryId id : kKinds) {
        const int k = KindIndex(id);
        if (Inventory::Count(id) >= Inventory::Capacity(id)) continue;
        // A kind whose inventory holds only items at their maximum level gains nothing.
        const double share = b.craftedPerKind[static_cast<size_t>(k)] / kCraftWeight[static_cast<size_t>(k)];
        if (chosen < 0 || share < bestShare) {
            chosen = k;
            bestShare = share;
        }
    }
    if (chosen < 0) return false;
    const TabInventoryId id = kKinds[static_cast<size_t>(chosen)];
    ShowTab(b, id);
    const int before = b.bottom->NumberItemCraft();
    b.bottom->InteractCraftItem();
    if (b.bottom->NumberItemCraft() < before) {
        ++b.craftedPerKind[static_cast<size_t>(chosen)];
        ++b.crafts;
        return true;
    }
    return false;
}

bool Affordable(Currency::CurrencyId currency, int price) {
    switch (currency) {
        case Currency::CurrencyId::Free: return true;
        case Currency::CurrencyId::Coins: return UserData::Instance->Coin >= price;
        case Currency::CurrencyId::Gems: return UserData::Instance->Diamond >= price;
        case Currency::CurrencyId::Ads: return false;  // the bot never watches ads
    }
    return false;
}

// Whether a board is one the strategy buys first.
bool Preferred(BuyStrategy strategy, bool isGear, int id) {
    if (strategy == BuyStrategy::SlotsFirst) return isGear;
    if (strategy == BuyStrategy::DamageFirst && !isGear) {
        using A = AbilityEnum::AbilityId;
        const auto a = static_cast<A>(id);
        return a == A::IncreaseDamage || a == A::IncreaseCritRate || a == A::IncreaseCritDamage ||
               a == A::IncreaseAttackSpeed;
    }
    return false;
}

// The cheapest affordable level, among the strategy's preferred boards while any of them has
// a level left that coins buy (the bot saves up for those), then among all boards. Levels
// priced in diamonds or ads are never bought.
bool Buy(Bot& b) {
    if (b.options.strategy == BuyStrategy::None) return false;
    struct Candidate {
        SupportProperty* board;
        bool isGear;
        bool preferred;
    };
    static std::vector<Candidate> open;  // reused: a decision every tenth of a second
    open.clear();
    auto consider = [&](SupportProperty* board, bool isGear, int id) {
        if (board == nullptr || board->IsMax()) return;
        const Currency::CurrencyId currency = board->CurrencyId();
        if (currency != Currency::CurrencyId::Coins && currency != Currency::CurrencyId::Free) return;
        open.push_back({board, isGear, Preferred(b.options.strategy, isGear, id)});
    };
    if (UISkill* s = b.skills.get())
        for (const auto& ref : s->Boards())
            if (SkillProperty* board = ref.get()) consider(board, false, board->GetSkill() ? board->GetSkill()->ability_id : 0);
    if (UIGears* g = b.gears.get())
        for (const auto& ref : g->Boards())
            if (GearProperty* board = ref.get()) consider(board, true, board->GetGear() ? board->GetGear()->gear_id : 0);
    const bool anyPreferred = std::any_of(open.begin(), open.end(), [](const Candidate& c) { return c.preferred; });
    const Candidate* pick = nullptr;
    for (const Candidate& c : open) {
        if (anyPreferred && !c.preferred) continue;
        if (!Affordable(c.board->CurrencyId(), c.board->Price())) continue;
        if (pick == nullptr || c.board->Price() < pick->board->Price()) pick = &c;
    }
    if (pick == nullptr) return false;
    const int before = pick->board->Level();
    pick->board->InteractBuy();  // the board's buy button
    if (pick->board->Level() == before) return false;
    if (pick->isGear)
        ++b.gearLevelsBought;
    else
        ++b.skillLevelsBought;
    return true;
}

bool StartBoost(Bot& b) {
    Boost* dialog = b.boosts.get();
    if (dialog == nullptr) return false;
    for (const auto& ref : dialog->Boards()) {
        BoostProperty* board = ref.get();
        if (board == nullptr || board->GetState() != BoostProperty::State::Available) continue;
        const auto currency = static_cast<Currency::CurrencyId>(board->Data().currency_id);
        if (currency == Currency::CurrencyId::Gems || !Affordable(currency, board->Data().price)) continue;
        board->InteractBuy();
        if (board->GetState() == BoostProperty::State::Available) continue;
        ++b.boostsStarted;
        return true;
    }
    return false;
}

// The forecast for the boss of the level, the hero as it stands (hit points included).
double BossChance() {
    if (!UserData::Instance) return 0.0;
    return ForecastFight(CurrentForecastHero(), BossForecastEnemy(UserData::Instance->level_process), GameForecastTiming())
        .win_chance;
}

bool CallBoss(Bot& b) {
    if (b.play->IsBossEnabled()) return false;
    // Always, or once the forecast reaches the --boss-at chance.
    const double chance = BossChance();
    if (b.options.bossAt > 0.0 && chance < b.options.bossAt) return false;
    b.forecastSum += chance;
    ++b.calls;
    b.play->InteractReleaseBoss();
    return true;
}

// A dialog that opened on its own (the daily reward, offered once the first-start lessons are
// done): the bot claims what it offers and closes it, as a player would, instead of waiting
// behind it for the rest of the run.
void AnswerDialog() {
    if (DailyReward* daily = DailyReward::Current(); daily != nullptr && daily->CanClaimToday()) daily->InteractClaim();
    if (Dialog* dialogs = Dialog::FindInstance(); dialogs != nullptr && Dialog::IsEnabled) dialogs->DisableLastDialog();
}

void Think(Bot& b) {
    if (Dialog::IsEnabled && !b.inventory->isHoldItem) {
        AnswerDialog();
        return;
    }
    if (!b.inventory->is_ready || b.inventory->isHoldItem || Dialog::IsEnabled) return;
    const double now = Now();
    if (b.gestureToCheck) {
        b.gestureToCheck = false;
        if (InventorySignature(b) == b.gestureSignature) {
            ++b.dragsWasted;
            b.dragsBlockedUntil = now + 5.0;
        }
    }
    const bool drags = now >= b.dragsBlockedUntil;
    if (CallBoss(b) || OpenABox(b) || (drags && (MergeAPair(b) || EquipBest(b))) || Craft(b) || Buy(b)) return;
    StartBoost(b);
}

std::string ItemsColumn(const Bot& b, TabInventoryId id) {
    std::map<int, int> perLevel;
    if (const auto* items = b.inventory->Items(id))
        for (const auto& ref : *items)
            if (const INode* n = ref.get()) ++perLevel[n->level];
    std::string out;
    for (const auto& [level, count] : perLevel) {
        if (!out.empty()) out += ' ';
        out += std::to_string(level) + 'x' + std::to_string(count);
    }
    return out;
}

void WriteHeader(Bot& b) {
    std::fprintf(b.csv,
                 "minute,seconds,level,kills,coins,diamonds,coins_earned,items_weapon,items_armor,items_shield,"
                 "items_trinket,equipped_weapon,equipped_armor,equipped_shield,equipped_trinket,min_damage,max_damage,"
                 "defense,block,crit_rate,crit_damage,max_hp,speed,leech,coin_earn,deaths,bosses_won,bosses_lost,"
                 "crafts,skill_levels,gear_levels,boosts,full_tabs\n");
}

void WriteRow(Bot& b, double seconds) {
    if (b.csv == nullptr) return;  // the CSV could not be opened (the log says so)
    const UserData& u = *UserData::Instance;
    const bool scene = FindScene(b);
    // The kinds whose inventory holds as many objects as it has slots (no craft goes there).
    std::string full;
    if (scene)
        for (TabInventoryId id : kKinds)
            if (Inventory::Count(id) >= Inventory::Capacity(id)) {
                if (!full.empty()) full += ' ';
                full += Inventory::KindName(id);
            }
    std::fprintf(b.csv, "%d,%.1f,%d,%d,%d,%d,%lld,%s,%s,%s,%s,%d,%d,%d,%d,%g,%g,%g,%g,%g,%g,%g,%g,%g,%g,%d,%d,%d,%d,%d,%d,%d,%s\n",
                 static_cast<int>(std::lround(seconds / 60.0)), seconds, u.level_process,
                 scene ? b.game->NumberEnemyKilled() : 0, u.Coin, u.Diamond, b.coinsEarned,
                 scene ? ItemsColumn(b, TabInventoryId::Weapons).c_str() : "",
                 scene ? ItemsColumn(b, TabInventoryId::Armor).c_str() : "",
                 scene ? ItemsColumn(b, TabInventoryId::Shield).c_str() : "",
                 scene ? ItemsColumn(b, TabInventoryId::Trinket).c_str() : "", u.weapon_equipment_char_level,
                 u.armor_equipment_char_level, u.shield_equipment_char_level, u.trinket_equipment_char_level,
                 static_cast<double>(Player::MIN_DAMAGE.Value()), static_cast<double>(Player::MAX_DAMAGE.Value()),
                 static_cast<double>(Player::PHYSIC_DEFENSE.Value()), static_cast<double>(Player::BLOCK_CHANGE.Value()),
                 static_cast<double>(Player::CRITICAL_CHANGE.Value()),
                 static_cast<double>(Player::CRITICAL_DAMAGE.Value()), static_cast<double>(Player::HP.Value()),
                 static_cast<double>(Player::SPD.Value()), static_cast<double>(Player::LEECH_LIFE.Value()),
                 static_cast<double>(Player::EARN_COIN.Value()), b.deaths, b.bossesWon, b.bossesLost, b.crafts,
                 b.skillLevelsBought, b.gearLevelsBought, b.boostsStarted, full.c_str());
    std::fflush(b.csv);
}

void Progress(Bot& b, double seconds) {
    if (b.options.progressFd < 0) return;
    char line[64];
    const double total = b.options.hours * 3600.0;
    const int n = std::snprintf(line, sizeof line, "progress %.4f %d\n", total > 0 ? seconds / total : 1.0,
                                UserData::Instance ? UserData::Instance->level_process : 0);
    if (n > 0) (void)!::write(b.options.progressFd, line, static_cast<size_t>(n));
}

// What the recorder sees each frame: coins gained, deaths, bosses won and lost, levels reached.
void Watch(Bot& b, double now) {
    UserData& u = *UserData::Instance;
    if (u.Coin > b.lastCoin) b.coinsEarned += u.Coin - b.lastCoin;
    b.lastCoin = u.Coin;
    if (u.level_process != b.lastLevel) {
        if (u.level_process > b.lastLevel && b.lastLevel > 0) {
            b.bossesWon += u.level_process - b.lastLevel;
            b.bossInPlay = false;
            if (b.firstBoss < 0) b.firstBoss = now;
        }
        b.lastLevel = u.level_process;
        b.levelSince = now;
        b.reached.emplace(u.level_process, LevelMark{now, b.coinsEarned, b.crafts});
    }
    if (!b.game) return;
    const int restarts = b.game->RestartCount();
    if (restarts != b.lastRestarts) {
        b.deaths += restarts - b.lastRestarts;
        auto& at = b.deathsAndLossesAt[u.level_process];
        at.first += restarts - b.lastRestarts;
        if (b.bossInPlay) {
            ++b.bossesLost;
            ++at.second;
        }
        b.lastRestarts = restarts;
    }
    // Kept between enemies: a restart is counted after the enemy it lost to has gone.
    if (const Enemy* enemy = b.game->GetEnemy()) b.bossInPlay = enemy->IsBoss() && !enemy->IsEmptyHP();
}

void Frame() {
    Bot& b = *g_bot;
    if (!UserData::Instance) return;
    const double now = Now();
    if (b.lastLevel == 0) {
        b.lastCoin = UserData::Instance->Coin;
        b.lastLevel = UserData::Instance->level_process;
        b.reached.emplace(b.lastLevel, LevelMark{now, 0, 0});
    }
    const bool scene = FindScene(b);
    if (scene && !b.sceneSeen) {
        b.sceneSeen = true;
        b.lastRestarts = b.game->RestartCount();
    }
    Watch(b, now);
    if (now + 1e-9 >= b.nextSample) {
        WriteRow(b, now);
        b.lastSampleAt = now;
        Progress(b, now);
        b.nextSample += kSampleInterval;
    }
    if (!scene || StepGesture(b)) return;
    if (now + 1e-9 < b.nextThink) return;
    b.nextThink = now + kThinkInterval;
    Think(b);
}

nlohmann::json Summary(const Bot& b) {
    using nlohmann::json;
    const double seconds = Now();
    json levels = json::object();
    for (const auto& [level, mark] : b.reached)
        levels[std::to_string(level)] = {{"seconds", mark.seconds}, {"coins_earned", mark.coinsEarned}, {"crafts", mark.crafts}};
    // Where the bot got stuck: the level it stayed at longest (the last one counts up to the end).
    int stuckLevel = 0;
    double stuckSeconds = -1.0;
    for (auto it = b.reached.begin(); it != b.reached.end(); ++it) {
        auto next = std::next(it);
        const double until = next == b.reached.end() ? seconds : next->second.seconds;
        if (until - it->second.seconds > stuckSeconds) {
            stuckSeconds = until - it->second.seconds;
            stuckLevel = it->first;
        }
    }
    json stuck = {{"level", stuckLevel}, {"seconds", stuckSeconds}};
    if (auto at = b.deathsAndLossesAt.find(stuckLevel); at != b.deathsAndLossesAt.end()) {
        stuck["deaths"] = at->second.first;
        stuck["bosses_lost"] = at->second.second;
    } else {
        stuck["deaths"] = 0;
        stuck["bosses_lost"] = 0;
    }
    // What stood in the way: the level's boss, or (for the stay that lasts to the end) crafting
    // with every inventory full and nothing left to merge.
    json full = json::array();
    if (b.inventory)
        for (TabInventoryId id : kKinds)
            if (Inventory::Count(id) >= Inventory::Capacity(id)) full.push_back(Inventory::KindName(id));
    stuck["inventories_full_at_end"] = full;
    stuck["reason"] = stuck["bosses_lost"].get<int>() > 0 ? "boss"
                      : full.size() == kKinds.size()    ? "no room to craft"
                                                        : "level bar";
    const UserData& u = *UserData::Instance;
    json equipped = {{"weapon", u.weapon_equipment_char_level},
                     {"armor", u.armor_equipment_char_level},
                     {"shield", u.shield_equipment_char_level},
                     {"trinket", u.trinket_equipment_char_level}};
    return {{"seed", b.options.seed},
            {"policy", BuyStrategyName(b.options.strategy)},
            {"boss_at", b.options.bossAt},
            {"game_seconds", seconds},
            {"wall_seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - b.wallStart).count()},
            {"level", u.level_process},
            {"levels", levels},
            {"first_boss_seconds", b.firstBoss < 0 ? json(nullptr) : json(b.firstBoss)},
            {"coins", u.Coin},
            {"coins_earned", b.coinsEarned},
            {"coins_earned_per_hour", seconds > 0 ? static_cast<double>(b.coinsEarned) * 3600.0 / seconds : 0.0},
            {"deaths", b.deaths},
            {"bosses_won", b.bossesWon},
            {"bosses_lost", b.bossesLost},
            // What the forecast expected of the calls: compare with bosses_won.
            {"forecast_wins_expected", b.forecastSum},
            {"boss_calls", b.calls},
            {"crafts", b.crafts},
            {"merges", b.merges},
            {"equips", b.equips},
            {"drags_wasted", b.dragsWasted},
            {"skill_levels_bought", b.skillLevelsBought},
            {"gear_levels_bought", b.gearLevelsBought},
            {"boosts_started", b.boostsStarted},
            {"equipped", equipped},
            {"stuck", stuck}};
}

}  // namespace

namespace SimBot {

void Install(const SimRunOptions& options) {
    g_bot = new Bot();
    g_bot->options = options;
    if (!options.csvPath.empty()) {
        g_bot->csv = std::fopen(options.csvPath.c_str(), "w");
        if (g_bot->csv != nullptr)
            WriteHeader(*g_bot);
        else
            std::fprintf(stderr, "tessary-sim: cannot write %s\n", options.csvPath.c_str());
    }
    // The bot plays a player who knows the game: the first-start lessons and hints are done.
    if (UserData::Instance) {
        for (int id = 1; id <= 5; ++id)
            if (!UserData::Instance->IsTutorialCompleted(id)) UserData::Instance->SaveTutorial(id, true);
        // The balance is measured without the daily reward: a claim already made on a day no
        // clock reaches keeps its card (and its dim, which takes every press) from opening.
        UserData::Instance->daily_reward.last_claim_day = std::numeric_limits<std::int32_t>::max();
    }
    g_bot->system = engine::Engine::AddSystem(engine::Phase::FrameStart, Frame);
}

void Finish() {
    if (g_bot == nullptr) return;
    Bot& b = *g_bot;
    engine::Engine::RemoveSystem(b.system);
    if (UserData::Instance) {
        if (b.csv != nullptr && Now() > b.lastSampleAt + 1.0) WriteRow(b, Now());
        Progress(b, b.options.hours * 3600.0);
        if (!b.options.summaryPath.empty()) {
            std::ofstream out(b.options.summaryPath, std::ios::binary | std::ios::trunc);
            out << Summary(b).dump(2) << '\n';
        }
    }
    if (b.csv != nullptr) std::fclose(b.csv);
    delete g_bot;
    g_bot = nullptr;
}

}  // namespace SimBot
