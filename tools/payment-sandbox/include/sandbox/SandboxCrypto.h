#pragma once

#include <optional>
#include <string>
#include <string_view>

// The sandbox's own signature and cipher helpers, kept apart from the client's code.
namespace sandbox {

std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
std::string Sha1LowerHex(std::string_view text);
std::string Md5LowerHex(std::string_view text);
std::string RandomAlnum(std::size_t count);

// AES-CBC with PKCS#7 padding, key of 16, 24 or 32 bytes.
std::optional<std::string> AesCbc(bool encrypt, std::string_view key, std::string_view iv, std::string_view data);

// zlib inflate of a whole stream.
std::optional<std::string> Inflate(std::string_view data);

}  // namespace sandbox
