#pragma once
// Little-endian reads from a byte stream for the resource readers. Each read either takes
// the whole value or leaves the destination untouched and answers false.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <istream>
#include <string>

namespace eng {

// Bytes left between the read position and the end; -1 when the stream can not tell (it
// can not seek). The position and the state are as they were.
inline std::streamoff bytesLeft(std::istream& in)
{
    if (!in)
        return 0;
    const std::streampos at = in.tellg();
    if (at == std::streampos(-1)) {
        in.clear(in.rdstate() & ~std::ios::failbit);
        return -1;
    }
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.clear(in.rdstate() & ~std::ios::failbit);
    in.seekg(at);
    if (end == std::streampos(-1) || end < at)
        return -1;
    return static_cast<std::streamoff>(end - at);
}

// A count a file names is checked against what the stream holds before anything is
// allocated for it; a stream that can not tell is read in slices, so memory grows only with
// bytes that are really there.
inline bool readBytes(std::istream& in, void* out, size_t count)
{
    if (count == 0)
        return true;
    const std::streamoff left = bytesLeft(in);
    if (left >= 0 && static_cast<uint64_t>(left) < count) {
        // As a read that ran out: the position goes to the end.
        in.seekg(0, std::ios::end);
        in.setstate(std::ios::failbit | std::ios::eofbit);
        return false;
    }
    constexpr size_t kSlice = 1u << 16;
    std::string buffer;
    buffer.reserve(left >= 0 ? count : std::min(count, kSlice));
    while (buffer.size() < count) {
        const size_t want = std::min(count - buffer.size(), kSlice);
        const size_t had = buffer.size();
        buffer.resize(had + want);
        in.read(&buffer[had], static_cast<std::streamsize>(want));
        if (static_cast<size_t>(in.gcount()) != want)
            return false;
    }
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
