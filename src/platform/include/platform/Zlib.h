#pragma once

#include <optional>
#include <string>
#include <string_view>

// zlib streams (deflate with the zlib header and checksum).
namespace platform::zlib {

std::optional<std::string> Compress(std::string_view data, int level = -1);  // -1: zlib's default
// Nothing on a broken stream, or when the output would pass `maxBytes`.
std::optional<std::string> Decompress(std::string_view data, std::size_t maxBytes = static_cast<std::size_t>(-1));

}  // namespace platform::zlib
