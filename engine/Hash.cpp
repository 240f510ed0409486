/*
 * Folds each byte into h = h·33 + byte, starting from 5381 with 32-bit wraparound; "a" hashes to
 * 177670.
 */
#include "engine/Hash.h"

namespace eng {

uint32_t hashText(const char* text, size_t length)
{
    uint32_t h = 5381;
    for (size_t i = 0; i < length && text[i] != 0; ++i) {
        // Sign extension means a 0xFF byte subtracts 1.
        const int32_t c = static_cast<int8_t>(text[i]);
        h = h * 33u + static_cast<uint32_t>(c);
    }
    return h;
}

uint32_t hashText(const std::string& text)
{
    return hashText(text.data(), text.size());
}

} // namespace eng
