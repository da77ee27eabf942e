#pragma once

// The one way the game reads JSON text that comes from outside the program: save files,
// preferences, settings files, balance tables, server answers.
//
// The text is first scanned once, without recursion and without building anything, against
// limits on its size, its nesting and the number of elements any one array or object holds.
// Only a text inside them is handed to the parser. The parser's ordered objects copy nested
// values recursively while they grow, and the writer prints recursively, so a text of a few
// kilobytes of '[' would otherwise exhaust the stack; and a list of a million entries would
// cost memory and time far beyond anything the game ever writes.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  std::size_t max_bytes = 4u << 20;
  // Arrays and objects inside one another; the outermost counts as 1.
  int max_depth = 64;
  // Entries of any one array or members of any one object (an ordered object finds each new
  // member by a linear search: its parse time grows with the square of this).
  std::size_t max_elements = 10000;
};

// Limits for files of a few kilobytes that the game writes itself (the save, preferences,
// settings): lists far longer than any the game makes are refused before parsing.
inline constexpr JsonLimits kSmallFileLimits{1u << 20, 32, 4096};

// Checks `text` against `limits`. "" when it is inside them, else why not ("it nests deeper
// than 32 levels"). Brackets and commas inside strings do not count. The text need not be
// valid JSON: the parser judges that afterwards.
std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits);

// Parses `text` when it is inside `limits`. A discarded value when it is not, or when it is
// not JSON; `error` (when given) then says which.
nlohmann::ordered_json ParseJsonBounded(std::string_view text, const JsonLimits& limits, std::string* error = nullptr);
nlohmann::json ParseJsonBoundedUnordered(std::string_view text, const JsonLimits& limits, std::string* error = nullptr);

// A short description of a value for an error line, made without recursion: a scalar as text
// (a long string cut), an array or object by its kind and size ("an array of 3 entries").
template <class J>
std::string DescribeJson(const J& value) {
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " entries";
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " members";
  std::string shown = value.dump(-1, ' ', false, J::error_handler_t::replace);
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  return shown;
}

}  // namespace engine
