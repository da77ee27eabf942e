/*
 * Runs the battle screen's level bar, boss notice with its fight forecast, and row of active boost
 * icons. EnableNoticeBoss and DisableNoticeBoss flip is_enabled_release_boss, which is false while
 * a boss waits to be called. During that wait LateUpdate compares the current inputs with those of
 * the last forecast and recomputes only when they differ. Boost icons come and go through
 * EventBoost, registered in Awake and removed in OnDestroy, and PlaceBoostIcons lays them out
 * again after each change.
 */
#include "progression/UIPlay.h"

#include <cmath>
#include <string>

#include "battle/GameManager.h"
#include "core/Contains.h"
#include "core/UserData.h"
#include "services/ActionCallback.h"
#include "services/ActionExtension.h"
#include "services/PoolComponent.h"
#include "services/PoolGlobalExtension.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"

void UIPlay::UpdateLevel(int level) {
    engine::Text* label = txt_lvl_process.get();
    if (label == nullptr) return;
    label->SetText(FillText(AppLanguages::Text_lvl, level));
}

void UIPlay::UpdateProcess(float value, float max_value, bool is_use_animation) {
    engine::Image* bar = img_lvl_process_bar.get();
    if (bar == nullptr) return;
    const float fill = value / max_value;
    if (!is_use_animation) {
        bar->SetFillAmount(fill);
        return;
    }
    // Ends a tween still running on the bar first, so that two do not drive the fill at once.
    engine::Tweens::Complete(bar, false);
    engine::Ref<engine::Image> image(bar);
    // The closures hold a Ref, so if the bar goes away during the 0.2 seconds, reads give 0 and
    // writes are skipped.
    engine::Tweens::Float(
        bar, [image] { return image ? image->fillAmount() : 0.f; },
        [image](float v) { if (image) image->SetFillAmount(v); }, fill, 0.2f);
}

void UIPlay::EnableNoticeBoss() {
    if (engine::Transform* t = tf_boss_notice.get())
        if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    is_enabled_release_boss = false;
    RefreshForecast();
}

void UIPlay::DisableNoticeBoss() {
    if (engine::Transform* t = tf_boss_notice.get()) t->gameObject()->SetActive(false);
    is_enabled_release_boss = true;
    RefreshForecast();
}

// Whatever can change the forecast belongs in this array, since LateUpdate sees nothing else. A
// new input to the fight needs a place here, or the label goes stale.
std::array<float, 13> UIPlay::ForecastInputs() const {
    const ForecastHero h = CurrentForecastHero();
    const float level = UserData::Instance ? static_cast<float>(UserData::Instance->level_process) : 0.f;
    // Hit points count in steps of 2 % of the maximum: a forecast per hit would be noise.
    const float hpStep = h.max_hp > 0.f ? std::floor(h.current_hp / (0.02f * h.max_hp)) : 0.f;
    return {h.min_damage, h.max_damage, h.defense, h.block,  h.crit_rate, h.crit_damage, h.leech,
            h.max_hp,     hpStep,       h.speed,   h.damage_boost * h.defense_boost + (h.never_miss ? 100.f : 0.f),
            level,        forecast_on_ ? 1.f : 0.f};
}

void UIPlay::RefreshForecast() {
    engine::Text* label = txt_boss_forecast.get();
    const bool show = !is_enabled_release_boss && forecast_on_ && UserData::Instance != nullptr;
    // Stored even when nothing will be shown; otherwise LateUpdate would find a difference on
    // every frame of a boss wait with the forecast switched off.
    forecast_inputs_ = ForecastInputs();
    if (show) {
        const ForecastEnemy boss = BossForecastEnemy(UserData::Instance->level_process);
        forecast_ = ForecastFight(CurrentForecastHero(), boss, GameForecastTiming());
        if (label != nullptr) label->SetText(ForecastLabel(forecast_));
    }
    forecast_shown_ = show;
    engine::Transform* shown = tf_boss_forecast.get();
    if (shown != nullptr && shown->gameObject()->activeSelf() != show) shown->gameObject()->SetActive(show);
}

void UIPlay::LateUpdate() {
    if (is_enabled_release_boss) return;
    if (ForecastInputs() != forecast_inputs_) RefreshForecast();
}

void UIPlay::InteractReleaseBoss() {
    if (is_enabled_release_boss) return;
    // Read before DisableNoticeBoss, whose refresh clears forecast_shown_. -1 means that no
    // forecast was on show when the boss was called.
    called_win_chance_ = forecast_shown_ ? forecast_.win_chance : -1.f;
    DisableNoticeBoss();
    if (GameManager* gm = GameManager::Instance()) gm->EnableBoss();
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

engine::Vec3 UIPlay::GetPositionIconBoss() const {
    engine::Transform* t = tf_boss_notice.get();
    if (t == nullptr) return {};
    // Prefers the centre of the rectangle, because a transform's position follows its pivot, which
    // need not lie in the middle.
    if (auto* rect = t->gameObject()->GetComponent<engine::RectTransform>()) return rect->worldCenter();
    return t->position();
}

void UIPlay::SetForecastOn(bool on) {
    forecast_on_ = on;
    RefreshForecast();
}

void UIPlay::Awake() {
    forecast_on_ = Contains::IsBossForecastOn();
    ActionExtension::RegisterActionEvent(ActionEnums::ActionID::RefreshBoost, ActionCallback::Bind(this, &UIPlay::EventBoost));
}

void UIPlay::OnDestroy() {
    ActionExtension::RemoveActionEvent(ActionEnums::ActionID::RefreshBoost, ActionCallback::Bind(this, &UIPlay::EventBoost));
}

// Brings the row in line with the boost's present state, so repeated events do no harm: a boost
// that is on and already has an icon is left alone, and one that is off without an icon is
// ignored. A parameter that does not hold an int is dropped.
void UIPlay::EventBoost(const std::any& param) {
    const int* boxed = std::any_cast<int>(&param);
    if (boxed == nullptr) return;
    const int id = *boxed;
    const bool on = Contains::isBoostOn(static_cast<BoostEnum::BoostId>(id));
    for (auto it = boost_display.begin(); it != boost_display.end(); ++it) {
        if (it->id != id) continue;
        if (on) return;
        if (engine::Transform* icon = it->boost_transform.get()) {
            if (auto* pooled = icon->gameObject()->GetComponent<PoolComponent>()) pooled->ReturnPools();
            else engine::Destroy(icon->gameObject());
        }
        boost_display.erase(it);
        PlaceBoostIcons();
        // Must leave here, as erase has invalidated the loop's iterator.
        return;
    }
    if (!on) return;
    engine::Transform* icon = PoolGlobalExtension::GetPool(PoolEnums::PoolGlobalId::Boost_Icon, false);
    if (icon == nullptr) return;
    auto* image = icon->gameObject()->GetComponent<engine::Image>();
    if (image == nullptr) return;
    image->SetSprite(boost_sub_image.GetIcon(id));
    icon->SetParent(transform_boost.get(), false);
    // A pooled icon may still carry the scale of its last use.
    icon->SetLocalScale({1.f, 1.f, 1.f});
    icon->gameObject()->SetActive(true);
    boost_display.push_back({id, engine::Ref<engine::Transform>(icon)});
    PlaceBoostIcons();
}

// The icons line up from the left in start order, as many to a row as the row holds; a removed
// one closes its gap.
void UIPlay::PlaceBoostIcons() {
    engine::Transform* row = transform_boost.get();
    auto* rowRect = row ? row->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    const float width = rowRect ? rowRect->size().x : 0.f;
    // At least one icon per row, which also keeps the division and remainder below away from zero.
    // A width of 250 with a step of 60 holds 4, so the icon with index 5 goes to column 1, row 1,
    // at offset 60, 60.
    const int perRow = boost_icon_step > 0.f && width >= boost_icon_step ? static_cast<int>(width / boost_icon_step) : 1;
    int index = 0;
    for (const BoostDisplay& entry : boost_display) {
        engine::Transform* icon = entry.boost_transform.get();
        // An entry whose icon is gone takes no slot, so the later ones move up.
        if (icon == nullptr) continue;
        if (auto* rect = icon->gameObject()->GetComponent<engine::RectTransform>()) {
            const engine::Vec2 size = rect->size();
            // Anchors and pivot go to the same corner, so the offsets count from there whatever
            // the icon's template had set.
            rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
            rect->SetPivot({0.f, 0.f});
            rect->Place(static_cast<float>(index % perRow) * boost_icon_step,
                        static_cast<float>(index / perRow) * boost_icon_step, size.x, size.y);
        }
        ++index;
    }
}
