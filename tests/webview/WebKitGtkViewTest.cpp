// The in-app web view on WebKitGTK against the sandbox's real pages, and the payment web view
// driving it end to end. Needs a display (CI runs these under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "PaymentPanelsFixture.h"
#include "platform/WebKitGtkView.h"

// GTK, fontconfig and WebKit keep caches for the process's life, which the leak checker of
// sanitizer builds reports at exit; these libraries' allocations are left out of its report
// (everything of the game's own is still checked).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libjavascriptcoregtk\nleak:libwebkit2gtk\nleak:libgtk-3\nleak:libgdk-3\n"
           "leak:libglib-2.0\nleak:libgobject-2.0\nleak:libgio-2.0\nleak:libpango\nleak:libcairo\n"
           "leak:libharfbuzz\nleak:libX11\nleak:libatk\nleak:libgdk_pixbuf\nleak:libEGL\nleak:libGL\n"
           "leak:libepoxy\nleak:libsoup\nleak:libxkbcommon\nleak:libfreetype\nleak:libdbus-1\n";
}

namespace {

using nettest::NetTestWorld;
using paytest::PanelsWorld;

// scripts/test hands its virtual display over as TESSARY_TEST_DISPLAY, so that only these
// tests see a display.
bool HaveDisplay() {
    const char* given = std::getenv("TESSARY_TEST_DISPLAY");
    const char* d = std::getenv("DISPLAY");
    if ((!d || !*d) && given && *given) setenv("DISPLAY", given, 1);
    d = std::getenv("DISPLAY");
    return d && *d;
}

#define REQUIRE_DISPLAY()                                              \
    if (!HaveDisplay()) GTEST_SKIP() << "no display (run under Xvfb)"; \
    static_cast<void>(0)

// Waits for one script answer.
platform::WebViewCompletion Eval(NetTestWorld& net, platform::WebView& view, const std::string& script,
                                 bool add = false) {
    std::optional<platform::WebViewCompletion> got;
    auto done = [&](const platform::WebViewCompletion& c) { got = c; };
    if (add) view.AddJavaScript(script, done);
    else view.EvaluateJavaScript(script, done);
    EXPECT_TRUE(net.Pump([&] { return got.has_value(); }, 20)) << script;
    return got.value_or(platform::WebViewCompletion{"", "timeout", ""});
}

// Whether the process has WebKit's library mapped.
bool WebKitMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libwebkit2gtk") != std::string::npos) return true;
    return false;
}

// The game does not link WebKit: its module is opened by the first view (CTest runs each test
// in a process of its own; run by hand, this is the first test of the file).
TEST(WebKitGtkView, WebKitIsMappedOnlyOnceAViewIsMade) {
    ASSERT_TRUE(platform::WebKitGtkView::Built());
    EXPECT_FALSE(WebKitMapped());
    REQUIRE_DISPLAY();
    std::unique_ptr<platform::WebView> view = platform::WebKitGtkView::Create();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(WebKitMapped());
}

TEST(WebKitGtkView, LoadsPagesRunsScriptsAndRefusesOtherSchemes) {
    REQUIRE_DISPLAY();
    NetTestWorld net;
    std::unique_ptr<platform::WebView> view = platform::WebKitGtkView::Create();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> started;
    std::vector<std::pair<int, std::string>> finished;
    platform::WebView::Events events;
    events.pageStarted = [&](const std::string& u) { started.push_back(u); };
    events.pageFinished = [&](int s, const std::string& u) { finished.emplace_back(s, u); };
    view->SetEvents(events);
    view->SetFrame({20, 200, 680, 1040});
    view->SetBackgroundColor(1, 1, 1, 1);

    EXPECT_FALSE(view->Load("file:///etc/passwd"));
    EXPECT_FALSE(view->Load("javascript:alert(1)"));
    std::string page = net.sandbox().baseUrl() + "/checkout/unknown?order=none";
    ASSERT_TRUE(view->Load(page));
    ASSERT_TRUE(net.Pump([&] { return !finished.empty(); }, 30));
    EXPECT_EQ(finished[0].first, 404);
    EXPECT_EQ(finished[0].second, page);
    EXPECT_EQ(view->Url(), page);
    ASSERT_FALSE(started.empty());

    platform::WebViewCompletion title = Eval(net, *view, "document.title + '|' + location.pathname");
    EXPECT_EQ(title.resultCode, "0");
    EXPECT_EQ(title.data, "|/checkout/unknown");
    platform::WebViewCompletion added = Eval(net, *view, "function all(){document.title='changed';}", true);
    EXPECT_EQ(added.resultCode, "0");
    EXPECT_EQ(Eval(net, *view, "all(); document.title").data, "changed");
    platform::WebViewCompletion broken = Eval(net, *view, "this is not a script");
    EXPECT_NE(broken.resultCode, "0");
    EXPECT_FALSE(broken.identifier.empty());

    // A page that tries to move to a local file stays where it is.
    Eval(net, *view, "location.href='file:///etc/passwd'; 1");
    net.PumpFor(0.5);
    EXPECT_EQ(view->Url(), page);
    view->Hide();
    EXPECT_FALSE(view->IsShown());
}

// The payment web view with the real view: PayPal on the payment center, paid with the
// checkout page's own Pay button.
TEST(WebKitGtkView, PaypalCheckoutEndToEnd) {
    REQUIRE_DISPLAY();
    PanelsWorld w;
    platform::ResetWebViewFactory();  // the build's own view, not the double
    DepositInfoUI* deposit = w.panels.deposit;
    WebViewCanvas* web = w.panels.webView;
    deposit->Show(PanelsWorld::Pack(21, 4.99));
    w.Click(deposit->OnPaypal.get());
    ASSERT_TRUE(w.net.Pump([&] { return web->webView != nullptr; }, 10));
    EXPECT_FALSE(web->IsDevelopmentPath());
    platform::WebView& view = *web->webView;
    ASSERT_TRUE(w.net.Pump(
        [&] { return Eval(w.net, view, "document.getElementById('pay') ? 'yes' : 'no'").data == "yes"; }, 30));
    Eval(w.net, view, "document.getElementById('pay').click(); 1");
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty() || !w.failures.empty(); }, 30));
    EXPECT_EQ(w.successes, std::vector<int>{21});
    EXPECT_EQ(web->commitCount(), 1);
    EXPECT_FALSE(web->IsOpen());
    EXPECT_FALSE(deposit->IsOpen());
}

// The card check page: the order's script is added by the panel and runs in the real page.
TEST(WebKitGtkView, CardCheckPageGetsTheOrdersScript) {
    REQUIRE_DISPLAY();
    PanelsWorld w;
    platform::ResetWebViewFactory();
    CreditCardUI* card = w.panels.card;
    WebViewCanvas* web = w.panels.webView;
    card->Show(PanelsWorld::Pack(22, 4.99));
    card->SetCurrentYear(2026);
    w.net.world->Step(1);
    card->if_cardnumber->SetValue(sandbox::TestCards::CheckPage);
    card->if_carddate->ValueNoNotify("12/31");
    card->if_cardcvc->SetValue("737");
    card->if_firstname->SetValue("Ada");
    card->if_lastname->SetValue("Lovelace");
    card->if_email->SetValue("ada@example.com");
    w.net.world->Step(1);
    ASSERT_TRUE(card->btn_confirm->interactable());
    w.Click(card->btn_confirm.get());
    ASSERT_TRUE(w.net.Pump([&] { return web->webView != nullptr; }, 10));
    // "setTimeout(all,1000)" runs the page function a second later.
    ASSERT_TRUE(
        w.net.Pump([&] { return Eval(w.net, *web->webView, "document.title").data == "sandbox card check"; }, 30));
    Eval(w.net, *web->webView, "document.getElementById('pay').click(); 1");
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty() || !w.failures.empty(); }, 30));
    EXPECT_EQ(w.successes, std::vector<int>{22});
    EXPECT_FALSE(card->IsOpen());
}

}  // namespace
