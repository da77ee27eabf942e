/*
 * Shows and flips three preferences: the number notation, real-money purchases and the spend
 * confirmation. A press stores the new value first and then calls Refresh, which reads the state
 * back from NumberFormat and SpendGuard, so no copy is held here that could go stale. The click
 * sound comes last.
 */
#include "settings/PlaySettings.h"

#include "core/SpendGuard.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "services/NumberFormat.h"
#include "services/SoundManagerExtension.h"
#include "ui/UITop.h"

namespace {
void ShowMark(const engine::Ref<engine::Transform>& mark, bool shown) {
    if (engine::Transform* t = mark.get()) t->gameObject()->SetActive(shown);
}
void PlayClick() { SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button); }
}  // namespace

void PlaySettings::OnEnable() { Refresh(); }

void PlaySettings::Refresh() {
    const NumberNotation n = NumberFormat::Current();
    // The style name and the sample number both use n, so the row previews the notation it names.
    if (engine::Text* t = text_notation.get())
        t->SetText(std::string(NumberFormat::Name(n)) + ": " + NumberFormat::Format(12345678, n));
    // Off marks, hence the negation: purchases on hides the mark.
    ShowMark(transform_check_purchases, !SpendGuard::PurchasesOn());
    ShowMark(transform_check_confirm, !SpendGuard::ConfirmOn());
}

void PlaySettings::InteractNotation() {
    NumberFormat::SetCurrent(NumberFormat::Next(NumberFormat::Current()));
    Refresh();
    // What shows a number writes it again in the new style; dialogs do as they open.
    if (UITop* top = engine::FindObjectOfType<UITop>(true)) top->RefreshNotation();
    PlayClick();
}

void PlaySettings::InteractPurchases() {
    SpendGuard::SetPurchasesOn(!SpendGuard::PurchasesOn());
    Refresh();
    PlayClick();
}

void PlaySettings::InteractConfirm() {
    SpendGuard::SetConfirmOn(!SpendGuard::ConfirmOn());
    Refresh();
    PlayClick();
}
