// The build without WebKitGTK: no in-app view, so the payment panel takes its development path.
#include "platform/WebKitGtkView.h"

namespace platform {

bool WebKitGtkView::Built() { return false; }
std::unique_ptr<WebView> WebKitGtkView::Create() { return nullptr; }

}  // namespace platform
