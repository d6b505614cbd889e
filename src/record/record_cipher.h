#pragma once

#include <string>
#include <string_view>

namespace decant {

// AES in electronic-codebook mode with PKCS #7 padding and no initialisation vector, the cipher
// of the record file. The key's length picks AES-128, -192 or -256 (16, 24 or 32 bytes).
// Encrypting with a key of another length throws std::invalid_argument; decrypting cipher text
// that is not whole blocks or whose padding does not check out throws RecordFormatError.
std::string AesEcbEncrypt(std::string_view plain, std::string_view key);
std::string AesEcbDecrypt(std::string_view cipherText, std::string_view key);

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks).
std::string Base64Encode(std::string_view bytes);
// Whitespace between the characters is skipped; anything else outside the alphabet, a length that
// is not a multiple of four or misplaced padding throws RecordFormatError.
std::string Base64Decode(std::string_view text);

}  // namespace decant
