#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/PixelFormat.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class PixelStreamGraphicsImpl;

// Receives the pixels of a render target after every command that draws into it (the target
// names the stream's group); game code reads single pixels from the last copy.
class PixelStream : public KindComponent<ComponentType::PixelStream, ResourceType::PixelStreamResource> {
public:
    PixelStream(std::weak_ptr<Group> parent, const std::string& debugName);
    ~PixelStream() override;

    PixelFormat getFormat() const;
    // Width and height of the last copy; (0, 0) before any.
    std::array<int32_t, 2> getSize() const;
    // The copied bytes as read back: rows bottom-up.
    std::string getPixels() const;
    // The first 4 bytes of the pixel at (x, y) clamped into the image, as a float or as bytes.
    float getFloat(int x, int y) const;
    std::array<uint8_t, 4> getPixel(int x, int y) const;
    // The same at (u x width, v x height), truncated.
    float getFloatAt(float u, float v) const;
    std::array<uint8_t, 4> getPixelAt(float u, float v) const;

    PixelStreamGraphicsImpl& graphics() const { return *graphicsPart; }

private:
    std::unique_ptr<PixelStreamGraphicsImpl> graphicsPart;
};

} // namespace eng
