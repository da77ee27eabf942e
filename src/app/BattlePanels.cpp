/*
 * Builds the battle's screen in code: the top bar, the play panel, the boss bar, the level-up
 * banner, the defeat notice and the fade. A builder creates rectangles and graphics under a
 * parent, then stores Refs to the moving parts in a component such as UIPlay or BossHpBar, which
 * works with them from then on. BuildBattle runs the builders in order, joins the results in
 * UIGame and GameManager and returns the latter. Sizes are laid out for a canvas of 720 x 1280,
 * with y growing downward. Several parts also register names or summary entries with the
 * automation driver.
 */
#include "BattlePanels.h"

#include <string>

#include "battle/BattleScene.h"
#include "battle/BossHpBar.h"
#include "battle/DefeatNotice.h"
#include "battle/LevelUpBanner.h"
#include "battle/GameManager.h"
#include "engine/Automation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "progression/UIPlay.h"
#include "ui/UIGame.h"
#include "ui/UITop.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

// AddText is the one place here that creates a Text, so this font reaches all the labels below.
constexpr const char* kFont = "Comfortaa-Bold";

// Returns the image so that a caller can go on setting it up in the same expression. A null sprite
// leaves the image without one, which the fade uses to draw plain colour.
engine::Image* AddImage(RectTransform* rect, const char* sprite) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    if (sprite) image->SetSprite(engine::Sprites::Find(sprite));
    return image;
}

// Wrapping starts off, which suits the one-line labels; the defeat notice turns it back on for its
// two texts.
engine::Text* AddText(RectTransform* rect, int size, engine::TextAnchor anchor) {
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->SetFont(kFont);
    text->SetFontSize(size);
    text->SetAlignment(anchor);
    text->SetWrap(false);
    return text;
}

// A counter pill: icon at the left, the number beside it; the whole pill is a button.
RectTransform* MakeCounter(RectTransform* bar, const char* name, const char* icon, float x, engine::Text** text,
                           Transform** iconTransform) {
    RectTransform* pill = RectTransform::Create(name, bar->transform(), {250.f, 60.f});
    pill->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    pill->SetPivot({0.f, 0.f});
    pill->Place(x, 16.f, 250.f, 60.f);
    AddImage(pill, "ui_counter")->SetType(engine::ImageType::Sliced);
    pill->gameObject()->AddComponent<engine::Button>();
    // The icon is 64 high in a pill of 60, so it is placed at -2 to stick out by 2 above and
    // below, and at -8 to hang over the left edge.
    RectTransform* iconRect = RectTransform::Create(std::string(name) + "_icon", pill->transform(), {64.f, 64.f});
    iconRect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    iconRect->Place(-8.f, -2.f, 64.f, 64.f);
    AddImage(iconRect, icon);
    // The icon ends at -8 + 64 = 56, so a number starting at 64 keeps 8 clear of it. The label
    // ends at 234, which leaves 16 before the pill's right edge.
    RectTransform* label = RectTransform::Create(std::string(name) + "_value", pill->transform(), {170.f, 60.f});
    label->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    label->Place(64.f, 0.f, 170.f, 60.f);
    *text = AddText(label, 32, engine::TextAnchor::MiddleLeft);
    *iconTransform = iconRect->transform();
    // The caller fetches the Button from the returned pill to attach its click, while the text and
    // the icon go back through the two out parameters.
    return pill;
}

// A missing bar gives null, which BuildBattle passes on to UIGame as an empty Ref.
UITop* BuildTopBar(RectTransform* bar) {
    if (bar == nullptr) return nullptr;
    RectTransform* strip = RectTransform::Create("Strip", bar->transform(), {720.f, 90.f});
    strip->Stretch();
    AddImage(strip, "ui_topbar")->SetType(engine::ImageType::Sliced);
    auto* top = bar->gameObject()->AddComponent<UITop>();
    engine::Text* coinText = nullptr;
    engine::Text* diamondText = nullptr;
    Transform* coinIcon = nullptr;
    Transform* diamondIcon = nullptr;
    // The pills are 250 wide: the first covers 24 to 274, the second 300 to 550. The pause button
    // begins at 636 and ends at 708, 12 short of a 720 wide bar. A wider pill or a third counter
    // has to fit these gaps.
    RectTransform* coins = MakeCounter(bar, kCoinCounter, "ui_coin", 24.f, &coinText, &coinIcon);
    RectTransform* diamonds = MakeCounter(bar, kDiamondCounter, "ui_diamond", 300.f, &diamondText, &diamondIcon);
    // All four Refs go in before the two refresh calls below, so that these find the bar fully
    // wired.
    top->text_value_coins = engine::Ref<engine::Text>(coinText);
    top->text_value_diamond = engine::Ref<engine::Text>(diamondText);
    top->transform_coin = engine::Ref<Transform>(coinIcon);
    top->transform_diamond = engine::Ref<Transform>(diamondIcon);
    top->RefreshUICoins();
    top->RefreshUIDiamond();
    // The click handlers keep a Ref instead of the raw pointer and test it at each click, so a
    // click does nothing once the Ref gives null.
    engine::Ref<UITop> ref(top);
    coins->gameObject()->GetComponent<engine::Button>()->onClick().AddListener([ref] {
        if (UITop* t = ref.get()) t->InteractCoins();
    });
    diamonds->gameObject()->GetComponent<engine::Button>()->onClick().AddListener([ref] {
        if (UITop* t = ref.get()) t->InteractDiamonds();
    });
    RectTransform* pause = RectTransform::Create("Pause", bar->transform(), {72.f, 72.f});
    pause->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    pause->Place(636.f, 9.f, 72.f, 72.f);
    AddImage(pause, "ui_button_round");
    RectTransform* pauseIcon = RectTransform::Create("icon", pause->transform(), {52.f, 52.f});
    pauseIcon->Stretch(13.f, 13.f, 13.f, 13.f);
    // The icon lies over the button's own image; without this it would be the one to catch the
    // pointer.
    AddImage(pauseIcon, "ui_icon_pause")->SetRaycastTarget(false);
    // UIGame is looked up at the click, not captured: BuildBattle creates it only after this bar
    // has been built.
    pause->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([] {
        if (UIGame* ui = UIGame::Instance()) ui->InteractPauseGame();
    });
    // Scripts reach the counters by these names, so the names are part of what existing scripts
    // rely on.
    engine::Automation::NameObject(kCoinCounter, coins->gameObject());
    engine::Automation::NameObject(kDiamondCounter, diamonds->gameObject());
    return top;
}

UIPlay* BuildPlayPanel(RectTransform* panel) {
    if (panel == nullptr) return nullptr;
    auto* play = panel->gameObject()->AddComponent<UIPlay>();
    // Read once, at build time. The children are anchored to the left edge and placed from this
    // width, so a later resize would not move them. At a width of 720 the label starts at 210, the
    // level bar at 190 and the boss button at 604, which leaves 20 at its right.
    const float w = panel->size().x;

    RectTransform* label = RectTransform::Create("level_label", panel->transform(), {300.f, 48.f});
    label->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    label->Place(w / 2.f - 150.f, 0.f, 300.f, 48.f);
    play->txt_lvl_process = engine::Ref<engine::Text>(AddText(label, 38, engine::TextAnchor::MiddleCenter));

    RectTransform* trough = RectTransform::Create("level_bar", panel->transform(), {340.f, 30.f});
    trough->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    trough->Place(w / 2.f - 170.f, 54.f, 340.f, 30.f);
    AddImage(trough, "ui_bar_bg")->SetType(engine::ImageType::Sliced);
    RectTransform* fill = RectTransform::Create("level_bar_fill", trough->transform(), {340.f, 30.f});
    // The fill always has the trough's full size; progress shows through the fill amount alone. An
    // amount of 0.25 draws the left 85 of 340 units, and the starting 0 keeps the bar empty until
    // UIPlay sets it.
    fill->Stretch();
    engine::Image* fillImage = AddImage(fill, "ui_bar_fill_yellow");
    fillImage->SetFillMethod(engine::FillMethod::Horizontal);
    fillImage->SetFillOrigin(engine::FillOrigin::Left);
    fillImage->SetFillAmount(0.f);
    play->img_lvl_process_bar = engine::Ref<engine::Image>(fillImage);

    RectTransform* boss = RectTransform::Create(kBossButton, panel->transform(), {96.f, 96.f});
    boss->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    boss->Place(w - 116.f, 0.f, 96.f, 96.f);
    AddImage(boss, "ui_button_round");
    RectTransform* bossIcon = RectTransform::Create("boss_icon", boss->transform(), {80.f, 80.f});
    bossIcon->Stretch(8.f, 8.f, 8.f, 8.f);
    AddImage(bossIcon, "ui_icon_boss")->SetPreserveAspect(true);
    auto* button = boss->gameObject()->AddComponent<engine::Button>();
    engine::Ref<UIPlay> ref(play);
    button->onClick().AddListener([ref] {
        if (UIPlay* p = ref.get()) p->InteractReleaseBoss();
    });
    // This is the whole button, icon included. The forecast below is made as its child, so hiding
    // this one transform hides all of them.
    play->tf_boss_notice = engine::Ref<Transform>(boss->transform());
    engine::Automation::NameObject(kBossButton, boss->gameObject());

    // The forecast under the button, right-aligned with it (the button sits at the right edge),
    // on a dark plate that keeps it readable over any background. It goes with the button.
    RectTransform* forecast = RectTransform::Create(kBossForecast, boss->transform(), {250.f, 34.f});
    forecast->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    // 96 is the button's width, so x is -154 and the plate's right edge lands on the button's. In
    // a panel of 720 the plate spans 450 to 700. At y 100 it hangs 4 below the button; a change of
    // the button's size must be repeated here.
    forecast->Place(96.f - 250.f, 100.f, 250.f, 34.f);
    engine::Image* plate = AddImage(forecast, "ui_white");
    plate->SetColor(engine::Color{0.f, 0.f, 0.f, 0.55f});
    plate->SetRaycastTarget(false);
    RectTransform* forecastText = RectTransform::Create("boss_forecast_text", forecast->transform(), {234.f, 34.f});
    // Insets of 8 at the left and right leave 250 - 16 = 234, the width given at creation.
    forecastText->Stretch(8.f, 0.f, 8.f, 0.f);
    engine::Text* forecastLabel = AddText(forecastText, 22, engine::TextAnchor::MiddleCenter);
    forecastLabel->SetRaycastTarget(false);
    play->txt_boss_forecast = engine::Ref<engine::Text>(forecastLabel);
    play->tf_boss_forecast = engine::Ref<Transform>(forecast->transform());
    engine::Automation::NameObject(kBossForecast, forecast->gameObject());
    engine::Ref<UIPlay> shown(play);
    // The function runs later than this build, so it checks everything again. A panel that is gone
    // reports JSON null; a missing label alone gives an empty text, while the other values still
    // come from UIPlay.
    engine::Automation::RegisterSummary("boss_forecast", [shown] {
        const UIPlay* p = shown.get();
        if (p == nullptr) return nlohmann::json(nullptr);
        const engine::Text* text = p->txt_boss_forecast.get();
        return nlohmann::json{{"shown", p->IsForecastShown()},
                              {"text", text ? text->text() : std::string()},
                              {"win_chance", p->Forecast().win_chance},
                              {"seconds", p->Forecast().seconds}};
    });

    // Only an empty holder is made here; UIPlay receives its transform as the parent for the boost
    // icons.
    RectTransform* boosts = RectTransform::Create("boost_icons", panel->transform(), {200.f, 60.f});
    boosts->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    boosts->Place(16.f, 20.f, 200.f, 60.f);
    play->transform_boost = engine::Ref<Transform>(boosts->transform());
    // Stays last: the button and the forecast are both wired by now, and a call on a half-built
    // panel could not reach them.
    play->DisableNoticeBoss();
    return play;
}

// Places a rectangle by its top-left corner, in the parent's units. The pivot is that corner too,
// so scaling such a box would make it grow to the right and downward; use Centred for parts that
// are to pulse or pop.
RectTransform* Box(const char* name, Transform* parent, float x, float y, float w, float h) {
    RectTransform* rect = RectTransform::Create(name, parent, {w, h});
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetPivot({0.f, 0.f});
    rect->Place(x, y, w, h);
    return rect;
}

// A rectangle of size w x h centred on (cx, cy) of its parent, scaling about its centre.
RectTransform* Centred(const char* name, Transform* parent, float cx, float cy, float w, float h) {
    RectTransform* rect = RectTransform::Create(name, parent, {w, h});
    rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w, h});
    // The anchored position is where the pivot goes, so with the pivot in the middle it is the
    // centre. A 460 x 150 rectangle at (360, 100) covers x 130 to 590 and y 25 to 175.
    rect->SetAnchoredPosition({cx, cy});
    return rect;
}

// The boss's bar under the level bar: a dark plate with the name above a wide red bar that
// carries the hit points.
BossHpBar* BuildBossBar(RectTransform* panel) {
    // The bar follows the battle from a holder that stays active while the bar hides.
    auto* bar = GameObject::Create("BossHpBar", panel->transform())->AddComponent<BossHpBar>();
    // The level bar ends at 54 + 30 = 84, so this starts 6 below it. With a panel of 720 it has
    // 130 free on both sides and ends 14 before the boss button.
    RectTransform* root = Box("boss_bar", panel->transform(), 130.f, 90.f, 460.f, 72.f);
    engine::Image* plate = AddImage(root, "ui_white");
    plate->SetColor(engine::Color{0.f, 0.f, 0.f, 0.5f});
    plate->SetRaycastTarget(false);
    RectTransform* name = Box("boss_bar_name", root->transform(), 10.f, 2.f, 440.f, 30.f);
    engine::Text* nameText = AddText(name, 26, engine::TextAnchor::MiddleCenter);
    nameText->SetColor(engine::Color::FromHex("#FFD27A"));
    // The name takes y 2 to 32 and the trough 34 to 66, inside a plate 72 high.
    RectTransform* trough = Box("boss_bar_trough", root->transform(), 10.f, 34.f, 440.f, 32.f);
    AddImage(trough, "ui_bar_bg")->SetType(engine::ImageType::Sliced);
    RectTransform* fill = RectTransform::Create("boss_bar_fill", trough->transform(), {440.f, 32.f});
    // The inset of 3 keeps the trough's rim visible around the red, so a full bar is 434 wide and
    // a half one 217.
    fill->Stretch(3.f, 3.f, 3.f, 3.f);
    engine::Image* fillImage = AddImage(fill, "ui_bar_fill_red");
    fillImage->SetFillMethod(engine::FillMethod::Horizontal);
    fillImage->SetFillOrigin(engine::FillOrigin::Left);
    // Created after the fill, and so drawn over it. It is a child of the trough, not of the fill,
    // and keeps its place whatever the fill shows.
    RectTransform* hp = RectTransform::Create("boss_bar_hp", trough->transform(), {440.f, 32.f});
    hp->Stretch();
    engine::Text* hpText = AddText(hp, 22, engine::TextAnchor::MiddleCenter);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(nameText), static_cast<engine::Graphic*>(hpText)})
        g->SetRaycastTarget(false);
    bar->root = engine::Ref<Transform>(root->transform());
    bar->fill = engine::Ref<engine::Image>(fillImage);
    bar->name = engine::Ref<engine::Text>(nameText);
    bar->hp = engine::Ref<engine::Text>(hpText);
    root->gameObject()->SetActive(false);
    return bar;
}

// The level-up banner over the battle: a glow, a ring of stars, the ribbon with "Level N" and
// the line of what grew under it. It hangs below the play panel; the dialogs come later in the
// canvas and draw over it.
LevelUpBanner* BuildLevelUpBanner(RectTransform* panel) {
    // As with the boss bar, the component sits on a holder of its own: the root is switched off at
    // the end, and a component on it would go inactive along with it.
    GameObject* holder = GameObject::Create("LevelUpBanner", panel->transform());
    auto* banner = holder->AddComponent<LevelUpBanner>();
    // Over the sky, under the level bar: the hero and the next enemy stay in sight.
    RectTransform* root = Box("level_up", panel->transform(), 0.f, 60.f, 720.f, 240.f);
    // The common centre of glow, stars and ribbon, in the root's units. The root starts at y 60,
    // so this point is at 160 in the play panel.
    constexpr float cx = 360.f, cy = 100.f;
    // Taller than the root: 300 around y 100 reaches from -50 to 250, while the root covers 0 to
    // 240.
    RectTransform* glow = Centred("level_up_glow", root->transform(), cx, cy, 460.f, 300.f);
    engine::Image* glowImage = AddImage(glow, "fx_glow");
    glowImage->SetColor(engine::Color::FromHex("#FFE58AFF"));
    // All ten stars start on the same point; the banner gets a Ref to each and is the one to
    // spread them. Made between the glow and the ribbon, they draw over the first and under the
    // second.
    for (int i = 0; i < 10; ++i) {
        RectTransform* star = Centred("level_up_star", root->transform(), cx, cy, 44.f, 44.f);
        AddImage(star, "ui_star")->SetRaycastTarget(false);
        banner->stars.push_back(engine::Ref<RectTransform>(star));
    }
    // An invisible group that holds the ribbon and the stat line, so the banner can move or scale
    // both as one about their centre. Its 150 units are the ribbon's 104, a gap of 4 and the stat
    // plate's 42.
    RectTransform* ribbon = Centred("level_up_panel", root->transform(), cx, cy, 460.f, 150.f);
    RectTransform* plate = Box("level_up_ribbon", ribbon->transform(), 0.f, 0.f, 460.f, 104.f);
    AddImage(plate, "ui_dialog_title")->SetType(engine::ImageType::Sliced);
    // 8 shorter than the ribbon, so the centred title stands at y 48 instead of 52, a little above
    // the ribbon's middle.
    RectTransform* title = Box("level_up_title", plate->transform(), 0.f, 0.f, 460.f, 96.f);
    engine::Text* titleText = AddText(title, 60, engine::TextAnchor::MiddleCenter);
    RectTransform* statPlate = Box("level_up_stat", ribbon->transform(), 40.f, 108.f, 380.f, 42.f);
    engine::Image* statBack = AddImage(statPlate, "ui_white");
    statBack->SetColor(engine::Color{0.f, 0.f, 0.f, 0.55f});
    RectTransform* stat = RectTransform::Create("level_up_stat_text", statPlate->transform(), {380.f, 42.f});
    stat->Stretch();
    engine::Text* statText = AddText(stat, 26, engine::TextAnchor::MiddleCenter);
    statText->SetColor(engine::Color::FromHex("#FFD27A"));
    // A braced list needs a single element type. Image* and Text* differ, so without the casts to
    // their common base this loop would not compile.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(glowImage), static_cast<engine::Graphic*>(statBack),
                               static_cast<engine::Graphic*>(titleText), static_cast<engine::Graphic*>(statText)})
        g->SetRaycastTarget(false);
    // The ribbon's image was not kept in a variable, so it is fetched again; AddImage above
    // guarantees that there is one.
    plate->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    banner->root = engine::Ref<Transform>(root->transform());
    banner->panel = engine::Ref<Transform>(ribbon->transform());
    banner->title = engine::Ref<engine::Text>(titleText);
    banner->stat = engine::Ref<engine::Text>(statText);
    banner->glow = engine::Ref<engine::Image>(glowImage);
    root->gameObject()->SetActive(false);
    return banner;
}

// The word after a defeat stands over the restart's fade: its own canvas, above the fade's.
DefeatNotice* BuildDefeatNotice() {
    GameObject* canvas = GameObject::Create("DefeatCanvas");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(910);
    // The component goes on the canvas object and not on the root below, so it stays active while
    // the root is hidden.
    auto* notice = canvas->AddComponent<DefeatNotice>();
    RectTransform* root = RectTransform::Create("defeat", canvas->transform(), {720.f, 1280.f});
    root->Stretch();
    // Centred across a width of 720, from 40 to 680, and in the upper part of the screen, from y
    // 285 to 435.
    RectTransform* panel = Centred("defeat_panel", root->transform(), 360.f, 360.f, 640.f, 150.f);
    engine::Image* plate = AddImage(panel, "ui_white");
    plate->SetColor(engine::Color{0.08f, 0.03f, 0.03f, 0.82f});
    RectTransform* word = Box("defeat_word", panel->transform(), 20.f, 14.f, 600.f, 64.f);
    engine::Text* wordText = AddText(word, 32, engine::TextAnchor::MiddleCenter);
    // Both texts may wrap, unlike the other labels here. Their boxes are at least twice the font
    // size in height, 64 for size 32 and 56 for size 23, which leaves room for about two lines.
    wordText->SetWrap(true);
    RectTransform* hint = Box("defeat_hint", panel->transform(), 20.f, 82.f, 600.f, 56.f);
    engine::Text* hintText = AddText(hint, 23, engine::TextAnchor::MiddleCenter);
    hintText->SetWrap(true);
    hintText->SetColor(engine::Color::FromHex("#FFD27A"));
    // These are all the graphics of the notice, so although its canvas lies on top, it takes no
    // pointer input from what is under it.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(plate), static_cast<engine::Graphic*>(wordText),
                               static_cast<engine::Graphic*>(hintText)})
        g->SetRaycastTarget(false);
    notice->root = engine::Ref<Transform>(root->transform());
    notice->panel = engine::Ref<Transform>(panel->transform());
    notice->word = engine::Ref<engine::Text>(wordText);
    notice->hint = engine::Ref<engine::Text>(hintText);
    root->gameObject()->SetActive(false);
    return notice;
}

// Summary entry `moments`: what the level-up banner, the defeat word and the boss bar show.
void RegisterMomentsSummary(LevelUpBanner* banner, DefeatNotice* defeat, BossHpBar* bossBar) {
    // The banner and the boss bar are null when there is no play panel. Their keys are then left
    // out of the entry instead of being written as hidden, and with none of the three present the
    // entry is JSON null.
    engine::Ref<LevelUpBanner> b(banner);
    engine::Ref<DefeatNotice> d(defeat);
    engine::Ref<BossHpBar> bar(bossBar);
    engine::Automation::RegisterSummary("moments", [b, d, bar] {
        nlohmann::json j;
        if (const LevelUpBanner* x = b.get())
            j["level_up"] = {{"shown", x->IsShown()}, {"waiting", x->IsWaiting()}, {"title", x->TitleText()}, {"stat", x->StatText()}};
        if (const DefeatNotice* x = d.get())
            j["defeat"] = {{"shown", x->IsShown()}, {"word", x->WordText()}, {"hint", x->HintText()}};
        if (const BossHpBar* x = bar.get()) {
            const engine::Text* name = x->name.get();
            const engine::Text* hp = x->hp.get();
            j["boss_bar"] = {{"shown", x->IsShown()}, {"name", name ? name->text() : std::string()},
                             {"hp", hp ? hp->text() : std::string()}};
        }
        return j;
    });
}

// The fade covers everything, the dialogs and the banner too: its own canvas, drawn last.
engine::Image* BuildFade() {
    GameObject* canvas = GameObject::Create("FadeCanvas");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(900);
    RectTransform* rect = RectTransform::Create("fade", canvas->transform(), {720.f, 1280.f});
    rect->Stretch();
    engine::Image* fade = AddImage(rect, nullptr);
    // Starts at alpha 0, fully see-through; the battle appears at once and only a transition
    // darkens it.
    fade->SetColor(engine::Color{0.f, 0.f, 0.f, 0.f});
    // Needed even while the fade is invisible: it covers the whole canvas and would otherwise
    // catch every tap meant for the buttons below.
    fade->SetRaycastTarget(false);
    return fade;
}

}  // namespace

// Either panel slot may be null: its parts are skipped, and the world, UIGame, the fade and the
// defeat notice are still built. The order matters, because UIGame needs both panels and the
// director is handed the play panel.
GameManager* BuildBattle(const BattleSlots& slots) {
    BattleScene::BuildWorld(slots.world);
    UITop* top = BuildTopBar(slots.topBar);
    UIPlay* play = BuildPlayPanel(slots.playPanel);
    GameObject* uiRoot = GameObject::Create("UIGame", slots.world);
    auto* ui = uiRoot->AddComponent<UIGame>();
    ui->ui_top = engine::Ref<UITop>(top);
    // UIGame knows the panel only by its base type, so UIPlay has to stay convertible to
    // PlayPanel.
    ui->ui_play = engine::Ref<PlayPanel>(play);
    ui->image_transition = engine::Ref<engine::Image>(BuildFade());
    // The banner is built before the boss bar. Both hang below the play panel and overlap there,
    // so the bar, as the later child, draws over the banner when both show.
    LevelUpBanner* banner = slots.playPanel ? BuildLevelUpBanner(slots.playPanel) : nullptr;
    BossHpBar* bossBar = slots.playPanel ? BuildBossBar(slots.playPanel) : nullptr;
    DefeatNotice* defeat = BuildDefeatNotice();
    RegisterMomentsSummary(banner, defeat, bossBar);
    GameManager* gm = BattleScene::BuildDirector(slots.world, play);
    // The director may be null; the panels stay in place and the caller receives the null. The
    // boss bar is not handed over here, as it follows the battle by itself.
    if (gm) {
        gm->level_up_banner = engine::Ref<LevelUpBanner>(banner);
        gm->defeat_notice = engine::Ref<DefeatNotice>(defeat);
    }
    return gm;
}

}  // namespace app
