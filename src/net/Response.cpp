/*
 * Writes a response as JSON text through the shared netjson conversion.
 */
#include "net/Response.h"

namespace NetWork {

std::string Response::ToJson() const { return netjson::ToText(*this); }

}  // namespace NetWork
