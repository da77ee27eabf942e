/*
 * Lets other code work with dialogs without holding the registry. Each call looks the Dialog
 * instance up and does nothing, or answers false, when there is none. The button helpers also play
 * the touch sound.
 */
#include "ui/DialogExtension.h"

#include "services/AudioEnums.h"
#include "services/SoundManagerExtension.h"
#include "ui/Dialog.h"

void DialogExtension::RegisterDialog(DialogEnum::DialogId id, DialogInterface* dialog) {
    if (Dialog* registry = Dialog::FindInstance()) registry->RegisterDialog(id, dialog);
}

void DialogExtension::UnRegisterDialog(DialogEnum::DialogId id) {
    if (Dialog* registry = Dialog::FindInstance()) registry->UnRegisterDialog(id);
}

void DialogExtension::UnRegisterDialog(DialogEnum::DialogId id, const DialogInterface* dialog) {
    if (Dialog* registry = Dialog::FindInstance()) registry->UnRegisterDialog(id, dialog);
}

void DialogExtension::EnableDialog(DialogEnum::DialogId id) {
    if (Dialog* registry = Dialog::FindInstance()) registry->EnableDialog(id);
}

void DialogExtension::DisableDialog(DialogEnum::DialogId id) {
    if (Dialog* registry = Dialog::FindInstance()) registry->DisableDialog(id);
}

bool DialogExtension::IsDialogEnabled(DialogEnum::DialogId id) {
    Dialog* registry = Dialog::FindInstance();
    return registry != nullptr && registry->IsDialogEnabled(id);
}

// The flag is static and can be read without an instance, so the registry's presence is checked
// first.
bool DialogExtension::IsDialogEnabled() { return Dialog::FindInstance() != nullptr && Dialog::IsEnabled; }

void DialogExtension::RefreshDialog() {
    if (Dialog* registry = Dialog::FindInstance()) registry->DisableLastDialog();
}

// Goes by the state of this one dialog, not the shared flag: if another is open, EnableDialog
// closes that one and opens this. The sound plays either way, even without a registry.
void DialogExtension::ToggleDialog(DialogEnum::DialogId id) {
    if (IsDialogEnabled(id)) {
        DisableDialog(id);
    } else {
        EnableDialog(id);
    }
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}

void DialogExtension::CloseDialog(DialogEnum::DialogId id) {
    DisableDialog(id);
    SoundManagerExtension::PlayAudioSound(AudioEnums::SoundId::Fx_Touch_Button);
}
