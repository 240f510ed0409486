/*
 * Serialises sampler settings to and from their fixed 84-byte form and repairs table indices that
 * fall out of range. One visit template lists the fields in record order. It runs with a Writer
 * for toBytes and a Reader for fromBytes, so both directions share the same layout. Integers go
 * out least significant byte first, and floats travel as their raw 32-bit pattern.
 */
#include "engine/render/SamplerSettings.h"

#include <cstring>

namespace eng {

namespace {

class Writer {
public:
    explicit Writer(SamplerSettings::Bytes& bytes) : m_bytes(bytes) {}
    void put(int32_t value)
    {
        // Byte i holds bits 8i to 8i+7, so 0x01020304 is written as 04 03 02 01.
        const uint32_t u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            m_bytes[m_at++] = static_cast<uint8_t>(u >> (8 * i));
    }
    void put(float value)
    {
        int32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        put(bits);
    }

private:
    SamplerSettings::Bytes& m_bytes;
    size_t m_at = 0;
};

class Reader {
public:
    explicit Reader(const SamplerSettings::Bytes& bytes) : m_bytes(bytes) {}
    void get(int32_t& value)
    {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= uint32_t(m_bytes[m_at++]) << (8 * i);
        value = static_cast<int32_t>(u);
    }
    void get(float& value)
    {
        int32_t bits = 0;
        get(bits);
        std::memcpy(&value, &bits, 4);
    }

private:
    const SamplerSettings::Bytes& m_bytes;
    size_t m_at = 0;
};

// Every field in record order, for reading and writing alike.
template <class Record, class Io>
void visit(Record& s, Io& io)
{
    // 2 leading fields, 4 border, 8 more, 4 swizzle and 3 wraps make 21 fields. At 4 bytes each
    // that is exactly byteSize, so m_at ends at 84.
    io(s.reserved);
    io(s.baseLevel);
    for (auto& c : s.borderColour)
        io(c);
    io(s.compareFunc);
    io(s.compareMode);
    io(s.lodBias);
    io(s.minFilter);
    io(s.magFilter);
    io(s.minLod);
    io(s.maxLod);
    io(s.maxLevel);
    for (auto& c : s.swizzle)
        io(c);
    io(s.wrapS);
    io(s.wrapT);
    io(s.wrapR);
}

// True for 0 to count - 1; with wrapCount 4, a wrap of 4 or -1 is outside.
bool inside(int32_t value, int count) { return value >= 0 && value < count; }

} // namespace

SamplerSettings::Bytes SamplerSettings::toBytes() const
{
    Bytes bytes{};
    Writer writer(bytes);
    auto put = [&writer](const auto& field) { writer.put(field); };
    visit(*this, put);
    return bytes;
}

SamplerSettings SamplerSettings::fromBytes(const Bytes& bytes)
{
    SamplerSettings settings;
    Reader reader(bytes);
    auto get = [&reader](auto& field) { reader.get(field); };
    visit(settings, get);
    return settings;
}

bool SamplerSettings::indicesValid() const
{
    // Runs the repair on a copy, so the const object is only inspected.
    SamplerSettings copy = *this;
    return copy.resetInvalidIndices() == 0;
}

int SamplerSettings::resetInvalidIndices()
{
    const SamplerSettings defaults;
    int reset = 0;
    // baseLevel, compareMode and the LOD and level fields are not checked. Example: swizzle {2, 3,
    // 9, -1} has its last two reset to 4 and 5, and the count is 2.
    auto check = [&reset](int32_t& field, int count, int32_t fallback) {
        if (!inside(field, count)) {
            field = fallback;
            ++reset;
        }
    };
    check(compareFunc, compareFuncCount, defaults.compareFunc);
    check(minFilter, filterCount, defaults.minFilter);
    check(magFilter, filterCount, defaults.magFilter);
    for (size_t i = 0; i < 4; ++i)
        check(swizzle[i], swizzleCount, defaults.swizzle[i]);
    check(wrapS, wrapCount, defaults.wrapS);
    check(wrapT, wrapCount, defaults.wrapT);
    check(wrapR, wrapCount, defaults.wrapR);
    return reset;
}

} // namespace eng
