#pragma once

#include <string>

namespace platform {

// The system clipboard (through SDL's video subsystem; does nothing without one).
bool SetClipboardText(const std::string& text);
std::string GetClipboardText();

}  // namespace platform
