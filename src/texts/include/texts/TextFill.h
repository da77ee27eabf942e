#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

// Fills the placeholders {0}, {1}, ... of a game text with the values given, in order; the one
// filler of the game's texts. Values are strings or whole numbers (a number with a fraction is
// formatted by the caller, which knows how it is shown). A placeholder without a value and any
// other brace stay as written, so a text never fails to show.
namespace text_fill_detail {
inline std::string ToText(const std::string& v) { return v; }
inline std::string ToText(const char* v) { return v; }
inline std::string ToText(std::string_view v) { return std::string(v); }
template <class T>
std::string ToText(const T& v) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>,
                  "FillText takes strings and whole numbers; format other values first");
    return std::to_string(v);
}
}  // namespace text_fill_detail

template <class... Args>
std::string FillText(std::string_view text, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> values{text_fill_detail::ToText(args)...};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') digits = false;
                    else index = index * 10 + static_cast<std::size_t>(text[k] - '0');
                }
                if (digits && index < values.size()) {
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}
