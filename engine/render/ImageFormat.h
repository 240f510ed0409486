#pragma once
// An image in main memory: pixels row after row, first row first, no padding between rows.
#include <array>
#include <cstdint>
#include <string>

#include "engine/render/PixelFormat.h"

namespace eng {

// Width, height, depth, count.
using ImageExtent = std::array<uint32_t, 4>;

class ImageFormat {
public:
    // Images larger than this many bytes are never made by setExtent or crop.
    static constexpr uint64_t maxBytes = uint64_t(1) << 31;

    ImageFormat() = default;
    explicit ImageFormat(PixelFormat format) : m_format(format) {}
    // Takes the bytes as they are, whether or not they fill the extent.
    ImageFormat(std::string data, const ImageExtent& extent, PixelFormat format)
        : m_data(std::move(data)), m_extent(extent), m_format(format)
    {
    }
    ImageFormat(const ImageFormat&) = default;
    ImageFormat& operator=(const ImageFormat&) = default;
    // Moves hand the pixels over; without them every assignment from a temporary copies them.
    ImageFormat(ImageFormat&&) noexcept = default;
    ImageFormat& operator=(ImageFormat&&) noexcept = default;
    virtual ~ImageFormat() = default;
    ImageFormat& assign(const ImageFormat& other) { return *this = other; }

    std::string getData() const { return m_data; }
    const std::string& data() const { return m_data; }
    const ImageExtent& getExtent() const { return m_extent; }
    PixelFormat getFormat() const { return m_format; }

    // Stores the extent and sizes the data to pixel size x width x height x depth x count bytes:
    // added bytes are 0, surplus bytes dropped. An extent above maxBytes is refused with an
    // Error and changes nothing; answers whether it was taken.
    bool setExtent(const ImageExtent& extent);

    // A new image of the same format with extent max - min per component (0 where max <= min),
    // holding the pixels (min.x + j, min.y + i) of the first depth layer; pixels that lie
    // outside this image stay 0. An extent above maxBytes gives an empty image of the format.
    ImageFormat crop(const ImageExtent& min, const ImageExtent& max) const;

    // The pixel at byte offset (y x width + x) x N, where N is the read's width; z and w take no
    // part in the address. Any coordinate at or beyond the extent in its position, or a pixel
    // not wholly inside the data, reads as the zero pixel.
    std::array<uint8_t, 1> getPixel8(const ImageExtent& at) const { return read<1>(at); }
    std::array<uint8_t, 2> getPixel16(const ImageExtent& at) const { return read<2>(at); }
    std::array<uint8_t, 3> getPixel24(const ImageExtent& at) const { return read<3>(at); }
    std::array<uint8_t, 4> getPixel32(const ImageExtent& at) const { return read<4>(at); }

    // Byte count of an image of this format and extent; false when it exceeds maxBytes.
    static bool byteCount(PixelFormat format, const ImageExtent& extent, uint64_t& bytes);

private:
    template <size_t N>
    std::array<uint8_t, N> read(const ImageExtent& at) const
    {
        std::array<uint8_t, N> pixel{};
        const uint8_t* source = pixelAt(at, N);
        if (source)
            for (size_t i = 0; i < N; ++i)
                pixel[i] = source[i];
        return pixel;
    }
    const uint8_t* pixelAt(const ImageExtent& at, size_t size) const;

    std::string m_data;
    ImageExtent m_extent{{0, 0, 0, 0}};
    PixelFormat m_format = PixelFormat::InvalidFormat;
};

} // namespace eng
