/*
 * Gives the rest of the program SHA-1 and MD5 hex digests, Base64, random bytes and AES-CBC on top
 * of an OpenSSL whose functions are reached through a table fetched with OpenSsl(). The two digest
 * functions share Digest, and both cipher directions share RunCipher after checking their own
 * input lengths. No state is kept between calls. Failure shows in the result: an empty string from
 * the digests and the encoder, nullopt from decoding and the ciphers, false from RandomBytes.
 */
#include "platform/Crypto.h"

#include <memory>
#include <vector>

#include "OpenSsl.h"

namespace platform::crypto {

namespace {

// Nothing (an empty digest, no cipher text, no random bytes) when OpenSSL cannot be used: the
// callers treat that as they treat a failed operation.
using DigestKind = const EVP_MD* (*)(const OpenSslApi&);

// The algorithm comes in as a function, not as a ready EVP_MD, because it can only be asked for
// once the table is known to exist. Each digest byte becomes two digits, high half first: 0x3a
// gives "3a", or "3A" with upperCase.
std::string Digest(DigestKind kind, std::string_view data, bool upperCase) {
    const OpenSslApi* ssl = OpenSsl();
    if (!ssl) return {};
    const EVP_MD* md = kind(*ssl);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (ssl->EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1) return {};
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    hex.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        hex += digits[out[i] >> 4];
        hex += digits[out[i] & 0x0f];
    }
    return hex;
}

// The key length alone selects the AES variant: 16, 24 or 32 bytes for 128, 192 or 256 bits.
// Another length gives null, which RunCipher turns into nullopt.
const EVP_CIPHER* CipherFor(const OpenSslApi& ssl, std::size_t keyLength) {
    switch (keyLength) {
        case 16: return ssl.EVP_aes_128_cbc();
        case 24: return ssl.EVP_aes_192_cbc();
        case 32: return ssl.EVP_aes_256_cbc();
        default: return nullptr;
    }
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&::EVP_CIPHER_CTX_free)>;

std::optional<std::string> RunCipher(bool encrypt, std::string_view key, std::string_view iv, std::string_view in,
                                     bool padding) {
    const OpenSslApi* ssl = OpenSsl();
    if (!ssl) return std::nullopt;
    const EVP_CIPHER* cipher = CipherFor(*ssl, key.size());
    if (!cipher || iv.size() != 16) return std::nullopt;
    // The context is freed through the table's own function on every return below, the failed ones
    // included.
    CipherCtx ctx(ssl->EVP_CIPHER_CTX_new(), ssl->EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (ssl->EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    ssl->EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    // Update and Final together can write more than the input length, by up to a block of 16 bytes
    // when padding is added, so the buffer has room to spare. The string returned is cut to the
    // bytes really written.
    std::vector<unsigned char> out(in.size() + 32);
    int len = 0;
    int total = 0;
    if (ssl->EVP_CipherUpdate(ctx.get(), out.data(), &len, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    total = len;
    // Final writes behind what Update produced. When decrypting with padding on, this is where
    // malformed padding is noticed, so the text already in the buffer is dropped and nullopt
    // returned.
    if (ssl->EVP_CipherFinal_ex(ctx.get(), out.data() + total, &len) != 1) return std::nullopt;
    total += len;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(total));
}

}  // namespace

std::string Sha1Hex(std::string_view data, bool upperCase) {
    return Digest([](const OpenSslApi& ssl) { return ssl.EVP_sha1(); }, data, upperCase);
}

std::string Md5Hex(std::string_view data) {
    return Digest([](const OpenSslApi& ssl) { return ssl.EVP_md5(); }, data, false);
}

std::string Base64Encode(std::string_view bytes) {
    const OpenSslApi* ssl = OpenSsl();
    if (bytes.empty() || !ssl) return {};
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // that EVP_EncodeBlock writes. Four bytes give 4 * 2 + 1 = 9, and the resize below cuts that
    // to the 8 characters reported.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = ssl->EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    // Text that is empty after trimming decodes to an empty string and is no failure; this is
    // answered before OpenSSL is needed.
    if (text.empty()) return std::string();
    const OpenSslApi* ssl = OpenSsl();
    if (text.size() % 4 != 0 || !ssl) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int n = ssl->EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes; take them off again.
    std::size_t pad = 0;
    // For "TQ==" the decoder reports 3 bytes; two padding signs are counted, which leaves the
    // single byte "M".
    if (text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

bool RandomBytes(unsigned char* out, std::size_t count) {
    const OpenSslApi* ssl = OpenSsl();
    return ssl && ssl->RAND_bytes(out, static_cast<int>(count)) == 1;
}

std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                                         bool pkcs7Padding) {
    // Without padding, CBC can only take whole blocks. With it, a full block is added to text that
    // already fits: 16 bytes become 32.
    if (!pkcs7Padding && plain.size() % 16 != 0) return std::nullopt;
    return RunCipher(true, key, iv, plain, pkcs7Padding);
}

std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                                         bool removePadding) {
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return RunCipher(false, key, iv, cipher, removePadding);
}

}  // namespace platform::crypto
