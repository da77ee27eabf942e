#pragma once

#include <string>

#include "platform/HttpClient.h"

// Texts that describe a failed request or an error answer in log lines and error members.
class HTTPHelper {
public:
    // "result={state}, error={message}\n{detail}", or "result={state}, error=No Exception".
    static std::string ToRequestErrorString(const platform::WebResult& result);
    // "Request Successfully, but server error. Status Code: {code}-{text}, Text: {body}".
    static std::string ToHTTPResponseErrorString(const platform::WebResponse& response);
    // A body as it may be logged or carried in an error text: at most kLogPrefix bytes, and
    // the whole length when cut.
    static std::string LogText(const std::string& body);
    static constexpr std::size_t kLogPrefix = 1024;
};
