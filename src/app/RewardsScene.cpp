// The reasons to come back, in the game scene: the daily reward card, the achievements dialog
// and its toast, the statistics page, the two buttons that open the first two (over the
// battle's top left corner: the top right one is the boss button's and its forecast's), and the
// lifetime counters that feed them.
#include "GameScenes.h"
#include "SceneBuild.h"

#include "core/UserData.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "progression/Achievements.h"
#include "progression/DailyReward.h"
#include "progression/Statistics.h"
#include "progression/StatisticsPage.h"
#include "texts/AppLanguages.h"
#include "ui/DialogExtension.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;

// The same value as the ink in build::DialogLook, written out a second time, so a new colour has
// to go into both to keep the dialog texts alike. It is passed wherever a label sits on a light
// plate, because a Label is white by default.
const Color kInk = Color::FromHex("#4A3020");

// The hidden root of a dialog with the game's dialog frame (dim, frame, title plate, close).
struct DialogFrame {
    // Plain pointers for use while a builder runs; whatever is needed later is kept in an
    // engine::Ref on the component.
    engine::Transform* panel = nullptr;
    engine::Button* close = nullptr;
};
// Builds the window under a child named ui that starts switched off, and gives that child to the
// dialog as transform_ui. The window can thus be hidden while the component's own object stays
// active. The close button is stored and named here, but its click is not wired: the caller does
// that, because the handler belongs to the concrete dialog type.
DialogFrame Frame(engine::GameObject* go, DialogBase* dialog, const std::string& title, Rect panelAt,
                  const char* closeName) {
    engine::RectTransform* ui = build::Fill("ui", go->transform());
    ui->gameObject()->SetActive(false);
    dialog->transform_ui = engine::Ref<engine::Transform>(ui->transform());
    const build::DialogParts parts = build::Dialog(ui->transform(), panelAt, title, closeName);
    engine::Automation::NameObject(closeName, parts.close->gameObject());
    dialog->button_close = engine::Ref<engine::GameObject>(parts.close->gameObject());
    return {parts.frame->transform(), parts.close};
}

// A round button with an icon and a small red mark at its corner (hidden until something waits).
engine::Button* MarkedButton(const char* name, engine::Transform* parent, const char* icon, Rect at,
                             engine::Ref<engine::Image>* mark) {
    engine::Button* button = build::IconButton(name, parent, icon, at);
    // The mark hangs over the button's corner: on a 76 pixel button it spans x 50 to 78 and starts
    // at y -2, so it sticks out 2 pixels at the right and at the top.
    engine::Image* dot = build::Panel("mark", button->transform(), "ui_button_red", {at.width - 26, -2, 28, 28}, false);
    // The mark covers part of the button, so it must let presses through to it.
    dot->SetRaycastTarget(false);
    dot->gameObject()->SetActive(false);
    *mark = engine::Ref<engine::Image>(dot);
    return button;
}

// Builds the card while its object is inactive, so the component first becomes active with its
// table, tiles and buttons in place. The opening button goes under corner rather than under the
// card, so it stays visible while the card is closed.
void BuildDailyCard(engine::RectTransform* overlays, engine::RectTransform* corner) {
    engine::GameObject* go = engine::GameObject::Create("DailyReward", overlays->transform());
    go->SetActive(false);
    auto* daily = go->AddComponent<DailyReward>();
    std::string error;
    // A table that fails to load is logged and the build goes on with the component's default
    // table, so the card and its button exist either way.
    if (auto table = DailyRewardTable::Load({}, &error)) daily->table = std::move(*table);
    else engine::LogError("Daily reward: " + error);
    DialogFrame f = Frame(go, daily, AppLanguages::Text_Daily_Title, {60, 280, 600, 700}, "daily_close");
    build::OnClick(f.close, daily, &DailyReward::InteractClose);
    // Four days on the first row, three on the second.
    const float w = 126.f, h = 170.f, gap = 12.f;
    // The seven tiles are fixed by this layout and do not follow the length of the loaded table.
    for (int i = 0; i < 7; ++i) {
        const int row = i < 4 ? 0 : 1;
        const int col = i < 4 ? i : i - 4;
        const int inRow = row == 0 ? 4 : 3;
        // Centres the row in the 600 pixel panel. Four tiles take 4 * 126 + 3 * 12 = 540, so the
        // first row starts at 30; three take 402, so the second starts at 99.
        const float x0 = (600.f - (inRow * w + (inRow - 1) * gap)) / 2.f;
        // The rows start at y 80 and 80 + 182 = 262; the second ends at 432, just above the note
        // at 450.
        const Rect at{x0 + col * (w + gap), 80.f + row * (h + gap), w, h};
        DailyReward::DayTile tile;
        engine::Image* plate = build::Panel("Day", f.panel, "ui_row", at);
        tile.plate = engine::Ref<engine::Image>(plate);
        tile.label = engine::Ref<engine::Text>(build::Label("Label", plate->transform(), "", {0, 8, w, 34}, 24,
                                                            TextAnchor::MiddleCenter, "Comfortaa-Bold", kInk));
        tile.reward = engine::Ref<engine::Text>(build::Label("Reward", plate->transform(), "", {4, 48, w - 8, 110}, 20,
                                                             TextAnchor::MiddleCenter, "OpenSans-Bold",
                                                             Color::FromHex("#2E6B1F")));
        // Sits 4 pixels in from the tile's bottom right corner: 126 - 44 + 40 = 122 across and 170
        // - 44 + 40 = 166 down.
        engine::Image* done = build::Panel("Done", plate->transform(), "ui_mark_right", {w - 44, h - 44, 40, 40}, false);
        done->SetRaycastTarget(false);
        done->gameObject()->SetActive(false);
        tile.done = engine::Ref<engine::Image>(done);
        // Tiles are added in day order, so a tile's position in the list is its zero-based day.
        daily->tiles.push_back(tile);
    }
    daily->text_note = engine::Ref<engine::Text>(build::Label("Note", f.panel, "", {40, 450, 520, 60}, 21,
                                                              TextAnchor::MiddleCenter, "OpenSans-Regular", kInk));
    engine::Button* claim = build::TextButton("Claim", f.panel, "ui_button_green", AppLanguages::Text_Daily_Claim,
                                              {130, 540, 340, 96}, 30);
    daily->button_claim = engine::Ref<engine::Button>(claim);
    // TextButton names its text child "label" and this lookup depends on that name, so the two
    // must change together.
    daily->text_claim = engine::Ref<engine::Text>(claim->transform()->Find("label")->gameObject()->GetComponent<engine::Text>());
    // The listener holds a Ref instead of the raw pointer, so a press after the component is gone
    // does nothing.
    engine::Ref<DailyReward> ref(daily);
    claim->onClick().AddListener([ref] {
        if (DailyReward* d = ref.get()) d->InteractClaim();
    });
    engine::Automation::NameObject("daily_claim", claim->gameObject());

    // This button ends at y 90 and the achievements button starts at 98 in the same column; moving
    // or resizing one means checking the other.
    engine::Button* open = MarkedButton("DailyButton", corner->transform(), "emblem_box", {12, 14, 76, 76}, &daily->badge);
    build::OnClick(open, daily, &DailyReward::InteractOpen);
    engine::Automation::NameObject("daily_button", open->gameObject());
    // Has to stay after the wiring above, since from here on the component is active.
    go->SetActive(true);

    // Captures nothing and finds the card when it is called, so the summary keeps no pointer to a
    // card from an earlier build of the scene.
    engine::Automation::RegisterSummary("daily", [] {
        auto* d = engine::FindObjectOfType<DailyReward>(true);
        // Without a card or user data the summary is a JSON null rather than an object with
        // made-up values.
        if (d == nullptr || !UserData::Instance) return nlohmann::json();
        const DailyRewardData& r = UserData::Instance->daily_reward;
        // Taken from the table, not from the tiles. It also goes into NextIndex, whose result is
        // raised by one for the report: index 0 is shown as day 1.
        const int length = static_cast<int>(d->table.days.size());
        return nlohmann::json{{"open", d->IsEnabled()},
                              {"today", DailyReward::Today()},
                              {"can_claim", d->CanClaimToday()},
                              {"last_claim_day", r.last_claim_day},
                              {"claims", r.claims},
                              {"next_day", DailyRewardCalendar::NextIndex(r, length) + 1},
                              {"cycle_length", length},
                              {"claims_this_run", d->ClaimsThisRun()},
                              {"refusal", d->LastRefusal()}};
    });
}

// Builds one row per table entry, so the table must be loaded before the loop. The dialog, the
// toast and the corner button are separate branches of the scene that the one component holds
// together through its Refs.
void BuildAchievements(engine::RectTransform* overlays, engine::RectTransform* corner) {
    engine::GameObject* go = engine::GameObject::Create("Achievements", overlays->transform());
    go->SetActive(false);
    auto* book = go->AddComponent<Achievements>();
    std::string error;
    if (auto table = AchievementTable::Load({}, &error)) book->table = std::move(*table);
    else engine::LogError("Achievements: " + error);
    DialogFrame f = Frame(go, book, AppLanguages::Text_Achievements_Title, {24, 116, 672, 1096}, "achievements_close");
    build::OnClick(f.close, book, &Achievements::InteractClose);
    engine::Ref<Achievements> ref(book);
    // Rows are 80 high and 86 apart, with no scrolling. Twelve fit the 1096 pixel frame: the
    // twelfth starts at 66 + 11 * 86 = 1012 and ends at 1092, while a thirteenth would start at
    // 1098, below the frame.
    float y = 66.f;
    for (std::size_t i = 0; i < book->table.achievements.size(); ++i) {
        Achievements::Row row;
        engine::Image* plate = build::Panel("Row", f.panel, "ui_row", {40, y, 592, 80});
        engine::Transform* p = plate->transform();
        row.name = engine::Ref<engine::Text>(
            build::Label("Name", p, "", {24, 4, 264, 40}, 23, TextAnchor::MiddleLeft, "Comfortaa-Bold", kInk));
        row.reward = engine::Ref<engine::Text>(build::Label("Reward", p, "", {24, 42, 264, 32}, 18, TextAnchor::MiddleLeft,
                                                            "OpenSans-Bold", Color::FromHex("#2E6B1F")));
        build::Panel("Bar", p, "ui_bar_bg", {294, 12, 160, 26});
        // The fill lies 3 pixels inside the bar on each side: 294 + 3 = 297, 12 + 3 = 15, 160 - 6
        // = 154, 26 - 6 = 20. The numbers are kept in the row as well, so the full size stays
        // known when the rectangle is resized. Changing the bar's rectangle means changing these.
        row.fill_x = 297.f, row.fill_y = 15.f, row.fill_width = 154.f, row.fill_height = 20.f;
        engine::Image* fill = build::Panel("Fill", p, "ui_bar_fill_green", {row.fill_x, row.fill_y, row.fill_width, row.fill_height});
        fill->SetRaycastTarget(false);
        row.fill = engine::Ref<engine::RectTransform>(fill->gameObject()->GetComponent<engine::RectTransform>());
        row.progress = engine::Ref<engine::Text>(
            build::Label("Progress", p, "", {280, 40, 188, 32}, 18, TextAnchor::MiddleCenter, "OpenSans-Bold", kInk));
        engine::Button* claim = build::TextButton("Claim", p, "ui_button_green", AppLanguages::Text_Achievement_Claim,
                                                  {470, 8, 106, 64}, 23);
        row.claim = engine::Ref<engine::Button>(claim);
        row.claim_label = engine::Ref<engine::Text>(claim->transform()->Find("label")->gameObject()->GetComponent<engine::Text>());
        const int index = static_cast<int>(i);
        // The index is copied into the listener, so each button claims its own row. The handler
        // takes an argument, which build::OnClick cannot pass.
        claim->onClick().AddListener([ref, index] {
            if (Achievements* a = ref.get()) a->InteractClaim(index);
        });
        engine::Automation::NameObject("achievement_claim:" + std::to_string(i), claim->gameObject());
        // Rows follow the table's order, so one index serves the row, the table entry, the claim
        // handler and the automation name.
        book->rows.push_back(row);
        y += 86.f;
    }

    // The toast, over the battle under the play panel; it takes no press.
    engine::RectTransform* toastRoot = build::Frame("AchievementToast", overlays->transform(), {110, 214, 500, 76});
    engine::Image* toastPlate = build::Panel("Plate", toastRoot->transform(), "ui_card", {0, 0, 500, 76});
    toastPlate->SetRaycastTarget(false);
    build::Panel("Star", toastRoot->transform(), "ui_star", {14, 10, 56, 56}, false)->SetRaycastTarget(false);
    engine::Text* toastText = build::Label("Text", toastRoot->transform(), "", {78, 0, 410, 76}, 24,
                                           TextAnchor::MiddleLeft, "OpenSans-Bold");
    toastText->SetRaycastTarget(false);
    toastRoot->gameObject()->SetActive(false);
    // The toast hangs under overlays and not under the dialog's hidden ui, so it can show while
    // the dialog is closed.
    book->toast = engine::Ref<engine::Transform>(toastRoot->transform());
    book->toast_text = engine::Ref<engine::Text>(toastText);
    engine::Automation::NameObject("achievement_toast", toastRoot->gameObject());

    engine::Button* open = MarkedButton("AchievementsButton", corner->transform(), "ui_star", {12, 98, 76, 76}, &book->badge);
    build::OnClick(open, book, &Achievements::InteractOpen);
    engine::Automation::NameObject("achievements_button", open->gameObject());
    go->SetActive(true);

    engine::Automation::RegisterSummary("achievements", [] {
        auto* a = engine::FindObjectOfType<Achievements>(true);
        if (a == nullptr || !UserData::Instance) return nlohmann::json();
        nlohmann::json list = nlohmann::json::array();
        // Reports by table entry rather than by row, using the same index the claim buttons pass.
        for (std::size_t i = 0; i < a->table.achievements.size(); ++i) {
            const int index = static_cast<int>(i);
            const AchievementData& d = a->table.achievements[i];
            list.push_back({{"id", d.id},
                            {"progress", a->ProgressOf(index)},
                            {"completed", a->CompletedOf(index)},
                            {"claimed", UserData::Instance->GetAchievementClaimed(d.id)},
                            {"claimable", a->Claimable(index)},
                            {"tiers", d.tiers.size()}});
        }
        return nlohmann::json{{"open", a->IsEnabled()},
                              {"toast", {{"shown", a->ToastShown()}, {"text", a->LastToast()}, {"count", a->ToastsShown()}}},
                              {"list", list}};
    });
}

// Lays out the lines once; later only the texts in page->values need to change. No opening button
// is made here, unlike for the other two dialogs.
void BuildStatisticsPage(engine::RectTransform* overlays) {
    engine::GameObject* go = engine::GameObject::Create("StatisticsPage", overlays->transform());
    go->SetActive(false);
    auto* page = go->AddComponent<StatisticsPage>();
    DialogFrame f = Frame(go, page, AppLanguages::Text_Statistics_Title, {40, 130, 640, 1040}, "statistics_close");
    build::OnClick(f.close, page, &StatisticsPage::InteractClose);
    float y = 70.f;
    // Lines is run on empty statistics just for its labels, and the values it returns are ignored.
    // The rows fit real statistics only as long as Lines gives the same lines in the same order
    // whatever the counters hold.
    for (const auto& [label, value] : StatisticsPage::Lines(PlayerStatistics{})) {
        const bool heading = !label.empty() && label[0] != ' ';  // sub-lines start indented
        // Sections are recognised by their exact text, so rewording one of these labels in Lines
        // makes it an ordinary row here.
        const bool section = label == "DAMAGE" || label == "COIN EARNING";
        // With both section gaps, 21 lines end at 70 + 20 + 21 * 44 - 4 = 1010 inside the 1040
        // pixel frame; one more would end at 1054, past it.
        if (section) y += 10.f;
        engine::Image* row = build::Panel("Line", f.panel, section ? "ui_card" : "ui_row", {24, y, 592, 40});
        row->SetRaycastTarget(false);
        // Drops the two leading spaces that mark a sub-line, since the indent is drawn by the
        // label's position instead (52 against 28). A sub-line's label must therefore be at least
        // two characters long.
        const std::string shown = heading ? label : label.substr(2);
        const int size = section ? 23 : 20;
        build::Label("Label", row->transform(), shown, {heading ? 28.f : 52.f, 0, 320, 40}, size, TextAnchor::MiddleLeft,
                     "Comfortaa-Bold", section ? Color::White() : kInk);
        // Added in the order of Lines, so values[i] belongs to line i.
        page->values.push_back(engine::Ref<engine::Text>(build::Label("Value", row->transform(), "", {300, 0, 264, 40}, size,
                                                                      TextAnchor::MiddleRight, "Comfortaa-Bold",
                                                                      section ? Color::White() : Color::FromHex("#2E6B1F"))));
        y += 44.f;
    }
    go->SetActive(true);
    engine::Automation::RegisterSummary("statistics", [] {
        const PlayerStatistics* s = Statistics::Counters();
        auto* shown = engine::FindObjectOfType<StatisticsPage>(true);
        if (s == nullptr) return nlohmann::json();
        // Starts from the fields ToJson writes and adds to them; a counter named "open" or "lines"
        // would be overwritten below.
        nlohmann::json j = nlohmann::json::parse(engine::ToJson(*s), nullptr, false);
        j["open"] = shown != nullptr && shown->IsEnabled();
        // Must start as an array: each pair is then appended as [label, value], while an object
        // would take the label as a key.
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& [label, value] : StatisticsPage::Lines(*s)) lines.push_back({label, value});
        j["lines"] = lines;
        return j;
    });
}

}  // namespace

// Both dialogs with a corner button get battleArea as its parent, while the dialogs themselves go
// under overlays.
void BuildRewards(engine::RectTransform* overlays, engine::RectTransform* battleArea) {
    // The counters first: the achievements listen to them.
    engine::GameObject::Create("Statistics", overlays->transform())->AddComponent<Statistics>();
    BuildDailyCard(overlays, battleArea);
    BuildAchievements(overlays, battleArea);
    BuildStatisticsPage(overlays);
}

}  // namespace app
