#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Ref.h"
#include "ui/DialogBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct DailyRewardData;

// One day of the reward cycle: coins, diamonds and a craft box of a level (0 = none).
struct DailyRewardDay {
    int coins = 0;
    int diamonds = 0;
    int box_level = 0;
};
TESSARY_JSON_RECORD(DailyRewardDay, coins, diamonds, box_level)

// The cycle as the data asset assets/data/daily_reward.json holds it, in day order.
struct DailyRewardTable {
    std::vector<DailyRewardDay> days;

    // The table in `dataDir` (the assets' data folder when empty); nothing, with `error`, when
    // the file is missing, holds no day, or a day pays nothing or a negative amount.
    static std::optional<DailyRewardTable> Load(const std::string& dataDir, std::string* error);
};
TESSARY_JSON_RECORD(DailyRewardTable, days)

// The calendar rule of the daily reward. A day is a calendar day (days since 1970-01-01 on the
// local calendar). One claim per day: a claim is open when today is after the day of the last
// claim. A clock set back to the claimed day or before it opens nothing, and a clock set
// forward opens one claim, never a run of them, since a claim records the day it was made on.
// A missed day keeps the cycle where it was: the next claim pays the next day of the cycle.
class DailyRewardCalendar {
public:
    static std::int64_t DayOf(std::int64_t unix_seconds, std::int64_t utc_offset_seconds);
    static bool CanClaim(const DailyRewardData& record, std::int64_t today);
    // The cycle's day (0-based) the next claim pays.
    static int NextIndex(const DailyRewardData& record, int cycle_length);
    // Records a claim made today; false (nothing changes) when none is open.
    static bool Claim(DailyRewardData& record, std::int64_t today);
};

// The daily reward card of the game scene: the seven days of the cycle, the one to claim
// marked, and Claim (or, after today's claim, the time until the next one). It opens by
// itself when a claim is open once the game scene is free (no tutorial, no other card), and
// from the top bar's button.
class DailyReward : public DialogBase {
public:
    struct DayTile {
        engine::Ref<engine::Image> plate;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Text> reward;
        engine::Ref<engine::Image> done;
    };
    // Scene data.
    std::vector<DayTile> tiles;
    engine::Ref<engine::Button> button_claim;
    engine::Ref<engine::Text> text_claim;
    engine::Ref<engine::Text> text_note;
    engine::Ref<engine::Image> badge;  // the top bar button's mark while a claim is open
    DailyRewardTable table;

    // Unix seconds now: the game server's time once the payment code knows it, else the
    // device clock. The game installs it; without one the card offers nothing.
    static inline std::function<std::int64_t()> clock;
    // The local calendar's offset from UTC in seconds at that time (the game installs the
    // system's; tests a fixed one).
    static inline std::function<std::int64_t(std::int64_t)> utc_offset;

    static std::int64_t Today();
    // The card of the game scene; nullptr without one.
    static DailyReward* Current() { return current_.get(); }
    bool CanClaimToday() const;
    void Enable() override;
    void RefreshUI();
    // Pays the cycle's next day, saves, and flies the currency; false when no claim is open or
    // the box cannot be placed (every inventory is full: a message says so, nothing changes).
    bool InteractClaim();
    void InteractOpen();
    void InteractClose();
    int ClaimsThisRun() const { return claims_this_run_; }
    std::string LastRefusal() const { return refusal_; }

protected:
    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<DailyReward> current_;
    int claims_this_run_ = 0;
    std::string refusal_;
    std::int64_t badge_day_ = -1;
    float next_badge_look_ = 0.f;  // unscaled seconds: the calendar is read twice a second, not every frame
};
