/*
 * Treats every permission as already granted, so requesting one does nothing.
 */
#include "platform/Permissions.h"

namespace platform {

bool Permissions::HasUserAuthorizedPermission(std::string_view) { return true; }

void Permissions::RequestUserPermission(std::string_view) {}

}  // namespace platform
