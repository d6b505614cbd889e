#include "record/record_cipher.h"

#include <climits>
#include <stdexcept>

#include "record/aes_block.h"
#include "record/record_format_error.h"

namespace decant {

namespace {

constexpr size_t kBlockBytes = 16;
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every whole block of `bytes` through one direction of the cipher, in place (ECB).
void RunBlocks(const AesBlock& cipher, bool encrypt, std::string& bytes) {
    for (size_t at = 0; at + kBlockBytes <= bytes.size(); at += kBlockBytes) {
        AesBlock::Block block;
        for (size_t i = 0; i < kBlockBytes; ++i)
            block[i] = uint8_t(bytes[at + i]);
        if (encrypt)
            cipher.Encrypt(block);
        else
            cipher.Decrypt(block);
        for (size_t i = 0; i < kBlockBytes; ++i)
            bytes[at + i] = char(block[i]);
    }
}

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string AesEcbEncrypt(std::string_view plain, std::string_view key) {
    const AesBlock cipher(key);
    if (plain.size() > size_t(INT_MAX) - 32)
        throw std::length_error("record text too long");
    // PKCS #7: 1 to 16 bytes, each holding the count, so a whole block of text gains a block.
    const size_t padding = kBlockBytes - plain.size() % kBlockBytes;
    std::string out(plain);
    out.append(padding, char(padding));
    RunBlocks(cipher, true, out);
    return out;
}

std::string AesEcbDecrypt(std::string_view cipherText, std::string_view key) {
    if (cipherText.empty() || cipherText.size() % kBlockBytes != 0) {
        throw RecordFormatError("the cipher text is not a whole number of 16-byte blocks");
    }
    const AesBlock cipher(key);
    std::string plain(cipherText);
    RunBlocks(cipher, false, plain);
    const auto padding = static_cast<unsigned char>(plain.back());
    bool ok = padding >= 1 && padding <= kBlockBytes;
    for (size_t i = 0; ok && i < padding; ++i)
        ok = static_cast<unsigned char>(plain[plain.size() - 1 - i]) == padding;
    if (!ok) {
        throw RecordFormatError(
            "the cipher text's padding does not check out (wrong key or damaged)");
    }
    plain.resize(plain.size() - padding);
    return plain;
}

std::string Base64Encode(std::string_view bytes) {
    if (bytes.size() > size_t(INT_MAX) / 4 * 3 - 3)
        throw std::length_error("record text too long");
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t left = bytes.size() - at;
        uint32_t group = uint32_t(static_cast<unsigned char>(bytes[at])) << 16;
        if (left > 1)
            group |= uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[at + 2]);
        text += kBase64Alphabet[group >> 18];
        text += kBase64Alphabet[(group >> 12) & 63];
        text += left > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kBase64Alphabet[group & 63] : '=';
    }
    return text;
}
std::string Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c))
            compact += c;
    }
    if (compact.size() % 4 != 0)
        throw RecordFormatError("the Base64 text's length is not a multiple of 4");
    if (compact.size() > size_t(INT_MAX))
        throw RecordFormatError("the Base64 text is too long");
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() &&
           compact[compact.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i + padding < compact.size(); ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(compact[i]))) {
            throw RecordFormatError("the text is not Base64 (character " + std::to_string(i) + ")");
        }
    }
    // Padding counts as zero bits; the bytes it stands for are dropped after.
    std::string bytes;
    bytes.reserve(compact.size() / 4 * 3);
    for (size_t at = 0; at < compact.size(); at += 4) {
        uint32_t group = 0;
        for (size_t i = 0; i < 4; ++i) {
            const char c = compact[at + i];
            group = group << 6 | (c == '=' ? 0 : uint32_t(kBase64Alphabet.find(c)));
        }
        bytes += char(group >> 16);
        bytes += char((group >> 8) & 0xFF);
        bytes += char(group & 0xFF);
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace decant
