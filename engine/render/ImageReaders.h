#pragma once
// Readers of image file bytes into main memory; no OpenGL. Each names the file in its log lines.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/ImageFormat.h"

namespace eng {

// IMTX: a 20-byte header, then one byte per pixel, each expanded to a 16-bit texel whose low
// byte holds the pixel's low four bits and whose high byte holds its high four bits.
struct ImtxImage {
    uint16_t width = 0;
    uint16_t height = 0;
    std::string texels; // width x height x 2 bytes
};

// The texels of an IMTX file, or nothing when the header is not an IMTX header ("Invalid
// IMTX.") or the file is shorter than 20 + width x height bytes.
std::optional<ImtxImage> readImtx(const std::string& bytes, const std::string& name);

// Each texel of an IMTX file from its pixel byte b: (b & 0x0F) | ((b >> 4) << 8).
uint16_t imtxTexel(uint8_t b);

// Images the image library decodes are refused above this many pixels.
constexpr uint64_t maxDecodedPixels = uint64_t(1) << 26;

// Decodes a common image file (PNG, JPEG, BMP, TGA, ...) keeping its own channel count: 1 R8,
// 2 Rg8, 3 Rgb8, 4 Rgba8, extent (width, height, 1, 1). Nothing when it can not be decoded or
// holds more than maxPixels pixels; the reason is logged with the file's name.
std::optional<ImageFormat> decodeImage(const std::string& bytes, const std::string& name,
                                       uint64_t maxPixels = maxDecodedPixels);

} // namespace eng
