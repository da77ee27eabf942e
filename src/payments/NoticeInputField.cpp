/*
 * Wraps an engine input field with character filtering, live formatting, validation and a notice
 * that shows the verdict. A typed character first passes the validator, which asks Accepts
 * according to Mode; the changed text then reaches OnValueChanged, which clears the old notice and
 * reshapes card numbers and dates. On request CheckModeValue picks the check for Mode, and each
 * check ends in Fail or Pass, which drive the notice. lastLength carries the text length from one
 * edit to the next, so code that changes the text without a notification has to update it.
 */
#include "payments/NoticeInputField.h"

#include "payments/CreditCard.h"
#include "payments/HelperFuncs.h"

namespace {

// Accepts a null node and returns null for a missing path, so callers need a single test on the
// result.
engine::GameObject* Child(engine::GameObject* node, const char* path) {
    if (!node) return nullptr;
    engine::Transform* t = node->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Each of the three parts may be absent from the layout; the other methods test them before use.
NoticeInputField::NoticePanel::NoticePanel(engine::GameObject* node) : BaseCell(node) {
    if (engine::GameObject* w = Child(node, "W")) w_ = engine::Ref<engine::GameObject>(w);
    if (engine::GameObject* r = Child(node, "R")) r_ = engine::Ref<engine::GameObject>(r);
    if (engine::GameObject* t = Child(node, "Text"))
        text_desc = engine::Ref<engine::Text>(t->GetComponent<engine::Text>());
}

// W and R are switched together so that one shows while the other is hidden. The text is written
// only if it differs.
void NoticeInputField::NoticePanel::Set(bool wrong, const std::string& text) {
    SetActive(true);
    if (w_) w_->SetActive(wrong);
    if (r_) r_->SetActive(!wrong);
    if (text_desc && text_desc->text() != text) text_desc->SetText(text);
}

void NoticeInputField::NoticePanel::SetW(const std::string& text) { Set(true, text); }
void NoticeInputField::NoticePanel::SetR(const std::string& text) { Set(false, text); }
void NoticeInputField::NoticePanel::Clear() {
    if (activeSelf()) SetActive(false);
}

// Encodes the visible state as text: after SetW("x") it gives "W:x", after SetR("") it gives "R:",
// and a hidden panel gives an empty string.
std::string NoticeInputField::NoticePanel::Shown() const {
    if (!activeSelf()) return "";
    bool wrong = w_ && w_->activeSelf();
    return std::string(wrong ? "W:" : "R:") + (text_desc ? text_desc->text() : std::string());
}

NoticeInputField::NoticeInputField(engine::GameObject* node, const std::string& title, NIFType kind) : BaseCell(node) {
    if (!title.empty())
        if (engine::GameObject* t = Child(node, "Title"))
            if (auto* label = t->GetComponent<engine::Text>()) label->SetText(title);
    Init(kind);
}

// The listener captures this, so it must leave the field before the object is gone. The Ref is
// tested because the field may have been destroyed earlier.
NoticeInputField::~NoticeInputField() {
    if (engine::InputField* field = inputField.get()) field->onValueChanged().RemoveListener(listener_);
}

// Binds the wrapper to the field on its own object and sets the kind. It can run again, for
// instance to switch kinds. A missing field or Notice child is tolerated, and the checks then
// still return their verdict.
void NoticeInputField::Init(NIFType kind) {
    InputClearNotice = true;
    engine::GameObject* node = gameObject();
    engine::InputField* field = node ? node->GetComponent<engine::InputField>() : nullptr;
    // Must come before inputField and listener_ are overwritten, since both are needed to find the
    // old listener.
    if (engine::InputField* old = inputField.get()) old->onValueChanged().RemoveListener(listener_);
    inputField = engine::Ref<engine::InputField>(field);
    if (field) {
        // This also drops listeners that others added to the field, so anyone else who wants the
        // event has to register after Init.
        field->onValueChanged().RemoveAllListeners();
        listener_ = field->onValueChanged().AddListener([this](const std::string& text) { OnValueChanged(text); });
    }
    if (engine::GameObject* notice = Child(node, "Notice")) {
        noticePanel = std::make_unique<NoticePanel>(notice);
        noticePanel->Clear();
    }
    Mode = kind;
    // The validator reads Mode on each character, so a later change of Mode takes effect without
    // setting it again. A refused character is returned as 0.
    if (field)
        field->SetValidator(
            [this](const std::string& text, int, char32_t c) -> char32_t { return Accepts(Mode, text, c) ? c : 0; });
}

bool NoticeInputField::Accepts(NIFType kind, const std::string& text, char32_t c) {
    if (c > 0x7F) {
        // Only the unfiltered kinds take characters beyond ASCII.
        return kind == NIFType::Null || kind == NIFType::MMDDYYYY || kind == NIFType::Password;
    }
    // Narrowing loses nothing here because c is at most 0x7F. Without the test above, U+0130 would
    // be cut to 0x30, the digit 0, and pass as a number.
    char ch = static_cast<char>(c);
    switch (kind) {
        case NIFType::Email: return HelperFuncs::IsEmailChar(ch);
        case NIFType::CardNumber: return HelperFuncs::IsCardNumberChar(ch);
        case NIFType::CreditDate: return HelperFuncs::IsCardDateChar(ch);
        case NIFType::EnName: return HelperFuncs::IsEnNameChar(ch);
        case NIFType::CVC:
        case NIFType::Numbers: return HelperFuncs::IsNumberChar(ch);
        case NIFType::Cash: return HelperFuncs::IsCashChar(text, ch);
        case NIFType::CashNoMark: return HelperFuncs::IsCashCharNoMark(text, ch);
        case NIFType::InviteCode:
        case NIFType::ZipCode: return HelperFuncs::IsLetterNumberChar(ch);
        case NIFType::PhoneNumber: return HelperFuncs::IsPhoneNumberChar(ch);
        case NIFType::CountryCode: return HelperFuncs::IsCountryCodeChar(ch);
        case NIFType::State: return HelperFuncs::IsStateChar(ch);
        case NIFType::City: return HelperFuncs::IsCityChar(ch);
        // The length is taken before the new character goes in: "1234" still takes a fifth digit,
        // "12345" refuses a sixth.
        case NIFType::ZipCodeUS: return ch >= '0' && ch <= '9' && text.size() < 5;
        case NIFType::MMDDYYYY:
        case NIFType::Password:
        case NIFType::Null: return true;
    }
    // Reached only by a value outside the listed kinds.
    return true;
}

// Runs after each edit. For card numbers only a longer text is regrouped: going from 4 to 5
// characters calls GroupNumber, while going from 5 to 4 just records the length, so a deletion
// stays as the user made it. Dates are shaped on every change, in both directions.
void NoticeInputField::OnValueChanged(const std::string& text) {
    if (shaping_) return;  // our own rewrite below
    if (InputClearNotice && noticePanel) noticePanel->Clear();
    engine::InputField* field = inputField.get();
    if (!field) return;
    if (Mode == NIFType::CardNumber) {
        int length = static_cast<int>(text.size());
        if (!text.empty() && length > lastLength) {
            // The caret is read before the text is replaced, because GroupNumber works out the new
            // position from the old one.
            CreditCard::Edit e = CreditCard::GroupNumber(text, field->caretPosition(), lastLength);
            shaping_ = true;
            field->SetTextWithoutNotify(e.text);
            shaping_ = false;
            field->SetCaretPosition(e.caret);
            // Read back from the field, since grouping can change the length and the next edit is
            // compared with what the field really holds.
            lastLength = static_cast<int>(field->text().size());
        } else {
            lastLength = length;
        }
    } else if (Mode == NIFType::CreditDate) {
        std::string shaped = CreditCard::ShapeDate(text, lastLength);
        if (shaped != text) {
            shaping_ = true;
            field->SetTextWithoutNotify(shaped);
            shaping_ = false;
        }
        // In date mode the caret goes to the end after every change, even when the shape was
        // already right.
        field->SetCaretPosition(field->length());
        lastLength = static_cast<int>(field->text().size());
    }
}

std::string NoticeInputField::Value() const { return inputField ? inputField->text() : std::string(); }

// OnValueChanged does not run here, so the notice stays and nothing is reshaped. lastLength is
// therefore set by hand: with a stale 0, deleting one character from a 9-character text would
// leave 8, look like growth and be regrouped.
void NoticeInputField::ValueNoNotify(const std::string& text) {
    if (inputField) inputField->SetTextWithoutNotify(text);
    lastLength = static_cast<int>(Value().size());
}

int NoticeInputField::LimitLength() const { return inputField ? inputField->characterLimit() : 0; }
void NoticeInputField::SetLimitLength(int limit) {
    if (inputField) inputField->SetCharacterLimit(limit);
}
bool NoticeInputField::ReadOnly() const { return inputField && inputField->readOnly(); }
void NoticeInputField::SetReadOnly(bool readOnly) {
    if (inputField) inputField->SetReadOnly(readOnly);
}
void NoticeInputField::SetValue(const std::string& text) {
    if (inputField) inputField->SetText(text);
}

void NoticeInputField::SetPlaceholderText(const std::string& text) {
    if (engine::GameObject* p = Child(gameObject(), "Placeholder"))
        if (auto* label = p->GetComponent<engine::Text>()) label->SetText(text);
}

// Undoes the grouping, so length and checksum are judged on the bare number.
std::string NoticeInputField::ToCardNumber() const { return CreditCard::WithoutSpaces(Value()); }

// Returns false so that a check can end with it in one statement. Without a notice panel the
// verdict is the same, only unseen.
bool NoticeInputField::Fail(const std::string& message) {
    if (noticePanel) noticePanel->SetW(message);
    return false;
}

// With showR false the notice is left as it is, so a message from an earlier check is not removed
// here.
bool NoticeInputField::Pass(bool showR) {
    if (showR && noticePanel) noticePanel->SetR("");
    return true;
}

// The length counts without spaces, and 13 characters fail before the Luhn check is asked.
bool NoticeInputField::CheckCardNumber(bool showR) {
    std::string number = ToCardNumber();
    if (number.size() < 14 || !CreditCard::IsLuhnValid(number))
        return Fail("Please enter the correct credit card number");
    return Pass(showR);
}

bool NoticeInputField::CheckDateLen7(bool showR) {
    // A positive override replaces the current year, which makes the result independent of the
    // clock.
    int year = currentYearOverride > 0 ? currentYearOverride : CreditCard::CurrentYear();
    switch (CreditCard::CheckDate(Value(), year)) {
        case CreditCard::DateProblem::Format: return Fail("Please enter the correct credit card date");
        case CreditCard::DateProblem::YearDigits: return Fail("Please enter 2 or 4 digit year");
        case CreditCard::DateProblem::Month: return Fail("Please enter the correct month");
        case CreditCard::DateProblem::Year: return Fail("Please enter the correct year");
        case CreditCard::DateProblem::None: break;
    }
    return Pass(showR);
}

bool NoticeInputField::CheckCVC(bool showR) {
    // Only the length is tested: "12" fails and "123" passes. Keeping to digits is the validator's
    // part.
    if (Value().size() <= 2) return Fail("Please enter the correct credit card CVC");
    return Pass(showR);
}

bool NoticeInputField::CheckFirstName(bool showR) {
    if (Value().empty()) return Fail("Please enter the correct First Name");
    return Pass(showR);
}

bool NoticeInputField::CheckLastName(bool showR) {
    if (Value().empty()) return Fail("Please enter the correct Last Name");
    return Pass(showR);
}

bool NoticeInputField::CheckEmail(bool showR) {
    if (!HelperFuncs::IsEmailString(Value())) return Fail("Email format is not correct");
    return Pass(showR);
}

bool NoticeInputField::CheckModeValue(bool showR) {
    // The kinds the card form does not use only require some text; their messages are the
    // system's own.
    auto nonEmpty = [&](const char* message) { return Value().empty() ? Fail(message) : Pass(showR); };
    switch (Mode) {
        case NIFType::CardNumber: return CheckCardNumber(showR);
        case NIFType::CreditDate: return CheckDateLen7(showR);
        case NIFType::CVC: return CheckCVC(showR);
        // EnName leads to the first name check and its message; a last name field has to call
        // CheckLastName itself.
        case NIFType::EnName: return CheckFirstName(showR);
        case NIFType::Email: return CheckEmail(showR);
        case NIFType::CountryCode: return nonEmpty("Please enter the correct country!");
        case NIFType::Cash:
        case NIFType::CashNoMark: return nonEmpty("Please enter the correct amount!");
        case NIFType::State: return nonEmpty("Please enter the correct province/state!");
        case NIFType::City: return nonEmpty("Please enter the correct town/city!");
        case NIFType::ZipCode:
        case NIFType::ZipCodeUS: return nonEmpty("Please enter the correct zip code!");
        case NIFType::MMDDYYYY: return nonEmpty("Please enter correct birthday!");
        case NIFType::InviteCode: return nonEmpty("Code format is not correct");
        case NIFType::PhoneNumber: return nonEmpty("Please enter correct phone number!");
        case NIFType::Password: return nonEmpty("Password format is not correct");
        case NIFType::Numbers:
        case NIFType::Null: return nonEmpty("Please enter correct format!");
    }
    return nonEmpty("Please enter correct format!");
}
