/*
 * Keeps at most one pending diamond spend while the player answers. Awake gives SpendGuard a
 * handler that leads to Ask, which stores the continuation and shows the question; InteractYes
 * runs it and InteractNo drops it. Either answer hides the question first, and OnDestroy removes
 * the handler.
 */
#include "ConfirmSpend.h"

#include "core/SpendGuard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "services/NumberFormat.h"
#include "services/SoundManagerExtension.h"
#include "texts/AppLanguages.h"
#include "texts/TextFill.h"

void ConfirmSpend::Awake() {
    // The handler holds a Ref instead of `this` and ignores the request once the Ref yields null.
    engine::Ref<ConfirmSpend> self(this);
    SpendGuard::SetAsker([self](int diamonds, std::function<void()> proceed) {
        if (ConfirmSpend* c = self.get()) c->Ask(diamonds, std::move(proceed));
    });
}

void ConfirmSpend::OnDestroy() { SpendGuard::SetAsker(nullptr); }

bool ConfirmSpend::IsShown() const {
    const engine::Transform* ui = transform_ui.get();
    return ui != nullptr && ui->gameObject()->activeSelf();
}

void ConfirmSpend::Ask(int diamonds, std::function<void()> proceed) {
    // A second question replaces the first: only the spend asked last can go on.
    proceed_ = std::move(proceed);
    diamonds_ = diamonds;
    ++asked_;
    if (engine::Text* t = text_question.get())
        t->SetText(FillText(AppLanguages::Text_Confirm_Spend, NumberFormat::Format(diamonds)));
    if (engine::Transform* ui = transform_ui.get()) ui->gameObject()->SetActive(true);
}

void ConfirmSpend::Hide() {
    if (engine::Transform* ui = transform_ui.get()) ui->gameObject()->SetActive(false);
}

void ConfirmSpend::InteractYes() {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    Hide();
    // Taken out and cleared before the call, so a proceed that leads to another Ask keeps its
    // newly stored continuation.
    std::function<void()> proceed = std::move(proceed_);
    proceed_ = nullptr;
    if (proceed) proceed();
}

void ConfirmSpend::InteractNo() {
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
    engine::Log("A spend of " + std::to_string(diamonds_) + " diamonds was cancelled at its confirmation");
    Hide();
    proceed_ = nullptr;
}
