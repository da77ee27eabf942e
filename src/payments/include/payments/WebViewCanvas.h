#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "net/ChargeRecords.h"
#include "payments/ChargeJournal.h"
#include "payments/WebViewParams.h"
#include "platform/WebView.h"
#include "services/IntervalTime.h"
#include "services/SceneSingleton.h"

// The panel in which a payment provider's pages run. It opens the server's page in the in-app
// web view, checks the address once a second for the end fragments, adds the order's scripts
// to matching pages, and commits the order exactly once per Show: to the game server's charge
// API, or to the payment center as an order query. The answer raises the charge-success or
// charge-failed event.
//
// Without an in-app view (the build has none, no display, or the settings ask for the
// browser) the development path is taken instead: the page opens in the system browser and
// the desktop form lets the developer commit by hand.
//
// The component sits on an object that stays active; its child "Panel" is what opens and
// closes, so the commit's time limit runs on while the panel is hidden.
class WebViewCanvas : public SceneSingleton<WebViewCanvas> {
public:
    using Commodity = NetWork::ChargeMallResponse::Commodity;

    // buyStatus: 0 open, 1 commit sent, 2 commit answered, 3 result evaluated, 4 the commit's
    // time limit passed without an answer (the order stays pending in the journal, and a late
    // answer settles it there without touching the panel).
    static constexpr int kExpired = 4;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> gob_MobilePlatform;
    engine::Ref<engine::RectTransform> webViewTemp;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> desc;
    engine::Ref<engine::GameObject> gob_Editor;
    engine::Ref<engine::Text> editorTitle;
    engine::Ref<engine::InputField> if_order_id, if_end_url, if_url_params;
    // The development form's listing of the page's scripts (wrapped in its box, read only).
    engine::Ref<engine::Text> if_js;
    // "Copy script": shown only when the page came with scripts.
    engine::Ref<engine::GameObject> gob_Copy;

    std::unique_ptr<platform::WebView> webView;
    IntervalTime intervalTime{1.f};
    std::int32_t buyStatus = 0;
    Commodity commodity;
    WebViewParams webViewParams;
    // Seconds (wall clock) a sent commit may wait for its answer.
    float commitTimeLimit = 90.f;
    // The development path even when an in-app view could be made.
    static inline bool forceDevelopmentPath = false;

    void Show(const Commodity& commodity, WebViewParams params);
    void OnClose(bool dispose);
    void ConfirmCommit(const std::string& orderKey, int pay_status, const std::string& end_url,
                       const std::string& url_params);
    void OnGo();
    void OnBack();
    void OnCommit();
    void OnCopy();
    void PageStarted(const std::string& url);
    void PageFinished(int statusCode, const std::string& url);
    bool ShouldClose();

    bool IsOpen() const { return panel && panel->activeSelf(); }
    bool IsDevelopmentPath() const { return developmentPath_; }
    // "inapp" or "development": the path the last payment took, or before any, the one the
    // next will take.
    std::string PathToTake() const;
    static constexpr const char* kOpenedText = "Page opened in the browser";
    static constexpr const char* kNotOpenedText = "The browser did not start";
    // The order key of the road the configuration selects.
    std::string OrderKey() const;
    // How many commits this panel has sent (over its life).
    int commitCount() const { return commitCount_; }
    // What the panel shows of its web view's state, for the automation summary.
    std::string CurrentUrl() const { return webView ? webView->Url() : std::string(); }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CommitGameServer(const std::string& orderId, const std::string& end_url, const std::string& url_params);
    void CommitPayCenter(const std::string& orderNo, int pay_status);
    void AfterCommitSent();
    void DisposeWebView();
    void ShowDesc(const char* event, const std::string& url);
    void AddScript(const std::string& script);
    void CloseOpener();
    // The order's key in the journal, and the opener panel's line for what came of it.
    std::string JournalKey() const;
    void TellOpener(ChargeJournal::Outcome outcome);
    // What a late answer of the payment still shown (expired) tells its opener.
    void TellLate(ChargeJournal::Outcome outcome);
    bool Current(std::uint32_t serial) const { return serial == serial_; }

    // A view closed during one of its own events goes away at the next frame, not inside it.
    std::unique_ptr<platform::WebView> retired_;
    bool developmentPath_ = false;
    bool endReached_ = false;  // the commit came from the end of the page (or the form), not a close
    std::uint32_t serial_ = 0;  // one per Show; answers of older payments are dropped
    double commitDeadline_ = 0;
    int commitCount_ = 0;
};
