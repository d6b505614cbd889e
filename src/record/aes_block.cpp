/*
 * Expands a key of 16, 24 or 32 bytes into round keys in the constructor, then enciphers or
 * deciphers one 16-byte block in place with them. Encrypt goes through the round keys from first
 * to last, Decrypt from last to first, undoing each step with its inverse helper. Both only read
 * the schedule, so one object can serve a run of blocks in either direction.
 */
#include "record/aes_block.h"

#include <stdexcept>
#include <string>

namespace decant {

namespace {

constexpr uint8_t kSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// The inverse S-box, derived once from the forward one.
struct InverseSbox {
    uint8_t table[256];
    // Every byte value occurs once in kSbox, so this loop fills the whole table: kSbox[0] is 0x63,
    // hence table[0x63] becomes 0.
    constexpr InverseSbox() : table{} {
        for (int i = 0; i < 256; ++i)
            table[kSbox[i]] = uint8_t(i);
    }
};
constexpr InverseSbox kInverse;

// Doubles x in the field. When the shift pushes out the top bit, xor with 0x1b reduces the result:
// 0x57 gives 0xae, and 0xae gives 0x5c ^ 0x1b = 0x47.
constexpr uint8_t Xtime(uint8_t x) {
    return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Multiplication in GF(2^8) modulo the AES polynomial.
constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    // Takes b bit by bit from the low end while a doubles, adding a by xor where the bit is set.
    // For b = 9 (binary 1001) the product is a ^ 8a.
    while (b) {
        if (b & 1)
            product ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return product;
}

void AddRoundKey(AesBlock::Block& state, const uint8_t* roundKey) {
    for (int i = 0; i < 16; ++i)
        state[i] ^= roundKey[i];
}

// The state is column-major, as the bytes come: byte 4c + r is row r of column c.
void ShiftRows(AesBlock::Block& s) {
    // The copy is needed because the loop overwrites bytes that later columns still read.
    AesBlock::Block t = s;
    for (int c = 0; c < 4; ++c) {
        // Row 0 stays put; row r moves r columns left and wraps, so s[13] (column 3, row 1) takes
        // t[1].
        for (int r = 1; r < 4; ++r)
            s[4 * c + r] = t[4 * ((c + r) % 4) + r];
    }
}

// Sends each byte back to the column ShiftRows took it from: s[1] takes t[13].
void InverseShiftRows(AesBlock::Block& s) {
    AesBlock::Block t = s;
    for (int c = 0; c < 4; ++c) {
        for (int r = 1; r < 4; ++r)
            s[4 * ((c + r) % 4) + r] = t[4 * c + r];
    }
}

// Multiplies each column by the matrix whose rows are rotations of 2, 3, 1, 1; three times a byte
// is written as Xtime(a) ^ a.
void MixColumns(AesBlock::Block& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* col = &s[4 * c];
        // All four old values are kept, since each new byte depends on every one of them.
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = uint8_t(Xtime(a0) ^ Xtime(a1) ^ a1 ^ a2 ^ a3);
        col[1] = uint8_t(a0 ^ Xtime(a1) ^ Xtime(a2) ^ a2 ^ a3);
        col[2] = uint8_t(a0 ^ a1 ^ Xtime(a2) ^ Xtime(a3) ^ a3);
        col[3] = uint8_t(Xtime(a0) ^ a0 ^ a1 ^ a2 ^ Xtime(a3));
    }
}

// The rotations of 14, 11, 13, 9 form the inverse matrix, so this exactly undoes MixColumns.
void InverseMixColumns(AesBlock::Block& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* col = &s[4 * c];
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Multiply(a0, 14) ^ Multiply(a1, 11) ^ Multiply(a2, 13) ^ Multiply(a3, 9);
        col[1] = Multiply(a0, 9) ^ Multiply(a1, 14) ^ Multiply(a2, 11) ^ Multiply(a3, 13);
        col[2] = Multiply(a0, 13) ^ Multiply(a1, 9) ^ Multiply(a2, 14) ^ Multiply(a3, 11);
        col[3] = Multiply(a0, 11) ^ Multiply(a1, 13) ^ Multiply(a2, 9) ^ Multiply(a3, 14);
    }
}

}  // namespace

AesBlock::AesBlock(std::string_view key) {
    const int words = int(key.size() / 4);  // Nk
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        throw std::invalid_argument("the record key must be 16, 24 or 32 bytes, not " +
                                    std::to_string(key.size()));
    }
    // 4, 6 or 8 key words give 10, 12 or 14 rounds.
    m_rounds = words + 6;
    // One 4-word round key per round plus the initial one: 44, 52 or 60 words. The longest, 240
    // bytes, exactly fills m_roundKeys.
    const int total = 4 * (m_rounds + 1);  // words of the schedule
    for (size_t i = 0; i < key.size(); ++i)
        m_roundKeys[i] = uint8_t(key[i]);
    uint8_t roundConstant = 1;
    // Each new word is the word one key length back xored with the previous word, which is first
    // transformed at certain positions.
    for (int i = words; i < total; ++i) {
        uint8_t word[4];
        for (int j = 0; j < 4; ++j)
            word[j] = m_roundKeys[4 * (i - 1) + j];
        if (i % words == 0) {
            // Saved because word[0] is overwritten before the rotation brings it round to word[3].
            const uint8_t first = word[0];
            word[0] = uint8_t(kSbox[word[1]] ^ roundConstant);
            word[1] = kSbox[word[2]];
            word[2] = kSbox[word[3]];
            word[3] = kSbox[first];
            // Doubling in the field keeps the constant in a byte: after 0x80 come 0x1b and 0x36,
            // the last two a 16-byte key uses.
            roundConstant = Xtime(roundConstant);
        } else if (words > 6 && i % words == 4) {
            // Only 32-byte keys get here, for an extra substitution halfway through each group of
            // eight words.
            for (uint8_t& b : word)
                b = kSbox[b];
        }
        for (int j = 0; j < 4; ++j)
            m_roundKeys[4 * i + j] = uint8_t(m_roundKeys[4 * (i - words) + j] ^ word[j]);
    }
}

void AesBlock::Encrypt(Block& state) const {
    AddRoundKey(state, m_roundKeys.data());
    for (int round = 1; round <= m_rounds; ++round) {
        for (uint8_t& b : state)
            b = kSbox[b];
        ShiftRows(state);
        // The last round has no column mixing, and Decrypt counts on that.
        if (round != m_rounds)
            MixColumns(state);
        AddRoundKey(state, m_roundKeys.data() + 16 * round);
    }
}

void AesBlock::Decrypt(Block& state) const {
    AddRoundKey(state, m_roundKeys.data() + 16 * m_rounds);
    // Each pass undoes the shift and substitution of round + 1, then the key and mixing of this
    // round. The key must come off before the mixing is inverted, because Encrypt adds it after
    // mixing.
    for (int round = m_rounds - 1; round >= 0; --round) {
        InverseShiftRows(state);
        for (uint8_t& b : state)
            b = kInverse.table[b];
        AddRoundKey(state, m_roundKeys.data() + 16 * round);
        // Round 0 was only a key addition, so there is no mixing to undo.
        if (round != 0)
            InverseMixColumns(state);
    }
}

}  // namespace decant
