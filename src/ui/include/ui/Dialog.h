#pragma once

#include <map>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/Singleton.h"
#include "ui/DialogEnum.h"
#include "ui/DialogInterface.h"

// The registry of the game scene's dialogs. At most one dialog is open: opening one closes the
// current one first; there is no stack, so closing never reopens an earlier dialog.
class Dialog : public Singleton<Dialog> {
public:
    // True while a dialog opened by EnableDialog is believed open; the inventory ignores drags
    // and the tutorial waits while it is.
    static inline bool IsEnabled = false;

    // Refused (with an error) when the id is already registered to a live dialog.
    void RegisterDialog(DialogEnum::DialogId id, DialogInterface* dialog);
    void UnRegisterDialog(DialogEnum::DialogId id);
    // Clears the entry only when `dialog` is the one registered under `id`: a dialog whose
    // registration was refused as a duplicate must not take the live one's entry with it.
    void UnRegisterDialog(DialogEnum::DialogId id, const DialogInterface* dialog);
    // Closes the current dialog, then opens `id` if it is registered; its close button then
    // answers to the script name below.
    static constexpr const char* kCloseButtonName = "dialog_close";
    void EnableDialog(DialogEnum::DialogId id);
    // Closes `id` if registered; clears IsEnabled in every case.
    void DisableDialog(DialogEnum::DialogId id);
    void DisableLastDialog();
    bool IsDialogEnabled(DialogEnum::DialogId id) const;
    bool IsDialogEnabled() const { return IsEnabled; }

    // The last dialog EnableDialog opened (never cleared by closing), or nullptr.
    DialogInterface* CurrentDialog() const { return dialog_base.get(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // A dialog held with the liveness of its component, so a dialog destroyed without
    // unregistering reads as absent instead of dangling.
    struct Entry {
        engine::Ref<engine::Component> life;
        DialogInterface* dialog = nullptr;
        bool hasComponent = false;
        DialogInterface* get() const { return !hasComponent || life ? dialog : nullptr; }
    };
    static Entry MakeEntry(DialogInterface* dialog);
    DialogInterface* Find(DialogEnum::DialogId id) const;

    std::map<std::int32_t, Entry> dialogs;
    Entry dialog_base;
};
