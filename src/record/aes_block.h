#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace decant {

// The AES block cipher (FIPS-197) on single 16-byte blocks, for the record file's few kilobytes:
// a plain table-free form, small and self-contained, rather than a crypto library whose start-up
// and resident pages cost more than the whole cipher. Not hardened against timing: the record
// guards nothing secret from the player's own machine.
class AesBlock {
public:
    using Block = std::array<uint8_t, 16>;

    // The key's length picks AES-128, -192 or -256 (16, 24 or 32 bytes); any other length throws
    // std::invalid_argument.
    explicit AesBlock(std::string_view key);

    void Encrypt(Block& block) const;
    void Decrypt(Block& block) const;

private:
    int m_rounds;
    std::array<uint8_t, 16 * 15> m_roundKeys{};  // up to 14 rounds and the initial key
};

}  // namespace decant
