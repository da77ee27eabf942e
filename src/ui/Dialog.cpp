/*
 * Keeps the dialogs by id and shows one at a time: opening one closes the one opened before, which
 * dialog_base remembers. The shared IsEnabled flag tells the rest of the game, such as the waiting
 * tutorials, whether a dialog is open.
 */
#include "ui/Dialog.h"

#include <string>

#include "engine/Automation.h"
#include "engine/Log.h"

void Dialog::OnCreated() {
    // A new game scene starts with nothing open.
    IsEnabled = false;
}

void Dialog::OnDestroyed() { IsEnabled = false; }

// A dialog that is also an engine component gets a Ref beside the raw pointer, and hasComponent
// tells the two kinds apart.
Dialog::Entry Dialog::MakeEntry(DialogInterface* dialog) {
    Entry e;
    e.dialog = dialog;
    if (auto* component = dynamic_cast<engine::Component*>(dialog)) {
        e.life = engine::Ref<engine::Component>(component);
        e.hasComponent = true;
    }
    return e;
}

DialogInterface* Dialog::Find(DialogEnum::DialogId id) const {
    auto it = dialogs.find(static_cast<std::int32_t>(id));
    return it == dialogs.end() ? nullptr : it->second.get();
}

void Dialog::RegisterDialog(DialogEnum::DialogId id, DialogInterface* dialog) {
    if (dialog == nullptr) return;
    const auto key = static_cast<std::int32_t>(id);
    // The first live dialog keeps the id. An entry for which Find gives null does not block it and
    // is overwritten.
    if (Find(id) != nullptr) {
        engine::LogError("Dialog: id " + std::to_string(key) + " is already registered");
        return;
    }
    dialogs[key] = MakeEntry(dialog);
}

void Dialog::UnRegisterDialog(DialogEnum::DialogId id) { dialogs.erase(static_cast<std::int32_t>(id)); }

// Compares the pointer so that a dialog going away cannot remove another one registered under the
// same id.
void Dialog::UnRegisterDialog(DialogEnum::DialogId id, const DialogInterface* dialog) {
    auto it = dialogs.find(static_cast<std::int32_t>(id));
    if (it != dialogs.end() && it->second.dialog == dialog) dialogs.erase(it);
}

void Dialog::EnableDialog(DialogEnum::DialogId id) {
    IsEnabled = false;
    if (DialogInterface* current = dialog_base.get()) current->Disable();
    // Cleared again because Disable runs the dialog's own code.
    IsEnabled = false;
    auto it = dialogs.find(static_cast<std::int32_t>(id));
    // With an unknown id the previous dialog is already closed and the flag stays false.
    if (it == dialogs.end() || it->second.get() == nullptr) return;
    dialog_base = it->second;
    dialog_base.dialog->Enable();
    // A dialog may close itself while opening (the hero sheet without a hero): the flag follows
    // what the dialog says, or touches would stay blocked behind a dialog nobody sees.
    IsEnabled = dialog_base.dialog->IsEnabled();
    if (engine::GameObject* close = dialog_base.dialog->GetCloseButton()) {
        engine::Automation::NameObject(kCloseButtonName, close);
    }
}

void Dialog::DisableDialog(DialogEnum::DialogId id) {
    if (DialogInterface* dialog = Find(id)) dialog->Disable();
    IsEnabled = false;
}

void Dialog::DisableLastDialog() {
    if (DialogInterface* current = dialog_base.get()) current->Disable();
    IsEnabled = false;
}

bool Dialog::IsDialogEnabled(DialogEnum::DialogId id) const {
    DialogInterface* dialog = Find(id);
    return dialog != nullptr && dialog->IsEnabled();
}
