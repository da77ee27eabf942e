#pragma once

#include <optional>
#include <string>
#include <string_view>

// The cipher of the encrypted envelope: AES-CBC with PKCS#7 padding under a fresh random IV,
// where the IV is not sent in clear but encrypted as the first block of the same stream.
class AESUtils {
public:
    // Base64 of the output; nothing (and an error line) when the key is not 16, 24 or 32 bytes.
    static std::optional<std::string> AESEncrypt(std::string_view key, std::string_view data);
    // The inverse: Base64-decode, take the first block as the IV of the rest, decrypt the rest
    // and remove the padding. Nothing when any step fails.
    static std::optional<std::string> AESDecrypt(std::string_view key, std::string_view base64);
};
