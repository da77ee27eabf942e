// The in-app web view on WebKitGTK 4.1, built as a module of its own that the game loads only
// when a payment page is first shown in-app (so that the game's start does not map WebKit, GTK
// and their hundreds of libraries). Each view is an undecorated GTK window of its own, kept
// above the game window over the panel's frame. GTK runs on the game's main thread: the frame
// loop iterates the default GLib main context without blocking, once per frame, and every
// WebKit signal and script completion is delivered from there. The engine is reached only
// through the host table the game hands over (WebViewModule.h).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "WebViewModule.h"

namespace platform {
namespace {

class GtkWebView;

struct Backend {
    const TessaryWebViewHost* host = nullptr;
    bool tried = false;
    bool ok = false;
    bool hooked = false;
    std::vector<GtkWebView*> views;
};

Backend& B() {
    static Backend b;
    return b;
}

void Warn(const char* text) { B().host->logWarning(text); }

bool IsWebAddress(const std::string& url) { return B().host->isWebAddress(url.c_str()); }

bool EnsureGtk() {
    Backend& b = B();
    if (b.tried) return b.ok;
    b.tried = true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        Warn("web view: no display for GTK; payment pages take the development path");
        return false;
    }
    b.ok = gtk_init_check(nullptr, nullptr);
    if (!b.ok) Warn("web view: GTK could not open the display; payment pages take the development path");
    return b.ok;
}

void PumpAll();

void EnsurePump() {
    Backend& b = B();
    if (b.hooked) return;
    b.hooked = true;
    b.host->addFramePump(PumpAll);
}

std::string UriOf(WebKitWebView* view) {
    const char* uri = webkit_web_view_get_uri(view);
    return uri ? uri : "";
}

class GtkWebView final : public WebView {
public:
    GtkWebView() {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
        gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
        gtk_window_set_title(GTK_WINDOW(window_), "Tessary payment");
        overlay_ = gtk_overlay_new();
        gtk_container_add(GTK_CONTAINER(window_), overlay_);
        view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        gtk_container_add(GTK_CONTAINER(overlay_), GTK_WIDGET(view_));
        spinner_ = gtk_spinner_new();
        gtk_widget_set_halign(spinner_, GTK_ALIGN_CENTER);
        gtk_widget_set_valign(spinner_, GTK_ALIGN_CENTER);
        gtk_widget_set_size_request(spinner_, 48, 48);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), spinner_);
        cancel_ = g_cancellable_new();
        g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
        g_signal_connect(view_, "close", G_CALLBACK(OnClose), this);
        g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
        g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
        gtk_widget_show_all(window_);
        gtk_widget_hide(spinner_);
        shown_ = true;
        B().views.push_back(this);
        Place();
    }

    ~GtkWebView() override {
        auto& views = B().views;
        views.erase(std::remove(views.begin(), views.end(), this), views.end());
        g_cancellable_cancel(cancel_);
        g_object_unref(cancel_);
        g_signal_handlers_disconnect_by_data(view_, this);
        g_signal_handlers_disconnect_by_data(window_, this);
        gtk_widget_destroy(window_);
    }

    bool Load(const std::string& url) override {
        if (!IsWebAddress(url)) {
            Warn("web view: refused a non-web address");
            return false;
        }
        webkit_web_view_load_uri(view_, url.c_str());
        return true;
    }
    std::string Url() const override { return UriOf(view_); }
    void GoBack() override {
        if (webkit_web_view_can_go_back(view_)) webkit_web_view_go_back(view_);
    }
    void Stop() override { webkit_web_view_stop_loading(view_); }
    void CleanCache() override {
        WebKitWebsiteDataManager* data = webkit_web_view_get_website_data_manager(view_);
        webkit_website_data_manager_clear(
            data,
            static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
            nullptr, nullptr, nullptr);
    }
    void Show() override {
        shown_ = true;
        gtk_widget_show(window_);
        placed_ = {};
        Place();
    }
    void Hide() override {
        shown_ = false;
        gtk_widget_hide(window_);
    }
    bool IsShown() const override { return shown_; }
    void SetSpinner(bool on) override {
        spinnerWanted_ = on;
        UpdateSpinner();
    }
    void SetBackgroundColor(float r, float g, float b, float a) override {
        GdkRGBA c{r, g, b, a};
        webkit_web_view_set_background_color(view_, &c);
    }
    void SetFrame(const WebViewFrame& frame) override {
        frame_ = frame;
        Place();
    }
    void AddJavaScript(const std::string& script, Completion done) override { Run("add", script, std::move(done)); }
    void EvaluateJavaScript(const std::string& script, Completion done) override {
        Run("eval", script, std::move(done));
    }

    // Keeps the window over the frame as the game window moves or is resized.
    void Place() {
        if (!shown_ || frame_.width <= 0 || frame_.height <= 0) return;
        int rect[4] = {0, 0, 0, 0};
        B().host->frameOnDesktop(&frame_, rect);
        GdkRectangle r{rect[0], rect[1], std::max(1, rect[2]), std::max(1, rect[3])};
        if (r.x == placed_.x && r.y == placed_.y && r.width == placed_.width && r.height == placed_.height) return;
        placed_ = r;
        gtk_window_move(GTK_WINDOW(window_), r.x, r.y);
        gtk_window_resize(GTK_WINDOW(window_), r.width, r.height);
        gtk_widget_set_size_request(GTK_WIDGET(view_), r.width, r.height);
    }

private:
    struct Pending {
        GtkWebView* owner;
        GCancellable* cancel;
        std::string identifier;
        Completion done;
    };

    void Run(const char* kind, const std::string& script, Completion done) {
        auto* p = new Pending{this, G_CANCELLABLE(g_object_ref(cancel_)),
                              std::string(kind) + "-" + std::to_string(nextId_++), std::move(done)};
        webkit_web_view_evaluate_javascript(view_, script.c_str(), gssize(script.size()), nullptr, nullptr, cancel_,
                                            OnScriptDone, p);
    }

    static void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
        Pending* p = static_cast<Pending*>(data);
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        bool cancelled = g_cancellable_is_cancelled(p->cancel);
        WebViewCompletion c;
        c.identifier = p->identifier;
        if (value) {
            c.resultCode = "0";
            if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                char* text = jsc_value_to_string(value);
                c.data = text ? text : "";
                g_free(text);
            }
            g_object_unref(value);
        } else {
            c.resultCode = error && error->code != 0 ? std::to_string(error->code) : "-1";
            c.data = error && error->message ? error->message : "script failed";
        }
        if (error) g_error_free(error);
        // A view destroyed meanwhile cancelled its calls: nothing of it is left to answer.
        if (!cancelled && p->done) p->done(c);
        g_object_unref(p->cancel);
        delete p;
    }

    void UpdateSpinner() {
        if (spinnerWanted_ && loading_) {
            gtk_widget_show(spinner_);
            gtk_spinner_start(GTK_SPINNER(spinner_));
        } else {
            gtk_spinner_stop(GTK_SPINNER(spinner_));
            gtk_widget_hide(spinner_);
        }
    }

    static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<GtkWebView*>(data);
        if (event == WEBKIT_LOAD_STARTED) {
            self->loading_ = true;
            self->UpdateSpinner();
            if (self->events().pageStarted) self->events().pageStarted(UriOf(view));
        } else if (event == WEBKIT_LOAD_FINISHED) {
            self->loading_ = false;
            self->UpdateSpinner();
            int status = 0;
            if (WebKitWebResource* main = webkit_web_view_get_main_resource(view))
                if (WebKitURIResponse* response = webkit_web_resource_get_response(main))
                    status = int(webkit_uri_response_get_status_code(response));
            // The handler may end the payment and retire this view: nothing of it is used after.
            if (self->events().pageFinished) self->events().pageFinished(status, UriOf(view));
        }
    }

    static void OnClose(WebKitWebView*, gpointer data) {
        auto* self = static_cast<GtkWebView*>(data);
        bool close = self->events().shouldClose ? self->events().shouldClose() : true;
        if (close) self->Hide();
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
        OnClose(nullptr, data);
        return TRUE;  // the window is ours to destroy
    }

    // Pages may only move to web addresses: a link or redirect to file:, data: or a custom
    // scheme is refused here, and a new window opens in this view instead.
    static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer) {
        if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
            type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
            return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
        std::string address = uri ? uri : "";
        if (address == "about:blank") return FALSE;
        if (!IsWebAddress(address)) {
            Warn("web view: refused a navigation to a non-web address");
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            webkit_web_view_load_uri(view, address.c_str());
            return TRUE;
        }
        return FALSE;
    }

    GtkWidget* window_ = nullptr;
    GtkWidget* overlay_ = nullptr;
    GtkWidget* spinner_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GCancellable* cancel_ = nullptr;
    WebViewFrame frame_;
    GdkRectangle placed_{};
    bool shown_ = false;
    bool spinnerWanted_ = false;
    bool loading_ = false;
    int nextId_ = 1;
};

void PumpAll() {
    if (!B().ok) return;
    for (GtkWebView* v : B().views) v->Place();
    // Whatever is ready now, bounded so that a busy page never holds a frame up.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

}  // namespace

}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::WebView* tessary_webview_gtk_create(
    const TessaryWebViewHost* host) {
    using namespace platform;
    // A table older than this module's would be read past its end.
    if (!host || host->size < sizeof(TessaryWebViewHost)) return nullptr;
    B().host = host;
    if (!EnsureGtk()) return nullptr;
    EnsurePump();
    return new GtkWebView();
}
