#include "payments/PaymentPanels.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/DialogBuilder.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "payments/CreditCardUI.h"
#include "payments/DepositInfoUI.h"
#include "payments/WebViewCanvas.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;
using engine::Transform;

const Color kInk = Color::FromHex("#3B2A1EFF");

// The rectangle is relative to the parent, with y growing downwards: in CardField a title at y -38
// stands above its box and a notice at y 62 below it.
Transform* Node(const char* name, Transform* parent, Rect at) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->Place(at.x, at.y, at.width, at.height);
    return rt->transform();
}

Transform* FillNode(const char* name, Transform* parent) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->Stretch();
    return rt->transform();
}

// Sliced suits plates and boxes that are drawn at many sizes; icons such as the close button and
// the marks pass false.
engine::Image* Picture(const char* name, Transform* parent, const char* sprite, Rect at, bool sliced = true) {
    auto* img = Node(name, parent, at)->gameObject()->AddComponent<engine::Image>();
    img->SetSprite(sprite);
    if (sliced) img->SetType(engine::ImageType::Sliced);
    return img;
}

engine::Text* Label(const char* name, Transform* parent, const std::string& text, Rect at, int size,
                    TextAnchor anchor = TextAnchor::MiddleCenter, Color color = Color::White(),
                    const char* font = "Comfortaa-Bold") {
    auto* t = Node(name, parent, at)->gameObject()->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(anchor);
    t->SetFont(font);
    t->SetColor(color);
    // Text must not take the tap, or it would cover the button plate or input box it lies on.
    t->SetRaycastTarget(false);
    return t;
}

// The button sits on the plate itself and the label fills the plate, so the whole picture can be
// pressed and the name given here is the one to look up.
engine::Button* TextButton(const char* name, Transform* parent, const char* sprite, const std::string& text, Rect at,
                           int size = 34) {
    engine::Image* plate = Picture(name, parent, sprite, at);
    auto* button = plate->gameObject()->AddComponent<engine::Button>();
    Label("Label", plate->transform(), text, {0, 0, at.width, at.height}, size);
    return button;
}

engine::Image* Dim(Transform* parent) {
    auto* img = FillNode("Dim", parent)->gameObject()->AddComponent<engine::Image>();
    img->SetSprite("ui_white");
    img->SetColor(Color::FromHex("#000000B0"));  // also keeps taps off the game below
    return img;
}

// An input box with its text and placeholder; `at` is the box.
engine::InputField* Input(const char* name, Transform* parent, Rect at, const std::string& placeholder, int size = 30) {
    engine::Image* box = Picture(name, parent, "ui_input", at);
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    // Text and placeholder share one rectangle with a margin of 16 on both sides, so a box 500
    // wide leaves 468 for them and typed text starts exactly where the hint did.
    engine::Text* text = Label("Text", box->transform(), "", {16, 0, at.width - 32, at.height}, size,
                               TextAnchor::MiddleLeft, kInk, "OpenSans-Regular");
    engine::Text* hint = Label("Placeholder", box->transform(), placeholder, {16, 0, at.width - 32, at.height}, size,
                               TextAnchor::MiddleLeft, Color::FromHex("#8C7B6BFF"), "OpenSans-Regular");
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return field;
}

// A card-form field: the title above the box, the notice (marks and message) below it.
engine::InputField* CardField(const char* name, Transform* parent, float y, const std::string& placeholder, int limit,
                              bool helpButton = false) {
    // With y as the top of the row, the title covers y + 2 to y + 38, the box y + 40 to y + 100
    // and the notice y + 102 to y + 130.
    engine::InputField* field = Input(name, parent, {10, y + 40, 500, 60}, placeholder, 28);
    field->SetCharacterLimit(limit);
    Transform* box = field->transform();
    engine::Text* title = Label("Title", box, "", {4, -38, 400, 36}, 26, TextAnchor::MiddleLeft, kInk);
    if (helpButton) {
        // The help button is a child of the title, so its path runs through "Title", and its x of
        // 92 counts from the title's left edge.
        engine::Image* help = Picture("HelpBtn", title->transform(), "ui_button_round", {92, 0, 36, 36}, false);
        help->gameObject()->AddComponent<engine::Button>();
        Label("Label", help->transform(), "?", {0, 0, 36, 36}, 24, TextAnchor::MiddleCenter, kInk);
    }
    Transform* notice = Node("Notice", box, {0, 62, 500, 28});
    // Both marks lie in the same place, so just one of them should be visible at a time; here they
    // are created together.
    Picture("W", notice, "ui_mark_wrong", {2, 2, 24, 24}, false);
    Picture("R", notice, "ui_mark_right", {2, 2, 24, 24}, false);
    Label("Text", notice, "", {32, 0, 468, 28}, 20, TextAnchor::MiddleLeft, Color::FromHex("#B03A2EFF"),
          "OpenSans-Bold");
    return field;
}

// What came of the last payment ("Payment was not completed", "Payment pending ..."): two
// lines at most, empty until a payment ends without a credit.
void StatusLine(Transform* main, Rect at, Color color) {
    engine::Text* t = Label("Status", main, "", at, 24, TextAnchor::MiddleCenter, color, "OpenSans-Bold");
    t->SetWrap(true);
}

DepositInfoUI* BuildDeposit(Transform* canvas) {
    Transform* root = FillNode("DepositInfoUI", canvas);
    // The game's one dialog look; the dim also keeps taps off the game below.
    Transform* main =
        engine::BuildDialog(root, {60, 330, 600, 620}, "Buy diamonds", "OnClose", "No_Main").frame->transform();
    Transform* info = Node("Info", main, {0, 105, 600, 340});
    Transform* amount = Node("Amount", info, {40, 0, 520, 120});
    Label("Caption", amount, "Price", {0, 10, 520, 36}, 28, TextAnchor::MiddleCenter, kInk);
    Label("Value", amount, "$0", {0, 44, 520, 76}, 64, TextAnchor::MiddleCenter, Color::FromHex("#D9822BFF"));
    Transform* channels = Node("Channels", info, {40, 130, 520, 210});
    TextButton("OnPaypal", channels, "ui_button_blue", "PayPal", {40, 0, 440, 90}, 38);
    TextButton("OnCredit", channels, "ui_button_green", "Credit card", {40, 110, 440, 90}, 38);
    Transform* contact = Node("Contact", main, {0, 445, 600, 70});
    Label("Caption", contact, "Need help?", {100, 0, 190, 70}, 26, TextAnchor::MiddleLeft, kInk);
    TextButton("Button", contact, "ui_button_grey", "Contact us", {290, 8, 210, 56}, 26);
    StatusLine(main, {40, 508, 520, 56}, Color::FromHex("#B03A2EFF"));
    return root->gameObject()->AddComponent<DepositInfoUI>();
}

CreditCardUI* BuildCard(Transform* canvas) {
    Transform* root = FillNode("CreditCardUI", canvas);
    Transform* main =
        engine::BuildDialog(root, {40, 110, 640, 1060}, "Pay by card", "_OnClose_", "No_Main").frame->transform();
    Transform* scroll = Node("ScrollView", main, {60, 110, 520, 800});
    const float step = 128.f;
    CardField("InputField_Number", scroll, 0 * step, "1234 5678 9012 3456", 23);
    CardField("InputField_Date", scroll, 1 * step, "MM/YY", 7);
    CardField("InputField_CVC", scroll, 2 * step, "123", 4, true);
    CardField("InputField_First", scroll, 3 * step, "First name", 40);
    CardField("InputField_Last", scroll, 4 * step, "Last name", 40);
    CardField("InputField_Email", scroll, 5 * step, "name@example.com", 80);
    TextButton("OnConfirm", main, "ui_button_green", "Pay", {140, 900, 360, 90}, 40);
    // On the frame's wood below Pay: a light ink.
    StatusLine(main, {60, 992, 520, 56}, Color::FromHex("#FFF3D6FF"));
    // The CVC help: a catcher over everything that closes it, and the bubble.
    auto* catcher = FillNode("ClickCVC", root)->gameObject()->AddComponent<engine::Image>();
    catcher->SetSprite("ui_white");
    catcher->SetColor(Color::FromHex("#00000001"));
    catcher->gameObject()->AddComponent<engine::Button>();
    engine::Image* bubble = Picture("FloatCVC", root, "ui_panel", {200, 480, 420, 110});
    // Dark ink on the light bubble, inside its padding.
    Label("Text", bubble->transform(), "The last 3 digits on the back of your card", {20, 12, 380, 86}, 26,
          TextAnchor::MiddleCenter, kInk, "OpenSans-Bold");
    return root->gameObject()->AddComponent<CreditCardUI>();
}

WebViewCanvas* BuildWebView(Transform* canvas) {
    Transform* holder = FillNode("WebViewCanvas", canvas);
    Transform* panel = FillNode("Panel", holder);
    Dim(panel);
    Transform* mobile = FillNode("MobilePlatform", panel);
    Transform* toolbar = Node("Toolbar", mobile, {0, 40, 720, 150});
    Input("InputField", toolbar, {10, 10, 380, 70}, "https://", 24);
    TextButton("Go", toolbar, "ui_button_blue", "Go", {400, 10, 100, 70}, 30);
    TextButton("Back", toolbar, "ui_button_grey", "Back", {505, 10, 100, 70}, 30);
    TextButton("Close", toolbar, "ui_button_red", "Close", {610, 10, 100, 70}, 28);
    Transform* view = Node("DescScrollView", toolbar, {10, 90, 700, 50});
    Transform* port = FillNode("Viewport", view);
    Label("Content", port, "", {0, 0, 700, 50}, 20, TextAnchor::MiddleLeft, Color::White(), "OpenSans-Regular");
    engine::Image* frame = Picture("WebViewTemp", mobile, "ui_white", {20, 200, 680, 1040}, false);
    frame->SetColor(Color::White());
    Label("Loading", frame->transform(), "Loading the payment page…", {0, 480, 680, 80}, 30, TextAnchor::MiddleCenter,
          kInk);

    Transform* editor = Picture("Editor", panel, "ui_dialog", {40, 220, 640, 860})->transform();
    Label("Title", editor, "Page opened in the browser", {60, 44, 520, 44}, 28, TextAnchor::MiddleCenter, kInk);
    const char* captions[] = {"Order id", "End address", "Address parameters", "Scripts"};
    const char* names[] = {"order_id", "end_url", "url_params", "js"};
    for (int i = 0; i < 3; ++i) {
        float y = 96.f + 130.f * float(i);
        Label((std::string("Caption_") + names[i]).c_str(), editor, captions[i], {80, y, 480, 40}, 26,
              TextAnchor::MiddleLeft, kInk);
        engine::InputField* f = Input(names[i], editor, {80, y + 44, 480, 64}, "", 22);
        if (i == 0) f->SetReadOnly(true);
    }
    // The scripts are a listing, not a field: wrapped inside their box, smaller when long, cut
    // with an ellipsis past that.
    Label("Caption_js", editor, captions[3], {80, 486, 300, 40}, 26, TextAnchor::MiddleLeft, kInk);
    // Beside its caption, on the form it belongs to (shown only when the page came with scripts).
    TextButton("Copy", editor, "ui_button_grey", "Copy script", {380, 480, 180, 48}, 22);
    engine::Image* listing = Picture(names[3], editor, "ui_input", {80, 530, 480, 170});
    engine::Text* scripts = Label("Text", listing->transform(), "", {14, 8, 452, 154}, 22, TextAnchor::UpperLeft, kInk,
                                  "OpenSans-Regular");
    scripts->SetRichText(false);
    scripts->SetMinFontSize(18);
    TextButton("Commit", editor, "ui_button_green", "Commit", {80, 716, 230, 90}, 34);
    TextButton("Close", editor, "ui_button_red", "Close", {330, 716, 230, 90}, 34);
    return holder->gameObject()->AddComponent<WebViewCanvas>();
}

}  // namespace

PaymentPanels::Built PaymentPanels::Install() {
    Built b;
    // The deposit panel stands for the whole set: if it exists, the existing instances are
    // returned and nothing is built.
    if (DepositInfoUI* existing = DepositInfoUI::Instance()) {
        b.deposit = existing;
        b.card = CreditCardUI::Instance();
        b.webView = WebViewCanvas::Instance();
        b.canvas = existing->transform()->root()->gameObject();
        return b;
    }
    engine::GameObject* canvasGo = engine::GameObject::Create("PaymentCanvas");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    Transform* t = canvasGo->transform();
    b.canvas = canvasGo;
    // Later siblings draw on top: the web view opens over the deposit panel, which stays open.
    b.deposit = BuildDeposit(t);
    b.card = BuildCard(t);
    b.webView = BuildWebView(t);
    return b;
}
