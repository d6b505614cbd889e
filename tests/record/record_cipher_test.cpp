// The record cipher's padding, across the lengths where it changes: every length round-trips with
// every key size, a whole block of padding follows a text of whole blocks, and damaged padding or
// a text of broken blocks is refused rather than cut to a wrong length.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "record/record_cipher.h"
#include "record/record_format_error.h"

namespace decant {
namespace {

const std::string kKeys[] = {std::string(16, 'k'), std::string(24, 'k'), std::string(32, 'k')};

TEST(RecordCipherTest, EveryLengthRoundTripsWithEveryKeySize) {
    for (const std::string& key : kKeys) {
        for (size_t length = 0; length <= 49; ++length) {
            const std::string plain(length, char('a' + length % 26));
            const std::string cipher = AesEcbEncrypt(plain, key);
            EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
            EXPECT_EQ(AesEcbDecrypt(cipher, key), plain) << length << " with " << key.size();
        }
    }
}

TEST(RecordCipherTest, AKnownBlockMatchesTheStandard) {
    // FIPS-197 appendix C.1: AES-128 of 00112233445566778899aabbccddeeff.
    std::string key, plain;
    for (int i = 0; i < 16; ++i) {
        key += char(i);
        plain += char(i * 0x11);
    }
    const std::string cipher = AesEcbEncrypt(plain, key);
    const unsigned char expected[16] = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                        0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    ASSERT_EQ(cipher.size(), 32u) << "a whole block of padding follows";
    EXPECT_EQ(cipher.substr(0, 16), std::string(reinterpret_cast<const char*>(expected), 16));
}

TEST(RecordCipherTest, DamagedPaddingAndBrokenBlocksAreRefused) {
    const std::string& key = kKeys[2];
    const std::string cipher = AesEcbEncrypt("a record of some length", key);
    EXPECT_THROW(AesEcbDecrypt(cipher, kKeys[1]), RecordFormatError) << "another key";
    EXPECT_THROW(AesEcbDecrypt(cipher.substr(0, 31), key), RecordFormatError);
    EXPECT_THROW(AesEcbDecrypt("", key), RecordFormatError);
    // A last block whose padding byte is 0, more than 16, or whose run is broken.
    for (const std::string& tail :
         {std::string(16, '\0'), std::string(16, char(17)), std::string(15, char(3)) + char(4)}) {
        const std::string forged = AesEcbEncrypt(std::string(16, 'x') + tail, key).substr(0, 32);
        EXPECT_THROW(AesEcbDecrypt(forged, key), RecordFormatError);
    }
    EXPECT_THROW(AesEcbEncrypt("x", "short key"), std::invalid_argument);
}

}  // namespace
}  // namespace decant
