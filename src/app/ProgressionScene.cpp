// The progression dialogs of the game scene: hero skills, gear skills and boosts, their board
// templates and pools, the running-boost icons of the play panel, their script names and
// summary entries.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "GameScenes.h"
#include "SceneBuild.h"

#include "core/AppManager.h"
#include "core/Contains.h"
#include "core/UserData.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "progression/Boost.h"
#include "progression/BoostProperty.h"
#include "progression/GearProperty.h"
#include "progression/SkillProperty.h"
#include "progression/UIGears.h"
#include "progression/UIPlay.h"
#include "progression/UISkill.h"
#include "services/PoolGlobalComponent.h"
#include "services/PoolGlobalRegister.h"
#include "texts/AppLanguages.h"
#include "ui/DialogExtension.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::TextAnchor;
using engine::Transform;

// These keys tie RegisterTemplates to AddPools: a pool names its template by the same string under
// which the builder was registered.
constexpr const char* kSkillBoard = "progression_skill_board";
constexpr const char* kGearBoard = "progression_gear_board";
constexpr const char* kBoostBoard = "progression_boost_board";
constexpr const char* kBoostIcon = "progression_boost_icon";

// The dialogs' viewport and list use this width too, so a board fills the list from side to side.
// The columns inside the boards are plain numbers laid out for 600 (the price column ends at 446 +
// 144 = 590) and must be moved by hand if the width changes.
constexpr float kBoardWidth = 600.f;
constexpr float kSupportBoardHeight = 150.f;
constexpr float kBoostBoardHeight = 176.f;
// Also sets the distance between icons in the play panel, see BuildProgressionDialogs.
constexpr float kBoostIconSize = 44.f;
const Color kCream = Color::FromHex("#FFF3D6");

// Body text may run over several lines within its rectangle, unlike the prices, which stay on one
// line and shrink.
engine::Text* BodyText(const char* name, Transform* parent, Rect at, int size, TextAnchor anchor = TextAnchor::MiddleLeft) {
    engine::Text* t = build::Label(name, parent, "", at, size, anchor, "OpenSans-Bold", kCream);
    t->SetWrap(true);
    return t;
}

// The board's root: a rectangle of the list's width with its pool component.
engine::RectTransform* BoardRoot(const char* name, Transform* parent, float height, PoolEnums::PoolGlobalId id) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent, {kBoardWidth, height});
    // The id on the board must be the one AddPools lists beside this board's template key;
    // RegisterTemplates passes the matching one in.
    rt->gameObject()->AddComponent<PoolGlobalComponent>()->id = id;
    // The background takes no raycasts, so a drag that begins on a board's empty area can reach
    // the viewport's image behind it and scroll the list.
    build::Panel("Background", rt->transform(), "ui_board", {0, 0, kBoardWidth, height})->SetRaycastTarget(false);
    return rt;
}

// The 100-wide icon sits 10 inside its 120-wide frame on each side, hence 24 = 14 + 10. Callers
// pick top to centre the frame in the board's height: (150 - 120) / 2 = 15 for skills and gears,
// (176 - 120) / 2 = 28 for boosts.
engine::Image* IconSlot(Transform* parent, float top) {
    build::Panel("IconSlot", parent, "ui_board_icon", {14, top, 120, 120}, false)->SetRaycastTarget(false);
    engine::Image* icon = build::Panel("Icon", parent, "ui_white", {24, top + 10, 100, 100}, false);
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    return icon;
}

// A hero skill or gear skill board: icon, name and level, owned effect, next value; the price
// button (currency icon and price) or, at the maximum, the badge.
template <class Board>
GameObject* BuildSupportBoard(Transform* parent, PoolEnums::PoolGlobalId id) {
    // One builder serves both board types because they share all the field names used here except
    // the icon's.
    engine::RectTransform* rt = BoardRoot("SupportBoard", parent, kSupportBoardHeight, id);
    GameObject* go = rt->gameObject();
    auto* board = go->AddComponent<Board>();
    Transform* t = rt->transform();
    engine::Image* icon = IconSlot(t, 15);
    // The branch that does not match is dropped at compile time, so a board type needs just one of
    // the two icon fields. A further board type would land in the else branch and need
    // img_icon_gear.
    if constexpr (std::is_same_v<Board, SkillProperty>) board->img_icon_skill = engine::Ref<engine::Image>(icon);
    else board->img_icon_gear = engine::Ref<engine::Image>(icon);
    // The level sits on a pill over the foot of the icon, leaving the name the whole row.
    build::Tint("LevelPill", t, {30, 112, 88, 30}, Color::FromHex("#1F2642E6"));
    board->txt_lvl = engine::Ref<engine::Text>(
        build::Label("Level", t, "", {30, 112, 88, 30}, 22, TextAnchor::MiddleCenter, "Comfortaa-Bold", Color::White()));
    board->txt_name = engine::Ref<engine::Text>(
        build::Label("Name", t, "", {146, 8, 444, 40}, 24, TextAnchor::MiddleLeft, "Comfortaa-Bold", Color::White()));
    board->txt_description = engine::Ref<engine::Text>(BodyText("Description", t, {146, 48, 292, 60}, 18));
    board->txt_next_value = engine::Ref<engine::Text>(BodyText("NextValue", t, {146, 108, 292, 32}, 19));

    // Unlock and Max fill the same rectangle and are meant as alternatives. The board starts with
    // Unlock visible and Max hidden; both transforms are handed to the component.
    engine::RectTransform* unlock = build::Frame("Unlock", t, {446, 58, 144, 80});
    engine::Image* plate = build::Panel("Buy", unlock->transform(), "ui_button_green", {0, 0, 144, 80});
    auto* button = plate->gameObject()->AddComponent<engine::Button>();
    engine::Image* currency = build::Panel("Currency", plate->transform(), "ui_white", {10, 14, 46, 46}, false);
    currency->SetPreserveAspect(true);
    currency->SetRaycastTarget(false);
    engine::Text* price = build::Label("Price", plate->transform(), "", {56, 6, 74, 62}, 28);
    // A price never breaks into a second line; a long one may shrink from size 28 down to 18 to
    // fit the space beside the currency icon.
    price->SetWrap(false);
    price->SetMinFontSize(18);
    board->txt_price = engine::Ref<engine::Text>(price);
    board->img_icon_currency = engine::Ref<engine::Image>(currency);
    board->buy_btn = engine::Ref<engine::Button>(button);
    board->transform_unlock = engine::Ref<Transform>(unlock->transform());

    engine::RectTransform* max = build::Frame("Max", t, {446, 58, 144, 80});
    build::Panel("Badge", max->transform(), "ui_badge_max", {0, 4, 144, 72}, false)->SetRaycastTarget(false);
    board->transform_max = engine::Ref<Transform>(max->transform());
    // Hidden from the start, since otherwise the badge would lie over the price button in the same
    // place.
    max->gameObject()->SetActive(false);

    // The listener holds a Ref and resolves it at each press, so a press that comes when the board
    // no longer exists does nothing.
    engine::Ref<Board> ref(board);
    button->onClick().AddListener([ref] {
        if (Board* b = ref.get()) b->InteractBuy();
    });
    return go;
}

// A boost board: icon, name, description, the clock under its label; the ad button and the
// price button.
GameObject* BuildBoostBoard(Transform* parent) {
    engine::RectTransform* rt = BoardRoot("BoostBoard", parent, kBoostBoardHeight, PoolEnums::PoolGlobalId::Boost_property);
    GameObject* go = rt->gameObject();
    auto* board = go->AddComponent<BoostProperty>();
    Transform* t = rt->transform();
    board->icon_boost = engine::Ref<engine::Image>(IconSlot(t, 28));
    board->labelName = engine::Ref<engine::Text>(
        build::Label("Name", t, "", {146, 10, 440, 38}, 26, TextAnchor::MiddleLeft, "Comfortaa-Bold", Color::White()));
    board->txt_description_boost = engine::Ref<engine::Text>(BodyText("Description", t, {146, 48, 440, 50}, 20));
    board->txt_label_time = engine::Ref<engine::Text>(BodyText("TimeLabel", t, {146, 100, 176, 30}, 18));
    // The label and the clock start with the texts of the ready state, so a new board reads
    // correctly before any boost has run.
    board->txt_label_time->SetText(BoostProperty::kLabelReady);
    board->txt_time = engine::Ref<engine::Text>(build::Label("Time", t, BoostProperty::kTimeReady, {146, 128, 176, 38}, 26,
                                                             TextAnchor::MiddleLeft, "Comfortaa-Bold",
                                                             Color::FromHex("#FFF800")));

    // The two plates share the row right of the clock: the clock column ends at 146 + 176 = 322,
    // the ad plate spans 326 to 450 and the buy plate 460 to 588. Widening one means moving the
    // others.
    engine::Image* adPlate = build::Panel("Ad", t, "ui_button_blue", {326, 98, 124, 68});
    auto* ad = adPlate->gameObject()->AddComponent<engine::Button>();
    engine::Image* adIcon = build::Panel("AdIcon", adPlate->transform(), "icon_currency_ads", {8, 12, 42, 42}, false);
    // With raycasts off, a press on the icon goes to the plate beneath, which carries the button.
    // The currency icon on the buy plate is set up the same way.
    adIcon->SetRaycastTarget(false);
    // Captions stay inside the plate's padding, smaller before they would touch its edge.
    engine::Text* watch = build::Label("Watch", adPlate->transform(), AppLanguages::Text_watch_ads, {50, 6, 60, 50}, 22);
    watch->SetWrap(false);
    watch->SetMinFontSize(16);

    engine::Image* buyPlate = build::Panel("Buy", t, "ui_button_green", {460, 98, 128, 68});
    auto* buy = buyPlate->gameObject()->AddComponent<engine::Button>();
    engine::Image* currency = build::Panel("Currency", buyPlate->transform(), "ui_white", {8, 12, 42, 42}, false);
    currency->SetPreserveAspect(true);
    currency->SetRaycastTarget(false);
    board->icon_currency = engine::Ref<engine::Image>(currency);
    engine::Text* boostPrice = build::Label("Price", buyPlate->transform(), "", {50, 6, 64, 50}, 26);
    boostPrice->SetWrap(false);
    boostPrice->SetMinFontSize(18);
    board->txt_price = engine::Ref<engine::Text>(boostPrice);
    board->btn_buy = engine::Ref<engine::Button>(buy);
    // The ad button is the one stored as btn_free; it leads to InteractFreeAds below, and its
    // script name begins with "boost_ad:".
    board->btn_free = engine::Ref<engine::Button>(ad);

    engine::Ref<BoostProperty> ref(board);
    buy->onClick().AddListener([ref] {
        if (BoostProperty* b = ref.get()) b->InteractBuy();
    });
    ad->onClick().AddListener([ref] {
        if (BoostProperty* b = ref.get()) b->InteractFreeAds();
    });
    return go;
}

// A bare image with no sprite chosen yet. It keeps its proportions within the square and takes no
// raycasts, so it cannot catch touches meant for the play panel.
GameObject* BuildBoostIcon(Transform* parent) {
    engine::RectTransform* rt = engine::RectTransform::Create("BoostIcon", parent, {kBoostIconSize, kBoostIconSize});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    rt->gameObject()->AddComponent<PoolGlobalComponent>()->id = PoolEnums::PoolGlobalId::Boost_Icon;
    return rt->gameObject();
}

// Must run before AddPools, whose entries refer to these keys. The two support boards need a
// lambda to supply their pool id, because a template builder receives only the parent; the boost
// builders already have that shape.
void RegisterTemplates() {
    engine::Templates::Register(kSkillBoard, [](Transform* parent) {
        return BuildSupportBoard<SkillProperty>(parent, PoolEnums::PoolGlobalId::Skill_property);
    });
    engine::Templates::Register(kGearBoard, [](Transform* parent) {
        return BuildSupportBoard<GearProperty>(parent, PoolEnums::PoolGlobalId::Gear_property);
    });
    engine::Templates::Register(kBoostBoard, &BuildBoostBoard);
    engine::Templates::Register(kBoostIcon, &BuildBoostIcon);
}

// One board per record, made before the dialogs take them; the icons may grow with the boosts.
void AddPools(Transform* parent) {
    AppManager* app = AppManager::Instance();
    GameObject* go = GameObject::Create("ProgressionPools", parent);
    // The object is inactive while poolData is assigned and is switched on afterwards, so the
    // register component starts with its full list.
    go->SetActive(false);
    using Id = PoolEnums::PoolGlobalId;
    // Each entry gives the pool id, the template key, the number made in advance and whether the
    // pool may grow. The three board pools are fixed at their record counts; icons start at 2 and
    // may exceed it. Without an AppManager the board counts are 0, and those pools stay empty.
    go->AddComponent<PoolGlobalRegister>()->poolData = {
        {Id::Skill_property, kSkillBoard, app ? app->GetLengthHeroSkill() : 0, false},
        {Id::Gear_property, kGearBoard, app ? app->GetLengthGearSkill() : 0, false},
        {Id::Boost_property, kBoostBoard, app ? app->GetSizeBoostData() : 0, false},
        {Id::Boost_Icon, kBoostIcon, 2, true},
    };
    go->SetActive(true);
}

// A dialog as the game draws them: the dimmed screen, the framed window with its title ribbon
// and close button, and the scrolling list inside. The dialog component sits on the root, its
// window is `transform_ui` (hidden until opened).
template <class D>
D* BuildDialog(engine::RectTransform* slot, const char* name, const char* title, const char* closeName,
               engine::Ref<Transform> D::*content) {
    // Everything the dialog component refers to has to be in place before the root is activated on
    // the last lines, because that activation is what builds the boards.
    engine::RectTransform* root = build::Fill(name, slot->transform());
    GameObject* go = root->gameObject();
    go->SetActive(false);
    auto* dialog = go->AddComponent<D>();
    engine::RectTransform* window = build::Fill("Window", root->transform());
    Transform* w = window->transform();
    // The frame spans x 30 to 690 and y 150 to 1100. The viewport further down, x 60 to 660 and y
    // 214 to 1074, leaves 30 at each side, 64 at the top for the title and 26 at the foot.
    const build::DialogParts look = build::Dialog(w, {30, 150, 660, 950}, title, closeName);
    engine::Button* closeButton = look.close;
    GameObject* close = closeButton->gameObject();
    // As with the boards, the close button resolves a Ref at each press instead of trusting a raw
    // pointer to the dialog.
    engine::Ref<D> ref(dialog);
    closeButton->onClick().AddListener([ref] {
        if (D* d = ref.get()) d->InteractClose();
    });
    engine::Automation::NameObject(closeName, close);
    dialog->button_close = engine::Ref<GameObject>(close);

    engine::RectTransform* viewport = build::Frame("Viewport", w, {60, 214, kBoardWidth, 860});
    engine::Image* hit = viewport->gameObject()->AddComponent<engine::Image>();
    hit->SetColor({0.f, 0.f, 0.f, 0.f});  // takes the drags between boards
    // Clips the list to the viewport, so boards scrolled past its edges are not drawn over the
    // title or the frame.
    viewport->gameObject()->AddComponent<engine::RectMask>();
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    // The list has no height yet because it holds no boards at this point.
    engine::RectTransform* list = build::Frame("Content", viewport->transform(), {0, 0, kBoardWidth, 0});
    scroll->SetContent(list);
    dialog->transform_ui = engine::Ref<Transform>(w);
    // The content field has a different name in Boost than in UISkill and UIGears, so the caller
    // passes it as a member pointer and one template serves all three dialogs.
    dialog->*content = engine::Ref<Transform>(list->transform());
    // The window is hidden before the root goes active. The dialog can then set itself up without
    // its window showing on screen; swapping these two lines would activate the root with the
    // window still visible.
    window->gameObject()->SetActive(false);
    go->SetActive(true);  // registers and builds the boards
    return dialog;
}

// Names the chosen button of every board "<prefix>N", N its place in data order.
template <class Board, class Pick>
void NameButtons(const std::vector<engine::Ref<Board>>& boards, const std::string& prefix, Pick button) {
    // A missing board or button is skipped but keeps its number: with boards 0, 1 and 2 and board
    // 1 gone, the names are "skill_buy:0" and "skill_buy:2". Scripts can thus rely on N as the
    // place in the vector.
    for (size_t i = 0; i < boards.size(); ++i) {
        Board* board = boards[i].get();
        if (board == nullptr) continue;
        if (engine::Button* b = button(*board)) engine::Automation::NameObject(prefix + std::to_string(i), b->gameObject());
    }
}

// The default branch reports each state other than Running and Cooling as "available", so a newly
// added state would appear under that word until it gets its own case.
const char* StateName(BoostProperty::State s) {
    switch (s) {
        case BoostProperty::State::Running: return "running";
        case BoostProperty::State::Cooling: return "cooling";
        default: return "available";
    }
}

// Reads the value the game holds in Contains at this moment, not the figure in the boost's record,
// so a summary shows whether the effect is really applied. The never-miss flag becomes 1 or 0 to
// keep the result a number; an id without a case gives 0.
float EffectValue(int id) {
    switch (static_cast<BoostEnum::BoostId>(id)) {
        case BoostEnum::BoostId::IncreaseDamage: return Contains::value_boost_dmg;
        case BoostEnum::BoostId::IncreaseDef: return Contains::value_boost_def;
        case BoostEnum::BoostId::IncreaseGold: return Contains::value_boost_gold;
        case BoostEnum::BoostId::IncreaseRateDropGold: return Contains::value_boost_rate_drop_gold;
        case BoostEnum::BoostId::NeverMiss: return Contains::is_never_miss ? 1.f : 0.f;
        default: return 0.f;
    }
}

// Skills and gears are read from the AppManager and UserData singletons at each request. Boosts
// need the dialog and the play panel themselves, so these are captured as Refs and checked again
// each time.
void RegisterSummaries(engine::Ref<Boost> boosts, engine::Ref<UIPlay> play) {
    engine::Automation::RegisterSummary("skills", [] {
        nlohmann::json list = nlohmann::json::array();
        AppManager* app = AppManager::Instance();
        UserData* user = UserData::Instance.get();
        // Before both singletons exist the entry is an empty array, so a reader can loop over it
        // without a special case.
        if (app == nullptr || user == nullptr) return list;
        for (int i = 0; i < app->GetLengthHeroSkill(); ++i) {
            // A record that cannot be fetched is left out, so a position in this array may differ
            // from the record's index; match entries by "id". The gears entry below works the same
            // way.
            if (auto s = app->GetSkillByIndex(i))
                list.push_back({{"id", s->ability_id}, {"level", user->GetLevelSkill(s->ability_id)},
                                {"value", user->GetValueSkill(s->ability_id)}});
        }
        return list;
    });
    engine::Automation::RegisterSummary("gears", [] {
        nlohmann::json list = nlohmann::json::array();
        AppManager* app = AppManager::Instance();
        UserData* user = UserData::Instance.get();
        if (app == nullptr || user == nullptr) return list;
        for (int i = 0; i < app->GetLengthGearSkill(); ++i) {
            if (auto g = app->GetGearSkillByIndex(i))
                list.push_back({{"id", g->gear_id}, {"level", user->GetLevelGear(g->gear_id)},
                                {"value", user->GetValueGear(g->gear_id)}});
        }
        return list;
    });
    engine::Automation::RegisterSummary("boosts", [boosts, play] {
        nlohmann::json j;
        // Both arrays are created before the null checks, so "boards" and "icons" are present even
        // without a dialog or a play panel.
        j["boards"] = nlohmann::json::array();
        if (Boost* dialog = boosts.get()) {
            for (const auto& ref : dialog->Boards()) {
                if (BoostProperty* b = ref.get())
                    j["boards"].push_back({{"id", b->Data().id}, {"state", StateName(b->GetState())},
                                           {"seconds_left", b->SecondsLeft()}, {"value", EffectValue(b->Data().id)}});
            }
        }
        // Lists the ids of the boosts the play panel is showing, which a script can compare with
        // the boards whose state is "running".
        j["icons"] = nlohmann::json::array();
        if (UIPlay* panel = play.get())
            for (const auto& d : panel->BoostDisplays()) j["icons"].push_back(d.id);
        return j;
    });
}

}  // namespace

// The order matters: templates first, then the pools that use them, then the dialogs that take
// boards from the pools, and last the button names, which need the finished boards. The play panel
// may be null.
void BuildProgressionDialogs(engine::RectTransform* slot, engine::RectTransform* playPanel) {
    RegisterTemplates();
    AddPools(slot->transform());
    UISkill* skills = BuildDialog<UISkill>(slot, "SkillsDialog", "Hero Skills", "skills_close", &UISkill::transform_content_skill);
    UIGears* gears = BuildDialog<UIGears>(slot, "GearsDialog", "Gear Skills", "gears_close", &UIGears::transform_content_skill);
    Boost* boosts = BuildDialog<Boost>(slot, "BoostDialog", "Boosts", "boosts_close", &Boost::transform_content_boost);
    NameButtons(skills->Boards(), "skill_buy:", [](SkillProperty& b) { return b.buy_btn.get(); });
    NameButtons(gears->Boards(), "gear_buy:", [](GearProperty& b) { return b.buy_btn.get(); });
    // Each boost board has two buttons, so the same boards are named twice: "boost_buy:0" and
    // "boost_ad:0" belong to one board.
    NameButtons(boosts->Boards(), "boost_buy:", [](BoostProperty& b) { return b.btn_buy.get(); });
    NameButtons(boosts->Boards(), "boost_ad:", [](BoostProperty& b) { return b.btn_free.get(); });

    // The play panel shows the running boosts with the boards' icons, small.
    UIPlay* play = playPanel ? playPanel->gameObject()->GetComponent<UIPlay>() : nullptr;
    // Without a play panel the dialogs still work; only the icon setup is skipped, and the null
    // Ref passed on below leaves the summary's "icons" empty.
    if (play != nullptr) {
        if (AppManager* app = AppManager::Instance()) play->boost_sub_image = app->boost_icon;
        // The step runs from one icon's start to the next: 44 + 4 = 48, which leaves a gap of 4.
        play->boost_icon_step = kBoostIconSize + 4.f;
    }
    RegisterSummaries(engine::Ref<Boost>(boosts), engine::Ref<UIPlay>(play));
}

}  // namespace app
