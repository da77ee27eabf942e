/*
 * Turns text into Base64 of its AES-CBC ciphertext and back; both directions use the object's Key,
 * IV and Padding, so these must match between the two calls.
 */
#include "payments/AESTool.h"

#include "platform/Crypto.h"

std::optional<std::string> AESTool::Encrypt(const std::string& text) const {
    auto cipher = platform::crypto::AesCbcEncrypt(Key, IV, text, Padding == PaddingMode::PKCS7);
    if (!cipher) return std::nullopt;
    return platform::crypto::Base64Encode(*cipher);
}

std::optional<std::string> AESTool::Decipher(const std::string& base64) const {
    auto bytes = platform::crypto::Base64Decode(base64);
    if (!bytes || bytes->empty()) return std::nullopt;
    return platform::crypto::AesCbcDecrypt(Key, IV, *bytes, Padding == PaddingMode::PKCS7);
}
