// Arbitrary bytes through the image decoder with the game's own pixel cap: a decoded image is
// within the cap and holds exactly width x height x channels bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/ImageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr uint64_t cap = eng::maxDecodedPixels;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto image = eng::decodeImage(bytes, "fuzz.img");
    if (!image)
        return 0;
    const eng::ImageExtent& e = image->getExtent();
    const uint64_t pixels = uint64_t(e[0]) * e[1];
    if (pixels == 0 || pixels > cap || e[2] != 1 || e[3] != 1)
        std::abort();
    if (image->data().size() != pixels * uint64_t(eng::pixelFormatSize(image->getFormat())))
        std::abort();
    return 0;
}
