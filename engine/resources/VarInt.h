#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace eng {

// Unsigned little-endian base-128 integer of up to 64 bits: 0 is 00, 127 is 7F, 128 is 80 01.
class VarInt {
public:
    VarInt() = default;
    VarInt(uint32_t low, uint32_t high) : m_low(low), m_high(high) {}
    explicit VarInt(uint64_t value)
        : m_low(static_cast<uint32_t>(value)), m_high(static_cast<uint32_t>(value >> 32)) {}

    uint64_t value() const { return (static_cast<uint64_t>(m_high) << 32) | m_low; }
    uint32_t low() const { return m_low; }
    uint32_t high() const { return m_high; }

    // Decodes from at most `size` bytes; returns the number of bytes consumed, or 0 when the
    // bytes end before the value does (the value is then left at what was read so far).
    // Groups beyond bit 63 are dropped.
    int read(const void* bytes, size_t size);
    // Reads one byte at a time; stops at the end of the stream.
    void readFrom(std::istream& in);
    std::string encode() const;
    void writeTo(std::ostream& out) const;
    // Bytes of the byte form minus one, for values below 2^56; -1 above.
    int encodedLengthIndex() const;

private:
    uint32_t m_low = 0;
    uint32_t m_high = 0;
};

} // namespace eng
