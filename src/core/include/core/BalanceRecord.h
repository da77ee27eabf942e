#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/BoundedJson.h"
#include "engine/JsonRecord.h"

// A balance record parsed from its file's text, once per process and text: the save rules (read
// as the save loads, before the first scene) and the application's tables (built with the first
// scene) read the same balance files, and the second reading then parses nothing. A record is a
// JSON object; other valid JSON (an array, a number, null) is no record (null): it must not turn
// into an all-zero record that counts toward a table's length. Records are shared and const.
//
// What is remembered is bounded: up to kBalanceRecordMemoBytes of text per kind of record (the
// shipped balance holds well under a tenth of it). Past that a text is parsed each time, so a
// program that reads many different texts (a fuzzer, the test suites) does not grow with them.
inline constexpr std::size_t kBalanceRecordMemoBytes = 2u << 20;

template <class Record>
std::shared_ptr<const Record> ParseBalanceRecord(const std::string& text) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const Record>> parsed;
    static std::size_t remembered = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (auto it = parsed.find(text); it != parsed.end()) return it->second;
    }
    std::shared_ptr<const Record> result;
    engine::Json json = engine::ParseJsonBounded(text, engine::JsonLimits{});
    if (json.is_object()) {
        auto record = std::make_shared<Record>();
        engine::FromJsonValue(json, *record);
        result = std::move(record);
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (remembered + text.size() <= kBalanceRecordMemoBytes && parsed.emplace(text, result).second)
        remembered += text.size();
    return result;
}
