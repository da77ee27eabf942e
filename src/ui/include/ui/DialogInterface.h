#pragma once

#include <cstdint>

// What the dialog registry needs of a dialog.
class DialogInterface {
public:
    virtual ~DialogInterface() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual std::int32_t GetId() const = 0;
    virtual bool IsEnabled() const = 0;
};
