// The record's own AES-ECB and Base64 against published answers and, where it is installed, the
// openssl command the record vectors were made with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "record/aes_block.h"
#include "record/record_cipher.h"
#include "record/record_fixture.h"
#include "record/record_format_error.h"
#include "support/temp_dir.h"

namespace decant::testing {
namespace {

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

TEST(AesBlockTest, MatchesTheStandardsExampleVectors) {
    // FIPS-197, appendix C: one plaintext under the three key lengths.
    const std::string plain = FromHex("00112233445566778899aabbccddeeff");
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const AesBlock aes(FromHex(c.key));
        AesBlock::Block block;
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = uint8_t(plain[i]);
        aes.Encrypt(block);
        EXPECT_EQ(HexOf(std::string(block.begin(), block.end())), c.cipher);
        aes.Decrypt(block);
        EXPECT_EQ(std::string(block.begin(), block.end()), plain);
    }
    // FIPS-197 appendix B: the 128-bit example of the worked rounds.
    const AesBlock worked(FromHex("2b7e151628aed2a6abf7158809cf4f3c"));
    AesBlock::Block block;
    const std::string input = FromHex("3243f6a8885a308d313198a2e0370734");
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(input[i]);
    worked.Encrypt(block);
    EXPECT_EQ(HexOf(std::string(block.begin(), block.end())), "3925841d02dc09fbdc118597196a0b32");
}

TEST(AesBlockTest, RefusesKeysOfOtherLengths) {
    for (size_t length : {0u, 15u, 17u, 31u, 33u})
        EXPECT_THROW(AesBlock(std::string(length, 'k')), std::invalid_argument) << length;
}

TEST(RecordCipherTest, PadsAndUnpadsEveryLengthAroundTheBlock) {
    const std::string key = "qwmbtrlvhkzgncpdfsjyeauoiqwmbtrl";
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 200u}) {
        SCOPED_TRACE(length);
        std::string plain;
        for (size_t i = 0; i < length; ++i)
            plain += char(i * 37 + 5);
        const std::string cipher = AesEcbEncrypt(plain, key);
        // PKCS #7 always adds 1..16 bytes.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(AesEcbDecrypt(cipher, key), plain);
    }
}

TEST(RecordCipherTest, RefusesPaddingThatDoesNotCheckOut) {
    const std::string key(16, 'k');
    const AesBlock aes(key);
    // Blocks whose deciphered last bytes are chosen, to hit each way padding can be wrong.
    auto encipherRaw = [&](std::string block) {
        AesBlock::Block b;
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = uint8_t(block[i]);
        aes.Encrypt(b);
        return std::string(b.begin(), b.end());
    };
    struct Case {
        const char* what;
        std::string lastBlock;
    };
    const Case cases[] = {
        {"a zero count", std::string(15, 'a') + '\0'},
        {"a count past the block", std::string(15, 'a') + char(17)},
        {"a count the bytes before do not repeat", std::string(13, 'a') + "\x01\x03\x03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(AesEcbDecrypt(encipherRaw(c.lastBlock), key), RecordFormatError);
    }
    const std::string good = std::string(13, 'a') + "\x03\x03\x03";
    EXPECT_EQ(AesEcbDecrypt(encipherRaw(good), key), std::string(13, 'a'));
    EXPECT_THROW(AesEcbDecrypt(std::string(17, 'x'), key), RecordFormatError);
    EXPECT_THROW(AesEcbDecrypt("", key), RecordFormatError);
}

TEST(RecordCipherTest, Base64MatchesTheStandardsExamples) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
    std::string every;
    for (int i = 0; i < 256; ++i)
        every += char(i);
    EXPECT_EQ(Base64Decode(Base64Encode(every)), every);
    EXPECT_EQ(Base64Encode("\xff\xfe\xfd"), "//79");
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy "), "foobar");
}

TEST(RecordCipherTest, Base64RefusesWhatIsNotBase64) {
    for (const char* text : {"Zm9", "Zm9v!A==", "Z===", "Zm=v", "=Zm9"})
        EXPECT_THROW(Base64Decode(text), RecordFormatError) << text;
}

TEST(RecordCipherTest, WritesWhatOpensslWritesForEveryKeyLength) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "openssl is not on PATH";
    testsupport::TempDir dir;
    const auto input = dir.path() / "plain.bin";
    for (const char* mode : {"aes-128-ecb", "aes-192-ecb", "aes-256-ecb"}) {
        const size_t keyBytes = size_t(std::atoi(mode + 4)) / 8;
        std::string key;
        for (size_t i = 0; i < keyBytes; ++i)
            key += char('A' + i * 7 % 50);
        for (size_t length : {0u, 5u, 16u, 47u, 1000u}) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(length));
            std::string plain;
            for (size_t i = 0; i < length; ++i)
                plain += char(i * 131 + length);
            FILE* f = std::fopen(input.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(plain.data(), 1, plain.size(), f);
            std::fclose(f);
            const std::string theirs =
                RunCommand("openssl enc -" + std::string(mode) + " -K " + HexOf(key) +
                           " -base64 -A -in '" + input.string() + "'");
            EXPECT_EQ(Base64Encode(AesEcbEncrypt(plain, key)), theirs);
        }
    }
}

}  // namespace
}  // namespace decant::testing
