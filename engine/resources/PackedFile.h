#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// Reader of the engine's packed file format: the tag "PCP", a 44-byte header with two tables
// of fill values and the unpacked size, then a byte-code stream of literal runs, back
// references, byte and word runs and short repeated patterns.
struct PackedFormat {
    static constexpr size_t kHeaderSize = 44;
    static constexpr size_t kByteTableOffset = 5;
    static constexpr size_t kWordTableOffset = 12;
    static constexpr size_t kUnpackedSizeOffset = 40;
    static constexpr int kTableSize = 7;
    // Largest unpacked size accepted from a file header: 64 MiB. The largest asset the game
    // has is a 2048 x 2048 texture; as raw 16-bit float RGBA with its mip chain it takes
    // under 43 MiB, so this leaves room while a header lying about its size costs little.
    static constexpr uint32_t kMaxUnpackedSize = 64u * 1024u * 1024u;
};

// Outcome of one unpacking.
struct UnpackResult {
    std::string bytes;      // the unpacked bytes; empty when the data was refused
    bool ok = true;         // false when the data was refused
    uint64_t produced = 0;  // bytes the stream produced before it stopped
    uint32_t expected = 0;  // the unpacked size the header names
    std::string error;      // what was wrong
};

// Unpacks packed bytes. Empty input gives empty data. The stream is checked whole before
// anything is allocated: every operation must stay inside the input and inside the unpacked
// size the header names, and must produce exactly that size; the size itself may not pass
// maxSize. Anything else (a cut-off header included) is refused with empty data.
UnpackResult unpack(const std::string& packed, uint32_t maxSize = PackedFormat::kMaxUnpackedSize);

// unpack, with an Error line naming `path` when the data is refused; the empty string then.
std::string decompress(const std::string& packed, const std::string& path = std::string(),
                       uint32_t maxSize = PackedFormat::kMaxUnpackedSize);

// True for data the file cache unpacks: longer than 4 bytes and beginning with "PCP".
bool isPacked(const std::string& data);

} // namespace eng
