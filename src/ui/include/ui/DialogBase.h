#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/DialogEnum.h"
#include "ui/DialogInterface.h"

// Base of the game's dialogs. Showing and hiding act on `transform_ui`, not on the dialog's own
// object, so the component stays alive (and registered) while the dialog is hidden.
// Subclasses that override Init, Enable or Disable call the base version.
class DialogBase : public engine::Component, public DialogInterface {
public:
    engine::Ref<engine::Transform> transform_ui;
    DialogEnum::DialogId dialog_id = DialogEnum::DialogId::None;
    engine::Ref<engine::GameObject> button_close;

    void Register();
    void UnRegister();

    virtual void Init();
    void Enable() override;
    void Disable() override;
    std::int32_t GetId() const final { return id; }
    bool IsEnabled() const final { return is_enabled; }
    engine::GameObject* GetCloseButton() const override { return button_close.get(); }

protected:
    // Registers under dialog_id, then Init.
    void Awake() override;
    void OnDestroy() override;

    std::int32_t id = 0;  // the component's instance id, not the dialog id
    bool is_enabled = false;
};
