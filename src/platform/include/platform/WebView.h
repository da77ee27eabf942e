#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The answer of a script operation: which call it was, "0" for success (anything else is an
// error code) and the data the page gave back (or the error's text).
struct WebViewCompletion {
    std::string identifier;
    std::string resultCode;
    std::string data;
};

// Where the view sits, in canvas pixels of the game screen (origin top-left).
struct WebViewFrame {
    float x = 0, y = 0, width = 0, height = 0;
};

// A web view shown over the game. Every event and completion arrives on the main thread, from
// the frame loop. Only http and https addresses load; anything else is refused (false and a
// warning line), so a server cannot make the view run a `javascript:` or read a `file:`.
class WebView {
public:
    using Completion = std::function<void(const WebViewCompletion&)>;

    struct Events {
        std::function<void(const std::string& url)> pageStarted;
        std::function<void(int statusCode, const std::string& url)> pageFinished;
        // Answer true to let the view close itself.
        std::function<bool()> shouldClose;
    };

    virtual ~WebView() = default;

    // Handlers replace the previous ones; an empty set stops the events.
    void SetEvents(Events events) { events_ = std::move(events); }

    virtual bool Load(const std::string& url) = 0;
    virtual std::string Url() const = 0;
    virtual void GoBack() = 0;
    virtual void Stop() = 0;
    virtual void CleanCache() = 0;
    virtual void Show() = 0;
    // Hides at once, without a transition.
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    virtual void SetSpinner(bool on) = 0;
    virtual void SetBackgroundColor(float r, float g, float b, float a) = 0;
    virtual void SetFrame(const WebViewFrame& frame) = 0;
    // Makes the script part of the page (it stays for the page's life).
    virtual void AddJavaScript(const std::string& script, Completion done) = 0;
    virtual void EvaluateJavaScript(const std::string& script, Completion done) = 0;

protected:
    const Events& events() const { return events_; }

private:
    Events events_;
};

// True for http and https addresses (scheme compared without case, a host required).
bool IsWebAddress(const std::string& url);

// How web views are made. The in-app backend (WebKitGTK on the desktop, when the build has
// it and a display is there) is the default; tests install a factory of their own, and a null
// factory means "no in-app view": the payment panel then takes its development path.
using WebViewFactory = std::function<std::unique_ptr<WebView>()>;
void SetWebViewFactory(WebViewFactory factory);
// Back to the build's own backend.
void ResetWebViewFactory();
// A new view, or nullptr when no in-app view can be made here.
std::unique_ptr<WebView> CreateWebView();
// Whether the build carries an in-app backend at all (WebKitGTK was found at configure time).
bool HasNativeWebView();
// Turns the in-app backend off for this process (the development path is used instead).
void DisableNativeWebView();
// Why CreateWebView will give nothing ("" when it may give a view: whether the in-app view's
// module loads is known only once it is asked for).
std::string WebViewUnavailableReason();

}  // namespace platform
