#pragma once

#include <string>

#include "net/JsonFields.h"

// The JSON writer facade of the network records: field names as declared, compact text.
class JsonHelper {
public:
    template <class T>
    static std::string ToJson(const T& record) {
        return netjson::ToText(record);
    }
    template <class T>
    static bool ToObject(const std::string& text, T& record) {
        netjson::ReadError err;
        return netjson::FromText(text, record, err);
    }
};
