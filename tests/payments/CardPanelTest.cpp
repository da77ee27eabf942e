// The card panel: typed fields with their filters, shaping and checks, the confirm button, and
// each sandbox test card through to the charge events.
#include <gtest/gtest.h>

#include "PaymentPanelsFixture.h"
#include "engine/Application.h"
#include "engine/EventSystem.h"

namespace {

using paytest::PanelsWorld;

// Types into a field as the keyboard does: focus, then one character at a time; '<' is
// Backspace, '^' Home and '~' Delete.
void Type(NoticeInputField* field, const std::string& keys) {
    // Focusing keeps the existing text and typing continues at its end, so successive calls add to
    // a field instead of replacing it.
    field->inputField->Focus();
    for (char k : keys) {
        if (k == '<') engine::EventSystem::InjectKey(engine::EditKey::Backspace);
        else if (k == '^') engine::EventSystem::InjectKey(engine::EditKey::Home);
        else if (k == '~') engine::EventSystem::InjectKey(engine::EditKey::Delete);
        else engine::EventSystem::InjectText(std::string(1, k));
    }
}

// Reaches the card panel the way a player does, through the deposit panel, because closing the
// card panel returns there. It keeps a reference to the world, which must outlive it.
struct CardForm {
    explicit CardForm(PanelsWorld& world) : w(world), card(world.panels.card) {
        w.panels.deposit->Show(PanelsWorld::Pack(11, 4.99));
        w.Click(w.panels.deposit->OnCredit.get());
        // A fixed year keeps the date checks independent of the clock: 12/27 stays valid whenever
        // the tests run.
        card->SetCurrentYear(2026);
        w.net.world->Step(1);
    }
    // Expects empty fields, since Type appends. The closing frame lets the panel run its checks
    // before a test reads the notices or the button.
    void Fill(const std::string& number, const std::string& date = "1227") {
        Type(card->if_cardnumber.get(), number);
        Type(card->if_carddate.get(), date);
        Type(card->if_cardcvc.get(), "737");
        Type(card->if_firstname.get(), "Ada");
        Type(card->if_lastname.get(), "Lovelace");
        Type(card->if_email.get(), "ada@example.com");
        w.net.world->Step(1);
    }
    // The text starts with "W:" and a message for a rejected value, is "R:" alone for an accepted
    // one, and is empty for a field left blank.
    std::string Notice(NoticeInputField* f) { return f->noticePanel->Shown(); }
    PanelsWorld& w;
    CreditCardUI* card;
};

TEST(CardPanel, FieldsShapeFilterAndCheck) {
    PanelsWorld w(nettest::NetTestWorld::Server::None);
    CardForm f(w);
    CreditCardUI* card = f.card;
    EXPECT_TRUE(card->IsOpen());
    EXPECT_FALSE(w.panels.deposit->IsOpen());

    Type(card->if_cardnumber.get(), "4111-1111x1111 1111a1");  // letters and dashes are refused
    w.net.world->Step(1);
    // Seventeen digits got through, one too many. The typed space adds nothing, because the
    // grouping had already put one there.
    EXPECT_EQ(card->if_cardnumber->Value(), "4111 1111 1111 1111 1");
    EXPECT_EQ(f.Notice(card->if_cardnumber.get()), "W:Please enter the correct credit card number");
    // The first Backspace removes the seventeenth digit and the second the space before it,
    // leaving sixteen digits with no trailing space.
    Type(card->if_cardnumber.get(), "<<");  // Backspace never puts a space back
    w.net.world->Step(1);
    EXPECT_EQ(card->if_cardnumber->Value(), "4111 1111 1111 1111");
    EXPECT_EQ(f.Notice(card->if_cardnumber.get()), "R:");
    card->if_cardnumber->SetValue("");
    // Text that is shorter than the last length counts as a deletion and is not regrouped, so the
    // stored length is cleared along with the text.
    card->if_cardnumber->lastLength = 0;
    Type(card->if_cardnumber.get(), "4222222222222");  // Luhn-valid but 13 digits
    w.net.world->Step(1);
    EXPECT_EQ(f.Notice(card->if_cardnumber.get()), "W:Please enter the correct credit card number");

    // The 3 is refused because no month starts with 13, leaving "1". The next two keys make "12/"
    // and then "12/2", whose single year digit is not enough.
    Type(card->if_carddate.get(), "13");
    EXPECT_EQ(card->if_carddate->Value(), "1");
    Type(card->if_carddate.get(), "22");
    w.net.world->Step(1);
    EXPECT_EQ(card->if_carddate->Value(), "12/2");
    EXPECT_EQ(f.Notice(card->if_carddate.get()), "W:Please enter 2 or 4 digit year");
    Type(card->if_carddate.get(), "5");
    w.net.world->Step(1);
    EXPECT_EQ(f.Notice(card->if_carddate.get()), "W:Please enter the correct year");  // 2025 < 2026
    // Backspace turns "12/25" into "12/2", and the 7 completes "12/27".
    Type(card->if_carddate.get(), "<7");
    w.net.world->Step(1);
    EXPECT_EQ(card->if_carddate->Value(), "12/27");
    EXPECT_EQ(f.Notice(card->if_carddate.get()), "R:");
    // No key is pressed here: the text already in the field is judged again on the next frame, and
    // 2027 is now in the past.
    card->SetCurrentYear(2028);
    w.net.world->Step(1);
    EXPECT_EQ(f.Notice(card->if_carddate.get()), "W:Please enter the correct year");

    Type(card->if_cardcvc.get(), "7a");
    Type(card->if_firstname.get(), "A1da");
    Type(card->if_email.get(), "ada@example");
    w.net.world->Step(1);
    EXPECT_EQ(card->if_firstname->Value(), "Ada");
    EXPECT_EQ(f.Notice(card->if_cardcvc.get()), "W:Please enter the correct credit card CVC");
    EXPECT_EQ(f.Notice(card->if_email.get()), "W:Email format is not correct");
    EXPECT_EQ(f.Notice(card->if_lastname.get()), "");  // empty fields show nothing
    EXPECT_FALSE(card->btn_confirm->interactable());

    // Closing brings the deposit panel back with the same price and empties every field.
    w.Click(card->closeBtn.get());
    EXPECT_FALSE(card->IsOpen());
    EXPECT_TRUE(w.panels.deposit->IsOpen());
    EXPECT_EQ(w.panels.deposit->text_amount->text(), "$4.99");
    EXPECT_EQ(card->if_cardnumber->Value(), "");
    EXPECT_EQ(card->if_carddate->Value(), "");
    EXPECT_EQ(card->if_firstname->Value(), "");
}

// The expiry month is checked as the form stands, whatever the shaping and the caret made of
// the keys: a month outside 01-12 never gets the green mark or enables Pay.
TEST(CardPanel, ExpiryMonthIsCheckedWhateverTheCaretDid) {
    PanelsWorld w(nettest::NetTestWorld::Server::None);
    CardForm f(w);
    // Starts from a form that is valid in every field, so from here on the date alone decides
    // whether the button is enabled.
    f.Fill("4111111111111111", "1230");
    ASSERT_TRUE(f.card->btn_confirm->interactable());
    const char* kMonth = "W:Please enter the correct month";
    // The third row shows why the finished text needs its own check: "12/30" loses its 1 through
    // Home and Delete, and a 3 typed at the front gives "32/30", which the key by key shaping lets
    // through.
    struct Case {
        const char* keys;
        const char* text;
        const char* notice;  // "R:" when accepted
    } cases[] = {
        {"0030", "00/30", kMonth},
        {"1330", "10/", "W:Please enter the correct credit card date"},  // the 3 after 1 is refused as typed
        {"1230^~^3", "32/30", kMonth},                                     // Home, Delete, Home, 3
        {"0000", "00/00", kMonth},
        {"122099", "12/2099", "R:"},
        {"0130", "01/30", "R:"},
    };
    NoticeInputField* date = f.card->if_carddate.get();
    for (const auto& c : cases) {
        // Clears the previous case's text, since Type would otherwise append to it. The frame lets
        // the panel take in the empty field first.
        date->ValueNoNotify("");
        w.net.world->Step(1);
        Type(date, c.keys);
        w.net.world->Step(1);
        EXPECT_EQ(date->Value(), c.text) << c.keys;
        EXPECT_EQ(f.Notice(date), c.notice) << c.keys;
        EXPECT_EQ(f.card->btn_confirm->interactable(), std::string(c.notice) == "R:") << c.keys;
    }
}

TEST(CardPanel, SucceedingCardPaysAtOnce) {
    PanelsWorld w;
    CardForm f(w);
    f.Fill(sandbox::TestCards::Succeeds);
    // One for each field that Fill types into: number, date, CVC, first name, last name and email.
    EXPECT_EQ(f.card->checkCount, 6);
    EXPECT_TRUE(f.card->btn_confirm->interactable());
    w.Click(f.card->btn_confirm.get());
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    const platform::WebRequest* launch = w.LastTo("payments/credit_card");
    ASSERT_NE(launch, nullptr);
    // The field shows the number in groups of four, but it is sent without the spaces.
    EXPECT_EQ(PanelsWorld::Field(*launch, "card_number"), sandbox::TestCards::Succeeds);
    // A two digit year is sent in full, so "27" becomes 2027.
    EXPECT_EQ(PanelsWorld::Field(*launch, "year"), "2027");
    EXPECT_EQ(PanelsWorld::Field(*launch, "month"), "12");
    EXPECT_EQ(PanelsWorld::Field(*launch, "country"), "US");
    EXPECT_EQ(PanelsWorld::Field(*launch, "callback_url"), "https://example.com/callback");
    EXPECT_EQ(w.successes, std::vector<int>{11});
    EXPECT_FALSE(f.card->IsOpen());
    EXPECT_FALSE(w.panels.deposit->IsOpen());  // no way back after a success
    EXPECT_EQ(f.card->if_cardnumber->Value(), "");
    // The card's data never reaches the log or the page addresses.
    for (const std::string& line : w.net.world->logLines()) {
        EXPECT_EQ(line.find("4111111111111111"), std::string::npos) << line;
        EXPECT_EQ(line.find("737"), std::string::npos) << line;
    }
    // Looking for just the first four digits finds the number in an address whether it is grouped
    // or not.
    for (const auto& r : w.sent) EXPECT_EQ(r.url.find("4111"), std::string::npos) << r.url;
}

TEST(CardPanel, DeclinedCardFailsAndKeepsTheForm) {
    PanelsWorld w;
    CardForm f(w);
    // Six keys give a four digit year, which is sent as typed.
    f.Fill(sandbox::TestCards::Declined, "122031");
    EXPECT_EQ(f.card->if_carddate->Value(), "12/2031");
    w.Click(f.card->btn_confirm.get());
    ASSERT_TRUE(w.net.Pump([&] { return !w.failures.empty(); }));
    EXPECT_EQ(PanelsWorld::Field(*w.LastTo("payments/credit_card"), "year"), "2031");
    EXPECT_EQ(w.SentTo("client/orders/query"), 1);  // the declined order is still queried
    EXPECT_TRUE(w.successes.empty());
    // Unlike a success, a refusal leaves the panel open with its contents, so the player can
    // correct the card and try again.
    EXPECT_TRUE(f.card->IsOpen());
    EXPECT_EQ(f.card->if_firstname->Value(), "Ada");
}

TEST(CardPanel, BrowserStepIsQueriedOnceOnResume) {
    PanelsWorld w;
    CardForm f(w);
    f.Fill(sandbox::TestCards::Browser);
    w.Click(f.card->btn_confirm.get());
    // The flag is static, so it is read from the class and not from this panel.
    ASSERT_TRUE(w.net.Pump([&] { return CreditCardUI::IsBrowserMode; }));
    ASSERT_EQ(w.opener.Opened().size(), 1u);
    EXPECT_NE(w.opener.Opened()[0].find("/checkout/card?order="), std::string::npos);
    // The page opened in the system browser, so no in-app view may have been created.
    EXPECT_TRUE(w.views.empty());
    std::string orderNo = PanelsWorld::QueryValue(w.opener.Opened()[0], "order");
    ASSERT_TRUE(w.FinishCheckout(orderNo, true));  // paid in the browser
    // The order is already paid, but the app learns nothing until it is resumed, so it must not
    // have asked yet.
    EXPECT_EQ(w.SentTo("client/orders/query"), 0);

    engine::Application::Pause(true);
    w.net.world->Step(1);
    engine::Application::Pause(false);
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    // A second trip to the background, after the success was reported, must not start another
    // query. The frames that follow give a stray one time to appear.
    engine::Application::Pause(true);
    w.net.world->Step(1);
    engine::Application::Pause(false);
    w.net.PumpFor(0.3);
    EXPECT_EQ(w.SentTo("client/orders/query"), 1);
    EXPECT_EQ(w.successes.size(), 1u);
}

TEST(CardPanel, CheckPageRunsTheOrdersScriptInTheView) {
    PanelsWorld w;
    CardForm f(w);
    f.Fill(sandbox::TestCards::CheckPage);
    w.Click(f.card->btn_confirm.get());
    ASSERT_TRUE(w.net.Pump([&] { return w.view() != nullptr; }));
    platform::ScriptedWebView* v = w.view();
    WebViewCanvas* web = w.panels.webView;
    EXPECT_EQ(web->webViewParams.deposite_type, "credit_card");
    ASSERT_EQ(web->webViewParams.javascripts.size(), 1u);
    // Queues an answer for each of the two scripts that the page load is expected to run.
    v->autoAnswers = {"0", "0"};
    // The view only records the addresses it is told to load, so the test has to report the
    // finished load itself.
    v->Navigate(v->loads[0]);  // the check page finishes loading
    ASSERT_EQ(v->scripts.size(), 2u);
    EXPECT_EQ(v->scripts[0].script, "function all(){document.title='sandbox card check';}");

    // The order number is taken from the page's own address, as the test never sees the launch
    // answer directly.
    ASSERT_TRUE(w.FinishCheckout(PanelsWorld::QueryValue(v->loads[0], "order"), true));
    ASSERT_TRUE(w.net.Pump([&] { return !w.successes.empty(); }));
    EXPECT_FALSE(web->IsOpen());
    EXPECT_FALSE(f.card->IsOpen());  // the card panel closes without returning to the deposit
    EXPECT_FALSE(w.panels.deposit->IsOpen());
    EXPECT_EQ(w.successes, std::vector<int>{11});
}

}  // namespace
