#include "progression/UIPlay.h"

#include <string>

#include "battle/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"

void UIPlay::UpdateLevel(int level) {
    engine::Text* label = txt_lvl_process.get();
    if (label == nullptr) return;
    std::string text = AppLanguages::Text_lvl;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(level));
    label->SetText(text);
}

void UIPlay::UpdateProcess(float value, float max_value, bool is_use_animation) {
    engine::Image* bar = img_lvl_process_bar.get();
    if (bar == nullptr) return;
    const float fill = value / max_value;
    if (!is_use_animation) {
        bar->SetFillAmount(fill);
        return;
    }
    engine::Tweens::Complete(bar, false);
    engine::Ref<engine::Image> image(bar);
    engine::Tweens::Float(
        bar, [image] { return image ? image->fillAmount() : 0.f; },
        [image](float v) { if (image) image->SetFillAmount(v); }, fill, 0.2f);
}

void UIPlay::EnableNoticeBoss() {
    if (engine::Transform* t = tf_boss_notice.get())
        if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    is_enabled_release_boss = false;
}

void UIPlay::DisableNoticeBoss() {
    if (engine::Transform* t = tf_boss_notice.get()) t->gameObject()->SetActive(false);
    is_enabled_release_boss = true;
}

void UIPlay::InteractReleaseBoss() {
    if (is_enabled_release_boss) return;
    DisableNoticeBoss();
    if (GameManager* gm = GameManager::Instance()) gm->EnableBoss();
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

engine::Vec3 UIPlay::GetPositionIconBoss() const {
    engine::Transform* t = tf_boss_notice.get();
    if (t == nullptr) return {};
    if (auto* rect = t->gameObject()->GetComponent<engine::RectTransform>()) return rect->worldCenter();
    return t->position();
}
