// Every response parser of the game-server client, on plain, zipped (Base64 of a zlib stream)
// and encrypted (Base64 of IV + AES-CBC) answers. The first byte picks the path, the second the
// API; a parsed answer must write out again.
#include <cstddef>
#include <cstdint>
#include <iterator>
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
    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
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
    const auto& parsers = ResponseParser::responseParsers;
    auto it = parsers.begin();
    std::advance(it, data[1] % parsers.size());
    auto response = ResponseParser::ToObjectEx(it->first, text);
    if (response) (void)response->ToJson();
    return 0;
}
