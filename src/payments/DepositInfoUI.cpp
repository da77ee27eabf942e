/*
 * Runs the deposit panel: it shows the price of one commodity, starts a PayPal or credit card
 * charge and reports how it went. Show stores the commodity that the later steps read, and a
 * channel button leads to OnCharge, which hands cards to CreditCardUI and sends PayPal through
 * either the game server or the payment center. An accepted launch is entered in ChargeJournal
 * before the web view opens or the order is queried. Request callbacks hold an engine::Ref to the
 * panel, because the panel may be gone when the answer comes.
 */
#include "payments/DepositInfoUI.h"

#include <fmt/format.h>

#include "core/Version.h"
#include "net/ChargeRequests.h"
#include "payments/ChargeJournal.h"
#include "payments/CreditCardUI.h"
#include "payments/DebugLog.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "payments/PayCenterRequests.h"
#include "payments/PayCenterResponses.h"
#include "payments/WebViewCanvas.h"
#include "platform/SystemInfo.h"
#include "platform/UrlOpener.h"

namespace {

const char* kFailed = "<color=#00FFDFFF>Failed</color>";

// A missing path and a missing component both give an empty Ref, so every use of the result has to
// test it first.
template <class T>
engine::Ref<T> Find(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? engine::Ref<T>(t->gameObject()->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

void DepositInfoUI::OnCreated() {
    engine::GameObject* root = gameObject();
    text_amount = Find<engine::Text>(root, "No_Main/Info/Amount/Value");
    OnPaypal = Find<engine::Button>(root, "No_Main/Info/Channels/OnPaypal");
    OnCredit = Find<engine::Button>(root, "No_Main/Info/Channels/OnCredit");
    closeBtn = Find<engine::Button>(root, "No_Main/OnClose");
    contactUsBtn = Find<engine::Button>(root, "No_Main/Contact/Button");
    text_status = Find<engine::Text>(root, "No_Main/Status");
    if (OnPaypal) {
        // The rename comes after the lookup, which goes by the old object name.
        OnPaypal->gameObject()->SetName(channel_key_paypal);
        OnPaypal->onClick().AddListener([this] { OnCharge(channel_key_paypal); });
    }
    if (OnCredit) {
        OnCredit->gameObject()->SetName(channel_key_credit_card);
        OnCredit->onClick().AddListener([this] { OnCharge(channel_key_credit_card); });
    }
    if (closeBtn) {
        closeBtn->onClick().RemoveAllListeners();
        closeBtn->onClick().AddListener([this] { ClosePanel(); });
    }
    if (contactUsBtn) {
        contactUsBtn->onClick().RemoveAllListeners();
        contactUsBtn->onClick().AddListener([] { SendServiceEmail(); });
    }
    // The panel stays hidden until Show activates it.
    root->SetActive(false);
}

void DepositInfoUI::OnEnable() { OnRefreshUI(); }

// The commodity is stored before the object is activated because OnEnable draws the amount from
// it. A panel that is already open is refreshed directly instead of relying on an activation.
void DepositInfoUI::Show(const Commodity& c) {
    commodity = c;
    ShowStatus("");
    if (gameObject()->activeSelf()) OnRefreshUI();
    gameObject()->SetActive(true);
}

void DepositInfoUI::OnRefreshUI() {
    if (text_amount) text_amount->SetText("$" + HelperFuncs::AutoDoubleCash(commodity.amount));
}

// Closing only hides the object. The commodity stays, so an answer that arrives afterwards can
// still be settled.
void DepositInfoUI::CloseUI() { gameObject()->SetActive(false); }
void DepositInfoUI::ClosePanel() { gameObject()->SetActive(false); }
bool DepositInfoUI::IsOpen() const { return gameObject()->activeSelf(); }

void DepositInfoUI::ShowStatus(const std::string& text) {
    if (text_status && text_status->text() != text) text_status->SetText(text);
}

// Collects what both PayPal roads need from the current commodity. GenerateOrderId runs on each
// call, so build this once per charge and pass it on: the payment center launch and the journal
// entry that follows must carry the same app_order_id. The method field is left as the struct
// creates it.
NetWork::DepositChargeData DepositInfoUI::PaypalChargeData() const {
    NetWork::DepositChargeData d;
    d.name = channel_key_paypal;
    d.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    d.amount = commodity.amount;
    d.call_back_url = "http://";
    d.currency = "USD";
    d.charge_id = commodity.id;
    return d;
}

void DepositInfoUI::OnCharge(const std::string& channel_key) {
    ShowStatus("");
    if (channel_key == channel_key_paypal) {
        NetWork::DepositChargeData data = PaypalChargeData();
        const FunctionDefine* config = FunctionDefine::Instance();
        // With no config the charge takes the game server road.
        if (config && config->isPayCenter) LaunchPaypalCharge_PayC(data);
        else OnPaypalCharge_BS(data);
    } else if (channel_key == channel_key_credit_card) {
        if (CreditCardUI* card = CreditCardUI::Instance()) card->Show(commodity);
        ClosePanel();
    }
}

// Asks the game server to create the charge, then opens its page. No response, a nonzero code or
// another response type ends as not completed, and so does an answer without data or one that
// IsInRisk reports. None of these reaches the journal.
void DepositInfoUI::OnPaypalCharge_BS(const NetWork::DepositChargeData& chargeData) {
    // The callback captures self instead of this: the request can outlive the panel, in which case
    // get() gives null and the answer is dropped.
    engine::Ref<DepositInfoUI> self(this);
    auto request = std::make_shared<NetWork::ChargeCreateRequest>(
        chargeData.method, chargeData.name, commodity.id, [self](std::shared_ptr<NetWork::Response> response) {
            DepositInfoUI* me = self.get();
            if (!me) return;
            auto created = std::dynamic_pointer_cast<NetWork::ChargeCreateResponse>(response);
            if (!response || response->code != 0 || !created) {
                HelperFuncs::ShowNotification(kFailed);
                me->ShowStatus(ChargeJournal::kNotCompletedText);
                return;
            }
            // This is reached without an instance, so it is shared state. It keeps the latest
            // created charge even when the check below turns that charge down.
            chargeCreateResponse = created;
            if (!created->data || created->data->IsInRisk()) {
                HelperFuncs::ShowNotification(kFailed);
                me->ShowStatus(ChargeJournal::kNotCompletedText);
                return;
            }
            // This road has a single order id, which serves as both the journal's order and the
            // app order id. The entry is made first, so the charge is recorded even if there is no
            // web view to show.
            ChargeJournal::Launched(me->commodity, ChargeJournal::Road::GameServer, created->data->order_id,
                                    created->data->order_id);
            WebViewParams params;
            params.order_no = "";
            params.order_id = created->data->order_id;
            params.url = created->data->url;
            params.charge_id = created->data->charge_id;
            params.sub_string = created->data->monitor.sub_string;
            params.deposite_type = channel_key_paypal;
            if (WebViewCanvas* view = WebViewCanvas::Instance()) view->Show(me->commodity, std::move(params));
        });
    request->waitName = "DepositInfoUI";
    request->Post();
}

// chargeData is captured by copy because the caller's object is a local of OnCharge and is gone
// when the answer comes. The request must be held by a shared_ptr, since Post locks weak_from_this
// and otherwise only logs an error.
void DepositInfoUI::LaunchPaypalCharge_PayC(const NetWork::DepositChargeData& chargeData) {
    engine::Ref<DepositInfoUI> self(this);
    auto request = std::make_shared<NetWorkPayC::LaunchPaypalRequest>([self, chargeData](const std::string& text) {
        if (DepositInfoUI* me = self.get()) me->OnLaunchPaypalAnswer(chargeData, text);
    });
    request->waitName = "DepositInfoUI";
    request->AddParam("app_order_id", chargeData.app_order_id);
    request->AddParam("amount", chargeData.amount);
    request->AddParam("callback_url", chargeData.call_back_url);
    request->AddParam("currency", chargeData.currency);
    request->Post();
}

// Sorts the launch answer by status and step. Step "webview" opens the payment page, while
// "complete" goes straight to an order query: status 1, step "complete" and order_no "A" journals
// "A" and then queries "A". Status 0, as in the JSON that PayCenterHttpManager builds for its own
// failures, falls through to the notice at the bottom.
void DepositInfoUI::OnLaunchPaypalAnswer(const NetWork::DepositChargeData& chargeData, const std::string& text) {
    auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(text);
    if (answer.status && *answer.status == 1 && answer.data) {
        const auto& data = *answer.data;
        DebugLog::Log("<color=purple>LaunchPaypalCharge_PayC.order_no => " + data.order_no + "</color>");
        // Both steps are journaled under order_no, the value from which the confirmation later
        // builds its key.
        if (data.step == "webview" || data.step == "complete")
            ChargeJournal::Launched(commodity, ChargeJournal::Road::PayCenter, data.order_no, chargeData.app_order_id);
        if (data.step == "webview") {
            WebViewParams params;
            params.order_no = data.order_no;
            params.order_id = chargeData.app_order_id;
            params.url = data.url;
            params.charge_id = chargeData.charge_id;
            if (data.monitor) params.sub_string = data.monitor->sub_string;
            params.deposite_type = channel_key_paypal;
            params.currency = chargeData.currency;
            if (WebViewCanvas* view = WebViewCanvas::Instance()) view->Show(commodity, std::move(params));
        } else if (data.step == "complete") {
            // Set before the query goes out: its callback carries only order_no, and
            // ConfirmResultPaypalCharge_PayC takes the app order id from this field.
            pendingOrderId_ = chargeData.app_order_id;
            ConfirmCommitPaypalCharge_PayC(data.order_no);
        } else {
            DebugLog::LogError("paypal 充值不应该出现的步骤 payc_response.data.step = " + data.step);
        }
        return;
    }
    HelperFuncs::ShowNotification(kFailed);
    ShowStatus(ChargeJournal::kNotCompletedText);
    DebugLog::Log(fmt::format("{0}LaunchPaypalCharge_PayC: status={1} {2}</color>", "<color=orange>", answer.Status(),
                              answer.ErrorString()));
}

void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no) {
    engine::Ref<DepositInfoUI> self(this);
    auto request =
        std::make_shared<NetWorkPayC::QueryOrderRequest>(order_no, [self, order_no](const std::string& text) {
            if (DepositInfoUI* me = self.get()) me->ConfirmResultPaypalCharge_PayC(order_no, text);
        });
    request->waitName = "DepositInfoUI";
    request->Get();
}

// Turns the query's answer into an outcome. Anything but Paid is logged and notified first, but it
// is still settled. The panel closes only on Credited; any other outcome leaves it open with that
// outcome's text.
void DepositInfoUI::ConfirmResultPaypalCharge_PayC(const std::string& order_no, const std::string& response) {
    auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(response);
    ChargeJournal::Answer read = ChargeJournal::Read(answer);
    // An answer without an error object gives code -1 and an empty message.
    int code = answer.error ? answer.error->error_code : -1;
    std::string message = answer.error ? answer.error->error_msg : std::string();
    if (read != ChargeJournal::Answer::Paid) {
        DebugLog::Log(fmt::format("{0}ConfirmResult: status={1} error_code={2} tips_msg={3}</color>",
                                  "<color=orange>", answer.data ? answer.data->status : -1,
                                  answer.error ? std::to_string(code) : std::string(), message));
        HelperFuncs::ShowNotification(kFailed);
    }
    // The key must use the same road and order_no that Launched was given, or it would name
    // another order. The last argument is false only for NoAnswer.
    ChargeJournal::Outcome outcome =
        ChargeJournal::Settle(commodity, pendingOrderId_, ChargeJournal::Key(ChargeJournal::Road::PayCenter, order_no),
                              read, code, message, read != ChargeJournal::Answer::NoAnswer);
    if (outcome == ChargeJournal::Outcome::Credited) CloseUI();
    else ShowStatus(ChargeJournal::TextOf(outcome));
}

std::string DepositInfoUI::SupportEmailText() {
    std::string info = fmt::format("ID:{0}\nVersion:{1}\nModel:{2}\n{3}", HelperFuncs::GetUserId(), Version::version,
                                   platform::SystemInfo::DeviceModel(), platform::SystemInfo::OperatingSystem());
    // SupportEmailBody is passed as a runtime format string, so a bad placeholder in it throws
    // here instead of failing the build. info is its only argument.
    return fmt::format(fmt::runtime(SupportEmailBody), info);
}

void DepositInfoUI::SendServiceEmail() {
    const FunctionDefine* config = FunctionDefine::Instance();
    std::string address = config ? config->serverEmail : std::string();
    // One test covers both a missing config and an address that was never filled in.
    if (address.empty()) {
        DebugLog::LogWarning("SendServiceEmail: no support address configured");
        return;
    }
    platform::CurrentUrlOpener().Open(platform::BuildMailto(address, "Contact us", SupportEmailText()));
}
