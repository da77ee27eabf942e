/*
 * Turns failed requests and error responses into log text, shortening long bodies.
 */
#include "net/HTTPHelper.h"

std::string HTTPHelper::ToRequestErrorString(const platform::WebResult& result) {
    std::string text = std::string("result=") + platform::ToString(result.state) + ", error=";
    // With no message the detail is dropped too, and the text ends in "error=No Exception".
    if (result.errorMessage.empty()) return text + "No Exception";
    return text + result.errorMessage + "\n" + result.errorDetail;
}

std::string HTTPHelper::ToHTTPResponseErrorString(const platform::WebResponse& response) {
    return "Request Successfully, but server error. Status Code: " + std::to_string(response.statusCode) + "-" +
           response.statusText + ", Text: " + LogText(response.body);
}

std::string HTTPHelper::LogText(const std::string& body) {
    // A body of exactly kLogPrefix bytes is still returned whole. One byte more and it is cut,
    // with the full size added so the reader knows how much is left out.
    if (body.size() <= kLogPrefix) return body;
    return body.substr(0, kLogPrefix) + "... (" + std::to_string(body.size()) + " bytes in all)";
}
