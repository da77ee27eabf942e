// The deposit, card and web-view panels end to end over the loopback sandbox, with the
// scriptable web view standing in for the in-app one.
#include <gtest/gtest.h>

#include "PaymentPanelsFixture.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "net/HelperFuncs.h"
#include "payments/PayCenterRequests.h"

namespace {

using nettest::NetTestWorld;
using paytest::PanelsWorld;

// PayPal on the payment center: the page opens in the view, the end fragment commits once.
TEST(PaymentPanels, PaypalOnThePaymentCenterCommitsOnceAndCredits) {
    PanelsWorld w;
    DepositInfoUI* deposit = w.panels.deposit;
    deposit->Show(PanelsWorld::Pack(7, 4.99));
    w.net.world->Step(1);
    EXPECT_TRUE(deposit->IsOpen());
    EXPECT_EQ(deposit->text_amount->text(), "$4.99");
    w.Click(deposit->OnPaypal.get());
    ASSERT_TRUE(w.net.Pump([&] { return w.view() != nullptr; }));
    WebViewCanvas* web = w.panels.webView;
    EXPECT_TRUE(web->IsOpen());
    EXPECT_FALSE(web->IsDevelopmentPath());
    EXPECT_TRUE(deposit->IsOpen());  // stays open under the view
    platform::ScriptedWebView* view = w.view();
    ASSERT_EQ(view->loads.size(), 1u);
    EXPECT_NE(view->loads[0].find("/checkout/paypal?order="), std::string::npos);
    std::string orderNo = PanelsWorld::QueryValue(view->loads[0], "order");
    EXPECT_EQ(web->webViewParams.order_no, orderNo);
    EXPECT_TRUE(web->webViewParams.javascripts.empty());  // the deposit roads carry no scripts

    // A second check before the end sends nothing.
    w.net.world->Advance(1.2f);
    EXPECT_EQ(w.SentTo("client/orders/query"), 0);
    ASSERT_TRUE(w.FinishCheckout(orderNo, true));
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    EXPECT_EQ(w.SentTo("client/orders/query"), 1);
    const platform::WebRequest* q = w.LastTo("client/orders/query");
    EXPECT_EQ(PanelsWorld::QueryValue(q->url, "pay_status"), "1");
    EXPECT_EQ(PanelsWorld::QueryValue(q->url, "order_no"), orderNo);
    EXPECT_FALSE(web->IsOpen());
    EXPECT_FALSE(deposit->IsOpen());  // a payment-center success closes the opener
    ASSERT_EQ(ChargeJournal::Entries().size(), 1u);
    EXPECT_TRUE(ChargeJournal::Entries()[0].success);
    EXPECT_EQ(ChargeJournal::Entries()[0].commodityId, 7);

    // Nothing after the end sends or credits again: closes, should-close, more checks.
    web->OnClose(true);
    web->OnClose(false);
    web->ShouldClose();
    web->OnCommit();
    w.net.PumpFor(1.5);
    EXPECT_EQ(w.SentTo("client/orders/query"), 1);
    EXPECT_EQ(w.successes, std::vector<int>{7});
    EXPECT_TRUE(w.failures.empty());
}

// Two end fragments in a row, an empty fragment, and a close without any fragment.
TEST(PaymentPanels, ExactlyOneCommitPerShow) {
    PanelsWorld w;
    WebViewCanvas* web = w.panels.webView;
    auto open = [&](std::vector<std::string> fragments) {
        WebViewParams p;
        p.deposite_type = "paypal";
        p.order_no = "PC-UNKNOWN";
        p.order_id = "app-1";
        p.url = w.net.sandbox().baseUrl() + "/checkout/paypal?order=PC-UNKNOWN";
        p.sub_string = std::move(fragments);
        web->Show(PanelsWorld::Pack(), p);
        return w.view();
    };

    // The commit's answer is held back on the wall clock while the view sees a second matching
    // address: an early answer ends the payment and retires the view under the test.
    w.net.sandbox().SetFault("client/orders/query", *sandbox::Fault::Parse("delay:2000"));
    platform::ScriptedWebView* v = open({"/end-a", "/end-b"});
    v->SetUrl("https://pay.example/end-a/end-b");
    w.net.world->Advance(1.1f);
    // The commit's answer may already have closed the view; if not, a second end commits nothing.
    if (platform::ScriptedWebView* still = w.view()) still->SetUrl("https://pay.example/end-b");
    w.net.world->Advance(1.1f);
    web->ShouldClose();
    EXPECT_EQ(web->commitCount(), 1);
    w.net.sandbox().ClearFaults();
    ASSERT_TRUE(w.net.Pump([&] { return !w.failures.empty(); }));  // unknown order: failed
    EXPECT_EQ(w.failures.size(), 1u);

    // An empty fragment ends at the first check.
    open({""});
    w.net.world->Advance(1.1f);
    EXPECT_EQ(web->commitCount(), 2);
    ASSERT_TRUE(w.net.Pump([&] { return w.failures.size() == 2; }));

    // No fragment: only the player's close commits, with pay_status 0.
    v = open({});
    v->SetUrl("https://pay.example/anything");
    w.net.world->Advance(3.f);
    EXPECT_EQ(web->commitCount(), 2);
    web->OnClose(true);
    EXPECT_EQ(web->commitCount(), 3);
    EXPECT_EQ(PanelsWorld::QueryValue(w.LastTo("client/orders/query")->url, "pay_status"), "0");
    ASSERT_TRUE(w.net.Pump([&] { return w.failures.size() == 3; }));
    EXPECT_TRUE(w.successes.empty());
}

// The game server's road: charge/create with the pack's id, then charge/webview/commit with the
// order id (and the end address only when one is known); success closes only the view.
TEST(PaymentPanels, PaypalOnTheGameServer) {
    PanelsWorld w(NetTestWorld::Server::Sandbox, /*isPayCenter=*/false);
    DepositInfoUI* deposit = w.panels.deposit;
    deposit->Show(PanelsWorld::Pack(3, 10));
    w.net.world->Step(1);
    EXPECT_EQ(deposit->text_amount->text(), "$10");
    w.Click(deposit->OnPaypal.get());
    ASSERT_TRUE(w.net.Pump([&] { return w.view() != nullptr; }));
    const platform::WebRequest* create = w.LastTo("/api/charge/create/");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->url.substr(create->url.size() - std::string("charge/create/").size()), "charge/create/");
    EXPECT_EQ(PanelsWorld::Field(*create, "name"), "paypal");
    EXPECT_EQ(PanelsWorld::Field(*create, "charge_id"), "3");
    WebViewCanvas* web = w.panels.webView;
    std::string orderId = web->webViewParams.order_id;
    EXPECT_TRUE(web->webViewParams.order_no.empty());
    ASSERT_FALSE(orderId.empty());

    ASSERT_TRUE(w.FinishCheckout(orderId, true));
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    const platform::WebRequest* commit = w.LastTo("charge/webview/commit");
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(PanelsWorld::Field(*commit, "order_id"), orderId);
    EXPECT_NE(PanelsWorld::Field(*commit, "end_url").find("/checkout/end"), std::string::npos);
    EXPECT_EQ(PanelsWorld::Field(*commit, "url_params"), "<none>");
    EXPECT_FALSE(web->IsOpen());
    EXPECT_TRUE(deposit->IsOpen());  // the game-server road leaves the deposit panel open

    // A commit with no end address known sends no "end_url".
    WebViewParams p;
    p.deposite_type = "paypal";
    p.order_id = "paypal_unknown";
    web->Show(PanelsWorld::Pack(3, 10), p);
    web->OnClose(true);
    ASSERT_TRUE(w.net.Pump([&] { return !w.failures.empty(); }));
    EXPECT_EQ(PanelsWorld::Field(*w.LastTo("charge/webview/commit"), "end_url"), "<none>");
    EXPECT_EQ(w.successes.size(), 1u);
}

}  // namespace

namespace {

// A payment-center PayPal order made straight through the client, paid or cancelled.
std::string SandboxOrder(PanelsWorld& w, bool pay) {
    std::string text;
    auto launch = std::make_shared<NetWorkPayC::LaunchPaypalRequest>([&](const std::string& t) { text = t; });
    launch->AddParam("app_order_id", std::string("app-direct"));
    launch->AddParam("amount", 4.99);
    launch->AddParam("callback_url", std::string("http://"));
    launch->AddParam("currency", std::string("USD"));
    launch->Post();
    EXPECT_TRUE(w.net.Pump([&] { return !text.empty(); }));
    auto r = NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::LaunchPaypalResponse>(text);
    std::string orderNo = r.data ? r.data->order_no : "";
    platform::WebRequest finish;
    finish.url =
        w.net.sandbox().baseUrl() + "/checkout/finish?order=" + orderNo + "&result=" + (pay ? "success" : "cancel");
    bool done = false;
    platform::HttpClient::Shared().Send(finish, [&](const platform::WebResult&) { done = true; });
    EXPECT_TRUE(w.net.Pump([&] { return done; }));
    return orderNo;
}

std::string LaunchAnswer(const std::string& step, const std::string& orderNo) {
    return R"({"info":"ok","status":1,"data":{"step":")" + step + R"(","order_no":")" + orderNo +
           R"(","url":"","status":1}})";
}

TEST(PaymentPanels, DepositLaunchAnswers) {
    PanelsWorld w;
    DepositInfoUI* deposit = w.panels.deposit;
    NetWork::DepositChargeData data;
    data.app_order_id = "app-direct";

    // "complete": no view, the order is queried at once; state 3 credits once and closes.
    deposit->Show(PanelsWorld::Pack(5));
    deposit->OnLaunchPaypalAnswer(data, LaunchAnswer("complete", SandboxOrder(w, true)));
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    EXPECT_TRUE(w.views.empty());
    EXPECT_FALSE(deposit->IsOpen());
    EXPECT_EQ(w.successes, std::vector<int>{5});

    // A cancelled order (state 9) fails and leaves the panel open.
    deposit->Show(PanelsWorld::Pack(5));
    deposit->OnLaunchPaypalAnswer(data, LaunchAnswer("complete", SandboxOrder(w, false)));
    ASSERT_TRUE(w.net.Pump([&] { return !w.failures.empty(); }));
    EXPECT_TRUE(deposit->IsOpen());

    // An unexpected step, or a refused launch: logged, nothing raised, panel open.
    size_t sent = w.sent.size();
    deposit->OnLaunchPaypalAnswer(data, LaunchAnswer("risk_control", "PCX"));
    deposit->OnLaunchPaypalAnswer(data, R"({"status":0,"error":{"error_code":400,"error_msg":"no"}})");
    w.net.PumpFor(0.3);
    EXPECT_TRUE(w.net.world->Logged("payc_response.data.step = risk_control"));
    EXPECT_EQ(w.sent.size(), sent);
    EXPECT_EQ(w.successes.size(), 1u);
    EXPECT_EQ(w.failures.size(), 1u);
    EXPECT_TRUE(deposit->IsOpen());
}

TEST(PaymentPanels, SupportMail) {
    PanelsWorld w;
    std::string body = DepositInfoUI::SupportEmailText();
    std::vector<std::string> lines;
    for (size_t at = 0, nl; (nl = body.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(body.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 6u) << body;
    EXPECT_EQ(lines[0], "ID:12345");
    EXPECT_EQ(lines[1].rfind("Version:", 0), 0u);
    EXPECT_EQ(lines[2].rfind("Model:", 0), 0u);
    EXPECT_FALSE(lines[3].empty());
    EXPECT_EQ(lines[4], std::string(30, '-'));
    EXPECT_EQ(lines[5], "Please tell us how can we help you:");

    w.Click(w.panels.deposit->contactUsBtn.get());
    ASSERT_EQ(w.opener.Opened().size(), 1u);
    const std::string& mail = w.opener.Opened()[0];
    EXPECT_EQ(mail.rfind("mailto:support@example.com?subject=Contact%20us&body=ID%3A12345%0D%0A", 0), 0u) << mail;
    EXPECT_EQ(mail.find(' '), std::string::npos);
    EXPECT_EQ(mail.find('\n'), std::string::npos);
}

// Server scripts: the first matching one only, the fallback call, nothing after a failed add,
// nothing on a page outside https/loopback.
TEST(PaymentPanels, PageScripts) {
    PanelsWorld w;
    WebViewCanvas* web = w.panels.webView;
    WebViewParams p;
    p.deposite_type = "credit_card";
    p.order_no = "PC-1";
    p.url = "https://bank.example/3ds";
    p.sub_string = {"/never"};
    p.javascripts = {{"/3ds", HelperFuncs::StringToBase64String("function all(){1}")},
                     {"bank.example", HelperFuncs::StringToBase64String("function all(){2}")}};
    web->Show(PanelsWorld::Pack(), p);
    platform::ScriptedWebView* v = w.view();

    v->autoAnswers = {"0", "0"};
    v->Navigate("https://bank.example/3ds?step=1");
    ASSERT_EQ(v->scripts.size(), 2u);
    EXPECT_TRUE(v->scripts[0].added);
    EXPECT_EQ(v->scripts[0].script, "function all(){1}");
    EXPECT_EQ(v->scripts[1].script, "setTimeout(all,1000);");

    // The delayed call fails: "all();" at once.
    v->autoAnswers = {"0", "7", "0"};
    v->Navigate("https://bank.example/3ds?reload");
    ASSERT_EQ(v->scripts.size(), 5u);
    EXPECT_EQ(v->scripts[4].script, "all();");

    // Adding fails: neither call follows.
    v->autoAnswers = {"3"};
    v->Navigate("https://bank.example/other");
    ASSERT_EQ(v->scripts.size(), 6u);
    EXPECT_EQ(v->scripts[5].script, "function all(){2}");

    // No match, and a plain-http page of another machine: no script.
    v->Navigate("https://shop.example/");
    v->Navigate("http://bank.example/3ds");
    EXPECT_EQ(v->scripts.size(), 6u);
    // The scripts' text never reaches the log.
    for (const std::string& line : w.net.world->logLines())
        EXPECT_EQ(line.find("function all"), std::string::npos) << line;

    // Once committed, a finished page gets no script.
    web->OnClose(true);
    w.net.world->Step(1);
}

// A commit that never gets an answer: given up after the time limit, once (an order the
// journal does not hold is reported failed), and the next Show starts with a fresh view; a
// (paid) answer after the limit still settles its order, without touching the panel.
TEST(PaymentPanels, CommitTimeLimit) {
    PanelsWorld w;
    WebViewCanvas* web = w.panels.webView;
    // Both the limit and the answer's delay run on the wall clock.
    web->commitTimeLimit = 0.5f;
    w.net.sandbox().SetFault("client/orders/query", *sandbox::Fault::Parse("delay:1500"));
    WebViewParams p;
    p.deposite_type = "paypal";
    p.order_no = SandboxOrder(w, true);
    p.url = w.net.sandbox().baseUrl() + "/checkout/paypal?order=" + p.order_no;
    p.sub_string = {"/checkout/end"};
    web->Show(PanelsWorld::Pack(4), p);
    platform::ScriptedWebView* first = w.view();
    first->SetUrl(w.net.sandbox().baseUrl() + "/checkout/end");
    ASSERT_TRUE(w.net.world->StepUntil([&] { return web->commitCount() == 1; }, 120));
    EXPECT_EQ(web->buyStatus, 1);
    ASSERT_TRUE(w.net.Pump([&] { return !w.failures.empty(); }, 20));
    EXPECT_EQ(web->buyStatus, WebViewCanvas::kExpired);
    EXPECT_TRUE(w.successes.empty());

    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }, 20));
    EXPECT_TRUE(w.net.world->Logged("after its payment ended settles its order only"));
    EXPECT_EQ(w.successes, std::vector<int>{4});
    EXPECT_EQ(w.failures.size(), 1u);
    EXPECT_EQ(web->buyStatus, WebViewCanvas::kExpired);

    w.net.sandbox().ClearFaults();
    web->Show(PanelsWorld::Pack(4), p);
    ASSERT_EQ(w.views.size(), 2u);  // a new view; the old one was disposed
    EXPECT_EQ(w.view()->loads.size(), 1u);
    EXPECT_EQ(web->buyStatus, 0);
    EXPECT_TRUE(web->IsOpen());
}

// Without an in-app view: the page opens in the browser, the form lists the order and the
// scripts, and Commit sends the typed end address with pay_status 1.
TEST(PaymentPanels, DevelopmentPath) {
    PanelsWorld w(NetTestWorld::Server::Sandbox, /*isPayCenter=*/false);
    w.noInAppView = true;
    WebViewCanvas* web = w.panels.webView;
    WebViewParams p;
    p.deposite_type = "paypal";
    p.order_id = "paypal_dev";
    p.url = "https://pay.example/checkout";
    p.javascripts = {{"/x", HelperFuncs::StringToBase64String("function all(){}")}};
    web->Show(PanelsWorld::Pack(), p);
    EXPECT_TRUE(web->IsDevelopmentPath());
    EXPECT_EQ(w.opener.Opened(), std::vector<std::string>{"https://pay.example/checkout"});
    EXPECT_EQ(web->editorTitle->text(), WebViewCanvas::kOpenedText);
    EXPECT_TRUE(w.net.world->Logged("WebViewCanvas: no in-app web view (the in-app view could not be made)"));
    EXPECT_TRUE(web->gob_Editor->activeSelf());
    EXPECT_FALSE(web->gob_MobilePlatform->activeSelf());
    EXPECT_EQ(web->if_order_id->text(), "paypal_dev");
    EXPECT_NE(web->if_js->text().find("sub_string=/x"), std::string::npos);
    EXPECT_EQ(web->if_js->text().find('<'), std::string::npos) << "a plain listing, no markup";
    ASSERT_NE(web->gob_Copy.get(), nullptr);
    EXPECT_TRUE(web->gob_Copy->activeSelf()) << "scripts to copy";
    web->if_end_url->SetText("https://pay.example/checkout/end");
    web->if_url_params->SetText("a=1");
    web->OnCommit();
    ASSERT_TRUE(w.net.Pump([&] { return !w.failures.empty(); }));
    const platform::WebRequest* commit = w.LastTo("charge/webview/commit");
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(PanelsWorld::Field(*commit, "end_url"), "https://pay.example/checkout/end");
    EXPECT_EQ(PanelsWorld::Field(*commit, "url_params"), "a=1");
    EXPECT_FALSE(web->IsOpen());

    // A server address of another scheme never reaches the browser.
    p.url = "javascript:alert(1)";
    web->Show(PanelsWorld::Pack(), p);
    EXPECT_EQ(w.opener.Opened().size(), 1u);
    EXPECT_TRUE(w.opener.Refused().empty());
    web->OnCopy();  // no clipboard here: nothing happens, nothing breaks

    p.javascripts.clear();
    web->Show(PanelsWorld::Pack(), p);
    EXPECT_FALSE(web->gob_Copy->activeSelf()) << "nothing to copy";
}

}  // namespace
