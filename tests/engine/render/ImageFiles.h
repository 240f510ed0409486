/*
 * Builds image file bytes in memory for IMTX, DDS and PNG. putU32 writes a little-endian value
 * over four bytes that already exist at an offset. dds relies on it: it starts from a 128-byte
 * block of zeros and fills only the DdsHeader fields at fixed offsets, so every other header byte
 * stays zero, and the payload follows unchanged. png hands stb_image_write a callback that appends
 * each chunk to a string. pattern gives bytes that differ from pixel to pixel and from channel to
 * channel.
 */
#pragma once
// Small image files made in memory for the image tests: IMTX, DDS and PNG.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace imagefiles {

// The string is not grown, so at + 4 must not pass its size.
inline void putU32(std::string& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 20-byte IMTX header (bytes 10-13 with 01 in their low bits) and the pixel bytes.
inline std::string imtx(uint16_t width, uint16_t height, const std::string& pixels)
{
    std::string bytes = "IMTX";
    // Width and height follow, each low byte first.
    bytes += std::string{'\0', '\x22'};
    bytes += static_cast<char>(width & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(height >> 8);
    bytes += std::string{'\x01', '\x05', '\x09', '\xFD'};
    // Six zeros bring the header to 20 bytes: 4 + 2 + 2 + 2 + 4 + 6.
    bytes += std::string(6, '\0');
    return bytes + pixels;
}

// The defaults describe a 4 x 4 image with one mip level. headerSize is only the value stored at
// offset 4: dds writes a 128-byte block whatever it says.
struct DdsHeader {
    uint32_t width = 4;
    uint32_t height = 4;
    uint32_t mipMapCount = 1;
    uint32_t flags = 0x1007 | 0x20000;
    uint32_t pixelFlags = 0x4;
    uint32_t fourCc = 0;
    uint32_t caps2 = 0;
    uint32_t headerSize = 124;
};

// The four characters are copied in memory order, so on a little-endian host putU32 writes them
// back in the same order. The code must hold at least four bytes.
inline uint32_t fourCc(const char* code)
{
    uint32_t value = 0;
    std::memcpy(&value, code, 4);
    return value;
}

inline std::string dds(const DdsHeader& h, const std::string& payload)
{
    // Offsets that no field sets stay zero.
    std::string bytes(128, '\0');
    putU32(bytes, 0, 0x20534444);
    putU32(bytes, 4, h.headerSize);
    putU32(bytes, 8, h.flags);
    putU32(bytes, 12, h.height);
    putU32(bytes, 16, h.width);
    putU32(bytes, 28, h.mipMapCount);
    putU32(bytes, 80, h.pixelFlags);
    putU32(bytes, 84, h.fourCc);
    putU32(bytes, 112, h.caps2);
    return bytes + payload;
}

inline std::string png(int width, int height, int channels, const std::string& pixels)
{
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

// width x height pixels of `channels` bytes, byte k of pixel i being (i * 16 + k * 3 + 1) & 0xFF.
inline std::string pattern(int width, int height, int channels)
{
    std::string pixels;
    for (int i = 0; i < width * height; ++i)
        for (int k = 0; k < channels; ++k)
            pixels += static_cast<char>((i * 16 + k * 3 + 1) & 0xFF);
    return pixels;
}

} // namespace imagefiles
