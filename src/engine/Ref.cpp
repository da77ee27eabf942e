/*
 * Reports a dereference of a dead or unset reference to both the log and stderr, then aborts the
 * process, so it does not return.
 */
#include "engine/Ref.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine::detail {

void DeadRefAccess(std::string_view typeName) {
  const std::string text = "engine::Ref<" + std::string(typeName) +
                           "> dereferenced while its target is destroyed or unset; check it with get() first";
  LogError(text);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

}  // namespace engine::detail
