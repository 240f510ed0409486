#pragma once
// The pixels a render target last copied back, and reads of single pixels from them.
#include <array>
#include <cstdint>
#include <string>

#include "engine/render/PixelFormat.h"

namespace eng {

class PixelStream;

class PixelStreamGraphicsImpl {
public:
    explicit PixelStreamGraphicsImpl(PixelStream* stream) : stream(stream) {}
    virtual ~PixelStreamGraphicsImpl() = default;

    PixelFormat getFormat() const { return format; }
    std::array<int32_t, 2> getSize() const { return {width, height}; }
    std::string getPixels() const { return pixels; }
    // The first 4 bytes of the pixel at the position clamped into the image; bytes past the
    // end of the pixels (before any copy, or a narrow format's last pixels) read as 0.
    float getFloat(int x, int y) const;
    float getFloatAt(float u, float v) const;
    std::array<uint8_t, 4> getPixel(int x, int y) const;
    std::array<uint8_t, 4> getPixelAt(float u, float v) const;

    // Sizes the pixels for an image of the format (new bytes 0).
    void prepare(int32_t newWidth, int32_t newHeight, PixelFormat newFormat);
    // Copies what fits of the bytes into the pixels; the byte count stays.
    void store(const uint8_t* bytes, size_t count, int32_t newWidth, int32_t newHeight, PixelFormat newFormat);
    size_t byteCount() const { return pixels.size(); }

private:
    std::array<uint8_t, 4> firstBytes(int x, int y) const;

    PixelStream* stream;
    std::string pixels;
    int32_t width = 0;
    int32_t height = 0;
    PixelFormat format = PixelFormat::InvalidFormat;
};

} // namespace eng
