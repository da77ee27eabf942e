#pragma once

#include <memory>

#include "platform/WebView.h"

namespace platform {

// The desktop's in-app web view on WebKitGTK: a borderless window of its own kept over the
// game window's panel frame, its GLib main context iterated once per frame from the game loop
// (never blocking it). Built only when the configure step finds WebKitGTK 4.1, as a module of
// its own that the first Create opens (beside the executable, else in the build tree), so that
// WebKit and GTK are mapped into the process only once a view is wanted.
class WebKitGtkView {
public:
    // Whether this build made the backend's module (it is opened only by Create).
    static bool Built();
    // A new view; nullptr without the backend, when its module is missing or does not load (a
    // warning says so, once), or when GTK cannot open a display.
    static std::unique_ptr<WebView> Create();
};

}  // namespace platform
