#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

// Numbers for the payment framework are read with the en-US rules ("." decimals, "," thousands)
// whatever the device's own culture is.
class CultureConverter {
public:
    static constexpr const char* culture = "en-US";

    static std::optional<double> TryToDouble(std::string_view text);
    static double ToDouble(std::string_view text) { return TryToDouble(text).value_or(0.0); }
    static float ToSingle(std::string_view text) { return static_cast<float>(ToDouble(text)); }

    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    static double ToDouble(T value) { return static_cast<double>(value); }
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    static float ToSingle(T value) { return static_cast<float>(value); }
};
