/*
 * Checks digests, Base64, AES-CBC and zlib against fixed expected values, and runs the reversible
 * ones there and back. Known answers catch a pair of functions that agree with each other but not
 * with the standard, which a round trip alone would miss. Bad input has to come back as an empty
 * optional, so failures are tested as false values and not as exceptions. The tests share no
 * state, only the hex helper that turns readable vectors into raw bytes.
 */
#include <gtest/gtest.h>

#include "platform/Crypto.h"
#include "platform/Zlib.h"

namespace {

using namespace platform;

// Reads two digits per byte, so "2b7e" becomes the bytes 0x2b and 0x7e. A last unpaired digit is
// dropped, and std::stoi throws if a pair does not start with a hex digit.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(Crypto, DigestsMatchPublishedVectors) {
    EXPECT_EQ(crypto::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(crypto::Sha1Hex("abc", true), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Crypto, Base64RoundTripsAndRejectsBadText) {
    struct Case {
        // The plain lengths 1, 2 and 3 give two, one and no padding signs, and "foob" starts a
        // second group. The binary case passes its length, because a string built from the bare
        // literal would end at the leading zero byte.
        std::string plain, encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                 {std::string("\x00\xff\x10", 3), "AP8Q"}};
    for (const auto& c : cases) {
        EXPECT_EQ(crypto::Base64Encode(c.plain), c.encoded);
        // The fallback "?" differs from every plain text here, so a refused decode of "" cannot
        // pass as an empty result.
        EXPECT_EQ(crypto::Base64Decode(c.encoded).value_or("?"), c.plain);
    }
    // Three characters are no full group of four; the next text has the right length but holds
    // '!', which is outside the alphabet.
    EXPECT_FALSE(crypto::Base64Decode("abc"));
    EXPECT_FALSE(crypto::Base64Decode("ab!d"));
}

TEST(Crypto, AesCbcMatchesTheStandardVectorAndRoundTrips) {
    // NIST SP 800-38A, F.2.1 (first block).
    std::string key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    // The last argument turns padding off. With padding, a plain text of exactly 16 bytes would
    // gain a whole extra block and no longer equal the single-block vector.
    auto cipher = crypto::AesCbcEncrypt(key, iv, plain, false);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(*cipher, FromHex("7649abac8119b246cee98e9b12e9197d"));

    // The three key lengths of AES: 128, 192 and 256 bits. The 12-byte text needs 4 bytes of
    // padding, which decryption has to remove again.
    for (std::size_t keyLen : {16u, 24u, 32u}) {
        std::string k(keyLen, 'k');
        auto c = crypto::AesCbcEncrypt(k, iv, "hello, world");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size(), 16u);  // padded to one block
        EXPECT_EQ(crypto::AesCbcDecrypt(k, iv, *c).value_or(""), "hello, world");
    }
    // One wrong length at a time: a 5-byte key, an 8-byte IV, and an 11-byte cipher text that is
    // no multiple of 16.
    EXPECT_FALSE(crypto::AesCbcEncrypt("short", iv, "x"));
    EXPECT_FALSE(crypto::AesCbcEncrypt(key, "short-iv", "x"));
    EXPECT_FALSE(crypto::AesCbcDecrypt(key, iv, "not a block"));
}

TEST(Zlib, RoundTripsAndRefusesBrokenStreams) {
    // A long run of one letter makes the size comparison below certain to hold; the different
    // ending shows that the tail survives too.
    std::string text(5000, 'a');
    text += "tail";
    auto packed = zlib::Compress(text);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x78);  // zlib header
    EXPECT_EQ(zlib::Decompress(*packed).value_or(""), text);
    // A stream cut in half begins correctly but never reaches its end, so it must be refused and
    // not returned as partial text.
    EXPECT_FALSE(zlib::Decompress(packed->substr(0, packed->size() / 2)));
    EXPECT_FALSE(zlib::Decompress("not zlib"));
}

}  // namespace
