/*
 * Plays a web view without a browser: commands are logged in calls, page events are raised by
 * hand, and scripts wait in a queue until Answer completes them in the order they came. Load only
 * records the address; Navigate is what raises the started and finished events.
 */
#include "platform/ScriptedWebView.h"

namespace platform {

bool ScriptedWebView::Load(const std::string& url) {
    if (!IsWebAddress(url)) {
        calls.push_back("refused");
        return false;
    }
    calls.push_back("load " + url);
    loads.push_back(url);
    if (!url_.empty()) history_.push_back(url_);
    url_ = url;
    return true;
}

void ScriptedWebView::GoBack() {
    calls.push_back("back");
    // With no history the call is still logged, but url_ stays as it is.
    if (history_.empty()) return;
    url_ = history_.back();
    history_.pop_back();
}

void ScriptedWebView::Show() {
    shown_ = true;
    calls.push_back("show");
}

void ScriptedWebView::Hide() {
    shown_ = false;
    calls.push_back("hide");
}

void ScriptedWebView::AddJavaScript(const std::string& script, Completion done) {
    Queue(true, script, std::move(done));
}

void ScriptedWebView::EvaluateJavaScript(const std::string& script, Completion done) {
    Queue(false, script, std::move(done));
}

void ScriptedWebView::Queue(bool added, const std::string& script, Completion done) {
    scripts.push_back({added, script, (added ? "add-" : "eval-") + std::to_string(nextId_++), std::move(done)});
    // The preset code goes to the oldest unanswered script, which is not this one if earlier ones
    // still wait.
    if (!autoAnswers.empty()) {
        std::string code = autoAnswers.front();
        autoAnswers.pop_front();
        Answer(code);
    }
}

size_t ScriptedWebView::pending() const { return scripts.size() - answered_; }

bool ScriptedWebView::Answer(const std::string& code, const std::string& data) {
    if (answered_ >= scripts.size()) return false;
    // Advancing before the completion runs lets a nested Answer take the next script instead of
    // this one again.
    size_t index = answered_++;
    // The completion may queue further calls (and grow the vector): copy what it needs first.
    Completion done = scripts[index].done;
    WebViewCompletion result{scripts[index].identifier, code, data};
    if (done) done(result);
    return true;
}

void ScriptedWebView::Navigate(const std::string& url, int status) {
    if (!url_.empty()) history_.push_back(url_);
    url_ = url;
    RaiseStarted(url);
    RaiseFinished(status, url);
}

void ScriptedWebView::RaiseStarted(const std::string& url) {
    if (events().pageStarted) events().pageStarted(url);
}

void ScriptedWebView::RaiseFinished(int status, const std::string& url) {
    if (events().pageFinished) events().pageFinished(status, url);
}

bool ScriptedWebView::RaiseShouldClose() { return events().shouldClose ? events().shouldClose() : true; }

}  // namespace platform
