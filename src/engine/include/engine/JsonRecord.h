#pragma once

// Maps plain structs to and from JSON by field name:
//
//   struct Item { int id = 0; float rate = 0.1f; std::vector<int> list; };
//   TESSARY_JSON_RECORD(Item, id, rate, list)      // in the namespace of Item
//   std::string s = engine::ToJson(item);          // {"id":0,"rate":0.1,"list":[]}
//   bool ok = engine::FromJson(text, item);        // missing keys keep their defaults
//
// Output keeps declaration order and is compact on one line. Floats are written in the
// shortest form that reads back to the same single-precision value. Fields may be numbers,
// bools, strings, enums (as their integer), records, std::vector and std::map<std::string, T>
// of these, and engine::Json itself. A field whose JSON value has the wrong type, or a number
// the field cannot hold exactly (1e300 or 2.5 into an int, a negative into an unsigned), keeps
// its value and logs an error naming the field; such an element of a list is left out.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"

namespace engine {

using Json = nlohmann::ordered_json;

// The text of a JSON value. Bytes that are not UTF-8 (a server's Latin-1 page, a damaged
// file) come out as U+FFFD instead of making the writer throw.
template <class J>
std::string DumpJson(const J& j, int indent = -1) {
  return j.dump(indent, ' ', false, J::error_handler_t::replace);
}

// The double whose shortest decimal form equals the float's shortest form (0.1f -> 0.1).
double ShortestFloatAsDouble(float value);

// Stores the JSON number in `out` when T holds it exactly: an integer in T's range, a
// float-typed JSON number with an integral value in range, or (for floating T) a finite value
// within T's range. False for anything else (not a number, out of range, a fraction into an
// integer), leaving `out` as it was.
template <class T, class J>
bool NumberFits(const J& j, T& out) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!j.is_number()) return false;
  if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      auto u = j.template get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(L::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      auto i = j.template get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(L::max())) return false;
      } else {
        if (i < static_cast<std::int64_t>(L::min()) || i > static_cast<std::int64_t>(L::max())) return false;
      }
      out = static_cast<T>(i);
      return true;
    }
    double d = j.template get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // Both bounds exactly representable as doubles: [min, max + 1).
    const double lo = static_cast<double>(L::min());
    const double hiExclusive = static_cast<double>(L::max() / 2 + 1) * 2.0;
    if (d < lo || d >= hiExclusive) return false;
    out = static_cast<T>(d);
    return true;
  } else {
    double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
  }
}

namespace json_detail {

// An error line naming a field whose value was refused.
void ReportRefused(std::string_view key, const Json& value, const char* expected);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
void Write(Json& j, const T& v);
template <class T>
bool Read(const Json& j, T& v, std::string_view key);

template <class T>
void Write(Json& j, const T& v) {
  if constexpr (std::is_same_v<T, Json>) {
    j = v;
  } else if constexpr (std::is_same_v<T, bool>) {
    j = v;
  } else if constexpr (std::is_same_v<T, float>) {
    j = ShortestFloatAsDouble(v);
  } else if constexpr (std::is_arithmetic_v<T>) {
    j = v;
  } else if constexpr (std::is_enum_v<T>) {
    j = static_cast<std::underlying_type_t<T>>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    j = v;
  } else if constexpr (IsVector<T>::value) {
    j = Json::array();
    for (const auto& e : v) {
      Json item;
      Write(item, e);
      j.push_back(std::move(item));
    }
  } else if constexpr (IsStringMap<T>::value) {
    j = Json::object();
    for (const auto& [k, e] : v) Write(j[k], e);
  } else {
    j = Json::object();
    TessaryJsonWrite(j, v);  // a record: found by argument-dependent lookup
  }
}

// True when the value was taken; false (with an error line) when it was refused and `v` kept.
template <class T>
bool Read(const Json& j, T& v, std::string_view key) {
  if constexpr (std::is_same_v<T, Json>) {
    v = j;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return ReportRefused(key, j, "true or false"), false;
    v = j.get<bool>();
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!NumberFits(j, v)) return ReportRefused(key, j, std::is_integral_v<T> ? "an integer in range" : "a finite number"), false;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!NumberFits(j, raw)) return ReportRefused(key, j, "an integer in range"), false;
    v = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return ReportRefused(key, j, "a string"), false;
    v = j.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return ReportRefused(key, j, "an array"), false;
    v.clear();
    v.reserve(j.size());
    for (const auto& e : j) {
      typename T::value_type item{};
      if (Read(e, item, key)) v.push_back(std::move(item));
    }
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return ReportRefused(key, j, "an object"), false;
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type item{};
      if (Read(it.value(), item, key)) v[it.key()] = std::move(item);
    }
  } else {
    if (!j.is_object()) return ReportRefused(key, j, "an object"), false;
    TessaryJsonRead(j, v);
  }
  return true;
}

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value) {
  Json j;
  json_detail::Write(j, value);
  return j;
}

template <class T>
void FromJsonValue(const Json& j, T& value) {
  json_detail::Read(j, value, "(top)");
}

// Compact, one line, declaration order.
template <class T>
std::string ToJson(const T& value) {
  return DumpJson(ToJsonValue(value));
}

// False when the text is not JSON or is outside `limits` (the record is left untouched then).
template <class T>
bool FromJson(std::string_view text, T& value, const JsonLimits& limits = kSmallFileLimits) {
  Json j = ParseJsonBounded(text, limits);
  if (j.is_discarded()) return false;
  json_detail::Read(j, value, "(top)");
  return true;
}

}  // namespace engine

#define TESSARY_JSON_PARENS ()
#define TESSARY_JSON_EXPAND(...) TESSARY_JSON_EXPAND4(TESSARY_JSON_EXPAND4(TESSARY_JSON_EXPAND4(TESSARY_JSON_EXPAND4(__VA_ARGS__))))
#define TESSARY_JSON_EXPAND4(...) TESSARY_JSON_EXPAND3(TESSARY_JSON_EXPAND3(TESSARY_JSON_EXPAND3(TESSARY_JSON_EXPAND3(__VA_ARGS__))))
#define TESSARY_JSON_EXPAND3(...) TESSARY_JSON_EXPAND2(TESSARY_JSON_EXPAND2(TESSARY_JSON_EXPAND2(TESSARY_JSON_EXPAND2(__VA_ARGS__))))
#define TESSARY_JSON_EXPAND2(...) TESSARY_JSON_EXPAND1(TESSARY_JSON_EXPAND1(TESSARY_JSON_EXPAND1(TESSARY_JSON_EXPAND1(__VA_ARGS__))))
#define TESSARY_JSON_EXPAND1(...) __VA_ARGS__
#define TESSARY_JSON_FOR_EACH(macro, ...) \
  __VA_OPT__(TESSARY_JSON_EXPAND(TESSARY_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define TESSARY_JSON_FOR_EACH_HELPER(macro, a1, ...) \
  macro(a1) __VA_OPT__(TESSARY_JSON_FOR_EACH_AGAIN TESSARY_JSON_PARENS(macro, __VA_ARGS__))
#define TESSARY_JSON_FOR_EACH_AGAIN() TESSARY_JSON_FOR_EACH_HELPER

#define TESSARY_JSON_WRITE_FIELD(field) ::engine::json_detail::Write(j[#field], v.field);
#define TESSARY_JSON_READ_FIELD(field)                             \
  if (auto it_ = j.find(#field); it_ != j.end()) ::engine::json_detail::Read(*it_, v.field, #field);

// Declares the JSON mapping of a record; use it in the record's own namespace.
#define TESSARY_JSON_RECORD(Type, ...)                                              \
  [[maybe_unused]] inline void TessaryJsonWrite(::engine::Json& j, const Type& v) { \
    TESSARY_JSON_FOR_EACH(TESSARY_JSON_WRITE_FIELD, __VA_ARGS__)                    \
  }                                                                                 \
  [[maybe_unused]] inline void TessaryJsonRead(const ::engine::Json& j, Type& v) {  \
    TESSARY_JSON_FOR_EACH(TESSARY_JSON_READ_FIELD, __VA_ARGS__)                     \
  }
