#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace NetWork {

// A request parameter's value as the caller gave it; monostate stands for "no value".
using ParamValue = std::variant<std::monostate, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float,
                                double, bool, std::string>;
using ParamList = std::vector<std::pair<std::string, ParamValue>>;

// Wraps a caller's value: ints of 32 bits or less become int32, texts become strings.
template <class T>
ParamValue MakeParam(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) return ParamValue(static_cast<bool>(value));
    else if constexpr (std::is_same_v<D, ParamValue>) return value;
    else if constexpr (std::is_same_v<D, std::monostate>) return ParamValue();
    else if constexpr (std::is_integral_v<D> && std::is_signed_v<D> && sizeof(D) <= 4)
        return ParamValue(static_cast<std::int32_t>(value));
    else if constexpr (std::is_integral_v<D> && std::is_unsigned_v<D> && sizeof(D) <= 4)
        return ParamValue(static_cast<std::uint32_t>(value));
    else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>)
        return ParamValue(static_cast<std::int64_t>(value));
    else if constexpr (std::is_integral_v<D>)
        return ParamValue(static_cast<std::uint64_t>(value));
    else if constexpr (std::is_same_v<D, float>) return ParamValue(value);
    else if constexpr (std::is_floating_point_v<D>) return ParamValue(static_cast<double>(value));
    else return ParamValue(std::string(std::forward<T>(value)));
}

inline bool HasValue(const ParamValue& v) { return !std::holds_alternative<std::monostate>(v); }

// The value's ordinary text form: integers in decimal, floating values in their shortest form
// that reads back to the same value ("4.99", "10"), bools as "true"/"false".
std::string ParamText(const ParamValue& v);

// Sorts by key in byte order; equal keys keep their order, so a receiver that sorts the same
// way rebuilds the same signature input.
void SortParams(ParamList& params);

// Every "&" written as "%26".
std::string EscapeAmpersands(const std::string& text);

}  // namespace NetWork
