// Every response parser of the game-server client, on plain, zipped (Base64 of a zlib stream)
// and encrypted (Base64 of IV + AES-CBC) answers. The first byte picks the envelope; the API path
// follows, up to the first line break, and is looked up by name in the parsers made from the
// list of calls (an unknown path exercises the unregistered answer); the rest is the answer. A
// parsed answer must write out again. Adding a call changes no existing seed's meaning.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "net/AESUtils.h"
#include "net/HelperFuncs.h"
#include "net/ResponseParser.h"

namespace {
// A fixed envelope key of the sandbox's length.
constexpr const char* kKey = "FUZZ-ENVELOPE-KEY-012345";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    static const bool registered = [] {
        ResponseParser::RegisterChargeParsers();
        return true;
    }();
    (void)registered;
    if (size < 2) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    const std::string api = input.substr(0, newline);
    std::string text = input.substr(newline + 1);
    switch (data[0] % 3) {
        case 0: break;
        case 1: text = HelperFuncs::ZipDecompress(text); break;
        default: {
            auto plain = AESUtils::AESDecrypt(kKey, text);
            if (!plain) return 0;
            text = *plain;
            break;
        }
    }
    auto response = ResponseParser::ToObjectEx(api, text);
    if (response) (void)response->ToJson();
    return 0;
}
