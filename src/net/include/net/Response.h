/*
 * Holds the envelope that game-server answers share, with its mapping to and from JSON. Concrete
 * records derive from Response and list their own members through TESSARY_NET_RESPONSE, which puts
 * the envelope ones first. Parsers hand records on as Response pointers, so the destructor and
 * ToJson are virtual.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/JsonFields.h"

namespace NetWork {

struct PopupNotice {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t start_time = 0;
    std::int32_t end_time = 0;
    std::string title;
    std::string describe;
};
TESSARY_NET_RECORD(PopupNotice, id, type, start_time, end_time, title, describe)

struct HttpNotification {
    std::string name;
};
TESSARY_NET_RECORD(HttpNotification, name)

// The base of every game-server answer: the result code and the envelope members.
class Response {
public:
    std::int32_t code = 0;
    std::optional<std::int32_t> time;
    std::string message;
    std::string error;
    std::vector<std::string> errors;
    // Values stay raw JSON: whatever type a value has, it is copied as it stands, and a null value
    // remains as a null entry.
    std::map<std::string, netjson::Json> tag;
    std::optional<PopupNotice> popup_notice;
    std::vector<HttpNotification> notification;

    Response() = default;
    Response(std::int32_t c, std::string e) : code(c), error(std::move(e)) {}
    virtual ~Response() = default;

    // An absent time and a time of 0 both give 0; test `time` itself to tell them apart.
    std::int32_t TimeSpan() const { return time.value_or(0); }
    const std::string& Error() const { return error; }
    bool HasPopupNotice() const { return popup_notice.has_value(); }
    virtual std::string ToJson() const;
};

}  // namespace NetWork

// Every response record lists the envelope members before its own.
#define TESSARY_NET_RESPONSE(Type, ...) \
    TESSARY_NET_RECORD(Type, code, time, message, error, errors, tag, popup_notice, notification, __VA_ARGS__)

namespace NetWork {
TESSARY_NET_RECORD(Response, code, time, message, error, errors, tag, popup_notice, notification)
}
