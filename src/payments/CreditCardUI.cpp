/*
 * Runs the credit card form from typing to the settled payment. Show stores the commodity and
 * activates the panel, and Update checks the six fields and enables the confirm button once all
 * pass. OnConfirm_PayC gathers the order data and LaunchCharge_PayC posts it; the step in the
 * answer then leads to a web view, the browser, a direct result query or a failure.
 * ConfirmCommit_PayC asks for the order's state and lets ChargeJournal settle it, while Update
 * watches the deadline for that answer. Request and tween callbacks hold a Ref to the panel,
 * because it may be gone when they run.
 */
#include "payments/CreditCardUI.h"

#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/Tween.h"
#include "payments/ChargeJournal.h"
#include "payments/CreditCard.h"
#include "payments/DebugLog.h"
#include "payments/DepositInfoUI.h"
#include "payments/FunctionDefine.h"
#include "payments/HelperFuncs.h"
#include "payments/PayCenterRequests.h"
#include "payments/WebViewCanvas.h"
#include "platform/UrlOpener.h"

namespace {

const char* kFailed = "<color=#00FFDFFF>Failed</color>";

// The first object called `name` at or below `t`, depth first.
engine::GameObject* FindDeep(engine::Transform* t, const std::string& name) {
    if (!t) return nullptr;
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = FindDeep(t->GetChild(i), name)) return found;
    return nullptr;
}

// Gives an empty Ref when the node is missing, so callers test the Ref before use.
template <class T>
engine::Ref<T> FindDeepComponent(engine::Transform* t, const std::string& name) {
    engine::GameObject* go = FindDeep(t, name);
    return go ? engine::Ref<T>(go->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

// Binds the fields and buttons to nodes found by name anywhere below the panel, so renaming a node
// in the scene breaks its binding. The panel, the CVC bubble and its touch catcher all end up
// inactive until asked for.
void CreditCardUI::OnCreated() {
    engine::Transform* root = transform();
    scrollRect = FindDeepComponent<engine::RectTransform>(root, "ScrollView");
    if (scrollRect) srcContentHeight = scrollRect->rect().height;
    auto field = [&](const char* node, const char* title, NIFType kind) {
        auto f = std::make_unique<NoticeInputField>(FindDeep(root, node), title, kind);
        f->InputClearNotice = false;
        return f;
    };
    if_cardnumber = field("InputField_Number", "Card Number", NIFType::CardNumber);
    if_carddate = field("InputField_Date", "Valid Thru", NIFType::CreditDate);
    if_cardcvc = field("InputField_CVC", "CVC", NIFType::CVC);
    if_firstname = field("InputField_First", "First Name", NIFType::EnName);
    if_lastname = field("InputField_Last", "Last Name", NIFType::EnName);
    if_email = field("InputField_Email", "Email", NIFType::Email);

    btn_confirm = FindDeepComponent<engine::Button>(root, "OnConfirm");
    closeBtn = FindDeepComponent<engine::Button>(root, "_OnClose_");
    text_status = FindDeepComponent<engine::Text>(root, "Status");
    if (btn_confirm) btn_confirm->onClick().AddListener([this] { OnConfirm(); });
    if (closeBtn) closeBtn->onClick().AddListener([this] { ClosePanel(); });
    if (engine::GameObject* cvc = if_cardcvc->gameObject())
        if (engine::Transform* help = cvc->transform()->Find("Title/HelpBtn"))
            if (auto* b = help->gameObject()->GetComponent<engine::Button>())
                b->onClick().AddListener([this] { ShowFloatCVC(); });
    if (engine::GameObject* catcher = FindDeep(root, "ClickCVC")) {
        gob_ClickCVC = engine::Ref<engine::GameObject>(catcher);
        if (auto* b = catcher->GetComponent<engine::Button>()) b->onClick().AddListener([this] { HideFloatCVC(); });
        // The catcher is active only while the bubble is shown, so that a tap on it closes the
        // bubble and it takes no taps otherwise.
        catcher->SetActive(false);
    }
    tf_floatCVC = FindDeepComponent<engine::RectTransform>(root, "FloatCVC");
    if (tf_floatCVC) tf_floatCVC->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

// The order matters: Update picks the check by this index, and the checkedText_, checkedOnce_ and
// checkedPass_ entries use the same one. The pointers stay owned by the panel and are null before
// OnCreated has run.
std::array<NoticeInputField*, 6> CreditCardUI::Fields() const {
    return {if_cardnumber.get(), if_carddate.get(), if_cardcvc.get(),
            if_firstname.get(),  if_lastname.get(), if_email.get()};
}

void CreditCardUI::SetCurrentYear(int year) {
    if (if_carddate) if_carddate->currentYearOverride = year;
    // The texts have not changed, but the date may now be judged differently, so every cached
    // result is dropped and the next Update checks again.
    checkedOnce_.fill(false);
}

void CreditCardUI::ClearFields() {
    for (NoticeInputField* f : Fields()) {
        if (!f) continue;
        f->ValueNoNotify("");
        // Goes with the emptied text: a length left from the previous entry would make the first
        // new character look like a deletion.
        f->lastLength = 0;
        if (f->noticePanel) f->noticePanel->Clear();
    }
    for (std::string& t : checkedText_) {
        t.clear();
        t.shrink_to_fit();  // nothing of a card number stays in memory we hold
    }
    checkedOnce_.fill(false);
}

// Each opening starts with empty fields, no status and a visible confirm button, whatever the last
// payment left behind.
void CreditCardUI::OnEnable() {
    ClearFields();
    ShowStatus("");
    if (btn_confirm) btn_confirm->gameObject()->SetActive(true);
}

bool CreditCardUI::IsOpen() const { return gameObject()->activeSelf(); }

void CreditCardUI::ShowStatus(const std::string& text) {
    // Update and the callbacks may ask for the same text again, so the label is touched only on a
    // change.
    if (text_status && text_status->text() != text) text_status->SetText(text);
}

void CreditCardUI::Show(const Commodity& c) {
    IsBrowserMode = false;
    commodity = c;
    // Only whether this is empty is tested here: a non-empty value makes ClosePanel bring back the
    // deposit panel, and clearing it first closes without going back.
    backShowUI = "DepositInfoUI";
    gameObject()->SetActive(true);
}

// The fields are wiped before the panel is hidden, so card data does not wait there for the next
// opening. Code that ends a paid order clears backShowUI first, or the deposit panel would open
// again.
void CreditCardUI::ClosePanel() {
    ClearFields();
    gameObject()->SetActive(false);
    if (!backShowUI.empty())
        if (DepositInfoUI* deposit = DepositInfoUI::Instance()) deposit->Show(commodity);
}

void CreditCardUI::CloseUI() {
    backShowUI.clear();
    ClosePanel();
}

// Does two jobs each frame: it follows a payment whose result is being awaited, then recounts the
// valid fields. The first may close the panel, in which case the second is left out.
void CreditCardUI::Update() {
    // Zero means no answer is being awaited; ConfirmCommit_PayC sets the deadline, and its answer
    // sets it back to zero.
    if (answerDeadline_ > 0) {
        const PendingOrders::Order* o = PendingOrders::Journal().Find(awaitedKey_);
        if (o && o->state == PendingOrders::State::Credited) {
            // Credited meanwhile by another answer (the background's): the payment is done.
            answerDeadline_ = 0;
            backShowUI.clear();
            ClosePanel();
            return;
        }
        if (engine::Time::wallSinceStartup() > answerDeadline_) {
            answerDeadline_ = 0;
            // Running out of time changes only the status text. The request is not cancelled and
            // the order is not failed, so an answer that still comes is settled as usual. An order
            // in the journal shows as pending, one that is not there as not completed.
            ShowStatus(o ? ChargeJournal::kPendingText : ChargeJournal::kNotCompletedText);
        }
    }
    checkCount = 0;
    std::array<NoticeInputField*, 6> fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        NoticeInputField* f = fields[i];
        if (!f || !f->inputField) continue;
        const std::string& text = f->inputField->text();
        // An empty field shows no notice but is not counted either, so all six must be filled in.
        // Its cached check is dropped too, so text typed next is checked afresh.
        if (text.empty()) {
            if (f->noticePanel) f->noticePanel->Clear();
            checkedText_[i].clear();
            checkedOnce_[i] = false;
            continue;
        }
        // Checks run only when the text differs from the last one checked; in other frames the
        // stored result is counted. Without checkedOnce_, a result from before a reset could be
        // taken for a current one.
        if (!checkedOnce_[i] || checkedText_[i] != text) {
            switch (i) {
                case 0: checkedPass_[i] = f->CheckCardNumber(true); break;
                case 1: checkedPass_[i] = f->CheckDateLen7(true); break;
                case 2: checkedPass_[i] = f->CheckCVC(true); break;
                case 3: checkedPass_[i] = f->CheckFirstName(true); break;
                case 4: checkedPass_[i] = f->CheckLastName(true); break;
                default: checkedPass_[i] = f->CheckEmail(true); break;
            }
            checkedText_[i] = text;
            checkedOnce_[i] = true;
        }
        if (checkedPass_[i]) ++checkCount;
    }
    // Six is the number of entries in Fields and has to change with it.
    bool ready = checkCount == 6;
    if (btn_confirm && btn_confirm->interactable() != ready) btn_confirm->SetInteractable(ready);
}

// Each confirmation gets an app order id of its own, so a second try is not mistaken for the
// first. The price and charge id come from the commodity given to Show.
void CreditCardUI::OnConfirm_PayC() {
    ShowStatus("");
    NetWork::DepositChargeData d;
    d.name = "credit_card";
    d.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    d.amount = commodity.amount;
    const FunctionDefine* config = FunctionDefine::Instance();
    d.call_back_url = config ? config->cardCallbackUrl : std::string();
    d.currency = "USD";
    d.charge_id = commodity.id;
    LaunchCharge_PayC(d);
}

// Posts the card data and follows the step that comes back. The form is read here, before the
// request goes out, so the fields must still hold their text when this is called.
void CreditCardUI::LaunchCharge_PayC(const NetWork::DepositChargeData& chargeData) {
    engine::Ref<CreditCardUI> self(this);
    // Kept for ConfirmCommit_PayC, which may run much later, for example after a return from the
    // browser, and needs the id for the event list.
    pendingOrderId_ = chargeData.app_order_id;
    auto request = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>([self, chargeData](const std::string& text) {
        CreditCardUI* me = self.get();
        if (!me) return;
        me->launchCreditCardPayResponse =
            NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchCreditCardResponse>(text);
        const auto& answer = *me->launchCreditCardPayResponse;
        if (answer.IsFailed()) {
            DebugLog::Log(fmt::format("{0}OnConfirm_PayC: status={1} {2}</color>", "<color=orange>", answer.Status(),
                                      answer.ErrorString()));
            const std::string orderNo = answer.data ? answer.data->order_no : std::string();
            // Even a failed launch can carry an order number, so the order is journalled and its
            // state asked for instead of being taken as failed. With no number, Launched does
            // nothing and ConfirmCommit_PayC shows the failure.
            ChargeJournal::Launched(commodity, ChargeJournal::Road::PayCenter, orderNo, chargeData.app_order_id);
            me->ConfirmCommit_PayC(orderNo);
            return;
        }
        const std::string step = answer.data ? answer.data->step : std::string();
        const std::string orderNo = answer.data ? answer.data->order_no : std::string();
        DebugLog::Log("<color=purple>OnConfirm_PayC.order_no => " + orderNo + "</color>");
        // Journalled before the payer is sent on, because the app may be closed during the web
        // view or the browser; the order can then still be settled later. A "wait_form" answer is
        // a failure and is not journalled.
        if (step == "webview" || step == "complete" || step == "browser")
            ChargeJournal::Launched(commodity, ChargeJournal::Road::PayCenter, orderNo, chargeData.app_order_id);
        if (step == "wait_form") {
            HelperFuncs::ShowNotification(kFailed);
            me->ShowStatus(ChargeJournal::kNotCompletedText);
            // Reported through Failed and not Settle, as there is no journalled order to look up;
            // -1 stands in for an error code.
            ChargeJournal::Failed(commodity, chargeData.app_order_id, -1, "OnSelectChargeStep_PayC wait_form", false);
        } else if (step == "webview") {
            WebViewParams params;
            params.order_no = orderNo;
            params.order_id = chargeData.app_order_id;
            // Reading data unchecked is fine in this branch: step is empty when there is no data,
            // so a matching step means it is there.
            params.url = answer.data->url;
            params.charge_id = chargeData.charge_id;
            if (answer.data->monitor) params.sub_string = answer.data->monitor->sub_string;
            if (auto scripts = answer.data->HelperToJavaScript()) params.javascripts = std::move(*scripts);
            params.deposite_type = "credit_card";
            params.currency = chargeData.currency;
            if (WebViewCanvas* view = WebViewCanvas::Instance()) view->Show(commodity, std::move(params));
        } else if (step == "complete") {
            me->ConfirmCommit_PayC(orderNo);
        } else if (step == "browser") {
            // Nothing reports back from the browser, so this flag makes OnApplicationPause ask for
            // the result when the app returns to the front.
            IsBrowserMode = true;
            const std::string& url = answer.data->url;
            if (platform::IsWebAddress(url)) platform::CurrentUrlOpener().Open(url);
            else DebugLog::LogWarning("CreditCardUI: refused to open a non-web address");
        }
    });
    request->waitName = "CreditCardUI";
    request->AddParam("app_order_id", chargeData.app_order_id);
    request->AddParam("amount", chargeData.amount);
    request->AddParam("callback_url", chargeData.call_back_url);
    request->AddParam("currency", chargeData.currency);
    request->AddParam("country", std::string("US"));
    request->AddParam("card_number", if_cardnumber->ToCardNumber());
    request->AddParam("cvc", if_cardcvc->Value());
    // Sent in two parts, with the year in four digits: "12/30" goes out as year "2030" and month
    // "12".
    std::string date = if_carddate->Value();
    request->AddParam("year", CreditCard::YearOf(date));
    request->AddParam("month", CreditCard::MonthOf(date));
    request->AddParam("first_name", if_firstname->Value());
    request->AddParam("last_name", if_lastname->Value());
    request->AddParam("email", if_email->Value());
    request->AddParam("white_list", std::string(""));
    request->Post();
}

// Asks for the state of an order and settles it with the answer. An empty number cannot be
// queried, so it ends in the failure notice without a request; the launch answer may lead here
// with one.
void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no) {
    if (order_no.empty()) {
        DebugLog::Log("ConfirmCommit_PayC order_no = null");
        HelperFuncs::ShowNotification(kFailed);
        ShowStatus(ChargeJournal::kNotCompletedText);
        return;
    }
    engine::Ref<CreditCardUI> self(this);
    // Copied now because another launch could overwrite pendingOrderId_ before this answer
    // arrives.
    std::string orderId = pendingOrderId_;
    auto request = std::make_shared<NetWorkPayC::QueryOrderRequest>(order_no, [self, orderId, order_no](const std::string& text) {
        CreditCardUI* me = self.get();
        if (!me) return;
        // An answer of whatever kind ends the wait, so Update will not replace the status set
        // below with its timeout text.
        me->answerDeadline_ = 0;
        auto answer = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::QueryOrderResponse>(text);
        int code = answer.error ? answer.error->error_code : -1;
        std::string message = answer.error ? answer.error->error_msg : std::string();
        ChargeJournal::Answer read = ChargeJournal::Read(answer);
        // Done before Settle, which runs the credit handlers: if one of them closes this panel,
        // the deposit panel must not reopen over the result.
        if (read == ChargeJournal::Answer::Paid) me->backShowUI.clear();
        else {
            DebugLog::Log(fmt::format("{0}ConfirmResult: status={1} error_code={2} tips_msg={3}</color>",
                                      "<color=orange>", answer.data ? answer.data->status : -1,
                                      answer.error ? std::to_string(code) : std::string(), message));
            HelperFuncs::ShowNotification(kFailed);
        }
        // The key is built from the same road and number as in Launched, which is how the journal
        // finds the order. The last argument is true only when the answer told a state, not when
        // the query itself failed.
        ChargeJournal::Outcome outcome =
            ChargeJournal::Settle(commodity, orderId, ChargeJournal::Key(ChargeJournal::Road::PayCenter, order_no), read,
                                  code, message, read != ChargeJournal::Answer::NoAnswer);
        // Settle has run handlers that may have destroyed the panel, so the Ref is asked again
        // rather than using `me`.
        CreditCardUI* still = self.get();
        if (!still) return;
        // AlreadyCredited closes the panel as well: another answer was faster, but the payment is
        // complete for the player.
        if (outcome == ChargeJournal::Outcome::Credited || outcome == ChargeJournal::Outcome::AlreadyCredited) {
            still->backShowUI.clear();
            still->ClosePanel();
        } else {
            still->ShowStatus(ChargeJournal::TextOf(outcome));
        }
    });
    request->waitName = "CreditCardUI";
    request->Get();
    // Measured on the clock that Update compares with. The key goes with it, so Update can also
    // notice that the order was credited by some other answer while this one is awaited.
    answerDeadline_ = engine::Time::wallSinceStartup() + kAnswerWait;
    awaitedKey_ = ChargeJournal::Key(ChargeJournal::Road::PayCenter, order_no);
}

void CreditCardUI::OnApplicationPause(bool paused) {
    // Acts only on the return to the app, and only if a launch had opened the browser. The flag is
    // cleared before the query, so switching apps again does not ask a second time.
    if (paused || !IsBrowserMode || !launchCreditCardPayResponse) return;
    IsBrowserMode = false;
    const auto& data = launchCreditCardPayResponse->data;
    ConfirmCommit_PayC(data ? data->order_no : std::string());
}

// Opens the CVC help bubble and lets it close by itself: it grows for 0.3 s, stays for 2 s and
// shrinks for 0.2 s, about 2.5 s in all. Only the height is animated; width and depth keep their
// scale.
void CreditCardUI::ShowFloatCVC() {
    engine::RectTransform* bubble = tf_floatCVC.get();
    if (!bubble) return;
    if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
    bubble->gameObject()->SetActive(true);
    engine::Transform* t = bubble->transform();
    // Tweens left from an earlier opening would otherwise go on working against this one and could
    // close the bubble too soon.
    engine::Tweens::Kill(t);
    engine::Vec3 s = t->localScale();
    // Starts flat, so reopening in the middle of an animation plays the whole growth again.
    t->SetLocalScale({s.x, 0.f, s.z});
    engine::Ref<CreditCardUI> self(this);
    engine::Tweens::Scale(t, {s.x, 1.f, s.z}, 0.3f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        CreditCardUI* me = self.get();
        if (!me || !me->tf_floatCVC) return;
        engine::Transform* bt = me->tf_floatCVC->transform();
        engine::Vec3 now = bt->localScale();
        engine::Tweens::Scale(bt, {now.x, 0.f, now.z}, 0.2f)
            .SetEase(engine::Ease::InBack)
            .SetDelay(2.f)
            .OnComplete([self] {
                if (CreditCardUI* again = self.get()) again->CloseFloatCVC();
            });
    });
}

// The end of both ways of closing, by itself or by a tap. The catcher has to go together with the
// bubble, or it would keep taking touches with nothing to close.
void CreditCardUI::CloseFloatCVC() {
    if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
    if (tf_floatCVC) tf_floatCVC->gameObject()->SetActive(false);
}

// Closes early on a tap. The running tween is stopped first, including one still waiting out its 2
// s, and the bubble then shrinks from whatever height it has reached.
void CreditCardUI::HideFloatCVC() {
    engine::RectTransform* bubble = tf_floatCVC.get();
    if (!bubble) return;
    engine::Transform* t = bubble->transform();
    engine::Tweens::Kill(t);
    engine::Vec3 s = t->localScale();
    engine::Ref<CreditCardUI> self(this);
    engine::Tweens::Scale(t, {s.x, 0.f, s.z}, 0.2f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (CreditCardUI* me = self.get()) me->CloseFloatCVC();
    });
}
