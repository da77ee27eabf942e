#pragma once

// Reading and writing of the network records by member name, on top of nlohmann's ordered JSON:
//
//   struct Data { std::string step; std::optional<int> risk_charge_end_time; };
//   TESSARY_NET_RECORD(Data, step, risk_charge_end_time)   // in the namespace of Data
//
// Unlike the save-file mapping, reading is strict about types: a member of the wrong type makes
// the whole read fail with a message naming the member, because an answer that does not fit its
// record is a broken answer and must not pass for a default one. A missing member or null keeps
// the field's default; an optional is absent when its member is missing or null.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/JsonRecord.h"

namespace netjson {

using Json = nlohmann::ordered_json;

// A JSON object whose members keep the order they came in (std::map would sort them).
template <class T>
struct OrderedMap {
    std::vector<std::pair<std::string, T>> entries;
    bool Contains(const std::string& key) const {
        for (const auto& e : entries)
            if (e.first == key) return true;
        return false;
    }
};

// A failed read: the dotted path of the member and what was wrong.
struct ReadError {
    std::string message;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class T, class C, class A>
struct IsMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class T>
struct IsOrderedMap<OrderedMap<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void Write(Json& j, const T& v);
template <class T>
bool Read(const Json& j, T& v, std::string_view path, ReadError& err);

template <class T>
void Write(Json& j, const T& v) {
    if constexpr (std::is_same_v<T, Json>) {
        j = v;
    } else if constexpr (IsOptional<T>::value) {
        if (v) Write(j, *v);
        else j = nullptr;
    } else if constexpr (std::is_same_v<T, float>) {
        j = engine::ShortestFloatAsDouble(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        j = v;
    } else if constexpr (IsVector<T>::value) {
        j = Json::array();
        for (const auto& e : v) {
            Json item;
            Write(item, e);
            j.push_back(std::move(item));
        }
    } else if constexpr (IsMap<T>::value) {
        j = Json::object();
        for (const auto& [k, e] : v) Write(j[k], e);
    } else if constexpr (IsOrderedMap<T>::value) {
        j = Json::object();
        for (const auto& [k, e] : v.entries) Write(j[k], e);
    } else {
        j = Json::object();
        NetJsonWrite(j, v);  // a record, found by argument-dependent lookup
    }
}

inline bool Fail(ReadError& err, std::string_view path, const char* what) {
    err.message = std::string("member ") + std::string(path) + ": " + what;
    return false;
}

template <class T>
bool Read(const Json& j, T& v, std::string_view path, ReadError& err) {
    if constexpr (std::is_same_v<T, Json>) {
        v = j;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        typename T::value_type x{};
        if (!Read(j, x, path, err)) return false;
        v = std::move(x);
        return true;
    } else {
        if (j.is_null()) return true;  // keeps the default
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Fail(err, path, "expected true or false");
            v = j.get<bool>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!j.is_number()) return Fail(err, path, "expected a number");
            // 4294967296 must not read as 0 (success), nor 1e300 as whatever a cast makes of it.
            if (!engine::NumberFits(j, v))
                return Fail(err, path, std::is_integral_v<T> ? "expected an integer in range" : "number out of range");
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return Fail(err, path, "expected a string");
            v = j.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return Fail(err, path, "expected an array");
            T out;
            for (const auto& e : j) {
                typename T::value_type item{};
                if (!Read(e, item, path, err)) return false;
                out.push_back(std::move(item));
            }
            v = std::move(out);
        } else if constexpr (IsMap<T>::value) {
            if (!j.is_object()) return Fail(err, path, "expected an object");
            T out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!Read(it.value(), out[it.key()], path, err)) return false;
            }
            v = std::move(out);
        } else if constexpr (IsOrderedMap<T>::value) {
            if (!j.is_object()) return Fail(err, path, "expected an object");
            T out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                out.entries.emplace_back(it.key(), typename decltype(out.entries)::value_type::second_type{});
                if (!Read(it.value(), out.entries.back().second, path, err)) return false;
            }
            v = std::move(out);
        } else {
            if (!j.is_object()) return Fail(err, path, "expected an object");
            return NetJsonRead(j, v, path, err);
        }
        return true;
    }
}

}  // namespace detail

template <class T>
Json ToValue(const T& v) {
    Json j;
    detail::Write(j, v);
    return j;
}

template <class T>
std::string ToText(const T& v) {
    return engine::DumpJson(ToValue(v));
}

// How far an answer may go. Members kept as JSON (`tag`, `extra_params`) are copied and
// destroyed recursively, so a deeper text is refused before it is parsed rather than allowed to
// exhaust the stack. An ordered object finds each new member by a linear search, so its size is
// bounded too: no answer has more than a few dozen members, and 95000 froze the game for
// seconds.
inline constexpr engine::JsonLimits kAnswerLimits{16u << 20, 64, 4096};

// Reads a whole text into a record. On failure `err` says why and the record may be partly
// filled; callers treat it as no record.
template <class T>
bool FromText(std::string_view text, T& v, ReadError& err) {
    std::string why;
    Json j = engine::ParseJsonBounded(text, kAnswerLimits, &why);
    if (j.is_discarded()) {
        err.message = "the text is refused: " + why;
        return false;
    }
    if (!j.is_object()) {
        err.message = "the text is not a JSON object";
        return false;
    }
    return detail::Read(j, v, "", err);
}

}  // namespace netjson

#define TESSARY_NET_WRITE_FIELD(field) ::netjson::detail::Write(j[#field], v.field);
#define TESSARY_NET_READ_FIELD(field)                                                           \
    if (auto it_ = j.find(#field); it_ != j.end()) {                                           \
        std::string sub_ = path_.empty() ? std::string(#field) : std::string(path_) + "." #field; \
        if (!::netjson::detail::Read(*it_, v.field, sub_, err)) return false;                   \
    }

// Declares the mapping of a record; fields are written in the order given. Use it in the
// record's own namespace (or, for a nested record, in the enclosing namespace).
#define TESSARY_NET_RECORD(Type, ...)                                                              \
    [[maybe_unused]] inline void NetJsonWrite(::netjson::Json& j, const Type& v) {                 \
        TESSARY_JSON_FOR_EACH(TESSARY_NET_WRITE_FIELD, __VA_ARGS__)                                \
    }                                                                                              \
    [[maybe_unused]] inline bool NetJsonRead(const ::netjson::Json& j, Type& v, std::string_view path_, \
                                             ::netjson::ReadError& err) {                          \
        TESSARY_JSON_FOR_EACH(TESSARY_NET_READ_FIELD, __VA_ARGS__)                                 \
        return true;                                                                               \
    }
