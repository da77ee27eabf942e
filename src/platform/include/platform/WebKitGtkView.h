#pragma once

#include <memory>

#include "platform/WebView.h"

namespace platform {

// The desktop's in-app web view on WebKitGTK: a borderless window of its own kept over the
// game window's panel frame, its GLib main context iterated once per frame from the game loop
// (never blocking it). Built only when the configure step finds WebKitGTK 4.1.
class WebKitGtkView {
public:
    // Whether this build carries the backend.
    static bool Built();
    // A new view; nullptr without the backend or when GTK cannot open a display.
    static std::unique_ptr<WebView> Create();
};

}  // namespace platform
