/*
 * Pays one reward per calendar day from a repeating table and shows it in a dialog. The table is
 * read from JSON and checked, DailyRewardCalendar turns time into day numbers and decides whether
 * a claim is open and which entry it pays, and the dialog draws the result. The saved record in
 * UserData, with its last claimed day and count of claims, drives all of this. InteractClaim moves
 * it forward in a fixed order: box, record, currencies, save, then effects and redraw.
 */
#include "progression/DailyReward.h"

#include <climits>
#include <filesystem>

#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "equipment/Inventory.h"
#include "progression/RewardSparks.h"
#include "services/ActionExtension.h"
#include "services/NumberFormat.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"
#include "ui/DialogExtension.h"
#include "ui/MessageExtension.h"

namespace {
constexpr std::int64_t kDay = 86400;

// Floor division: a time before 1970 is on the day before, not the day after.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Only the parts that pay appear, one per line: 5 diamonds and a level 2 box give two lines, the
// second being "Box lv 2".
std::string RewardText(const DailyRewardDay& day) {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "\n") + part; };
    if (day.coins > 0) add(NumberFormat::Format(day.coins) + " coins");
    if (day.diamonds > 0) add(NumberFormat::Format(day.diamonds) + " diamonds");
    if (day.box_level > 0) add("Box lv " + std::to_string(day.box_level));
    return text;
}

}  // namespace

std::optional<DailyRewardTable> DailyRewardTable::Load(const std::string& dataDir, std::string* error) {
    const std::filesystem::path path =
        std::filesystem::path(dataDir.empty() ? engine::Storage::AssetPath("data") : dataDir) / "daily_reward.json";
    // The reason is written only if the caller passed an error pointer; the empty optional signals
    // the failure in either case.
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::optional<std::string> text = engine::Storage::ReadFile(path.string());
    DailyRewardTable table;
    if (!text || !engine::FromJson(*text, table)) return fail("cannot read " + path.string());
    if (table.days.empty()) return fail(path.string() + " holds no day");
    for (const DailyRewardDay& d : table.days) {
        if (d.coins < 0 || d.diamonds < 0 || d.box_level < 0 || d.coins + d.diamonds + d.box_level == 0)
            return fail(path.string() + ": every day pays something and nothing negative");
    }
    return table;
}

// The offset is added before the division, so the day changes at local midnight: 82800 seconds
// with an offset of 7200 gives 90000, which is day 1, while UTC is still on day 0.
std::int64_t DailyRewardCalendar::DayOf(std::int64_t unix_seconds, std::int64_t utc_offset_seconds) {
    return FloorDiv(unix_seconds + utc_offset_seconds, kDay);
}

bool DailyRewardCalendar::CanClaim(const DailyRewardData& record, std::int64_t today) {
    // Strictly later, so a clock set back to an earlier day does not open a second claim.
    return today > record.last_claim_day;
}

int DailyRewardCalendar::NextIndex(const DailyRewardData& record, int cycle_length) {
    if (cycle_length <= 0) return 0;
    // The place in the table follows the number of claims, not the date, so a missed day skips no
    // reward: with 7 days and 9 claims the index is 2, however long the gap.
    return record.claims % cycle_length;
}

bool DailyRewardCalendar::Claim(DailyRewardData& record, std::int64_t today) {
    if (!CanClaim(record, today)) return false;
    record.last_claim_day = today;
    // The count stops at INT_MAX, because going past it would be signed overflow.
    if (record.claims < INT_MAX) ++record.claims;
    return true;
}

std::int64_t DailyReward::Today() {
    // -1 stands for a missing clock. CanClaimToday refuses negative days, which also rules out
    // dates before 1970.
    if (!clock) return -1;
    const std::int64_t now = clock();
    return DailyRewardCalendar::DayOf(now, utc_offset ? utc_offset(now) : 0);
}

bool DailyReward::CanClaimToday() const {
    const std::int64_t today = Today();
    return today >= 0 && UserData::Instance && !table.days.empty() &&
           DailyRewardCalendar::CanClaim(UserData::Instance->daily_reward, today);
}

void DailyReward::Awake() {
    dialog_id = DialogEnum::DialogId::DailyReward;
    DialogBase::Awake();
    current_ = engine::Ref<DailyReward>(this);
}

void DailyReward::Update() {
    // The top bar's mark follows the calendar: checked again when the day changes. A day
    // changes rarely, so the clock is read twice a second rather than every frame.
    const float now = engine::Time::unscaledTime();
    if (badge_day_ >= 0 && now < next_badge_look_) return;
    next_badge_look_ = now + 0.5f;
    const std::int64_t today = Today();
    const std::int64_t claimed = UserData::Instance ? UserData::Instance->daily_reward.last_claim_day : 0;
    // Packs the day and its claimed state into one number, so a change in either refreshes the
    // mark: day 20000 gives 40000 while unclaimed and 40001 once claimed. badge_day_ holds this
    // key, not a plain day.
    const std::int64_t key = today * 2 + (claimed >= today ? 1 : 0);
    if (key == badge_day_) return;
    badge_day_ = key;
    if (engine::Image* b = badge.get()) b->gameObject()->SetActive(CanClaimToday());
}

void DailyReward::Enable() {
    DialogBase::Enable();
    RefreshUI();
}

void DailyReward::RefreshUI() {
    if (!UserData::Instance) return;
    const DailyRewardData& record = UserData::Instance->daily_reward;
    const int length = static_cast<int>(table.days.size());
    const bool open = CanClaimToday();
    // The day the next claim pays; after today's claim, the one just paid stays marked.
    int current = DailyRewardCalendar::NextIndex(record, length);
    // Steps back one tile with wrap-around. After 7 claims in a 7-day table the next index is 0,
    // and (0 + 7 - 1) % 7 marks tile 6; without the added length the result would be -1.
    if (!open && record.claims > 0) current = (current + length - 1) % length;
    // Days of this turn of the cycle already paid.
    const int paidInTurn = length > 0 ? (open ? current : current + 1) : 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const DayTile& tile = tiles[i];
        const bool exists = i < table.days.size();
        if (engine::Image* p = tile.plate.get()) {
            p->gameObject()->SetActive(exists);
            // The day to claim (or just claimed) glows gold.
            p->SetColor(static_cast<int>(i) == current ? engine::Color::FromHex("#FFC94A") : engine::Color::White());
        }
        if (!exists) continue;
        if (engine::Text* t = tile.label.get()) t->SetText(FillText(AppLanguages::Text_Daily_Day, std::to_string(i + 1)));
        if (engine::Text* t = tile.reward.get()) t->SetText(RewardText(table.days[i]));
        if (engine::Image* d = tile.done.get()) d->gameObject()->SetActive(static_cast<int>(i) < paidInTurn);
    }
    if (engine::Button* b = button_claim.get()) b->SetInteractable(open);
    if (engine::Text* t = text_claim.get()) t->SetText(open ? AppLanguages::Text_Daily_Claim : AppLanguages::Text_Daily_Claimed);
    // A stored refusal takes precedence over both other notes until InteractClaim clears it. The
    // index counts from 0, so 1 is added for the day number shown.
    if (engine::Text* t = text_note.get()) {
        const int next = DailyRewardCalendar::NextIndex(record, length) + 1;
        t->SetText(!refusal_.empty() ? refusal_
                   : open            ? AppLanguages::Text_Daily_Note
                                     : FillText(AppLanguages::Text_Daily_Tomorrow, std::to_string(next)));
    }
    if (engine::Image* b = badge.get()) b->gameObject()->SetActive(open);
}

bool DailyReward::InteractClaim() {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    const std::int64_t today = Today();
    if (!CanClaimToday()) return false;
    UserData& user = *UserData::Instance;
    const int index = DailyRewardCalendar::NextIndex(user.daily_reward, static_cast<int>(table.days.size()));
    const DailyRewardDay day = table.days[static_cast<std::size_t>(index)];
    // The box goes first because it is the one part that can be refused. Nothing has been recorded
    // or paid yet, so a refusal leaves the day open for another try.
    if (day.box_level > 0) {
        Inventory* inventory = Inventory::FindInstance();
        if (inventory == nullptr || !inventory->GiveBox(day.box_level)) {
            refusal_ = AppLanguages::Text_Daily_No_Room;
            MessageExtension::DisplayMessage(refusal_);
            RefreshUI();
            return false;
        }
    }
    refusal_.clear();
    // Stored first, animated afterwards.
    DailyRewardCalendar::Claim(user.daily_reward, today);
    if (day.coins > 0) user.AddCoin(day.coins);
    if (day.diamonds > 0) user.AddDiamond(day.diamonds);
    // Saving waits until the record and the currencies have both changed, so that one save covers
    // them together.
    SaveGame::Save();
    ++claims_this_run_;
    engine::Log("Daily reward: day " + std::to_string(index + 1) + " claimed on calendar day " + std::to_string(today));
    FlyRewardSparks(day.coins, day.diamonds, button_claim.get() ? button_claim->transform() : transform());
    RefreshUI();
    return true;
}

void DailyReward::InteractOpen() {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    DialogExtension::EnableDialog(DialogEnum::DialogId::DailyReward);
}

void DailyReward::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::DailyReward); }
