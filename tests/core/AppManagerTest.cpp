/*
 * Builds AppManagers from small hand-written tables and checks what loading, lookups and spending
 * do with good, broken and absent data. MakeApp fills the scene fields before the loaders run, so
 * a test reads the finished tables from the returned manager and from the shared
 * GameConfig::Instance. The spending test needs no manager: it calls the static MinusCurrency and
 * watches the user data, the event bus, the message hook, the log and the save file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "core/AppManager.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Storage.h"
#include "services/ActionEventDispatcher.h"

namespace {

// Names follow the position, asset0, asset1 and so on, and the order of the texts is kept, which
// matters where the first of two matching records wins.
std::vector<TextAsset> Assets(std::initializer_list<const char*> texts) {
    std::vector<TextAsset> out;
    int i = 0;
    for (const char* t : texts) out.push_back(TextAsset{"asset" + std::to_string(i++), t});
    return out;
}

// An AppManager built from the given scene fields (no balance folder).
// A new AppManager with the given fields; one made earlier in the test goes first (a second
// one would be a refused duplicate, which loads nothing).
AppManager* MakeApp(const std::function<void(AppManager&)>& fill) {
    if (AppManager* earlier = AppManager::Instance()) engine::Destroy(earlier->gameObject());
    return engine::GameObject::Create("app")->AddComponent<AppManager>([&](AppManager& app) {
        app.load_default_assets = false;
        fill(app);
    });  // creation runs the loaders
}

TEST(AppManagerTest, LoadersFillTablesInAssetOrderAndOverwriteMaxLevels) {
    engine::testing::HeadlessWorld world;
    AppManager* app = MakeApp([](AppManager& a) {
        // The limits 99 and 1 are there to be overwritten: the loaders put the record counts in
        // their place, 3 for weapons and 0 for shields, while max_enemy_each_lvl keeps the 7 given
        // here.
        a.game_config = TextAsset{"game_config", "{\"max_weapons_level\":99,\"max_shield_level\":1,\"max_enemy_each_lvl\":7}"};
        a.data_char = Assets({"{\"id\":2,\"min_dmg\":4}", "{\"id\":1,\"min_dmg\":3,\"hp\":120}"});
        // Two of the three weapon records share level 2. The lookup answers with the earlier one,
        // mindmg 3 and not 99, yet both count toward max_weapons_level, which becomes 3.
        a.data_weapons = Assets({"{\"mindmg\":2,\"maxdmg\":4,\"lvl\":1,\"ability\":[{\"id\":5,\"value\":0.1}]}",
                                 "{\"mindmg\":3,\"maxdmg\":5,\"lvl\":2}", "{\"lvl\":2,\"mindmg\":99}"});
        a.data_armor = Assets({"{\"def\":1,\"hp\":30,\"lvl\":1}"});
        a.data_trinket = Assets({"broken", "{\"lvl\":1,\"ability\":[{\"id\":6,\"value\":0.1}]}"});
        a.data_hero_skill = Assets({"{\"ability_id\":2,\"skill_detail\":[{\"value\":0.05,\"currency_id\":0,\"price\":0},"
                                    "{\"value\":0.1,\"currency_id\":3,\"price\":10}]}"});
        a.boost_data_json = Assets({"{\"id\":1,\"value\":2,\"time_remain\":60}"});
    });
    const GameConfig& config = *GameConfig::Instance;
    EXPECT_EQ(config.max_enemy_each_lvl, 7);
    EXPECT_EQ(config.max_weapons_level, 3) << "overwritten by the number of records";
    EXPECT_EQ(config.max_armor_level, 1);
    EXPECT_EQ(config.max_trinket_level, 1) << "an unparseable record is left out";
    EXPECT_EQ(config.max_shield_level, 0);
    EXPECT_EQ(config.max_time_craft, 6.f) << "keys the asset lacks keep their defaults";

    EXPECT_EQ(app->GetPlayerStats(1).hp, 120.f);
    // An unknown hero id gives a zeroed PlayerStats by value, where the gear lookups below give a
    // null result instead.
    PlayerStats unknown = app->GetPlayerStats(42);
    EXPECT_EQ(unknown.id, 0);
    EXPECT_EQ(unknown.hp, 0.f);
    EXPECT_EQ(unknown.min_dmg, 0);

    ASSERT_TRUE(app->GetDataWeapons(2));
    EXPECT_EQ(app->GetDataWeapons(2)->mindmg, 3) << "first record of the level";
    EXPECT_EQ(app->GetDataWeapons(1)->ability.at(0).id, 5);
    EXPECT_EQ(app->GetDataWeapons(0), nullptr);
    EXPECT_EQ(app->GetDataWeapons(4), nullptr);
    EXPECT_EQ(app->GetShieldData(1), nullptr);
    EXPECT_EQ(app->GetTrinketData(1)->ability.at(0).value, 0.1f);

    ASSERT_EQ(app->GetLengthHeroSkill(), 1);
    EXPECT_EQ(app->GetSkillByIndex(1), nullptr);
    const Skill& skill = *app->GetSkillByIndex(0);
    // Skill levels count from one: level 1 is the first detail, with currency 0, and level 5 falls
    // back to the second and last, with price 10.
    EXPECT_EQ(AppManager::GetDataSkillDetail(skill, 1)->currency_id, 0);
    EXPECT_EQ(AppManager::GetDataSkillDetail(skill, 5)->price, 10) << "clamped to the last level";
    // The skill has two details, so level 2 still has an entry and level 3 is the first one past
    // the end.
    EXPECT_FALSE(skill.IsMaxLevel(2));
    EXPECT_TRUE(skill.IsMaxLevel(3));
    EXPECT_EQ(app->GetLengthGearSkill(), 0);
    EXPECT_EQ(app->GetGearSkillByIndex(0), nullptr);
    EXPECT_FALSE(AppManager::GetDataGearDetail(Gear{}, 1).has_value());

    ASSERT_EQ(app->GetSizeBoostData(), 1);
    std::optional<BoostData> boost = app->GetBoostDataWithIndex(0);
    boost->value = 9.f;  // a copy
    EXPECT_EQ(app->GetBoostDataWithIndex(0)->value, 2.f);
    EXPECT_FALSE(app->GetBoostDataWithIndex(1).has_value());
}

TEST(AppManagerTest, TableAssetsThatAreNoRecordAreLeftOutOfTheTableAndItsMaxLevel) {
    engine::testing::HeadlessWorld world;
    int errors = 0;
    // The listener captures errors by reference, so it has to be removed before this test returns.
    int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && line.find("cannot parse") != std::string_view::npos) ++errors;
    });
    // Valid JSON that is not an object is no record either: it must not become a level-0 record
    // that counts toward the merge limit.
    AppManager* app = MakeApp([](AppManager& a) {
        a.data_weapons = Assets({"{\"mindmg\":2,\"maxdmg\":4,\"lvl\":1}", "[]", "[{\"lvl\":2}]", "7", "null",
                                 "\"weapon\"", "true", "{oops"});
        a.data_hero_skill = Assets({"[]", "{\"ability_id\":2}"});
    });
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(app->weapons_data.size(), 1u);
    EXPECT_EQ(GameConfig::Instance->max_weapons_level, 1);
    EXPECT_EQ(app->GetDataWeapons(0), nullptr);
    ASSERT_EQ(app->GetLengthHeroSkill(), 1);
    EXPECT_EQ(app->GetSkillByIndex(0)->ability_id, 2);
    // Seven of the eight weapon texts are refused, and so is the "[]" among the hero skills: 7 + 1
    // = 8.
    EXPECT_EQ(errors, 8) << "each asset left out is logged";
}

TEST(AppManagerTest, MissingOrBrokenConfigurationGivesTheDefaults) {
    engine::testing::HeadlessWorld world;
    for (std::optional<TextAsset> config : {std::optional<TextAsset>{}, std::optional<TextAsset>{TextAsset{"c", "{oops"}}}) {
        // GameConfig::Instance outlives the manager, so a value other than the default is planted
        // first. Finding 0.25 afterwards proves that loading resets the configuration even without
        // a usable asset.
        GameConfig::Instance->rate_drop_gold = 0.9f;
        MakeApp([&](AppManager& a) { a.game_config = config; });
        EXPECT_EQ(GameConfig::Instance->rate_drop_gold, 0.25f);
        EXPECT_EQ(GameConfig::Instance->max_enemy_each_lvl, 10);
        EXPECT_EQ(GameConfig::Instance->max_weapons_level, 0) << "no weapon records";
    }
}

// No kill count below one: zero made the level bar NaN and never offered the boss.
TEST(AppManagerTest, AKillCountBelowOneIsRefusedAtLoad) {
    engine::testing::HeadlessWorld world;
    for (auto [text, expected] : {std::pair{R"({"max_enemy_each_lvl":0})", 10}, std::pair{R"({"max_enemy_each_lvl":-5})", 10},
                                  std::pair{R"({"max_enemy_each_lvl":3})", 3}}) {
        // The error count keeps growing over the rows, so each row compares against its own
        // starting value.
        const auto errors = engine::Log::ErrorCount();
        MakeApp([&](AppManager& a) { a.game_config = TextAsset{"c", text}; });
        EXPECT_EQ(GameConfig::Instance->max_enemy_each_lvl, expected) << text;
        // An expected 10 marks a row whose value was refused in favour of the default, which costs
        // one error line; the accepted 3 logs nothing.
        EXPECT_EQ(engine::Log::ErrorCount() - errors, expected == 10 ? 1 : 0) << text;
    }
}

TEST(AppManagerTest, IconLookupsAnswerNothingWithoutEntryAtlasOrSprite) {
    engine::testing::HeadlessWorld world;
    AppManager* app = MakeApp([](AppManager& a) {
        a.skill_image.skillAtlas = "icons";
        // Id 2 is listed twice to show that the first entry wins, id 3 has an entry but no sprite
        // in the atlas, and id 5, asked for below, has no entry at all. The gear entry fails one
        // step earlier, because its atlas does not exist.
        a.skill_image.skill_icons = {{2, "icon_skill_2"}, {2, "icon_skill_7"}, {3, "no_such_sprite"}};
        a.gear_image.gearAtlas = "no_such_atlas";
        a.gear_image.gear_icons = {{1, "icon_gear_1"}};
    });
    ASSERT_NE(app->GetIconSkill(2), nullptr);
    EXPECT_EQ(app->GetIconSkill(2)->name, "icon_skill_2") << "the first entry with the id";
    EXPECT_EQ(app->GetIconSkill(3), nullptr);
    EXPECT_EQ(app->GetIconSkill(5), nullptr);
    EXPECT_EQ(app->GetIconGear(1), nullptr);
    EXPECT_EQ(app->GetBoostIcon(1), nullptr) << "empty table";
}

TEST(AppManagerTest, EnemyLookups) {
    engine::testing::HeadlessWorld world;
    AppManager* app = MakeApp([](AppManager& a) {
        // The records differ in their last field alone, so the HP tells which one a lookup picked.
        a.enemyData = {EnemyData{1, 2, 0, 0.f, 1.f, 10}, EnemyData{1, 2, 0, 0.f, 1.f, 20}};
        a.bossData = {EnemyData{1, 2, 0, 0.f, 1.f, 100}, EnemyData{1, 2, 0, 0.f, 1.f, 200}};
    });
    bool saw10 = false, saw20 = false;
    // Normal enemies are drawn at random. With an even pick, 200 draws miss one of the two records
    // with odds of about 1 in 2 to the power of 199, so the check does not flicker.
    for (int i = 0; i < 200; ++i) {
        int hp = app->GetEnemyData().HP;
        saw10 |= hp == 10;
        saw20 |= hp == 20;
    }
    EXPECT_TRUE(saw10 && saw20);
    EXPECT_EQ(app->GetMaxLevelBossData(), 2);
    EXPECT_EQ(app->GetBossData(1).HP, 100);
    EXPECT_EQ(app->GetBossData(2).HP, 200);
    // Boss levels count from one and stop at the last record: level 7 with two bosses gives the
    // second.
    EXPECT_EQ(app->GetBossData(7).HP, 200);
    AppManager* empty = MakeApp([](AppManager&) {});
    EXPECT_EQ(empty->GetEnemyData().HP, 0);
    EXPECT_EQ(empty->GetBossData(3).HP, 0);
}

// Records what a purchase causes outside the user data: refresh events through the bus, message
// ids through the currency hook, and the file the save wrote. The counters are static because the
// bus gets plain static functions, so SetUp has to zero them for a new test.
class MinusCurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus = engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        bus->RegisterEvent(ActionEnums::ActionID::RefreshCoin, ActionCallback::Function(&CountCoin));
        bus->RegisterEvent(ActionEnums::ActionID::RefreshDiamond, ActionCallback::Function(&CountDiamond));
        coinEvents = diamondEvents = 0;
        AppManager::SetCurrencyMessage([this](Currency::CurrencyId id) { messages.push_back(static_cast<int>(id)); });
        SaveGame::Load();
    }
    // The hook captures this fixture, so it must be cleared before the fixture is destroyed, or a
    // later message would reach a dead object.
    void TearDown() override { AppManager::SetCurrencyMessage(nullptr); }
    static void CountCoin(const std::any&) { ++coinEvents; }
    static void CountDiamond(const std::any&) { ++diamondEvents; }
    // What the asked-for saves wrote, once the writer is done.
    std::string SavedFile() const {
        // Without the flush the read could come before the writer has finished. A file that does
        // not exist reads as an empty string, which the cases use as the sign of no save.
        SaveGame::Flush();
        auto text = engine::Storage::ReadFile(SaveGame::file_path);
        return text ? *text : std::string();
    }

    engine::testing::HeadlessWorld world;
    ActionEventDispatcher* bus = nullptr;
    std::vector<int> messages;
    static inline int coinEvents = 0, diamondEvents = 0;
};

TEST_F(MinusCurrencyTest, SpendingRules) {
    using C = Currency::CurrencyId;
    // One purchase and its expected effects. The message numbers seen below are 3 for too few
    // coins, 2 for too few gems and 1 for missing ads; a refused negative price or an unknown
    // currency gives an error line instead of a message.
    struct Case {
        const char* what;
        C id;
        int price, coins, diamonds;
        bool completed;
        int coinsAfter, diamondsAfter;
        int message;  // -1 = none
        int coinEvents, diamondEvents;
        bool saved;
        bool error = false;  // refused with an error line
    } cases[] = {
        {"coins enough", C::Coins, 100, 150, 0, true, 50, 0, -1, 1, 0, true},
        {"coins exactly", C::Coins, 100, 100, 0, true, 0, 0, -1, 1, 0, true},
        {"coins short by one", C::Coins, 100, 99, 0, false, 99, 0, 3, 0, 0, false},
        {"gems enough", C::Gems, 5, 0, 9, true, 0, 4, -1, 0, 1, true},
        {"gems short", C::Gems, 5, 100, 4, false, 100, 4, 2, 0, 0, false},
        {"free", C::Free, 50, 0, 0, true, 0, 0, -1, 0, 0, false},
        {"negative coin price is refused, not credited", C::Coins, -100, 5, 0, false, 5, 0, -1, 0, 0, false, true},
        {"negative gem price is refused, not credited", C::Gems, -5, 0, 2, false, 0, 2, -1, 0, 0, false, true},
        {"ads without an ads manager", C::Ads, 0, 10, 10, false, 10, 10, 1, 0, 0, false},
        {"unknown currency", static_cast<C>(7), 1, 10, 10, false, 10, 10, -1, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        coinEvents = diamondEvents = 0;
        // The file of the previous row has to go, otherwise a row that saves nothing would find
        // the old text and fail.
        std::remove(SaveGame::file_path.c_str());
        UserData::Instance->Coin = c.coins;
        UserData::Instance->Diamond = c.diamonds;
        int completed = 0;
        std::string fileAtCompletion;
        // Starts at -1 so that a completion which never ran differs from one that ran before an
        // event was posted.
        int eventsAtCompletion = -1;
        const int errorsBefore = world.CountLog(engine::LogLevel::Error);
        AppManager::MinusCurrency(c.id, c.price, [&] {
            // The state is captured inside the completion, because afterwards the order of save,
            // event and completion could no longer be told apart.
            ++completed;
            fileAtCompletion = SavedFile();
            eventsAtCompletion = coinEvents + diamondEvents;
        });
        EXPECT_EQ(completed, c.completed ? 1 : 0) << c.what << ": completion runs once or never";
        EXPECT_EQ(UserData::Instance->Coin, c.coinsAfter) << c.what;
        EXPECT_EQ(UserData::Instance->Diamond, c.diamondsAfter) << c.what;
        // The whole list is compared, so a second message or an unexpected one fails the row too.
        EXPECT_EQ(messages, c.message < 0 ? std::vector<int>{} : std::vector<int>{c.message}) << c.what;
        EXPECT_EQ(coinEvents, c.coinEvents) << c.what;
        EXPECT_EQ(diamondEvents, c.diamondEvents) << c.what;
        EXPECT_EQ(world.CountLog(engine::LogLevel::Error) - errorsBefore, c.error ? 1 : 0) << c.what;
        if (c.saved) {
            EXPECT_EQ(SavedFile(), UserData::Instance->ToJson()) << c.what;
            // Save, then the refresh event, then the completion (the save was asked for before
            // the completion ran, so the writer has it by then).
            EXPECT_EQ(fileAtCompletion, UserData::Instance->ToJson()) << c.what << ": saved before completion";
            EXPECT_EQ(eventsAtCompletion, 1) << c.what << ": the refresh is posted before completion";
        } else {
            // The free purchase lands here as well: it completes, but the balances do not change,
            // so neither a save nor a refresh is expected.
            EXPECT_TRUE(SavedFile().empty()) << c.what;
        }
    }
}

}  // namespace
