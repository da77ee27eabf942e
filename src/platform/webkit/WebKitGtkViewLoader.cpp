// The game's side of the in-app web view: the WebKitGTK backend lives in a module of its own
// (WebKitGtkView.cpp, WebViewModule.h), opened on the first view asked for. Until then nothing of
// WebKit or GTK is mapped into the process. Without the module (a build without WebKitGTK, a
// copy of the game without the file, a module that fails to load) no view is made and the
// payment panel takes its development path, as the log says.
#include "platform/WebKitGtkView.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "WebViewModule.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Screen.h"

namespace platform {
namespace {

#ifdef TESSARY_WEBVIEW_MODULE_PATH
void HostWarn(const char* text) { engine::LogWarning(text); }

void HostFrameOnDesktop(const WebViewFrame* frame, int rect[4]) {
    int wx = 0, wy = 0;
    if (SDL_Window* w = engine::Graphics::window()) SDL_GetWindowPosition(w, &wx, &wy);
    engine::Vec2 a = engine::Screen::CanvasToScreen({frame->x, frame->y});
    engine::Vec2 b = engine::Screen::CanvasToScreen({frame->x + frame->width, frame->y + frame->height});
    rect[0] = wx + int(std::lround(a.x));
    rect[1] = wy + int(std::lround(a.y));
    rect[2] = int(std::lround(b.x - a.x));
    rect[3] = int(std::lround(b.y - a.y));
}

void HostAddFramePump(void (*pump)()) {
    // Systems end with every Engine::Shutdown; the hook puts the pump back after each Init.
    engine::Engine::AddInitHook([pump] { engine::Engine::AddSystem(engine::Phase::FrameStart, pump); });
    if (engine::Engine::IsInitialized()) engine::Engine::AddSystem(engine::Phase::FrameStart, pump);
}

bool HostIsWebAddress(const char* url) { return url && IsWebAddress(url); }

const TessaryWebViewHost kHost{sizeof(TessaryWebViewHost), HostWarn, HostFrameOnDesktop, HostAddFramePump,
                               HostIsWebAddress};

// Where the module may be: beside the executable first (a copy of the game carries it there),
// then where this build tree made it.
std::vector<std::string> Candidates() {
    std::vector<std::string> paths;
    if (char* base = SDL_GetBasePath()) {
        paths.push_back(std::string(base) + TESSARY_WEBVIEW_MODULE_NAME);
        SDL_free(base);
    }
    paths.emplace_back(TESSARY_WEBVIEW_MODULE_PATH);
    return paths;
}

TessaryWebViewCreate LoadModule() {
    std::vector<std::string> paths = Candidates();
    for (const std::string& path : paths) {
        if (access(path.c_str(), F_OK) != 0) continue;
        // Never closed: GTK and WebKit cannot be unloaded from a running process.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            engine::LogWarning("web view: the in-app view's module " + path +
                               " does not load (" + (why ? why : "unknown error") + ")");
            continue;
        }
        if (void* symbol = dlsym(handle, TESSARY_WEBVIEW_CREATE_SYMBOL)) {
            engine::Log("web view: in-app view from " + path);
            return reinterpret_cast<TessaryWebViewCreate>(symbol);
        }
        engine::LogWarning("web view: " + path + " is not the in-app view's module (no " +
                           TESSARY_WEBVIEW_CREATE_SYMBOL + ")");
    }
    std::string looked;
    for (const std::string& path : paths) looked += (looked.empty() ? "" : ", ") + path;
    engine::LogWarning("web view: no usable in-app view module (looked at " + looked +
                       "); payment pages take the development path");
    return nullptr;
}

TessaryWebViewCreate Factory() {
    static bool tried = false;
    static TessaryWebViewCreate create = nullptr;
    if (!tried) {
        tried = true;
        create = LoadModule();
    }
    return create;
}
#endif

}  // namespace

bool WebKitGtkView::Built() {
#ifdef TESSARY_WEBVIEW_MODULE_PATH
    return true;
#else
    return false;
#endif
}

std::unique_ptr<WebView> WebKitGtkView::Create() {
#ifdef TESSARY_WEBVIEW_MODULE_PATH
    if (TessaryWebViewCreate create = Factory()) return std::unique_ptr<WebView>(create(&kHost));
#endif
    return nullptr;
}

}  // namespace platform

#if defined(TESSARY_WEBVIEW_MODULE_PATH) && defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the leak checker's walk over the dynamic TLS blocks of libraries opened at run
// time (GTK's and WebKit's, once the module is loaded) crashes its tracer at exit with this
// toolchain, and the whole leak report is lost. The static TLS and every stack are still scanned.
// Defined here, so that every executable that can open the module gets it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
