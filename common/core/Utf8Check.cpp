/*
 * Tells whether bytes are well-formed UTF-8, decoding one character at a time and stopping at the
 * first fault; an empty text passes.
 */
#include "core/Utf8Check.h"

#include <cstddef>

namespace kelvora::utf8 {

bool isValid(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        std::size_t length = 1;
        unsigned int value = lead;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07u;
        } else if (lead >= 0x80) {
            // A stray continuation byte, C0 or C1 (overlong ASCII), or F5 and above.
            return false;
        }
        // Keeps the loop below from reading past the end when the last character is cut short.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0u) != 0x80u)
                return false;
            value = (value << 6) | (byte(i + k) & 0x3Fu);
        }
        // E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 gives 0xD800, a
        // surrogate.
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

} // namespace kelvora::utf8
