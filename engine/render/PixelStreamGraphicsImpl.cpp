/*
 * Keeps a copy of a render target's pixels as one byte string and reads single pixels back from
 * it. prepare sizes the string and store copies into it without resizing, so a copy wider than the
 * last prepare is cut off. The readers clamp the position, and firstBytes finds the pixel's
 * offset; the float and UV variants build on it.
 */
#include "engine/render/PixelStreamGraphicsImpl.h"

#include <algorithm>
#include <cstring>

namespace eng {

void PixelStreamGraphicsImpl::prepare(int32_t newWidth, int32_t newHeight, PixelFormat newFormat)
{
    // A negative format size, width or height counts as 0 and gives no bytes, but the dimensions
    // are stored as given.
    const size_t bytes = static_cast<size_t>(std::max(pixelFormatSize(newFormat), 0)) *
                         static_cast<size_t>(std::max(newWidth, 0)) * static_cast<size_t>(std::max(newHeight, 0));
    pixels.assign(bytes, '\0');
    width = newWidth;
    height = newHeight;
    format = newFormat;
}

void PixelStreamGraphicsImpl::store(const uint8_t* bytes, size_t count, int32_t newWidth, int32_t newHeight,
                                    PixelFormat newFormat)
{
    // A null source leaves the old bytes in place, yet width, height and format are still
    // replaced.
    if (bytes)
        std::memcpy(&pixels[0], bytes, std::min(count, pixels.size()));
    width = newWidth;
    height = newHeight;
    format = newFormat;
}

std::array<uint8_t, 4> PixelStreamGraphicsImpl::firstBytes(int x, int y) const
{
    std::array<uint8_t, 4> out{};
    if (width <= 0 || height <= 0)
        return out;
    // Clamping keeps every read inside the image: for width 10, x = 15 reads column 9 and x = -3
    // reads column 0.
    const int cx = std::max(std::min(x, width - 1), 0);
    const int cy = std::max(std::min(y, height - 1), 0);
    // Rows follow one another with no padding. For a 4-byte format, width 10 and (3, 2), start = 4
    // x (3 + 10 x 2) = 92.
    const size_t start = static_cast<size_t>(std::max(pixelFormatSize(format), 0)) *
                         (static_cast<size_t>(cx) + static_cast<size_t>(width) * static_cast<size_t>(cy));
    for (size_t i = 0; i < out.size() && start + i < pixels.size(); ++i)
        out[i] = static_cast<uint8_t>(pixels[start + i]);
    return out;
}

float PixelStreamGraphicsImpl::getFloat(int x, int y) const
{
    const std::array<uint8_t, 4> bytes = firstBytes(x, y);
    float value = 0.0f;
    // The four bytes are reinterpreted in memory order, so the float is only meaningful for a
    // 32-bit float format.
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

float PixelStreamGraphicsImpl::getFloatAt(float u, float v) const
{
    // The cast truncates toward zero: u = 0.5 with width 640 gives x = 320. A negative u gives a
    // negative x, which firstBytes clamps to 0.
    return getFloat(static_cast<int>(u * static_cast<float>(width)), static_cast<int>(v * static_cast<float>(height)));
}

std::array<uint8_t, 4> PixelStreamGraphicsImpl::getPixel(int x, int y) const { return firstBytes(x, y); }

std::array<uint8_t, 4> PixelStreamGraphicsImpl::getPixelAt(float u, float v) const
{
    return getPixel(static_cast<int>(u * static_cast<float>(width)), static_cast<int>(v * static_cast<float>(height)));
}

} // namespace eng
