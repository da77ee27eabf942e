/*
 * Turns the lifetime counters and the hero's current damage and coin stats into label and value
 * pairs and writes the values into the dialog's texts. RefreshUI runs on opening and about once a
 * second while the dialog is enabled; it takes the record from Statistics, has Lines build the
 * pairs and matches them to the texts by position. StatBreakdown splits a stat into the parts that
 * Lines prints under each total.
 */
#include "progression/StatisticsPage.h"

#include <cmath>

#include "battle/CharacterStat.h"
#include "battle/Player.h"
#include "core/Contains.h"
#include "core/UserData.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include <fmt/format.h>
#include "progression/Statistics.h"
#include "services/NumberFormat.h"
#include "services/SoundManagerExtension.h"
#include "ui/DialogExtension.h"

namespace {

std::string Count(std::int64_t value) { return NumberFormat::Format(value); }

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Each row is rounded by itself, so
// printed parts can differ slightly from the printed total.
long long Whole(double value) { return std::llround(value); }

std::string Signed(double value) {
    const long long w = Whole(value);
    // The sign is chosen after rounding, so -0.3 becomes 0 and gets a plus.
    return (w >= 0 ? "+" : "") + NumberFormat::Format(w);
}

// Four significant digits without trailing zeros: 1.256 reads 125.6% and 0.05 reads 5%.
std::string Percent(double fraction) { return fmt::format("{:.4g}%", fraction * 100.0); }

}  // namespace

// Each part is what one stage adds to the one before, so base, items, skills and boosts sum to the
// total. With base 10, Add modifiers worth 5, a Value() of 18 and a factor of 2, skills are 3, the
// total 36 and boosts 18. Modifiers of other types show up under skills, as part of what Value()
// has beyond base and items.
StatBreakdown StatBreakdown::Of(CharacterStat& stat, double boost_factor, double boost_added) {
    StatBreakdown b;
    b.base = stat.BaseValue;
    for (const StatModifier& m : stat.Modifiers())
        if (m.Type == StatModType::Add) b.items += m.Value;
    const double withSkills = stat.Value();
    b.skills = withSkills - (b.base + b.items);
    b.total = withSkills * boost_factor + boost_added;
    b.boosts = b.total - withSkills;
    return b;
}

std::string StatisticsPage::FormatDuration(long long seconds) {
    if (seconds < 0) seconds = 0;
    // Only the leading unit goes unpadded: 3725 gives 1h 02m 05s, 125 gives 2m 05s and 59 gives
    // 59s.
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return fmt::format("{}h {:02}m {:02}s", NumberFormat::Format(h), m, s);
    if (m > 0) return fmt::format("{}m {:02}s", m, s);
    return fmt::format("{}s", s);
}

// The order of the rows is a contract with the dialog's texts, since RefreshUI pairs them by
// index. A row inserted in the middle shifts the values after it unless the texts move too.
std::vector<std::pair<std::string, std::string>> StatisticsPage::Lines(const PlayerStatistics& s) {
    std::vector<std::pair<std::string, std::string>> lines = {
        {"Time played", FormatDuration(s.seconds_played)},
        {"Enemies defeated", Count(s.kills)},
        {"Bosses won / lost", Count(s.bosses_won) + " / " + Count(s.bosses_lost)},
        {"Crafts", Count(s.crafts)},
        {"Merges", Count(s.merges)},
        {"Items deleted", Count(s.deletions)},
        {"Coins earned / spent", Count(s.coins_earned) + " / " + Count(s.coins_spent)},
        {"Diamonds earned / spent", Count(s.diamonds_earned) + " / " + Count(s.diamonds_spent)},
        {"Highest level", Count(s.highest_level)},
        {"Offline time paid", FormatDuration(s.offline_seconds_paid)},
    };
    StatBreakdown lo = StatBreakdown::Of(Player::MIN_DAMAGE, Contains::value_boost_dmg, 0.0);
    StatBreakdown hi = StatBreakdown::Of(Player::MAX_DAMAGE, Contains::value_boost_dmg, 0.0);
    auto range = [](double a, double b, bool sign) {
        if (sign) return Signed(a) + " - " + Signed(b);
        return NumberFormat::Format(Whole(a)) + " - " + NumberFormat::Format(Whole(b));
    };
    lines.push_back({"DAMAGE", range(lo.total, hi.total, false)});
    lines.push_back({"  Hero base", range(lo.base, hi.base, false)});
    lines.push_back({"  Items", range(lo.items, hi.items, true)});
    lines.push_back({"  Skills", range(lo.skills, hi.skills, true)});
    lines.push_back({"  Boosts", range(lo.boosts, hi.boosts, true)});
    // The gold boost is added, where the damage boost multiplies: a coin stat of 1.0 with 0.5
    // added shows 150% in total and +50% under boosts.
    StatBreakdown coin = StatBreakdown::Of(Player::EARN_COIN, 1.0, Contains::value_boost_gold);
    lines.push_back({"COIN EARNING", Percent(coin.total)});
    lines.push_back({"  Hero base", Percent(coin.base)});
    lines.push_back({"  Items", "+" + Percent(coin.items)});
    lines.push_back({"  Skills", "+" + Percent(coin.skills)});
    lines.push_back({"  Boosts", "+" + Percent(coin.boosts)});
    return lines;
}

void StatisticsPage::Awake() {
    dialog_id = DialogEnum::DialogId::Statistics;
    DialogBase::Awake();
}

void StatisticsPage::Enable() {
    DialogBase::Enable();
    RefreshUI();
}

void StatisticsPage::Update() {
    // While open, the time played moves on: the page follows once a second.
    if (!IsEnabled() || engine::Time::unscaledTime() < next_refresh_) return;
    RefreshUI();
}

void StatisticsPage::RefreshUI() {
    // Set before the check for a record, so without one Update tries again after a second and not
    // on every frame.
    next_refresh_ = engine::Time::unscaledTime() + 1.f;
    const PlayerStatistics* stats = Statistics::Counters();
    if (stats == nullptr) return;
    const auto lines = Lines(*stats);
    for (std::size_t i = 0; i < values.size() && i < lines.size(); ++i)
        if (engine::Text* t = values[i].get()) t->SetText(lines[i].second);
}

void StatisticsPage::InteractOpen() {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    DialogExtension::EnableDialog(DialogEnum::DialogId::Statistics);
}

void StatisticsPage::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::Statistics); }
