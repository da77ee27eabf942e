/*
 * Gives dialogs a common life cycle: waking registers the dialog under dialog_id, destruction
 * unregisters it, and Enable and Disable switch its interface object and is_enabled together.
 * Without transform_ui the state still changes.
 */
#include "ui/DialogBase.h"

#include "engine/GameObject.h"
#include "ui/DialogExtension.h"

void DialogBase::Awake() {
    Register();
    Init();
}

void DialogBase::OnDestroy() { UnRegister(); }

void DialogBase::Register() { DialogExtension::RegisterDialog(dialog_id, this); }

// Passes this, so only its own entry is removed.
void DialogBase::UnRegister() { DialogExtension::UnRegisterDialog(dialog_id, this); }

void DialogBase::Init() { id = instanceId(); }

void DialogBase::Enable() {
    if (engine::Transform* ui = transform_ui.get()) ui->gameObject()->SetActive(true);
    is_enabled = true;
}

void DialogBase::Disable() {
    if (engine::Transform* ui = transform_ui.get()) ui->gameObject()->SetActive(false);
    is_enabled = false;
}
