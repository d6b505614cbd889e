/*
 * Encrypts and decrypts the record text with AES through OpenSSL, and converts bytes to and from
 * Base64. Both AES functions go through RunCipher, which checks the key and input size, runs the
 * cipher and reports a refusal as false; each caller turns that into its own exception. Damaged
 * input surfaces as RecordFormatError, while a wrong key length or an unavailable cipher throws a
 * standard exception. The functions share no state, so each call stands alone.
 */
#include "record/record_cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "record/record_format_error.h"

namespace decant {

namespace {

// The null result is how RunCipher notices an unusable key length before it calls OpenSSL.
const EVP_CIPHER* CipherForKey(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Runs the whole input through one cipher direction; false when OpenSSL refuses (bad padding).
bool RunCipher(bool encrypt, std::string_view input, std::string_view key, std::string& output) {
    const EVP_CIPHER* cipher = CipherForKey(key);
    if (!cipher) {
        throw std::invalid_argument("the record key must be 16, 24 or 32 bytes, not " +
                                    std::to_string(key.size()));
    }
    // OpenSSL takes and returns lengths as int, so the input plus up to one block of padding must
    // stay below INT_MAX.
    if (input.size() > size_t(INT_MAX) - 32)
        throw std::length_error("record text too long");
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), nullptr,
                                      encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("the AES cipher is not available");
    }
    // PKCS #7 adds 1 to 16 bytes, so one spare block is enough: 20 bytes of input encrypt to 32,
    // within the 36 reserved here.
    output.resize(input.size() + 16);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    // Final writes directly behind what Update produced, so it needs the count in written. When
    // Update fails, && skips Final.
    bool ok =
        EVP_CipherUpdate(context.get(), out, &written, Bytes(input), int(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), out + written, &last) == 1;
    // A failed check leaves its reason queued; nothing reads the queue, so it would only grow.
    ERR_clear_error();
    // On failure the output is emptied, so half-decrypted text is not left in it.
    output.resize(ok ? size_t(written + last) : 0);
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
    // Padding adds at least one byte, so even an empty plain text encrypts to 16 bytes; empty
    // cipher text cannot come from AesEcbEncrypt.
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
    // Three bytes become four characters, and EVP_EncodeBlock returns that length as int, so the
    // limit is scaled by 3/4.
    if (bytes.size() > size_t(INT_MAX) / 4 * 3 - 3)
        throw std::length_error("record text too long");
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes: 5 bytes need 4 * 2 = 8
    // characters plus 1. The resize below cuts it off again.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                 int(bytes.size()));
    text.resize(size_t(length));
    return text;
}

std::string Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    // Whitespace goes first, so that the length and padding checks count only real characters.
    for (char c : text) {
        if (!IsSpace(c))
            compact += c;
    }
    if (compact.size() % 4 != 0)
        throw RecordFormatError("the Base64 text's length is not a multiple of 4");
    if (compact.size() > size_t(INT_MAX))
        throw RecordFormatError("the Base64 text is too long");
    size_t padding = 0;
    // At most two "=" at the very end count as padding. A third one, or one further forward,
    // reaches the alphabet check below and is refused there.
    while (padding < 2 && padding < compact.size() &&
           compact[compact.size() - 1 - padding] == '=') {
        ++padding;
    }
    // The position in the message counts characters after whitespace was removed.
    for (size_t i = 0; i + padding < compact.size(); ++i) {
        if (!IsBase64Char(static_cast<unsigned char>(compact[i]))) {
            throw RecordFormatError("the text is not Base64 (character " + std::to_string(i) + ")");
        }
    }
    // Each group of four gives three bytes, padding included: "QUI=" decodes to 3 bytes, and
    // dropping 1 for the "=" leaves "AB".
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
