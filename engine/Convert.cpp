/*
 * Packs a string as a VarInt length header followed by one LZ4 block, and unpacks it after
 * checking the stated length against what the block could possibly hold, so a damaged or hostile
 * header cannot force a huge allocation.
 */
#include "engine/Convert.h"

#include <lz4.h>

#include "engine/Log.h"
#include "engine/resources/VarInt.h"

namespace eng {

std::string compressString(const std::string& data)
{
    // The header is encoded first so that its byte count is known and room for it can be reserved
    // in front of the block.
    const std::string header = VarInt(static_cast<uint64_t>(data.size())).encode();
    // Input over the LZ4 input limit gives the empty string, with no header at all.
    if (data.size() > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) {
        logMessage(LogLevel::Error, "String too large to compress: " + std::to_string(data.size()));
        return std::string();
    }
    const int n = static_cast<int>(data.size());
    const int bound = LZ4_compressBound(n);
    std::string out(header.size() + static_cast<size_t>(bound), '\0');
    const int written = LZ4_compress_default(data.data(), &out[header.size()], n, bound);
    // Shrinks the buffer to the header plus the bytes actually written; if compression fails (it
    // returns 0), only the header remains.
    out.resize(header.size() + static_cast<size_t>(written > 0 ? written : 0));
    // The header overwrites the zeroed bytes reserved at the front.
    out.replace(0, header.size(), header);
    return out;
}

std::string decompressString(const std::string& data)
{
    VarInt length;
    const int used = length.read(data.data(), data.size());
    if (used == 0) {
        logMessage(LogLevel::Error, "Compressed string has no complete length header");
        return std::string();
    }

    const size_t blockSize = data.size() - static_cast<size_t>(used);
    const uint64_t expected = length.value();
    // One LZ4 block expands at most about 255 times; a length beyond that (or beyond what the
    // decoder can address) cannot be honest and is refused before anything is allocated.
    const uint64_t limit = static_cast<uint64_t>(blockSize) * 255u + 16u;
    // Example: a 10-byte block allows at most 10 × 255 + 16 = 2566 bytes.
    if (expected > limit || expected > static_cast<uint64_t>(LZ4_MAX_INPUT_SIZE)) {
        logMessage(LogLevel::Error, "Compressed string names an impossible length: " + std::to_string(expected));
        return std::string();
    }
    std::string out(static_cast<size_t>(expected), '\0');
    // When the expected length is 0, the destination is null and its capacity is 0.
    const int got = LZ4_decompress_safe(data.data() + used, out.empty() ? nullptr : &out[0],
                                        static_cast<int>(blockSize), static_cast<int>(expected));
    // A decoding error (negative result) and a short result are both treated as corruption, so a
    // caller never receives a partly filled string.
    if (got < 0 || static_cast<uint64_t>(got) != expected) {
        logMessage(LogLevel::Error, "Compressed string is corrupt");
        return std::string();
    }
    return out;
}

} // namespace eng
