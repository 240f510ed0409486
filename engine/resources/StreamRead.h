#pragma once
// Little-endian reads from a byte stream for the resource readers. Each read either takes
// the whole value or leaves the destination untouched and answers false.
#include <cstdint>
#include <cstring>
#include <istream>
#include <string>

namespace eng {

inline bool readBytes(std::istream& in, void* out, size_t count)
{
    std::string buffer(count, '\0');
    if (count == 0)
        return true;
    in.read(&buffer[0], static_cast<std::streamsize>(count));
    if (static_cast<size_t>(in.gcount()) != count)
        return false;
    std::memcpy(out, buffer.data(), count);
    return true;
}

inline bool readU32(std::istream& in, uint32_t& value)
{
    uint8_t b[4];
    if (!readBytes(in, b, 4))
        return false;
    value = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
}

inline bool readI32(std::istream& in, int32_t& value)
{
    uint32_t u = 0;
    if (!readU32(in, u))
        return false;
    value = static_cast<int32_t>(u);
    return true;
}

inline bool readF32(std::istream& in, float& value)
{
    uint32_t u = 0;
    if (!readU32(in, u))
        return false;
    std::memcpy(&value, &u, 4);
    return true;
}

// The four bytes of a file tag; false when the stream holds fewer.
inline bool readTag(std::istream& in, char (&tag)[4])
{
    return readBytes(in, tag, 4);
}

} // namespace eng
