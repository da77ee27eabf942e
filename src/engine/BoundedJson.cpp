#include "engine/BoundedJson.h"

#include <cstring>
#include <vector>

namespace engine {

std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.max_bytes) {
    return "it is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(limits.max_bytes);
  }
  // Per open array or object: how many entries it has so far (0 until its first one starts).
  std::vector<std::size_t> open;
  open.reserve(static_cast<std::size_t>(limits.max_depth) + 1);
  auto entryStarts = [&] {
    if (!open.empty() && open.back() == 0) open.back() = 1;
  };
  // Every file the game reads goes through here before it is parsed (the balance tables and
  // atlas descriptions at start-up): strings are skipped with memchr and the rest of a bare
  // word or number in one step, not a character at a time.
  const char* p = text.data();
  const char* const end = p + text.size();
  auto structural = [](char c) {
    switch (c) {
      case ' ': case '\t': case '\r': case '\n': case '"': case '[': case '{': case ']': case '}': case ',': return true;
      default: return false;
    }
  };
  while (p < end) {
    const char c = *p++;
    switch (c) {
      case ' ':
      case '\t':
      case '\r':
      case '\n': break;
      case '"':
        entryStarts();
        // To the closing quote; a backslash takes the character after it along.
        while (p < end) {
          const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
          const char* stop = quote ? quote : end;
          if (const auto* escape = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(stop - p)))) {
            p = end - escape > 1 ? escape + 2 : end;
            continue;
          }
          p = quote ? quote + 1 : end;
          break;
        }
        break;
      case '[':
      case '{':
        entryStarts();
        if (static_cast<int>(open.size()) >= limits.max_depth) {
          return "it nests deeper than " + std::to_string(limits.max_depth) + " levels";
        }
        open.push_back(0);
        break;
      case ']':
      case '}':
        if (!open.empty()) open.pop_back();
        break;
      case ',':
        if (!open.empty() && ++open.back() > limits.max_elements) {
          return "a list or object in it holds more than " + std::to_string(limits.max_elements) + " entries";
        }
        break;
      default:
        entryStarts();
        while (p < end && !structural(*p)) ++p;
        break;
    }
  }
  return {};
}

namespace {
template <class J>
J Parse(std::string_view text, const JsonLimits& limits, std::string* error) {
  std::string why = CheckJsonLimits(text, limits);
  if (why.empty()) {
    J j = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_discarded()) return j;
    why = "it is not JSON";
  }
  if (error) *error = std::move(why);
  return J(J::value_t::discarded);
}
}  // namespace

nlohmann::ordered_json ParseJsonBounded(std::string_view text, const JsonLimits& limits, std::string* error) {
  return Parse<nlohmann::ordered_json>(text, limits, error);
}

nlohmann::json ParseJsonBoundedUnordered(std::string_view text, const JsonLimits& limits, std::string* error) {
  return Parse<nlohmann::json>(text, limits, error);
}

}  // namespace engine
