#include "payments/WebViewParams.h"

#include "payments/HelperFuncs.h"

void WebViewParams::DeBase64JS() {
    for (NetWork::JavaScript& js : javascripts) js.script = HelperFuncs::Base64StringToString(js.script);
}

bool WebViewParams::CheckChargeEnd(const std::string& url) const {
    if (url.empty() || sub_string.empty()) return false;
    for (const std::string& fragment : sub_string)
        if (url.find(fragment) != std::string::npos) return true;
    return false;
}

std::string WebViewParams::CheckEvaluateJavaScript(const std::string& url) const {
    for (const NetWork::JavaScript& js : javascripts)
        if (url.find(js.sub_string) != std::string::npos) return js.script;
    return "";
}

std::string WebViewParams::JavaScriptsToString() const {
    std::string out;
    for (const NetWork::JavaScript& js : javascripts)
        out += " <size=36><color=#ff0000ff>sub_string=" + js.sub_string + "</color></size>\nscript=" + js.script + "\n";
    return out;
}
