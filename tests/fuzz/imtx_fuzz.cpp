// Arbitrary bytes as an IMTX file: a refused file gives nothing; an accepted one gives exactly
// two texel bytes per pixel, each from its pixel byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/ImageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto image = eng::readImtx(bytes, "fuzz.imtx");
    if (!image)
        return 0;
    const size_t pixels = size_t(image->width) * image->height;
    if (image->texels.size() != pixels * 2 || size < 20 + pixels)
        std::abort();
    for (size_t j = 0; j < pixels; ++j) {
        const uint16_t texel = eng::imtxTexel(data[20 + j]);
        if (uint8_t(image->texels[2 * j]) != (texel & 0xFF) || uint8_t(image->texels[2 * j + 1]) != (texel >> 8))
            std::abort();
    }
    return 0;
}
