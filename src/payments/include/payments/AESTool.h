#pragma once

#include <optional>
#include <string>

// An AES cipher with its four settings; Base64 text outside, UTF-8 text inside.
class AESTool {
public:
    enum class CipherMode { CBC };
    enum class PaddingMode { PKCS7, None };

    std::string Key;
    std::string IV;
    CipherMode Model = CipherMode::CBC;
    PaddingMode Padding = PaddingMode::PKCS7;

    std::optional<std::string> Encrypt(const std::string& text) const;
    std::optional<std::string> Decipher(const std::string& base64) const;
};
