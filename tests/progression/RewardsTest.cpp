// The daily reward's calendar, the achievements over the lifetime counters, the counters kept
// from the bus, and the spending safeguard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/AppManager.h"
#include "core/SaveGame.h"
#include "core/SpendGuard.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Storage.h"
#include "progression/Achievements.h"
#include "progression/DailyReward.h"
#include "progression/Statistics.h"
#include "services/ActionEventDispatcher.h"
#include "services/ActionExtension.h"
#include "shop/IapManager.h"
#include "support/HeadlessWorld.h"

namespace {

using ID = ActionEnums::ActionID;

// One record runs through all the steps, so each row depends on the claims made by the rows above
// it, and a row cannot be moved or removed alone.
TEST(DailyRewardCalendarTest, OneClaimPerDayWhateverTheClockDoes) {
    DailyRewardData record;
    // Each step: the day the clock shows, whether a claim is open, and the cycle day it pays.
    struct Step {
        std::int64_t today;
        bool open;
        int pays;  // 1-based day of the cycle paid by the claim, 0 when none is open
    } steps[] = {
        {20000, true, 1},   // first claim
        {20000, false, 0},  // the same day again
        {19999, false, 0},  // the clock set back a day
        {20003, true, 2},   // forward three days: one claim, the next day of the cycle (kept)
        {20003, false, 0},  // and not a second one
        {20004, true, 3},   // the day after
        {20002, false, 0},  // back before the last claim: nothing
        {20005, true, 4}, {20006, true, 5}, {20007, true, 6}, {20008, true, 7},
        {20009, true, 1},  // the cycle starts over after its seventh day
    };
    for (const Step& s : steps) {
        EXPECT_EQ(DailyRewardCalendar::CanClaim(record, s.today), s.open) << "day " << s.today;
        // The index is read before the claim, because a successful claim moves the cycle on and
        // the same call would then name the following day.
        const int index = DailyRewardCalendar::NextIndex(record, 7);
        EXPECT_EQ(DailyRewardCalendar::Claim(record, s.today), s.open) << "day " << s.today;
        if (s.open) {
            // The index counts from 0 and the table from 1, so index 6 is the seventh day, and the
            // claim after it is back at index 0.
            EXPECT_EQ(index + 1, s.pays) << "day " << s.today;
        }
    }
    // Eight rows are open: seven fill the cycle and one starts it again. The refused rows leave
    // both the count and the last day alone, so a clock set back cannot reopen a day.
    EXPECT_EQ(record.claims, 8);
    EXPECT_EQ(record.last_claim_day, 20009);
}

// The offset is added before dividing by 86400, and the division rounds down. 86399 + 3600 gives
// 89999, which is day 1, and 3599 - 3600 gives -1, which is day -1; plain integer division would
// cut that to 0.
TEST(DailyRewardCalendarTest, CalendarDaysFollowTheLocalOffset) {
    struct Case {
        std::int64_t seconds, offset, day;
    } cases[] = {
        {0, 0, 0},
        {86399, 0, 0},
        {86400, 0, 1},
        {86399, 3600, 1},        // 23:59:59 UTC is past midnight an hour east
        {3599, -3600, -1},       // and before it an hour west
        {-1, 0, -1},             // before 1970: the day before, not day 0
        {1800000000, 0, 20833},  // 2027-01-15
    };
    for (const Case& c : cases) EXPECT_EQ(DailyRewardCalendar::DayOf(c.seconds, c.offset), c.day) << c.seconds;
}

// Each test starts with an empty user record, an event bus and the counters that listen to it.
// Only tests that need an achievement dialog build one, so its table can be chosen per test.
class RewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::testing::HeadlessWorld>();
        SaveGame::file_path.clear();
        UserData::Instance = std::make_unique<UserData>();
        // The bus is created before the statistics, so it is there when they begin to listen.
        engine::GameObject::Create("bus")->AddComponent<ActionEventDispatcher>();
        stats = engine::GameObject::Create("stats")->AddComponent<Statistics>();
    }
    void TearDown() override {
        // Pending save work is finished first, while the user record still exists.
        SaveGame::Flush();
        UserData::Instance.reset();
        world.reset();
    }
    // The object stays inactive while its table and toast are filled in and is switched on last,
    // so the component starts with both in place. The table is taken by value, so a caller can
    // build a second dialog from the same one.
    Achievements* MakeBook(AchievementTable table) {
        engine::GameObject* go = engine::GameObject::Create("book");
        go->SetActive(false);
        auto* book = go->AddComponent<Achievements>();
        book->table = std::move(table);
        engine::GameObject* toast = engine::GameObject::Create("toast", go->transform());
        toast->SetActive(false);
        book->toast = engine::Ref<engine::Transform>(toast->transform());
        go->SetActive(true);
        return book;
    }
    // Returns the directory and not the file, because the loaders take a directory. The temporary
    // stream is closed at the end of its statement, so the text is fully written before a loader
    // reads it, and a second call replaces the earlier content.
    static std::string WriteData(const std::string& name, const std::string& text) {
        const std::string dir = engine::Storage::PrivateDir() + "/data";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/" + name) << text;
        return dir;
    }

    std::unique_ptr<engine::testing::HeadlessWorld> world;
    Statistics* stats = nullptr;
};

TEST_F(RewardsTest, TheShippedTablesLoadAndBrokenOnesAreRefused) {
    std::string error;
    auto daily = DailyRewardTable::Load({}, &error);
    ASSERT_TRUE(daily) << error;
    EXPECT_EQ(daily->days.size(), 7u);
    auto book = AchievementTable::Load({}, &error);
    ASSERT_TRUE(book) << error;
    EXPECT_GE(book->achievements.size(), 11u);
    EXPECT_TRUE(SpendGuard::Load({}, &error)) << error;

    // Each case pairs a broken table with a fragment that its error message must contain. Goals
    // have to rise strictly, so 5 followed by 5 is refused, and a negative payment is refused with
    // the same message.
    struct Case {
        const char* text;
        const char* why;
    } bad[] = {
        {R"({"achievements":[{"id":"a","stat":"kills","tiers":[{"goal":1}]},{"id":"a","stat":"crafts","tiers":[{"goal":1}]}]})", "repeated"},
        {R"({"achievements":[{"id":"a","stat":"gold","tiers":[{"goal":1}]}]})", "unknown counter"},
        {R"({"achievements":[{"id":"a","stat":"kills","tiers":[{"goal":5},{"goal":5}]}]})", "rise"},
        {R"({"achievements":[{"id":"a","stat":"kills","tiers":[{"goal":5,"coins":-1}]}]})", "rise"},
        {R"({"achievements":[{"id":"a","stat":"kills","tiers":[]}]})", "no tier"},
    };
    for (const Case& c : bad) {
        const std::string dir = WriteData("achievements.json", c.text);
        EXPECT_FALSE(AchievementTable::Load(dir, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // A day has to pay something and no part of it may be negative: 5 coins do not make up for -1
    // diamonds. Only the refusal is checked here, not its message.
    for (const char* text : {R"({"days":[]})", R"({"days":[{"coins":0}]})", R"({"days":[{"coins":5,"diamonds":-1}]})"}) {
        EXPECT_FALSE(DailyRewardTable::Load(WriteData("daily_reward.json", text), &error)) << text;
    }
}

TEST_F(RewardsTest, TheCountersFollowTheEventsOfTheGame) {
    UserData& user = *UserData::Instance;
    user.level_process = 4;
    // The flag marks a boss. Both kills count as kills and only the second as a boss won, which
    // gives 2 and 1 below.
    ActionExtension::Post<ID::EnemyKilled>(false);
    ActionExtension::Post<ID::EnemyKilled>(true);
    ActionExtension::Post<ID::HeroDefeated>(true);
    ActionExtension::Post<ID::HeroDefeated>(false);  // fell to an ordinary enemy: no boss lost
    ActionExtension::Post<ID::ItemCrafted>(ItemEvent{TabInventoryId::Weapons, 1});
    ActionExtension::Post<ID::ItemMerged>(ItemEvent{TabInventoryId::Armor, 7});
    ActionExtension::Post<ID::ItemMerged>(ItemEvent{TabInventoryId::Armor, 3});
    ActionExtension::Post<ID::ItemDeleted>(ItemEvent{TabInventoryId::Shield, 2});
    ActionExtension::Post<ID::OfflineCollected>(3600);
    ActionExtension::Post<ID::LevelReached>(9);
    user.AddCoin(100);
    // A negative amount counts as spending and is recorded as a positive number: 100 earned and 30
    // spent, not 70 earned.
    user.AddCoin(-30);
    user.AddDiamond(5);
    user.AddDiamond(-10);  // only the 5 held can go
    world->Advance(2.5f);

    const PlayerStatistics& s = user.statistics;
    EXPECT_EQ(s.kills, 2);
    EXPECT_EQ(s.bosses_won, 1);
    EXPECT_EQ(s.bosses_lost, 1);
    EXPECT_EQ(s.crafts, 1);
    EXPECT_EQ(s.merges, 2);
    EXPECT_EQ(s.deletions, 1);
    EXPECT_EQ(s.highest_weapon, 1);
    EXPECT_EQ(s.highest_armor, 7) << "the highest level seen, not the last";
    EXPECT_EQ(s.offline_collections, 1);
    EXPECT_EQ(s.offline_seconds_paid, 3600);
    EXPECT_EQ(s.highest_level, 9);
    EXPECT_EQ(s.coins_earned, 100);
    EXPECT_EQ(s.coins_spent, 30);
    EXPECT_EQ(s.diamonds_earned, 5);
    EXPECT_EQ(s.diamonds_spent, 5) << "the change really made is counted";
    EXPECT_EQ(s.seconds_played, 2) << "whole seconds of game time";

    // The counter is passed by reference and changed in place. Adding 5 to one below the maximum
    // would overflow a signed integer, which is undefined in C++, so the sum has to be limited
    // before it is made.
    std::int64_t nearly = INT64_MAX - 1;
    Statistics::Add(nearly, 5);
    EXPECT_EQ(nearly, INT64_MAX) << "a counter stops at its largest value";
}

TEST_F(RewardsTest, ATierCompletesWithAToastAndPaysOnceThroughRestarts) {
    AchievementTable table;
    // A tier lists its goal, then coins, then diamonds: one boss pays 300 coins and three bosses
    // pay 5 diamonds.
    table.achievements.push_back({"bosses", "Boss slayer", "bosses_won", {{1, 300, 0}, {3, 0, 5}}});
    Achievements* book = MakeBook(table);
    EXPECT_EQ(book->Claimable(0), 0);
    ActionExtension::Post<ID::EnemyKilled>(true);
    EXPECT_TRUE(book->ToastShown());
    EXPECT_EQ(book->LastToast(), "Achievement: Boss slayer");
    EXPECT_EQ(book->Claimable(0), 1);
    world->Advance(3.f);
    EXPECT_FALSE(book->ToastShown()) << "the toast goes by itself";

    // This reference is valid only until the record is replaced in the restart below; from there
    // on the test goes through UserData::Instance.
    UserData& user = *UserData::Instance;
    EXPECT_TRUE(book->InteractClaim(0));
    EXPECT_EQ(user.Coin, 300);
    EXPECT_FALSE(book->InteractClaim(0)) << "a tier pays once";
    EXPECT_EQ(user.Coin, 300);
    // The record keeps the number of tiers claimed under the achievement's id, so changing an id
    // would lose what was already claimed.
    EXPECT_EQ(user.GetAchievementClaimed("bosses"), 1);

    // A restart: the record as saved, a new dialog. Nothing is toasted again or paid twice.
    const std::string saved = user.ToJson();
    // The old dialog is destroyed and a frame passes before the record is swapped, so only the new
    // dialog answers the kills that follow.
    engine::Destroy(book->gameObject());
    world->Step();
    UserData::Instance = std::make_unique<UserData>();
    ASSERT_TRUE(UserData::Instance->FromJson(saved));
    Achievements* again = MakeBook(table);
    EXPECT_EQ(again->Claimable(0), 0);
    EXPECT_EQ(again->ToastsShown(), 0);
    // The restored count of 1 and these two kills reach the goal of 3, so this also shows that the
    // counters came back with the saved record.
    ActionExtension::Post<ID::EnemyKilled>(true);
    ActionExtension::Post<ID::EnemyKilled>(true);
    EXPECT_EQ(again->LastToast(), "Achievement: Boss slayer II");
    EXPECT_TRUE(again->InteractClaim(0));
    EXPECT_EQ(UserData::Instance->Diamond, 5);

    // A save claiming more tiers than there are has nothing to claim.
    UserData::Instance->SetAchievementClaimed("bosses", 9);
    // Two tiers are reached and nine are marked as claimed. The difference of -7 has to come out
    // as 0, not as a negative count.
    EXPECT_EQ(again->Claimable(0), 0);
    EXPECT_FALSE(again->InteractClaim(0));
}

// The diamonds go 100, 80, 30, 5: a spend at the limit, one held back until it is confirmed, and
// one made with the question switched off.
TEST_F(RewardsTest, ALargeDiamondSpendWaitsForTheYes) {
    UserData::Instance->Diamond = 100;
    SpendGuard::confirm_above = 20;
    std::function<void()> pending;
    int asked = 0;
    // The asker stores the continuation instead of running it, as an open dialog would, so the
    // test can look at the balance before the answer is given.
    SpendGuard::SetAsker([&](int, std::function<void()> proceed) {
        ++asked;
        pending = std::move(proceed);
    });
    int done = 0;
    AppManager::MinusCurrency(Currency::CurrencyId::Gems, 20, [&] { ++done; });
    EXPECT_EQ(asked, 0) << "at the threshold: no question";
    EXPECT_EQ(UserData::Instance->Diamond, 80);
    AppManager::MinusCurrency(Currency::CurrencyId::Gems, 50, [&] { ++done; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(UserData::Instance->Diamond, 80) << "nothing is spent before the yes";
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(UserData::Instance->Diamond, 30);
    EXPECT_EQ(done, 2);
    AppManager::MinusCurrency(Currency::CurrencyId::Coins, 5000, nullptr);
    EXPECT_EQ(asked, 1) << "coins never ask";

    // 25 is above the limit of 20 and would raise the question, but with the switch off it is
    // spent at once.
    SpendGuard::SetConfirmOn(false);
    AppManager::MinusCurrency(Currency::CurrencyId::Gems, 25, [&] { ++done; });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(UserData::Instance->Diamond, 5);
    SpendGuard::SetConfirmOn(true);
    // The asker is static and refers to local variables of this test, so it has to be removed
    // before they go out of scope.
    SpendGuard::SetAsker(nullptr);

    EXPECT_FALSE(IapManager::RefusedWhilePurchasesOff());
    SpendGuard::SetPurchasesOn(false);
    EXPECT_TRUE(IapManager::RefusedWhilePurchasesOff());
    // The fallback is 1, so reading 0 proves that the value was really stored; a missing key would
    // give 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsPurchasesOn", 1), 0) << "a preference";
    SpendGuard::SetPurchasesOn(true);
}

}  // namespace
