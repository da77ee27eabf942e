/*
 * Converts, orders and escapes request parameters, so that signing and sending work from the same
 * text.
 */
#include "net/RequestParams.h"

#include <algorithm>

#include <fmt/format.h>

namespace NetWork {

std::string ParamText(const ParamValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // An unset value becomes empty text. Callers that must leave it out check HasValue
            // first.
            if constexpr (std::is_same_v<T, std::monostate>) return std::string();
            else if constexpr (std::is_same_v<T, std::string>) return x;
            else if constexpr (std::is_same_v<T, bool>) return x ? "true" : "false";
            else return fmt::format("{}", x);
        },
        v);
}

void SortParams(ParamList& params) {
    // Orders by byte value, so "Z" comes before "a". The stable sort keeps entries with equal keys
    // in the order they were added.
    std::stable_sort(params.begin(), params.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Replaces only '&', which would otherwise end a value early in a query: "a&b" becomes "a%26b".
// Other characters, '=' and '%' included, pass unchanged.
std::string EscapeAmpersands(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&') out += "%26";
        else out += c;
    }
    return out;
}

}  // namespace NetWork
