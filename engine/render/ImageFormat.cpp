/*
 * Sizes and reads an image stored as packed bytes. byteCount turns a pixel format and a
 * four-component extent into a byte total capped at maxBytes, and setExtent resizes the buffer to
 * that total. crop builds a new image through setExtent and copies pixels from the first depth
 * layer. pixelAt finds one pixel for the header's typed reads, and every address is (y x width +
 * x) x size.
 */
#include "engine/render/ImageFormat.h"

#include <cstring>

#include "engine/Log.h"

namespace eng {

bool ImageFormat::byteCount(PixelFormat format, const ImageExtent& extent, uint64_t& bytes)
{
    uint64_t total = static_cast<uint64_t>(pixelFormatSize(format));
    // Checking before each multiply keeps the running product within maxBytes; 4-byte pixels at
    // 1024 x 1024 x 1 x 1 give 4,194,304. A zero component makes the total 0.
    for (uint32_t size : extent) {
        if (total != 0 && size > maxBytes / total)
            return false;
        total *= size;
    }
    if (total > maxBytes)
        return false;
    bytes = total;
    return true;
}

bool ImageFormat::setExtent(const ImageExtent& extent)
{
    uint64_t bytes = 0;
    if (!byteCount(m_format, extent, bytes)) {
        defaultLog << LogLevel::Error << "Image extent " << extent[0] << " x " << extent[1] << " x " << extent[2]
                   << " x " << extent[3] << " is too large" << LogEnd;
        return false;
    }
    m_extent = extent;
    // Old bytes keep their byte offsets, not their pixel positions, so a changed width moves where
    // each pixel's bytes are read from.
    m_data.resize(static_cast<size_t>(bytes), '\0');
    return true;
}

ImageFormat ImageFormat::crop(const ImageExtent& min, const ImageExtent& max) const
{
    ImageExtent extent{};
    for (size_t i = 0; i < 4; ++i)
        extent[i] = max[i] > min[i] ? max[i] - min[i] : 0;
    ImageFormat result(m_format);
    if (!result.setExtent(extent))
        return ImageFormat(m_format);
    const size_t size = static_cast<size_t>(pixelFormatSize(m_format));
    if (size == 0)
        return result;
    // Example: min (2, 1, 0, 0) and max (5, 3, 1, 1) give a 3 x 2 x 1 x 1 result whose first pixel
    // is copied from (2, 1).
    for (uint32_t i = 0; i < extent[1]; ++i) {
        const uint64_t y = uint64_t(min[1]) + i;
        if (y >= m_extent[1])
            break;
        for (uint32_t j = 0; j < extent[0]; ++j) {
            const uint64_t x = uint64_t(min[0]) + j;
            if (x >= m_extent[0])
                break;
            const uint64_t from = (y * m_extent[0] + x) * size;
            if (from + size > m_data.size())
                break;
            const uint64_t to = (uint64_t(i) * extent[0] + j) * size;
            std::memcpy(&result.m_data[static_cast<size_t>(to)], &m_data[static_cast<size_t>(from)], size);
        }
    }
    return result;
}

const uint8_t* ImageFormat::pixelAt(const ImageExtent& at, size_t size) const
{
    for (size_t i = 0; i < 4; ++i)
        if (at[i] >= m_extent[i])
            return nullptr;
    const uint64_t offset = (uint64_t(at[1]) * m_extent[0] + at[0]) * size;
    if (offset + size > m_data.size())
        return nullptr;
    return reinterpret_cast<const uint8_t*>(m_data.data()) + offset;
}

} // namespace eng
