#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class ImageFormat;
}

namespace vo {

// One named sprite of an atlas, shared by its sheet and by every object that shows it.
struct SpriteDefinition {
    std::shared_ptr<eng::ImageFormat> pixelMask; // made on first use by the pixel-exact collision test
    int32_t width = 0;                           // frame size in atlas pixels
    int32_t height = 0;
    std::array<int32_t, 4> hull{{0, 0, 0, 0}};   // left, top, right, bottom from the frame's top-left
    int32_t originX = 0;                         // pivot offset from the frame centre
    int32_t originY = 0;
    std::vector<std::pair<int32_t, int32_t>> frames; // atlas position of each frame

    int frameCount() const { return static_cast<int>(frames.size()); }
};

} // namespace vo
