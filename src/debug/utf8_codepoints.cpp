/*
 * Walks the bytes once, taking the sequence length from each lead byte and shifting in six bits
 * per continuation byte.
 */
#include "debug/utf8_codepoints.h"

namespace decant {

void AppendNonAsciiCodepoints(std::string_view text, std::vector<unsigned>& out) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + size_t(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask drops the length bits. For C3 A9, length 2 gives mask 1F, so 3, then (3 << 6) |
        // 29 hex = E9.
        unsigned codepoint = lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (valid) {
            out.push_back(codepoint);
            i += size_t(length);
        } else {
            // Moving one byte only lets a lead byte that interrupted this sequence be decoded
            // itself.
            ++i;
        }
    }
}

}  // namespace decant
