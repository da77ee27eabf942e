#include "payments/WebViewCanvas.h"

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/DrawRevision.h"
#include "engine/Time.h"
#include "net/ChargeRequests.h"
#include "net/Response.h"
#include "payments/ChargeJournal.h"
#include "payments/CreditCardUI.h"
#include "payments/DebugLog.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "payments/PayCenterRequests.h"
#include "payments/PayCenterResponses.h"
#include "payments/PaymentSettings.h"
#include "platform/Clipboard.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"

namespace {

const char* kFailed = "<color=#00FFDFFF>Failed</color>";

// Gives an empty Ref when the path or the component is missing, which is why the members filled
// from it are tested before use.
template <class T>
engine::Ref<T> Find(engine::GameObject* root, const char* path) {
    if (!root) return {};
    engine::Transform* t = root->transform()->Find(path);
    return t ? engine::Ref<T>(t->gameObject()->GetComponent<T>()) : engine::Ref<T>();
}

engine::GameObject* FindObject(engine::GameObject* root, const char* path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void OnClick(engine::GameObject* root, const char* path, std::function<void()> fn) {
    if (auto button = Find<engine::Button>(root, path)) {
        // Cleared first so that one press runs one handler, even if the button already had
        // listeners.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(std::move(fn));
    }
}

bool IsPayCenter() {
    const FunctionDefine* config = FunctionDefine::Instance();
    // Without a configuration the payment center route is taken.
    return config ? config->isPayCenter : true;
}

}  // namespace

void WebViewCanvas::OnCreated() {
    engine::GameObject* root = gameObject();
    if (engine::GameObject* p = FindObject(root, "Panel")) panel = engine::Ref<engine::GameObject>(p);
    engine::GameObject* ui = panel.get();
    if (engine::GameObject* m = FindObject(ui, "MobilePlatform"))
        gob_MobilePlatform = engine::Ref<engine::GameObject>(m);
    webViewTemp = Find<engine::RectTransform>(ui, "MobilePlatform/WebViewTemp");
    inputField = Find<engine::InputField>(ui, "MobilePlatform/Toolbar/InputField");
    desc = Find<engine::Text>(ui, "MobilePlatform/Toolbar/DescScrollView/Viewport/Content");
    if (engine::GameObject* e = FindObject(ui, "Editor")) gob_Editor = engine::Ref<engine::GameObject>(e);
    editorTitle = Find<engine::Text>(ui, "Editor/Title");
    if_order_id = Find<engine::InputField>(ui, "Editor/order_id");
    if_end_url = Find<engine::InputField>(ui, "Editor/end_url");
    if_url_params = Find<engine::InputField>(ui, "Editor/url_params");
    if_js = Find<engine::Text>(ui, "Editor/js/Text");
    if (engine::GameObject* c = FindObject(ui, "Editor/Copy")) gob_Copy = engine::Ref<engine::GameObject>(c);

    OnClick(ui, "MobilePlatform/Toolbar/Go", [this] { OnGo(); });
    OnClick(ui, "MobilePlatform/Toolbar/Back", [this] { OnBack(); });
    OnClick(ui, "MobilePlatform/Toolbar/Close", [this] { OnClose(true); });
    OnClick(ui, "Editor/Commit", [this] { OnCommit(); });
    OnClick(ui, "Editor/Close", [this] { OnClose(true); });
    OnClick(ui, "Editor/Copy", [this] { OnCopy(); });

    if (ui) ui->SetActive(false);
    intervalTime = IntervalTime(1.f);
}

void WebViewCanvas::OnDestroy() {
    // The events are removed before the view is released, so it cannot call into a component that
    // is being destroyed.
    if (webView) webView->SetEvents({});
    webView.reset();
    retired_.reset();
}

// The id to ask the chosen server about. The ChargeJournal calls use order_id on both routes.
std::string WebViewCanvas::OrderKey() const { return IsPayCenter() ? webViewParams.order_no : webViewParams.order_id; }

// Puts the view away without destroying it. This can run inside one of the view's own callbacks
// (ShouldClose calls OnClose, which comes here), and destroying it there would pull the object
// from under the running call. It waits in retired_ until the next Update.
void WebViewCanvas::DisposeWebView() {
    if (!webView) return;
    webView->SetEvents({});
    webView->Stop();
    webView->Hide();
    // The view is a window of its own over the game's: the game's picture is shown again.
    engine::DrawRevision::Touch();
    retired_ = std::move(webView);
}

void WebViewCanvas::Show(const Commodity& c, WebViewParams params) {
    // A payment whose commit never got an answer may have left its view behind: start clean.
    DisposeWebView();
    ++serial_;
    buyStatus = 0;
    commitDeadline_ = 0;
    commodity = c;
    webViewParams = std::move(params);
    webViewParams.DeBase64JS();

    if (panel) panel->SetActive(true);
    if (if_url_params) if_url_params->SetText("");
    if (engine::GameObject* copy = gob_Copy.get()) copy->SetActive(!webViewParams.javascripts.empty());

    const std::string& url = webViewParams.url;
    bool webAddress = platform::IsWebAddress(url);
    if (!webAddress) DebugLog::LogWarning("WebViewCanvas: refused to open a non-web address");

    developmentPath_ = forceDevelopmentPath || PaymentSettings::Current().webView == "browser";
    if (!developmentPath_) {
        webView = platform::CreateWebView();
        developmentPath_ = webView == nullptr;
        if (developmentPath_) {
            std::string why = platform::WebViewUnavailableReason();
            DebugLog::LogWarning("WebViewCanvas: no in-app web view (" +
                                 (why.empty() ? std::string("the in-app view could not be made") : why) +
                                 "); the payment page takes the development path: the system browser and the form");
        }
    }

    if (developmentPath_) {
        bool opened = webAddress && platform::CurrentUrlOpener().Open(url);
        if (!opened) DebugLog::LogWarning("WebViewCanvas: the payment page could not be opened in the browser");
        if (editorTitle) editorTitle->SetText(opened ? kOpenedText : kNotOpenedText);
        if (gob_Editor) gob_Editor->SetActive(true);
        if (gob_MobilePlatform) gob_MobilePlatform->SetActive(false);
        if (if_order_id) if_order_id->SetText(webViewParams.order_id);
        if (if_end_url) if_end_url->SetText("");
        if (if_js) if_js->SetText(webViewParams.JavaScriptsToString());
        return;
    }

    DebugLog::Log("WebViewCanvas Show");
    if (gob_Editor) gob_Editor->SetActive(false);
    if (gob_MobilePlatform) gob_MobilePlatform->SetActive(true);
    engine::Ref<WebViewCanvas> self(this);
    std::uint32_t serial = serial_;
    platform::WebView::Events events;
    events.pageStarted = [self, serial](const std::string& u) {
        if (WebViewCanvas* me = self.get(); me && me->Current(serial)) me->PageStarted(u);
    };
    events.pageFinished = [self, serial](int status, const std::string& u) {
        if (WebViewCanvas* me = self.get(); me && me->Current(serial)) me->PageFinished(status, u);
    };
    events.shouldClose = [self, serial]() {
        if (WebViewCanvas* me = self.get(); me && me->Current(serial)) return me->ShouldClose();
        return true;
    };
    webView->SetEvents(std::move(events));
    DebugLog::Log("AutoCreateWebView success");
    if (webViewTemp) {
        engine::Rect r = webViewTemp->canvasRect();
        webView->SetFrame({r.x, r.y, r.width, r.height});
    }
    webView->Show();
    engine::DrawRevision::Touch();
    webView->SetSpinner(true);
    webView->SetBackgroundColor(1, 1, 1, 1);
    if (webAddress) webView->Load(url);
}

void WebViewCanvas::Update() {
    retired_.reset();
    if (buyStatus == 1 && commitDeadline_ > 0 && engine::Time::wallSinceStartup() > commitDeadline_) {
        // No answer within the limit: the player is not kept waiting. A journaled order stays
        // pending (asked for in the background, and a late answer still settles it); one the
        // journal cannot hold is reported failed.
        buyStatus = kExpired;
        commitDeadline_ = 0;
        DebugLog::LogError(fmt::format("{}WebViewCanvas: the commit got no answer within {} s</color>",
                                       "<color=orange>", commitTimeLimit));
        ChargeJournal::Outcome outcome = ChargeJournal::Settle(commodity, webViewParams.order_id, JournalKey(),
                                                               ChargeJournal::Answer::NoAnswer, -1, "commit time limit");
        if (outcome != ChargeJournal::Outcome::Pending) HelperFuncs::ShowNotification(kFailed);
        TellOpener(outcome);
        DisposeWebView();
        return;
    }
    if (!IsOpen() || !webView || !intervalTime.IsNextTime()) return;
    if (buyStatus > 0) return;
    std::string address = webView->Url();
    if (webViewParams.CheckChargeEnd(address)) ConfirmCommit(OrderKey(), 1, address, "");
}

void WebViewCanvas::ShowDesc(const char* event, const std::string& url) {
    if (desc) desc->SetText(std::string(event) + " " + url);
}

void WebViewCanvas::PageStarted(const std::string& url) {
    DebugLog::Log("WebViewCanvas PageStarted " + url);
    ShowDesc("PageStarted", url);
}

void WebViewCanvas::PageFinished(int statusCode, const std::string& url) {
    DebugLog::Log(fmt::format("WebViewCanvas PageFinished {} {}", statusCode, url));
    ShowDesc("PageFinished", url);
    if (webView) webView->SetSpinner(false);
    // An empty result means that this page gets no script.
    std::string script = webViewParams.CheckEvaluateJavaScript(url);
    if (script.empty()) return;
    // The scripts came with this order from the payment center; they run only while its
    // payment is open and only on pages that arrived over https (or from a loopback sandbox).
    if (buyStatus != 0 || !platform::HttpClient::IsSecureOrLoopback(url)) {
        DebugLog::LogWarning("WebViewCanvas: no script for a page outside https " + url);
        return;
    }
    DebugLog::Log("WebViewCanvas: adding the page script for " + url);
    AddScript(script);
}

void WebViewCanvas::AddScript(const std::string& script) {
    if (!webView) return;
    engine::Ref<WebViewCanvas> self(this);
    std::uint32_t serial = serial_;
    // Every step of the chain runs later, so each one asks again whether the component, the
    // payment and the view still exist.
    auto alive = [self, serial]() -> WebViewCanvas* {
        WebViewCanvas* me = self.get();
        return me && me->Current(serial) && me->webView ? me : nullptr;
    };
    webView->AddJavaScript(script, [alive](const platform::WebViewCompletion& added) {
        if (added.resultCode != "0") {
            DebugLog::LogError("WebViewCanvas AddJavaScript failed " + added.identifier + " " + added.data);
            return;
        }
        DebugLog::Log("WebViewCanvas AddJavaScript success " + added.identifier);
        WebViewCanvas* me = alive();
        if (!me) return;
        // The script just added is expected to define all(). It is first scheduled 1000 ms ahead
        // inside the page; only if that call is rejected is all() run directly.
        me->webView->EvaluateJavaScript("setTimeout(all,1000);", [alive](const platform::WebViewCompletion& delayed) {
            if (delayed.resultCode == "0") {
                DebugLog::Log("WebViewCanvas EvaluateJavaScript success " + delayed.identifier);
                return;
            }
            DebugLog::LogError("WebViewCanvas EvaluateJavaScript failed " + delayed.identifier + " " + delayed.data);
            WebViewCanvas* again = alive();
            if (!again) return;
            again->webView->EvaluateJavaScript("all();", [](const platform::WebViewCompletion& now) {
                if (now.resultCode == "0") DebugLog::Log("WebViewCanvas EvaluateJavaScript success " + now.identifier);
                else DebugLog::LogError("WebViewCanvas EvaluateJavaScript failed " + now.identifier + " " + now.data);
            });
        });
    });
}

bool WebViewCanvas::ShouldClose() {
    // By the time true is returned the view has been moved to retired_, so it outlives this
    // callback.
    OnClose(false);
    return true;
}

void WebViewCanvas::ConfirmCommit(const std::string& orderKey, int pay_status, const std::string& end_url,
                                  const std::string& url_params) {
    if (buyStatus == 0) endReached_ = pay_status == 1;
    if (IsPayCenter()) CommitPayCenter(orderKey, pay_status);
    else CommitGameServer(orderKey, end_url, url_params);
}

void WebViewCanvas::AfterCommitSent() {
    ++commitCount_;
    // On the wall clock: the limit waits for a server, which a faster frame clock must not cut short.
    commitDeadline_ = engine::Time::wallSinceStartup() + commitTimeLimit;
    if (webView) webView->Hide();
    engine::DrawRevision::Touch();
    if (panel) panel->SetActive(false);
}

void WebViewCanvas::CommitGameServer(const std::string& orderId, const std::string& end_url,
                                     const std::string& url_params) {
    if (buyStatus > 0) return;
    buyStatus = 1;
    engine::Ref<WebViewCanvas> self(this);
    std::uint32_t serial = serial_;
    auto request = std::make_shared<NetWork::ChargeWebviewCommitRequest>(
        orderId, end_url, url_params,
        [self, serial, paid = commodity, order = webViewParams.order_id,
         key = JournalKey()](std::shared_ptr<NetWork::Response> response) {
            ChargeJournal::Answer read = ChargeJournal::Read(response.get());
            WebViewCanvas* me = self.get();
            if (!me || !me->Current(serial) || me->buyStatus != 1) {
                // The player no longer waits for it, but what it says of the order still counts.
                DebugLog::LogWarning("WebViewCanvas: a commit answer after its payment ended settles its order only");
                if (read != ChargeJournal::Answer::Paid && read != ChargeJournal::Answer::Failed) return;
                ChargeJournal::Outcome outcome = ChargeJournal::Settle(paid, order, key, read, -1, {}, true, /*late=*/true);
                // Still the same payment (given up on by the time limit): its opener is told.
                if (me && me->Current(serial)) me->TellLate(outcome);
                return;
            }
            me->commitDeadline_ = 0;
            me->buyStatus = 2;
            if (!response || response->code != 0) {
                HelperFuncs::ShowNotification(kFailed);
                me->OnClose(true);
                me->TellOpener(ChargeJournal::Settle(paid, order, key, read, response ? response->code : -1,
                                                     response ? response->Error() : std::string(), false));
                return;
            }
            auto commit = std::dynamic_pointer_cast<NetWork::ChargeWebviewCommitResponse>(response);
            if (!commit) return;  // a plain answer: nothing more, as the server's contract says
            me->buyStatus = 3;
            if (read != ChargeJournal::Answer::Paid) HelperFuncs::ShowNotification(kFailed);
            ChargeJournal::Outcome outcome = ChargeJournal::Settle(
                paid, order, key, read, -1, commit->data ? commit->data->error : std::string(), true);
            if (WebViewCanvas* still = self.get()) {
                still->TellOpener(outcome);
                still->OnClose(true);
            }
        });
    request->waitName = "WebViewCanvas";
    request->Post();
    AfterCommitSent();
}

void WebViewCanvas::CommitPayCenter(const std::string& orderNo, int pay_status) {
    if (buyStatus > 0) return;
    buyStatus = 1;
    engine::Ref<WebViewCanvas> self(this);
    std::uint32_t serial = serial_;
    auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(
        orderNo, [self, serial, paid = commodity, order = webViewParams.order_id, key = JournalKey()](
                     const std::string& text) {
            auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
            ChargeJournal::Answer read = ChargeJournal::Read(answer);
            int code = answer.error ? answer.error->error_code : -1;
            std::string message = answer.error ? answer.error->error_msg : std::string();
            WebViewCanvas* me = self.get();
            if (!me || !me->Current(serial) || me->buyStatus != 1) {
                DebugLog::LogWarning("WebViewCanvas: a commit answer after its payment ended settles its order only");
                if (read != ChargeJournal::Answer::Paid && read != ChargeJournal::Answer::Failed) return;
                ChargeJournal::Outcome outcome = ChargeJournal::Settle(paid, order, key, read, code, message, true, /*late=*/true);
                // Still the same payment (given up on by the time limit): its opener is told.
                if (me && me->Current(serial)) me->TellLate(outcome);
                return;
            }
            me->commitDeadline_ = 0;
            me->buyStatus = 2;
            if (answer.IsFailed()) {
                HelperFuncs::ShowNotification(kFailed);
                me->OnClose(true);
                me->TellOpener(ChargeJournal::Settle(paid, order, key, read, code, message, false));
                return;
            }
            me->buyStatus = 3;
            if (read != ChargeJournal::Answer::Paid) HelperFuncs::ShowNotification(kFailed);
            ChargeJournal::Outcome outcome = ChargeJournal::Settle(paid, order, key, read, code, message, true);
            if (WebViewCanvas* still = self.get()) {
                if (outcome == ChargeJournal::Outcome::Credited) still->CloseOpener();
                else still->TellOpener(outcome);
            }
            if (WebViewCanvas* still = self.get()) still->OnClose(true);
        });
    request->AddParam("pay_status", pay_status);
    request->waitName = "WebViewCanvas";
    request->Get();
    AfterCommitSent();
}

std::string WebViewCanvas::PathToTake() const {
    if (webView || commitCount_ > 0 || serial_ > 0) return developmentPath_ ? "development" : "inapp";
    if (forceDevelopmentPath || PaymentSettings::Current().webView == "browser") return "development";
    return platform::WebViewUnavailableReason().empty() ? "inapp" : "development";
}

std::string WebViewCanvas::JournalKey() const {
    return ChargeJournal::Key(IsPayCenter() ? ChargeJournal::Road::PayCenter : ChargeJournal::Road::GameServer,
                              OrderKey());
}

void WebViewCanvas::TellLate(ChargeJournal::Outcome outcome) {
    // A payment-center success closes its opener, as an answer in time does; on the game
    // server's road the opener stays, its pending line cleared.
    if (outcome == ChargeJournal::Outcome::Credited && IsPayCenter()) CloseOpener();
    else TellOpener(outcome);
}

void WebViewCanvas::TellOpener(ChargeJournal::Outcome outcome) {
    // A state answer that is not paid after the player closed the page: the payment was not
    // made here, whatever the journal goes on asking.
    if (outcome == ChargeJournal::Outcome::Pending && !endReached_) outcome = ChargeJournal::Outcome::Failed;
    const std::string text = ChargeJournal::TextOf(outcome);
    if (webViewParams.deposite_type == "paypal") {
        if (DepositInfoUI* deposit = DepositInfoUI::Instance()) deposit->ShowStatus(text);
    } else if (webViewParams.deposite_type == "credit_card") {
        if (CreditCardUI* card = CreditCardUI::Instance()) card->ShowStatus(text);
    }
}

// Closes the panel the payment was started from once it is paid; after a failure that panel stays
// open.
void WebViewCanvas::CloseOpener() {
    if (webViewParams.deposite_type == "paypal") {
        if (DepositInfoUI* deposit = DepositInfoUI::Instance()) deposit->CloseUI();
    } else if (webViewParams.deposite_type == "credit_card") {
        if (CreditCardUI* card = CreditCardUI::Instance()) card->CloseUI();
    }
}

void WebViewCanvas::OnClose(bool dispose) {
    // Comes first because it needs the view's address, which is gone after DisposeWebView. For an
    // open payment it sends pay_status 0 to the payment center; when a commit is already out,
    // buyStatus is above 0 and nothing more is sent.
    ConfirmCommit(OrderKey(), 0, CurrentUrl(), "");
    if (webView) {
        webView->Stop();
        webView->CleanCache();
        // With dispose false the view asked to close itself; either way this payment is done
        // with it.
        (void)dispose;
        DisposeWebView();
    }
    if (panel) panel->SetActive(false);
}

void WebViewCanvas::OnGo() {
    if (!webView || !inputField) return;
    const std::string& address = inputField->text();
    if (!webView->Load(address)) DebugLog::LogWarning("WebViewCanvas: only http and https addresses open");
}

void WebViewCanvas::OnBack() {
    if (webView) webView->GoBack();
}

// The order matters: the first call commits with status 1 and raises buyStatus, so the commit with
// status 0 inside OnClose has no effect.
void WebViewCanvas::OnCommit() {
    ConfirmCommit(OrderKey(), 1, if_end_url ? if_end_url->text() : std::string(),
                  if_url_params ? if_url_params->text() : std::string());
    OnClose(true);
}

void WebViewCanvas::OnCopy() {
    if (webViewParams.javascripts.empty()) return;
    // Copies the first script only, even when the order brought several.
    platform::SetClipboardText(webViewParams.javascripts.front().script);
}
