#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/InputField.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "payments/BaseCell.h"

// The kinds of validated input field.
enum class NIFType : std::int32_t {
    Null = 0,
    Email = 1,
    CardNumber = 2,
    CreditDate = 3,
    EnName = 4,
    CVC = 5,
    Cash = 6,
    CashNoMark = 7,
    MMDDYYYY = 8,
    Numbers = 9,
    InviteCode = 10,
    PhoneNumber = 11,
    Password = 12,
    ZipCode = 13,
    ZipCodeUS = 14,
    CountryCode = 15,
    State = 16,
    City = 17,
};

// A text input with a title, a per-kind character filter, live shaping of card numbers and
// dates, a check with a fixed message, and a notice (a wrong mark, a right mark and a text)
// under the field. The node holds an engine::InputField and the children "Title",
// "Placeholder" and "Notice" (with "W", "R" and "Text").
class NoticeInputField : public BaseCell {
public:
    class NoticePanel : public BaseCell {
    public:
        explicit NoticePanel(engine::GameObject* node);
        void SetW(const std::string& text);
        void SetR(const std::string& text);
        void Clear();
        // What the notice shows now: "" when hidden, else "W:" or "R:" and the text.
        std::string Shown() const;
        engine::Ref<engine::Text> text_desc;

    private:
        void Set(bool wrong, const std::string& text);
        engine::Ref<engine::GameObject> w_, r_;
    };

    NoticeInputField(engine::GameObject* node, const std::string& title, NIFType kind);
    ~NoticeInputField() override;

    void Init(NIFType kind);

    std::string Value() const;
    void ValueNoNotify(const std::string& text);
    int LimitLength() const;
    void SetLimitLength(int limit);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetValue(const std::string& text);
    void SetPlaceholderText(const std::string& text);
    std::string ToCardNumber() const;

    bool CheckCardNumber(bool showR);
    bool CheckDateLen7(bool showR);
    bool CheckCVC(bool showR);
    bool CheckFirstName(bool showR);
    bool CheckLastName(bool showR);
    bool CheckEmail(bool showR);
    bool CheckModeValue(bool showR);

    // Whether `c` may be typed into a field of this kind holding `text`.
    static bool Accepts(NIFType kind, const std::string& text, char32_t c);

    engine::Ref<engine::InputField> inputField;
    std::unique_ptr<NoticePanel> noticePanel;
    NIFType Mode = NIFType::Null;
    std::int32_t lastLength = 0;
    bool AlwaysCheckError = false;
    bool InputClearNotice = true;
    std::string temp_value;
    // The year the date check compares with; 0 reads the clock (tests set it).
    int currentYearOverride = 0;

private:
    void OnValueChanged(const std::string& text);
    bool Fail(const std::string& message);
    bool Pass(bool showR);
    int listener_ = 0;
    bool shaping_ = false;
};
