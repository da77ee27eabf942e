/*
 * Encrypts text with AES-CBC into Base64 and reverses it, reporting failure as an empty optional.
 * The 16-byte IV goes in front of the plain text before encryption, so decryption needs only the
 * key and the Base64 text.
 */
#include "net/AESUtils.h"

#include <string>

#include "net/DebugLog.h"
#include "platform/Crypto.h"

std::optional<std::string> AESUtils::AESEncrypt(std::string_view key, std::string_view data) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        DebugLog::LogError("AESEncrypt failed: the key must be 16, 24 or 32 bytes long");
        return std::nullopt;
    }
    unsigned char iv[16];
    if (!platform::crypto::RandomBytes(iv, sizeof iv)) {
        DebugLog::LogError("AESEncrypt failed: no random IV");
        return std::nullopt;
    }
    std::string ivText(reinterpret_cast<const char*>(iv), sizeof iv);
    std::string input = ivText;
    input.append(data.data(), data.size());
    auto cipher = platform::crypto::AesCbcEncrypt(key, ivText, input, true);
    if (!cipher) {
        DebugLog::LogError("AESEncrypt failed: the cipher refused the input");
        return std::nullopt;
    }
    return platform::crypto::Base64Encode(*cipher);
}

std::optional<std::string> AESUtils::AESDecrypt(std::string_view key, std::string_view base64) {
    auto bytes = platform::crypto::Base64Decode(base64);
    if (!bytes || bytes->size() < 32) return std::nullopt;
    // CBC chains each block to the cipher block before it, so the first cipher block serves as IV
    // for the rest. The prefixed block never appears in the result.
    std::string iv = bytes->substr(0, 16);
    return platform::crypto::AesCbcDecrypt(key, iv, std::string_view(*bytes).substr(16), true);
}
