// Arbitrary bytes as a DDS file: the header is read without over-reading, and every level the
// reader keeps lies wholly inside the file, in file order, without overlap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mod/gfx-gles/eng/DdsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto image = eng::parseDds(bytes, "fuzz.dds");
    if (!image)
        return 0;
    size_t end = 128;
    for (const eng::DdsLevel& level : image->levels) {
        if (level.offset != end || level.size > size || level.offset > size - level.size)
            std::abort();
        if (level.width < 1 || level.height < 1 || level.width > image->width || level.height > image->height)
            std::abort();
        end = level.offset + level.size;
    }
    return 0;
}
