#pragma once

// What the game and the in-app web view's module (built apart, loaded at run time only when a
// payment page is first shown in-app) hand each other. The module links WebKitGTK and nothing
// of the game: whatever it needs of the engine comes through this table of host functions, so
// that there is one engine (one log, one frame loop, one screen) and the module carries no copy
// of its state. Plain C types only, and a size to tell an older table from a newer one.
#include <cstddef>

#include "platform/WebView.h"

extern "C" {

struct TessaryWebViewHost {
    // sizeof(TessaryWebViewHost) as the game built it.
    std::size_t size;
    void (*logWarning)(const char* text);
    // The desktop rectangle (x, y, width, height in screen pixels) that a frame in canvas pixels
    // covers, through the game window's letterbox and its position on the desktop.
    void (*frameOnDesktop)(const platform::WebViewFrame* frame, int rect[4]);
    // Runs pump at the start of every frame, for the rest of the process (across engine
    // restarts). Called once.
    void (*addFramePump)(void (*pump)());
    // True for http and https addresses (the game's own rule, so both sides agree).
    bool (*isWebAddress)(const char* url);
};

// The one symbol the game looks up: a new view, or nullptr when GTK cannot open a display (or
// the table is not one the module knows). The view is deleted by the game through WebView's
// virtual destructor.
using TessaryWebViewCreate = platform::WebView* (*)(const TessaryWebViewHost* host);
}

#define TESSARY_WEBVIEW_CREATE_SYMBOL "tessary_webview_gtk_create"
