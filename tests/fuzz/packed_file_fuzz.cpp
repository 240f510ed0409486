// Feeds arbitrary bytes to the packed-file reader: it must refuse bad streams without a
// crash, an over-read, a huge allocation or a hang, and a stream it accepts must fill exactly
// the size its header names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/resources/PackedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A small ceiling keeps each run fast; the checks are the same as for real files.
    constexpr uint32_t kLimit = 1u << 20;
    const eng::UnpackResult r = eng::unpack(input, kLimit);
    if (r.ok && r.bytes.size() != r.expected)
        std::abort();
    if (!r.ok && !r.bytes.empty())
        std::abort();
    if (input.size() >= 4 && input.compare(0, 3, "PCP") == 0) {
        const std::string out = eng::decompress(input, "fuzz", kLimit);
        if (out != r.bytes)
            std::abort();
    }
    return 0;
}
