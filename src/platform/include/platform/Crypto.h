#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Cryptographic primitives over OpenSSL 3's EVP interface. Bytes travel in std::string.
namespace platform::crypto {

std::string Sha1Hex(std::string_view data, bool upperCase = false);
std::string Md5Hex(std::string_view data);

std::string Base64Encode(std::string_view bytes);
// Standard alphabet with padding; surrounding whitespace is ignored. Nothing for invalid text.
std::optional<std::string> Base64Decode(std::string_view text);

// Fills `count` bytes from the system's cryptographic random source.
bool RandomBytes(unsigned char* out, std::size_t count);

// AES in CBC mode; the key length (16, 24 or 32 bytes) picks AES-128, -192 or -256 and the IV
// is 16 bytes. Nothing on a wrong key or IV length, or (decrypting) on bad padding.
std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                                         bool pkcs7Padding = true);
std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                                         bool removePadding = true);

}  // namespace platform::crypto
