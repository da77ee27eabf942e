/*
 * Picks the web view the game gets: an installed factory takes precedence over the native
 * WebKitGTK view. CreateWebView and WebViewUnavailableReason test one shared state in the same
 * order, so change them together.
 */
#include "platform/WebView.h"

#include <cctype>

#include "platform/WebKitGtkView.h"

namespace platform {
namespace {

struct FactoryState {
    bool custom = false;
    bool nativeDisabled = false;
    WebViewFactory factory;
};

FactoryState& State() {
    static FactoryState s;
    return s;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme;
    // The cast matters: std::tolower is undefined for negative char values, which non-ASCII bytes
    // can be.
    for (size_t i = 0; i < colon; ++i) scheme.push_back(char(std::tolower(static_cast<unsigned char>(url[i]))));
    if (scheme != "http" && scheme != "https") return false;
    // "//" and at least one character of host.
    if (url.compare(colon + 1, 2, "//") != 0) return false;
    size_t hostStart = colon + 3;
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

// An empty factory still counts as custom: CreateWebView then returns null instead of falling back
// to the native view.
void SetWebViewFactory(WebViewFactory factory) {
    State().custom = true;
    State().factory = std::move(factory);
}

// Leaves nativeDisabled as it was, so a disabled native view stays off.
void ResetWebViewFactory() {
    State().custom = false;
    State().factory = nullptr;
}

std::unique_ptr<WebView> CreateWebView() {
    FactoryState& s = State();
    if (s.custom) return s.factory ? s.factory() : nullptr;
    if (s.nativeDisabled) return nullptr;
    return WebKitGtkView::Create();
}

bool HasNativeWebView() { return WebKitGtkView::Built(); }

std::string WebViewUnavailableReason() {
    FactoryState& s = State();
    if (s.custom) return s.factory ? "" : "no web view is installed";
    if (s.nativeDisabled) return "the in-app view is off in this run";
    if (!WebKitGtkView::Built()) return "this build has no WebKitGTK";
    return "";
}

void DisableNativeWebView() { State().nativeDisabled = true; }

}  // namespace platform
