// The payment panels in the running game: built once above every scene (they survive scene
// switches), their buttons and fields named for the automation driver, and the summary entry
// "payments" (each charge event raised, in order, and which panels are open).
#include "PaymentPanelsScene.h"

#include <nlohmann/json.hpp>

#include "engine/Automation.h"
#include "engine/Transform.h"
#include "payments/ChargeJournal.h"
#include "payments/CreditCardUI.h"
#include "payments/DepositInfoUI.h"
#include "payments/PaymentPanels.h"
#include "payments/PendingOrders.h"
#include "payments/WebViewCanvas.h"
#include "tutorial/Tutorial.h"

namespace app {
namespace {

// A null object is skipped, so callers can pass an unset button or a failed lookup straight in;
// that name is then just not registered.
void Name(const char* name, engine::GameObject* go) {
    if (go) engine::Automation::NameObject(name, go);
}

// Walks a slash-separated path of object names down from the component's own transform. A null
// component or a path that leads nowhere gives null, which Name ignores, so renaming an object
// inside a panel drops its script name without any error here.
engine::GameObject* Under(engine::Component* c, const char* path) {
    if (!c) return nullptr;
    engine::Transform* t = c->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Install comes first because every name below needs a built object. The callbacks registered at
// the end do not keep the pointers in b; they ask each panel's Instance() again on every call.
void BuildPaymentPanels() {
    PaymentPanels::Built b = PaymentPanels::Install();
    if (DepositInfoUI* d = b.deposit) {
        Name("deposit_paypal", d->OnPaypal ? d->OnPaypal->gameObject() : nullptr);
        Name("deposit_card", d->OnCredit ? d->OnCredit->gameObject() : nullptr);
        Name("deposit_close", d->closeBtn ? d->closeBtn->gameObject() : nullptr);
        Name("deposit_contact", d->contactUsBtn ? d->contactUsBtn->gameObject() : nullptr);
    }
    if (CreditCardUI* c = b.card) {
        // The six input fields must be set on the card panel by the time Install returns; only the
        // two buttons may be null.
        Name("card_number", c->if_cardnumber->gameObject());
        // The expiry date is one field (MM/YY): both names lead to it.
        Name("card_month", c->if_carddate->gameObject());
        Name("card_year", c->if_carddate->gameObject());
        Name("card_cvc", c->if_cardcvc->gameObject());
        Name("card_first_name", c->if_firstname->gameObject());
        Name("card_last_name", c->if_lastname->gameObject());
        Name("card_email", c->if_email->gameObject());
        Name("card_pay", c->btn_confirm ? c->btn_confirm->gameObject() : nullptr);
        Name("card_close", c->closeBtn ? c->closeBtn->gameObject() : nullptr);
        // The help button is reached by its path under the CVC field, so it depends on the object
        // names there.
        Name("card_cvc_help", Under(c->if_cardcvc->rectTransform.get(), "Title/HelpBtn"));
    }
    if (WebViewCanvas* w = b.webView) {
        Name("webview_close", Under(w, "Panel/MobilePlatform/Toolbar/Close"));
        Name("webview_go", Under(w, "Panel/MobilePlatform/Toolbar/Go"));
        Name("webview_back", Under(w, "Panel/MobilePlatform/Toolbar/Back"));
        Name("webview_commit", Under(w, "Panel/Editor/Commit"));
        Name("webview_form_close", Under(w, "Panel/Editor/Close"));
        Name("webview_end_url", Under(w, "Panel/Editor/end_url"));
        Name("webview_copy", Under(w, "Panel/Editor/Copy"));
    }
    // The payment panels cover the game as dialogs do: no tutorial text or hand behind them.
    Tutorial::SetCoveredCheck([] {
        DepositInfoUI* d = DepositInfoUI::Instance();
        CreditCardUI* c = CreditCardUI::Instance();
        WebViewCanvas* w = WebViewCanvas::Instance();
        // A panel that does not exist counts as closed, and one open panel is enough to cover the
        // game.
        return (d && d->IsOpen()) || (c && c->IsOpen()) || (w && w->IsOpen());
    });
    engine::Automation::RegisterSummary("payments", [] {
        nlohmann::json j;
        j["events"] = ChargeJournal::ToJson();
        DepositInfoUI* d = DepositInfoUI::Instance();
        CreditCardUI* c = CreditCardUI::Instance();
        WebViewCanvas* w = WebViewCanvas::Instance();
        j["deposit_open"] = d && d->IsOpen();
        j["card_open"] = c && c->IsOpen();
        j["webview_open"] = w && w->IsOpen();
        // The fallbacks keep each key present with the same type when its panel is absent: an
        // empty string for texts, 0 for the commit count, false for the open flags.
        j["webview_path"] = w ? w->PathToTake() : std::string();
        j["commits"] = w ? w->commitCount() : 0;
        j["deposit_status"] = d ? d->Status() : std::string();
        j["card_status"] = c ? c->Status() : std::string();
        // Starting from an explicit array makes an empty journal come out as [] and not as null.
        // Each state other than Credited is written as "pending".
        nlohmann::json orders = nlohmann::json::array();
        for (const PendingOrders::Order& o : PendingOrders::Journal().Orders())
            orders.push_back({{"key", o.key},
                              {"product_id", o.product_id},
                              {"state", o.state == PendingOrders::State::Credited ? "credited" : "pending"}});
        j["orders"] = std::move(orders);
        return j;
    });
}

}  // namespace app
