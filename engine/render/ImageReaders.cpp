/*
 * Turns file bytes into pixel buffers in two ways. readImtx checks a fixed 20-byte header, reads a
 * little-endian width and height from it and widens each following pixel byte into a two-byte
 * texel through imtxTexel. decodeImage asks the image library for the size first and refuses bad
 * or oversized images before decoding, then decodes the pixels and wraps them in an ImageFormat.
 * Both return nothing and log the file's name when they refuse.
 */
#include "engine/render/ImageReaders.h"

#include <climits>
#include <utility>

#include "engine/Log.h"

#include "engine/render/StbImage.h"

namespace eng {

namespace {

constexpr size_t kImtxHeader = 20;

uint16_t u16At(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

bool imtxHeaderValid(const std::string& bytes)
{
    if (bytes.size() < kImtxHeader || bytes.compare(0, 4, "IMTX") != 0)
        return false;
    const auto b = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    if (b(4) != 0 || (b(5) & 0x07) != 2 || (b(5) >> 3) != 4)
        return false;
    for (size_t i = 10; i < 14; ++i)
        if ((b(i) & 0x03) != 0x01)
            return false;
    return true;
}

} // namespace

uint16_t imtxTexel(uint8_t b)
{
    // Example: 0xA7 gives 0x0A07, so the pixel's two nibbles land in separate bytes.
    return static_cast<uint16_t>((b & 0x0F) | ((b >> 4) << 8));
}

std::optional<ImtxImage> readImtx(const std::string& bytes, const std::string& name)
{
    if (!imtxHeaderValid(bytes)) {
        defaultLog << "Invalid IMTX." << LogEnd;
        defaultLog << LogLevel::Warning << "IMTX file refused, its header is invalid: " << name << LogEnd;
        return std::nullopt;
    }
    ImtxImage image;
    image.width = u16At(bytes, 6);
    image.height = u16At(bytes, 8);
    const size_t pixels = size_t(image.width) * image.height;
    // The header check already guaranteed at least 20 bytes, so this subtraction can not wrap.
    if (bytes.size() - kImtxHeader < pixels) {
        defaultLog << LogLevel::Warning << "IMTX file refused, it holds " << uint64_t(bytes.size() - kImtxHeader)
                   << " of its " << uint64_t(pixels) << " pixel bytes: " << name << LogEnd;
        return std::nullopt;
    }
    image.texels.assign(pixels * 2, '\0');
    defaultLog << "datasize is " << uint64_t(bytes.size()) << LogEnd;
    defaultLog << "width is " << int(image.width) << " height is " << int(image.height) << LogEnd;
    for (size_t j = 0; j < pixels; ++j) {
        const uint16_t texel = imtxTexel(static_cast<uint8_t>(bytes[kImtxHeader + j]));
        // Each texel is stored low byte first.
        image.texels[2 * j] = static_cast<char>(texel & 0xFF);
        image.texels[2 * j + 1] = static_cast<char>(texel >> 8);
    }
    return image;
}

std::optional<ImageFormat> decodeImage(const std::string& bytes, const std::string& name, uint64_t maxPixels)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto refuse = [&name](const std::string& reason) {
        defaultLog << LogLevel::Error << "STBI failed to load file." << LogEnd;
        defaultLog << LogLevel::Error << "Image file " << name << " not decoded: " << reason << LogEnd;
        return std::nullopt;
    };
    // The library takes the length as an int, so longer inputs are refused before any call.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX))
        return refuse(bytes.empty() ? "empty file" : "file too large");
    const int length = static_cast<int>(bytes.size());
    // Reading only the header lets the size limits refuse a huge image before any pixels are
    // decoded.
    if (!stb::info(data, length, &width, &height, &channels))
        return refuse(stb::failureReason("unknown format"));
    // Example: with the default cap of 2^26 pixels, 8192 x 8192 (67,108,864) passes and 8193 x
    // 8192 is refused.
    if (width < 1 || height < 1 || uint64_t(width) * uint64_t(height) > maxPixels)
        return refuse("size " + std::to_string(width) + " x " + std::to_string(height) + " out of range");

    // Room for the decoded pixels at 16 bits per channel plus the file's own bytes twice over.
    const size_t limit = static_cast<size_t>(uint64_t(width) * uint64_t(height) * 4 * 2 + bytes.size() * 2 + (1u << 20));
    std::string pixels;
    // The load reports its own width, height and channel count, so they are checked again; a
    // channel count outside 1 to 4 has no matching format.
    if (!stb::load(data, length, &width, &height, &channels, limit, pixels) || width < 1 || height < 1 ||
        channels < 1 || channels > 4 || uint64_t(width) * uint64_t(height) > maxPixels)
        return refuse(stb::failureReason("no pixels"));
    // Moved, not copied: a bad file that claims a huge image costs that image once.
    ImageFormat image(std::move(pixels), ImageExtent{{uint32_t(width), uint32_t(height), 1, 1}},
                      int8Format(channels));
    defaultLog << "Number of color channels: " << channels << LogEnd;
    return image;
}

} // namespace eng
