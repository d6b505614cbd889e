/*
 * Turns record text into AES-ECB cipher text and back, and bytes into Base64 and back, as four
 * independent functions. Both AES functions go through RunCipher, which checks the key, handles
 * the padding and works block by block in a single buffer. Damaged input to the decoding functions
 * surfaces as RecordFormatError, while a key of the wrong length is std::invalid_argument in both
 * directions.
 */
#include "record/record_cipher.h"

// The block calls, not EVP: EVP reaches AES through OpenSSL's provider tables, which pull the
// whole default provider into a static link (1.4 MB of the browser build against 26 KB); the
// bytes are the same (the record vectors check them). They are deprecated in OpenSSL 3, not gone.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/evp.h>

#include <climits>
#include <stdexcept>

#include "record/record_format_error.h"

namespace decant {

namespace {

constexpr size_t kBlock = AES_BLOCK_SIZE;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Runs the whole input through one cipher direction with PKCS#7 padding; false when a decrypted
// text is not whole blocks or its padding is wrong.
bool RunCipher(bool encrypt, std::string_view input, std::string_view key, std::string& output) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        throw std::invalid_argument("the record key must be 16, 24 or 32 bytes, not " +
                                    std::to_string(key.size()));
    }
    // Leaves room for up to 16 bytes of padding with the total still within an int.
    if (input.size() > size_t(INT_MAX) - 32)
        throw std::length_error("record text too long");
    AES_KEY schedule;
    const int bits = int(key.size() * 8);
    // OpenSSL prepares a different schedule for each direction, so it must match the flag passed
    // to AES_ecb_encrypt below.
    if ((encrypt ? AES_set_encrypt_key(Bytes(key), bits, &schedule)
                 : AES_set_decrypt_key(Bytes(key), bits, &schedule)) != 0) {
        throw std::runtime_error("the AES cipher is not available");
    }
    if (encrypt) {
        // The padding is 1 to 16 bytes, each holding the count: 5 bytes of input get eleven bytes
        // of 11, and 16 bytes get a full extra block. It is never absent, so decryption can rely
        // on finding it.
        const size_t pad = kBlock - input.size() % kBlock;
        output.assign(input);
        output.append(pad, char(pad));
    } else {
        if (input.empty() || input.size() % kBlock != 0) {
            output.clear();
            return false;
        }
        output.assign(input);
    }
    // Taken only once output has its final length, since appending may move the buffer.
    auto* bytes = reinterpret_cast<unsigned char*>(output.data());
    for (size_t at = 0; at < output.size(); at += kBlock)
        AES_ecb_encrypt(bytes + at, bytes + at, &schedule, encrypt ? AES_ENCRYPT : AES_DECRYPT);
    if (encrypt)
        return true;
    // The last byte tells the padding length; output cannot be empty here, as empty input was
    // turned away above.
    const size_t pad = bytes[output.size() - 1];
    // This range check comes first so that the loop stays within the last block.
    bool ok = pad >= 1 && pad <= kBlock;
    for (size_t i = 1; ok && i <= pad; ++i)
        ok = bytes[output.size() - i] == pad;
    // On bad padding the output is emptied, so no half-checked text reaches the caller.
    output.resize(ok ? output.size() - pad : 0);
    return ok;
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
    std::string cipherText;
    if (!RunCipher(true, plain, key, cipherText))
        throw std::runtime_error("AES encryption failed");
    return cipherText;
}

std::string AesEcbDecrypt(std::string_view cipherText, std::string_view key) {
    // RunCipher would also refuse such input, but testing here gives it a message of its own.
    if (cipherText.empty() || cipherText.size() % 16 != 0) {
        throw RecordFormatError("the cipher text is not a whole number of 16-byte blocks");
    }
    std::string plain;
    if (!RunCipher(false, cipherText, key, plain)) {
        throw RecordFormatError(
            "the cipher text's padding does not check out (wrong key or damaged)");
    }
    return plain;
}

std::string Base64Encode(std::string_view bytes) {
    // Base64 grows the data by a third, and EVP_EncodeBlock takes and returns int lengths.
    if (bytes.size() > size_t(INT_MAX) / 4 * 3 - 3)
        throw std::length_error("record text too long");
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends: 4 bytes need 8 + 1. The resize below drops the NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                 int(bytes.size()));
    text.resize(size_t(length));
    return text;
}

std::string Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c))
            compact += c;
    }
    // Checked after whitespace is gone, so line breaks do not count towards the length.
    if (compact.size() % 4 != 0)
        throw RecordFormatError("the Base64 text's length is not a multiple of 4");
    if (compact.size() > size_t(INT_MAX))
        throw RecordFormatError("the Base64 text is too long");
    // Counts at most two trailing "=" characters; a third is left for the alphabet check to
    // reject. The size test keeps empty text from being indexed.
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() &&
           compact[compact.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i + padding < compact.size(); ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(compact[i]))) {
            // The position counts from the start of the text with whitespace removed.
            throw RecordFormatError("the text is not Base64 (character " + std::to_string(i) + ")");
        }
    }
    // Three bytes per four characters, padding included: "QUI=" decodes to 3 bytes, and taking off
    // 1 for the padding leaves "AB".
    std::string bytes(compact.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(compact),
                                 int(compact.size()));
    if (length < 0)
        throw RecordFormatError("the text is not Base64");
    // EVP_DecodeBlock counts the padding characters as zero bytes.
    bytes.resize(size_t(length) - padding);
    return bytes;
}

}  // namespace decant
