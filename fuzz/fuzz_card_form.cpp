// The card form's shaping of what the player types: number grouping (with its caret), expiry
// date shaping, the date check and its fields, and the Luhn check. The first two bytes are the
// caret and the previous length; no input may crash or put the caret outside the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "payments/CreditCard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size < 2) return 0;
    const int caret = static_cast<int>(data[0] % (size - 1));  // inside the text, as the field gives it
    const int lastLength = static_cast<int>(data[1]);
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

    CreditCard::Edit edit = CreditCard::GroupNumber(text, caret, lastLength);
    if (edit.caret < 0 || edit.caret > static_cast<int>(edit.text.size()))
        fuzz::Broken("the caret left the card number", text + " -> " + edit.text);
    (void)CreditCard::IsLuhnValid(CreditCard::WithoutSpaces(edit.text));

    const std::string date = CreditCard::ShapeDate(text, lastLength);
    if (CreditCard::CheckDate(date, 2026) == CreditCard::DateProblem::None) {
        (void)CreditCard::YearOf(date);
        (void)CreditCard::MonthOf(date);
    }
    return 0;
}
