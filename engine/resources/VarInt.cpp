/*
 * Encodes and decodes unsigned base-128 integers. Each byte carries seven value bits, lowest group
 * first, and a set top bit means another byte follows; both decoders add groups through orGroup.
 */
#include "engine/resources/VarInt.h"

namespace eng {

namespace {

void orGroup(uint64_t& value, uint8_t byte, int index)
{
    const int shift = 7 * index;
    // From index 10 the shift would be 70 or more, which is undefined for a 64-bit value, so those
    // groups are dropped.
    if (shift < 64)
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
}

} // namespace

int VarInt::read(const void* bytes, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint64_t value = 0;
    size_t i = 0;
    bool complete = false;
    while (i < size) {
        const uint8_t b = p[i];
        orGroup(value, b, static_cast<int>(i));
        ++i;
        if ((b & 0x80) == 0) {
            complete = true;
            break;
        }
    }
    *this = VarInt(value);
    return complete ? static_cast<int>(i) : 0;
}

void VarInt::readFrom(std::istream& in)
{
    uint64_t value = 0;
    int index = 0;
    char c;
    while (in.get(c)) {
        const uint8_t b = static_cast<uint8_t>(c);
        orGroup(value, b, index++);
        if ((b & 0x80) == 0)
            break;
    }
    *this = VarInt(value);
}

std::string VarInt::encode() const
{
    std::string out;
    uint64_t v = value();
    // For 300, the first byte is 2C with the continue bit set, so AC; then 300 >> 7 = 2 is written
    // as the last byte.
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
    return out;
}

void VarInt::writeTo(std::ostream& out) const
{
    out << encode();
}

int VarInt::encodedLengthIndex() const
{
    const uint64_t v = value();
    // For 200, the test against 2^7 fails and the test against 2^14 holds, so it answers 1 for two
    // bytes.
    for (int i = 0; i < 8; ++i) {
        if (v < (uint64_t(1) << (7 * (i + 1))))
            return i;
    }
    return -1;
}

} // namespace eng
