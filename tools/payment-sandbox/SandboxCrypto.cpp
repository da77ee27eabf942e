/*
 * Encodes and decodes Base64, makes hex digests and random text, runs AES-CBC and inflates zlib
 * data, leaving digests, randomness and ciphers to OpenSSL. The functions share no mutable state,
 * so they can be called in any order. Binary results travel in std::string and may hold zero
 * bytes, so only the size marks their end. Decoding, AES and inflating report failure as an empty
 * optional, whereas the digests return an empty string.
 */
#include "sandbox/SandboxCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sandbox {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Hex(const unsigned char* bytes, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // The high nibble goes first and zeros are kept, so 0x0a gives "0a" and the text is always
        // 2 * n long.
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string QuickDigest(const char* name, std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    size_t len = 0;
    if (!EVP_Q_digest(nullptr, name, nullptr, text.data(), text.size(), md, &len)) return {};
    return Hex(md, len);
}
}  // namespace

std::string Base64(std::string_view bytes) {
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts stop a negative char from spreading sign bits over its neighbours.
        // "Man" packs to 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
        std::uint32_t n = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One leftover byte fills two characters, the low bits being zero: "M" gives "TQ==". Two
        // leftover bytes fill three, so "Ma" gives "TWE=".
        std::uint32_t n = std::uint8_t(bytes[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t n = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding counts only in the last two places of the final group; elsewhere '=' reaches
            // value() and is rejected as -1.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                // Once padding has begun nothing else may follow, so "TQ=A" fails.
                if (pad) return std::nullopt;
                v[k] = value(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += char((n >> 16) & 255);
        // Each '=' drops one output byte: "TWE=" yields two bytes and "TQ==" one.
        if (pad < 2) out += char((n >> 8) & 255);
        if (pad < 1) out += char(n & 255);
    }
    return out;
}

std::string Sha1LowerHex(std::string_view text) { return QuickDigest("SHA1", text); }

std::string Md5LowerHex(std::string_view text) { return QuickDigest("MD5", text); }

std::string RandomAlnum(std::size_t count) {
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    std::vector<unsigned char> bytes(count);
    RAND_bytes(bytes.data(), static_cast<int>(count));
    // The remainder stays within 0 to 61, clear of the terminating zero at index 62; byte 200
    // gives index 14, 'O'.
    for (unsigned char b : bytes) out += chars[b % 62];
    return out;
}

std::optional<std::string> AesCbc(bool encrypt, std::string_view key, std::string_view iv, std::string_view data) {
    const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc()
                               : key.size() == 24 ? EVP_aes_192_cbc()
                               : key.size() == 32 ? EVP_aes_256_cbc()
                                                  : nullptr;
    if (!cipher || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!EVP_CipherInit_ex2(ctx.get(), cipher, reinterpret_cast<const unsigned char*>(key.data()),
                            reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0, nullptr))
        return std::nullopt;
    // Output can outgrow the input by up to one 16-byte block of padding, and the extra 32 bytes
    // leave room for it.
    std::string out(data.size() + 32, '\0');
    int a = 0, b = 0;
    if (!EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &a,
                          reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())))
        return std::nullopt;
    // Final writes behind the a bytes from Update. When decrypting it also checks and strips the
    // padding, so a wrong key usually fails here. Encrypting 20 bytes gives a = 16 and b = 16.
    if (!EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + a, &b)) return std::nullopt;
    out.resize(static_cast<std::size_t>(a + b));
    return out;
}

std::optional<std::string> Inflate(std::string_view data) {
    // The stream says nothing about its size; grow the buffer until it fits.
    for (uLongf size = static_cast<uLongf>(data.size() * 4 + 1024); size < (64u << 20); size *= 4) {
        std::string out(size, '\0');
        // Carries the buffer's capacity in and the inflated length out, so it is set again for
        // each attempt.
        uLongf got = size;
        int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &got, reinterpret_cast<const Bytef*>(data.data()),
                            static_cast<uLong>(data.size()));
        if (rc == Z_OK) {
            out.resize(got);
            return out;
        }
        // Only a full buffer is worth another try at four times the size; other errors end the
        // search.
        if (rc != Z_BUF_ERROR) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace sandbox
