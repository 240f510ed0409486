// Decompresses arbitrary bytes as a compressed string; whatever decodes must compress and
// decompress back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string out = eng::decompressString(input);
    if (!out.empty() && eng::decompressString(eng::compressString(out)) != out)
        std::abort();
    return 0;
}
