#pragma once

#include "ui/DialogEnum.h"
#include "ui/DialogInterface.h"

// How the rest of the game opens and closes dialogs. Every call finds the registry on its own
// and does nothing (or answers false) when the scene has none.
class DialogExtension {
public:
    DialogExtension() = delete;

    static void RegisterDialog(DialogEnum::DialogId id, DialogInterface* dialog);
    static void UnRegisterDialog(DialogEnum::DialogId id);
    // Only when `dialog` is the registered one.
    static void UnRegisterDialog(DialogEnum::DialogId id, const DialogInterface* dialog);
    static void EnableDialog(DialogEnum::DialogId id);
    static void DisableDialog(DialogEnum::DialogId id);
    static bool IsDialogEnabled(DialogEnum::DialogId id);
    // True only while the registry exists and believes a dialog open.
    static bool IsDialogEnabled();
    // Closes whatever dialog is open (before opening another from outside the dialogs).
    static void RefreshDialog();

    // What the buttons that open a dialog do: close it when open, else open it; then the click.
    static void ToggleDialog(DialogEnum::DialogId id);
    // What a dialog's own close button does: close exactly that id; then the click.
    static void CloseDialog(DialogEnum::DialogId id);
};
