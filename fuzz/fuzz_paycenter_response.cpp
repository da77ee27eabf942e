// Every answer record of the payment-center client, and the decryption of the card pages'
// helper scripts (IV "#" Base64 of AES-CBC under the app secret). The first byte picks the
// record; a parsed answer must write out again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "payments/AESTool.h"
#include "payments/PayCenterResponses.h"

using namespace NetWorkPayC;

namespace {
template <class T>
void Read(const std::string& text) {
    T record = PayCenterResponse::ToObject<T>(text);
    (void)record.ToJson();
    (void)record.ErrorStringToUser();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 7) {
        case 0: Read<PayCenterResponse>(text); break;
        case 1: Read<LaunchPaypalResponse>(text); break;
        case 2: Read<LaunchCreditCardResponse>(text); break;
        case 3: Read<QueryOrderResponse>(text); break;
        case 4: Read<GetMerchantResponse>(text); break;
        case 5: Read<LaunchApplePayResponse>(text); break;
        default: {
            std::size_t hash = text.find('#');
            if (hash == std::string::npos) return 0;
            AESTool tool;
            tool.Key = "FUZZ-APP-SECRET-0123456789abcdef";
            tool.IV = text.substr(0, hash);
            (void)tool.Decipher(text.substr(hash + 1));
            break;
        }
    }
    return 0;
}
