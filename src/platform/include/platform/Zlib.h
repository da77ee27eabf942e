#pragma once

#include <optional>
#include <string>
#include <string_view>

// zlib streams (deflate with the zlib header and checksum).
namespace platform::zlib {

std::optional<std::string> Compress(std::string_view data, int level = -1);  // -1: zlib's default
std::optional<std::string> Decompress(std::string_view data);  // nothing on a broken stream

}  // namespace platform::zlib
