/*
 * Unpacks the engine's packed format in two passes over one byte-code stream. runStream first only
 * measures, checking each operation against the input left and the header's unpacked size. Only
 * after that pass succeeds is the output allocated and the stream run again to write it. unpack
 * reads the header and applies the size limit, decompress adds an error log line, and isPacked is
 * the tag test.
 */
#include "engine/resources/PackedFile.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/resources/VarInt.h"

namespace eng {

namespace {

// Bytes of the pattern written by a pattern repeat, indexed by the operation byte >> 3.
constexpr uint8_t kPatternLength[32] = {0,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12,
                                        13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                        24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

// Little-endian: bytes 01 02 00 00 give 0x0201, that is 513. The caller must have four readable
// bytes at p.
uint32_t readU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The header's seven fill values of each width; a byte or word run whose table field t is 0 to 6
// takes its value from here.
struct Tables {
    uint8_t bytes[PackedFormat::kTableSize];
    uint32_t words[PackedFormat::kTableSize];
};

// Runs the operation stream. With `out` empty it only measures, so the whole stream is
// proven sound before the output is allocated; with `out` it writes. Every operation is
// checked against the input left and the room left before it acts. Answers false at the
// first violation, with `pos` at the output produced so far.
bool runStream(const uint8_t* in, size_t inSize, size_t start, uint8_t* out, uint32_t n,
               const Tables& tables, uint64_t& pos, std::string& error)
{
    size_t ip = start;
    pos = 0;

    // Reads one variable-length count at ip and advances past it; a count the remaining input
    // cannot hold (zero bytes used) stops the stream. The value taken is v.low().
    auto readVar = [&](uint32_t& value) {
        VarInt v;
        const int used = v.read(in + ip, inSize - ip);
        if (used == 0) {
            error = "count runs past the end of the data";
            return false;
        }
        ip += static_cast<size_t>(used);
        value = v.low();
        return true;
    };
    // pos never passes n, so n - pos cannot wrap; a count larger than the room left is refused
    // before anything is written.
    auto room = [&](uint64_t count) {
        if (count > n - pos) {
            error = "operation writes past the unpacked size";
            return false;
        }
        return true;
    };

    // The loop stops as soon as pos reaches n exactly; input bytes left after that are never read.
    while (pos < n) {
        if (ip >= inSize) {
            error = "data ends early";
            return false;
        }
        const uint8_t b = in[ip++];
        // An odd operation byte is a literal run of (b >> 1) + 1 input bytes, so 0x05 copies 3
        // bytes and 0xFF copies 128.
        if (b & 1) {
            const size_t count = static_cast<size_t>(b >> 1) + 1;
            if (count > inSize - ip) {
                error = "literal runs past the end of the data";
                return false;
            }
            if (!room(count))
                return false;
            if (out)
                std::memcpy(out + pos, in + ip, count);
            ip += count;
            pos += count;
            continue;
        }
        switch (b & 7) {
        case 0: { // back reference
            uint32_t a = 0, length = 0;
            if (!readVar(a) || !readVar(length))
                return false;
            // The distance joins the operation's top five bits with the first count: b = 0x10
            // gives b >> 3 = 2, and a = 5 makes 2 * 128 + 5 = 261 bytes back.
            const uint32_t distance = static_cast<uint32_t>(b >> 3) * 128u + a;
            if (distance > pos) {
                error = "back reference reaches before the start";
                return false;
            }
            if (!room(length))
                return false;
            if (out) {
                // Forward, byte by byte: a source range that reaches the current position
                // repeats the last `distance` bytes.
                uint8_t* dst = out + pos;
                const uint8_t* src = dst - distance;
                for (uint32_t i = 0; i < length; ++i)
                    dst[i] = src[i];
            }
            pos += length;
            break;
        }
        case 2:   // byte run
        case 4: { // word run
            // Bits 3 to 5 pick the fill value and bits 6 and 7 the count. b = 0x4C is a word run
            // (low bits 4) with t = 1 and c = 1, so it writes words[1] three times, 12 bytes. t =
            // 7 reads the value inline instead, as one byte or four little-endian bytes.
            const bool word = (b & 7) == 4;
            const int t = (b >> 3) & 7;
            const int c = b >> 6;
            uint32_t value = 0;
            if (t == 7) {
                const size_t width = word ? 4 : 1;
                if (width > inSize - ip) {
                    error = "run value runs past the end of the data";
                    return false;
                }
                value = word ? readU32(in + ip) : in[ip];
                ip += width;
            } else {
                value = word ? tables.words[t] : tables.bytes[t];
            }
            uint32_t count = static_cast<uint32_t>(c) + 2u;
            // c = 3 takes the count from a following varint plus 2; otherwise the count is 2 to 4.
            if (c == 3) {
                uint32_t v = 0;
                if (!readVar(v))
                    return false;
                count = v + 2u;
            }
            // Words count four bytes each, computed in 64 bits so a large count cannot wrap before
            // the room check.
            const uint64_t bytes = word ? uint64_t(count) * 4u : uint64_t(count);
            if (!room(bytes))
                return false;
            if (out) {
                uint8_t* dst = out + pos;
                if (word) {
                    const uint8_t le[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                                           uint8_t(value >> 24)};
                    for (uint64_t i = 0; i < bytes; ++i)
                        dst[i] = le[i & 3];
                } else {
                    std::memset(dst, static_cast<int>(value), static_cast<size_t>(bytes));
                }
            }
            pos += bytes;
            break;
        }
        case 6: { // pattern repeat
            uint32_t v = 0;
            if (!readVar(v))
                return false;
            // The pattern's bytes follow the count in the input and are written v + 2 times; the
            // total is multiplied in 64 bits for the room check.
            const size_t length = kPatternLength[b >> 3];
            if (length > inSize - ip) {
                error = "pattern runs past the end of the data";
                return false;
            }
            const uint32_t times = v + 2u;
            const uint64_t bytes = uint64_t(times) * length;
            if (!room(bytes))
                return false;
            if (out) {
                uint8_t* dst = out + pos;
                for (uint32_t i = 0; i < times && length > 0; ++i)
                    std::memcpy(dst + uint64_t(i) * length, in + ip, length);
            }
            ip += length;
            pos += bytes;
            break;
        }
        }
    }
    return true;
}

} // namespace

bool isPacked(const std::string& data)
{
    // Checks only length and tag; unpack itself does not look at the tag.
    return data.size() > 4 && data.compare(0, 3, "PCP") == 0;
}

UnpackResult unpack(const std::string& packed, uint32_t maxSize)
{
    UnpackResult result;
    // Empty input is not an error: ok stays true and the bytes stay empty.
    if (packed.empty())
        return result;
    if (packed.size() < PackedFormat::kHeaderSize) {
        result.ok = false;
        result.error = "header is cut off at " + std::to_string(packed.size()) + " bytes";
        return result;
    }
    const uint8_t* in = reinterpret_cast<const uint8_t*>(packed.data());
    // The unpacked size sits at offset 40; a size above maxSize is refused before any stream work
    // or allocation.
    const uint32_t n = readU32(in + PackedFormat::kUnpackedSizeOffset);
    result.expected = n;
    if (n > maxSize) {
        result.ok = false;
        result.error = "unpacked size " + std::to_string(n) + " is beyond the limit of " + std::to_string(maxSize);
        return result;
    }

    Tables tables;
    // Seven fill bytes start at offset 5 and seven words at 12, so the word table ends at 12 + 7 *
    // 4 = 40, where the size begins.
    std::memcpy(tables.bytes, in + PackedFormat::kByteTableOffset, sizeof tables.bytes);
    for (int i = 0; i < PackedFormat::kTableSize; ++i)
        tables.words[i] = readU32(in + PackedFormat::kWordTableOffset + 4 * i);

    uint64_t pos = 0;
    if (!runStream(in, packed.size(), PackedFormat::kHeaderSize, nullptr, n, tables, pos, result.error)) {
        result.ok = false;
        result.produced = pos;
        return result;
    }
    // The writing pass runs on the same input, tables and size that just passed, so its result is
    // not checked. n = 0 skips it and leaves the bytes empty.
    result.bytes.assign(n, '\0');
    if (n > 0) {
        std::string unused;
        runStream(in, packed.size(), PackedFormat::kHeaderSize, reinterpret_cast<uint8_t*>(&result.bytes[0]), n,
                  tables, pos, unused);
    }
    result.produced = pos;
    return result;
}

std::string decompress(const std::string& packed, const std::string& path, uint32_t maxSize)
{
    UnpackResult r = unpack(packed, maxSize);
    if (!r.ok) {
        defaultLog << LogLevel::Error << "Decompression failure: " << std::to_string(r.produced) << " != "
                   << std::to_string(r.expected) << " (" << r.error << ") in " << path << LogEnd;
        return std::string();
    }
    return std::move(r.bytes);
}

} // namespace eng
