/*
 * Turns the player's statistics counters into tiered achievements: it loads and checks the table
 * of goals, measures progress against it, announces newly completed tiers and pays out claimed
 * ones. A change in Statistics calls the listener set in Awake, which runs CheckCompleted and from
 * there the toast, the badge and, while the dialog is enabled, the rows. Two counts per
 * achievement drive this: completed_seen_ holds the tiers already noticed, and the claimed count
 * in UserData holds the tiers already paid. stat_index_ and completed_seen_ run parallel to
 * table.achievements, so the table must be in place before Awake and keep its size and order
 * afterwards.
 */
#include "progression/Achievements.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "battle/GameManager.h"
#include "core/SaveGame.h"
#include "core/UserData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "progression/Statistics.h"
#include "services/ActionExtension.h"
#include "services/NumberFormat.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"
#include "ui/DialogExtension.h"
#include "ui/UIGame.h"

namespace {

constexpr float kToastSeconds = 2.5f;

// The counters an achievement may follow, by their field names in the statistics record.
struct Counter {
    // Matched letter for letter against an achievement's stat in the data file, so renaming one
    // makes Load reject a table that still uses the old name.
    const char* name;
    std::int64_t (*read)(const PlayerStatistics&);
};
// Positions in this array are looked up afresh from the names in Awake, so entries may be
// reordered or added freely.
const Counter kCounters[] = {
    {"kills", [](const PlayerStatistics& s) { return s.kills; }},
    {"bosses_won", [](const PlayerStatistics& s) { return s.bosses_won; }},
    {"crafts", [](const PlayerStatistics& s) { return s.crafts; }},
    {"merges", [](const PlayerStatistics& s) { return s.merges; }},
    {"highest_weapon", [](const PlayerStatistics& s) { return std::int64_t{s.highest_weapon}; }},
    {"highest_armor", [](const PlayerStatistics& s) { return std::int64_t{s.highest_armor}; }},
    {"highest_shield", [](const PlayerStatistics& s) { return std::int64_t{s.highest_shield}; }},
    {"highest_trinket", [](const PlayerStatistics& s) { return std::int64_t{s.highest_trinket}; }},
    {"highest_level", [](const PlayerStatistics& s) { return std::int64_t{s.highest_level}; }},
    {"coins_earned", [](const PlayerStatistics& s) { return s.coins_earned; }},
    {"offline_collections", [](const PlayerStatistics& s) { return s.offline_collections; }},
};

// "Monster hunter II": the tier as a roman numeral after the first.
std::string TierName(const AchievementData& a, int tier) {
    // The tier counts from 0: tier 0 gives the bare name, tier 3 adds " IV", and from tier 10 on
    // plain digits take over, as in " 11".
    static const char* kRoman[] = {"", " II", " III", " IV", " V", " VI", " VII", " VIII", " IX", " X"};
    return a.name + (tier >= 0 && tier < 10 ? kRoman[tier] : " " + std::to_string(tier + 1));
}

// Joins the parts with " + " when a tier pays both, and gives an empty text when it pays neither.
std::string RewardText(const AchievementTier& t) {
    std::string text;
    if (t.coins > 0) text += NumberFormat::Format(t.coins) + " coins";
    if (t.diamonds > 0) text += (text.empty() ? "" : " + ") + NumberFormat::Format(t.diamonds) + " diamonds";
    return text;
}

engine::Vec3 CenterOf(engine::Transform* t) {
    if (t == nullptr) return {};
    auto* rect = t->gameObject()->GetComponent<engine::RectTransform>();
    return rect ? rect->worldCenter() : t->position();
}

}  // namespace

// One bad entry rejects the whole table, with the reason written to error when the caller passed
// one. The checks establish what the later code relies on when it indexes tiers and counters. An
// empty dataDir means the game's own data folder.
std::optional<AchievementTable> AchievementTable::Load(const std::string& dataDir, std::string* error) {
    const std::filesystem::path path =
        std::filesystem::path(dataDir.empty() ? engine::Storage::AssetPath("data") : dataDir) / "achievements.json";
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::optional<std::string> text = engine::Storage::ReadFile(path.string());
    AchievementTable table;
    if (!text || !engine::FromJson(*text, table)) return fail("cannot read " + path.string());
    std::set<std::string> ids;
    for (const AchievementData& a : table.achievements) {
        // Claimed counts are stored by id, so two achievements with the same id would share one
        // count.
        if (a.id.empty() || !ids.insert(a.id).second) return fail(path.string() + ": an empty or repeated id \"" + a.id + "\"");
        if (AchievementRules::StatIndex(a.stat) < 0) return fail(path.string() + ": " + a.id + " follows the unknown counter \"" + a.stat + "\"");
        // RefreshUI picks the last tier by size - 1, which has to be a valid index.
        if (a.tiers.empty()) return fail(path.string() + ": " + a.id + " has no tier");
        std::int64_t last = 0;
        for (const AchievementTier& t : a.tiers) {
            // Goals must rise strictly, because Completed stops at the first goal not reached: 10,
            // 50, 50 fails at the third. As last starts at 0, the first goal is at least 1. A
            // reward of 0 passes.
            if (t.goal <= last || t.coins < 0 || t.diamonds < 0)
                return fail(path.string() + ": the goals of " + a.id + " must rise from 1 and rewards be positive");
            last = t.goal;
        }
    }
    return table;
}

// Gives -1 for an unknown name, which Load treats as an error and Progress reads as 0.
int AchievementRules::StatIndex(const std::string& stat) {
    for (std::size_t i = 0; i < std::size(kCounters); ++i)
        if (stat == kCounters[i].name) return static_cast<int>(i);
    return -1;
}

std::int64_t AchievementRules::Progress(const PlayerStatistics& stats, int stat_index) {
    if (stat_index < 0 || stat_index >= static_cast<int>(std::size(kCounters))) return 0;
    return kCounters[stat_index].read(stats);
}

// Counts the goals reached from the first one on; reaching a goal exactly is enough. With goals
// 10, 50 and 100, a progress of 60 gives 2.
int AchievementRules::Completed(const AchievementData& a, std::int64_t progress) {
    int done = 0;
    for (const AchievementTier& t : a.tiers) {
        if (progress < t.goal) break;
        ++done;
    }
    return done;
}

// Completed 3 and claimed 1 leave 2 to claim. The outer clamp covers a stored count above what is
// complete now, for example after goals were raised in the data.
int AchievementRules::Claimable(const AchievementData& a, std::int64_t progress, int claimed) {
    return std::max(0, Completed(a, progress) - std::max(claimed, 0));
}

void Achievements::Awake() {
    dialog_id = DialogEnum::DialogId::Achievements;
    DialogBase::Awake();
    stat_index_.clear();
    for (const AchievementData& a : table.achievements) stat_index_.push_back(AchievementRules::StatIndex(a.stat));
    // What is complete at start was earned before; only what completes from now on is toasted.
    completed_seen_.clear();
    // Must follow the filling of stat_index_, which CompletedOf reads through ProgressOf. The
    // counters must be available by now too: without them the baseline is 0, and tiers earned
    // earlier would be toasted at the next check.
    for (int i = 0; i < static_cast<int>(table.achievements.size()); ++i) completed_seen_.push_back(CompletedOf(i));
    if (Statistics* stats = Statistics::FindInstance()) {
        engine::Ref<Achievements> self(this);
        stats->SetChangedListener([self] {
            if (Achievements* a = self.get()) a->CheckCompleted();
        });
    }
    RefreshBadge();
}

void Achievements::OnDestroy() {
    if (Statistics* stats = Statistics::Instance()) stats->SetChangedListener(nullptr);
    DialogBase::OnDestroy();
}

// Without counters, or for an index outside stat_index_ (any index before Awake), progress is 0,
// so nothing counts as complete.
std::int64_t Achievements::ProgressOf(int index) const {
    const PlayerStatistics* stats = Statistics::Counters();
    if (stats == nullptr || index < 0 || index >= static_cast<int>(stat_index_.size())) return 0;
    return AchievementRules::Progress(*stats, stat_index_[static_cast<std::size_t>(index)]);
}

int Achievements::CompletedOf(int index) const {
    if (index < 0 || index >= static_cast<int>(table.achievements.size())) return 0;
    return AchievementRules::Completed(table.achievements[static_cast<std::size_t>(index)], ProgressOf(index));
}

int Achievements::Claimable(int index) const {
    if (index < 0 || index >= static_cast<int>(table.achievements.size()) || !UserData::Instance) return 0;
    const AchievementData& a = table.achievements[static_cast<std::size_t>(index)];
    return AchievementRules::Claimable(a, ProgressOf(index), UserData::Instance->GetAchievementClaimed(a.id));
}

// Announces the highest new tier of an achievement once: a jump from 1 to 3 completed tiers gives
// a single toast, for the third. Since seen can only rise here, a counter that drops and climbs
// back is not announced again. When several achievements complete in one pass, the last one's text
// stays on screen.
void Achievements::CheckCompleted() {
    for (int i = 0; i < static_cast<int>(table.achievements.size()); ++i) {
        const int done = CompletedOf(i);
        int& seen = completed_seen_[static_cast<std::size_t>(i)];
        if (done <= seen) continue;
        seen = done;
        const AchievementData& a = table.achievements[static_cast<std::size_t>(i)];
        // done is a count while TierName takes an index from 0, hence the minus one.
        ShowToast(FillText(AppLanguages::Text_Achievement_Toast, TierName(a, done - 1)));
        engine::Log("Achievement completed: " + a.id + " tier " + std::to_string(done));
    }
    RefreshBadge();
    if (IsEnabled()) RefreshUI();
}

bool Achievements::ToastShown() const {
    const engine::Transform* t = toast.get();
    return t != nullptr && t->gameObject()->activeSelf();
}

void Achievements::ShowToast(const std::string& text) {
    last_toast_ = text;
    ++toasts_;
    if (engine::Text* t = toast_text.get()) t->SetText(text);
    if (engine::Transform* t = toast.get()) t->gameObject()->SetActive(true);
    // Ends the previous toast's timer, which would otherwise hide the new one early: with toasts
    // at 0 and 2 seconds, the second stays until 4.5 rather than vanishing at 2.5.
    StopRoutine(toast_routine_);
    toast_routine_ = StartRoutine(HideToastLater());
}

engine::Routine Achievements::HideToastLater() {
    co_await engine::WaitSeconds{kToastSeconds};
    if (engine::Transform* t = toast.get()) t->gameObject()->SetActive(false);
}

void Achievements::RefreshBadge() {
    bool waiting = false;
    for (int i = 0; i < static_cast<int>(table.achievements.size()) && !waiting; ++i) waiting = Claimable(i) > 0;
    if (engine::Image* b = badge.get()) b->gameObject()->SetActive(waiting);
}

void Achievements::Enable() {
    DialogBase::Enable();
    RefreshUI();
}

// Rows and achievements are paired by index, and surplus entries on either side are left alone.
void Achievements::RefreshUI() {
    if (!UserData::Instance) return;
    for (std::size_t i = 0; i < rows.size() && i < table.achievements.size(); ++i) {
        const AchievementData& a = table.achievements[i];
        const Row& row = rows[i];
        const int index = static_cast<int>(i);
        // Capped because the stored count may exceed the tiers the table has now.
        const int claimed = std::min(UserData::Instance->GetAchievementClaimed(a.id), static_cast<int>(a.tiers.size()));
        const std::int64_t progress = ProgressOf(index);
        const int claimable = Claimable(index);
        // The tier shown: the first unclaimed one (the last when all are claimed).
        const int shown = std::min(claimed, static_cast<int>(a.tiers.size()) - 1);
        // With 3 tiers, 1 claimed shows index 1, the second tier; 3 claimed stays on index 2.
        const AchievementTier& tier = a.tiers[static_cast<std::size_t>(shown)];
        const bool all = claimed >= static_cast<int>(a.tiers.size());
        if (engine::Text* t = row.name.get()) t->SetText(TierName(a, shown));
        // Progress past the goal is shown as the goal itself, so 73 of 50 reads as 50 / 50 and the
        // bar cannot outgrow its frame.
        const std::int64_t held = std::min(progress, tier.goal);
        if (engine::Text* t = row.progress.get())
            t->SetText(NumberFormat::Format(held) + " / " + NumberFormat::Format(tier.goal));
        if (engine::RectTransform* f = row.fill.get()) {
            const float share = tier.goal > 0 ? static_cast<float>(static_cast<double>(held) / static_cast<double>(tier.goal)) : 0.f;
            // Any progress above zero gets at least one unit of width: 1 of 1000 on a bar 200 wide
            // would be 0.2 and is drawn as 1. At zero the bar is hidden instead.
            f->Place(row.fill_x, row.fill_y, std::max(row.fill_width * share, 1.f), row.fill_height);
            f->gameObject()->SetActive(share > 0.f);
        }
        if (engine::Text* t = row.reward.get()) t->SetText(all ? std::string() : RewardText(tier));
        if (engine::Button* b = row.claim.get()) b->SetInteractable(claimable > 0);
        if (engine::Text* t = row.claim_label.get())
            t->SetText(all ? AppLanguages::Text_Achievement_Done : AppLanguages::Text_Achievement_Claim);
    }
    RefreshBadge();
}

// Pays one tier per press, the lowest unclaimed one, so two waiting tiers take two presses.
// Returns false, with nothing changed, when none is waiting.
bool Achievements::InteractClaim(int index) {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    // A positive result also proves that the index is valid, that UserData exists and that the
    // claimed count is below the completed one, which the lines below depend on.
    if (Claimable(index) <= 0) return false;
    UserData& user = *UserData::Instance;
    const AchievementData& a = table.achievements[static_cast<std::size_t>(index)];
    // The number of claimed tiers is also the index of the next tier to pay: 1 claimed means
    // tiers[1].
    const int claimed = user.GetAchievementClaimed(a.id);
    const AchievementTier& tier = a.tiers[static_cast<std::size_t>(claimed)];
    // Stored first, animated afterwards.
    user.SetAchievementClaimed(a.id, claimed + 1);
    if (tier.coins > 0) user.AddCoin(tier.coins);
    if (tier.diamonds > 0) user.AddDiamond(tier.diamonds);
    // Comes after both the claimed count and the reward are set, so this save holds the two
    // together.
    SaveGame::Save();
    engine::Log("Achievement claimed: " + a.id + " tier " + std::to_string(claimed + 1));
    GameManager* gm = GameManager::Instance();
    UIGame* ui = UIGame::Instance();
    const std::size_t row = static_cast<std::size_t>(index);
    // The coins fly from the row's claim button, or from the dialog itself when the achievement
    // has no row or no button.
    const engine::Vec3 from =
        CenterOf(row < rows.size() && rows[row].claim.get() ? rows[row].claim->transform() : transform());
    if (gm != nullptr && ui != nullptr) {
        const engine::Vec3 coinTo = ui->GetGoldIconPosition();
        const engine::Vec3 gemTo = ui->GetDiamondIconPosition();
        if (tier.coins > 0) gm->InitFxCoin(tier.coins, {from.x, from.y}, {coinTo.x, coinTo.y}, 10);
        if (tier.diamonds > 0) gm->InitFxDiamond(tier.diamonds, {from.x, from.y}, {gemTo.x, gemTo.y}, 6);
    } else {
        // No coins fly without both the game manager and the game UI, so the refresh actions are
        // posted directly.
        ActionExtension::Post<ActionEnums::ActionID::RefreshCoin>();
        ActionExtension::Post<ActionEnums::ActionID::RefreshDiamond>();
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Purchase_Coin_Completed);
    RefreshUI();
    return true;
}

void Achievements::InteractOpen() {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    DialogExtension::EnableDialog(DialogEnum::DialogId::Achievements);
}

void Achievements::InteractClose() { DialogExtension::CloseDialog(DialogEnum::DialogId::Achievements); }
