#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/WebView.h"

namespace platform {

// A web view that loads nothing: tests (and headless runs) drive its address and page events
// and answer its script calls. Every operation is recorded in order.
class ScriptedWebView : public WebView {
public:
    struct ScriptCall {
        bool added = false;  // AddJavaScript (true) or EvaluateJavaScript (false)
        std::string script;
        std::string identifier;
        Completion done;
    };

    // Operations as they were called ("load URL", "back", "stop", "clean", "show", "hide",
    // "spinner on|off", "background", "frame").
    std::vector<std::string> calls;
    std::vector<std::string> loads;
    std::vector<ScriptCall> scripts;
    // Answers for script calls not answered by hand: when set, each call completes at once
    // with the next code in the queue ("0" success); an empty queue leaves calls pending.
    std::deque<std::string> autoAnswers;

    bool Load(const std::string& url) override;
    std::string Url() const override { return url_; }
    void GoBack() override;
    void Stop() override { calls.push_back("stop"); }
    void CleanCache() override { calls.push_back("clean"); }
    void Show() override;
    void Hide() override;
    bool IsShown() const override { return shown_; }
    void SetSpinner(bool on) override { calls.push_back(on ? "spinner on" : "spinner off"); }
    void SetBackgroundColor(float, float, float, float) override { calls.push_back("background"); }
    void SetFrame(const WebViewFrame& f) override {
        frame = f;
        calls.push_back("frame");
    }
    void AddJavaScript(const std::string& script, Completion done) override;
    void EvaluateJavaScript(const std::string& script, Completion done) override;

    // The page moves to `url` (a redirect or a link): the address changes, page started and
    // page finished (status) are raised.
    void Navigate(const std::string& url, int status = 200);
    // Only the address changes (what a one-second check would see mid-load).
    void SetUrl(const std::string& url) { url_ = url; }
    void RaiseStarted(const std::string& url);
    void RaiseFinished(int status, const std::string& url);
    // The page asks to close; answers what the handler answered (true without a handler).
    bool RaiseShouldClose();
    // Answers the oldest pending script call.
    bool Answer(const std::string& code, const std::string& data = {});
    size_t pending() const;

    WebViewFrame frame;

private:
    void Queue(bool added, const std::string& script, Completion done);
    std::string url_;
    std::vector<std::string> history_;
    bool shown_ = true;
    int nextId_ = 1;
    size_t answered_ = 0;
};

}  // namespace platform
