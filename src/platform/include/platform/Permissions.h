#pragma once

#include <string_view>

namespace platform {

// Run-time permissions of the phone builds. The desktop build has none to ask for: every
// permission reads as granted and a request does nothing.
class Permissions {
public:
    static bool HasUserAuthorizedPermission(std::string_view permission);
    static void RequestUserPermission(std::string_view permission);
};

}  // namespace platform
