#pragma once

#include <cstdint>

namespace engine { class GameObject; }

// What the dialog registry needs of a dialog.
class DialogInterface {
public:
    virtual ~DialogInterface() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual std::int32_t GetId() const = 0;
    virtual bool IsEnabled() const = 0;
    // The dialog's own close button, which scripts reach as "dialog_close" while the dialog is
    // the one opened last; nullptr when it has none.
    virtual engine::GameObject* GetCloseButton() const { return nullptr; }
};
