#include "payments/WebViewParams.h"

#include "payments/HelperFuncs.h"

void WebViewParams::DeBase64JS() {
    // Decodes in place, so a second call would decode text that is already plain.
    for (NetWork::JavaScript& js : javascripts) js.script = HelperFuncs::Base64StringToString(js.script);
}

bool WebViewParams::CheckChargeEnd(const std::string& address) const {
    if (address.empty() || sub_string.empty()) return false;
    for (const std::string& fragment : sub_string)
        if (address.find(fragment) != std::string::npos) return true;
    return false;
}

std::string WebViewParams::CheckEvaluateJavaScript(const std::string& address) const {
    // The first match wins, so list order decides between overlapping fragments.
    for (const NetWork::JavaScript& js : javascripts)
        if (address.find(js.sub_string) != std::string::npos) return js.script;
    return "";
}

std::string WebViewParams::JavaScriptsToString() const {
    std::string out;
    for (const NetWork::JavaScript& js : javascripts)
        out += "sub_string=" + js.sub_string + "\nscript=" + js.script + "\n";
    return out;
}
