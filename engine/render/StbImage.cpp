#include "engine/render/StbImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
thread_local size_t t_limit = SIZE_MAX;
void* limitedMalloc(size_t size) { return size > t_limit ? nullptr : std::malloc(size); }
void* limitedRealloc(void* p, size_t size) { return size > t_limit ? nullptr : std::realloc(p, size); }
} // namespace

#define STBI_MALLOC(size) limitedMalloc(size)
#define STBI_REALLOC(p, size) limitedRealloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STBI_MAX_DIMENSIONS (1 << 16)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// The image library's JPEG reader writes one symbol length per code of a Huffman table
// without checking that a table holds at most 256 codes; a file claiming more writes past
// the table. Such files are refused before the library sees them.
bool jpegHuffmanTablesFit(const unsigned char* data, int length)
{
    const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    size_t pos = 0;
    while (pos < n && data[pos] == 0xFF)
        ++pos; // the library skips fill bytes before a marker
    if (pos == 0 || pos >= n || data[pos] != 0xD8)
        return true; // not a JPEG file
    ++pos;
    while (pos + 1 < n) {
        if (data[pos] != 0xFF) {
            ++pos; // entropy-coded data of a scan, or padding
            continue;
        }
        const unsigned char marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos; // fill byte
            continue;
        }
        pos += 2;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // stuffed byte, restart or start markers: no length
        if (marker == 0xD9)
            return true;
        if (pos + 2 > n)
            return true; // cut off: the library refuses it
        const size_t segment = (static_cast<size_t>(data[pos]) << 8) | data[pos + 1];
        if (segment < 2)
            return true;
        const size_t end = std::min(n, pos + segment);
        if (marker == 0xC4) {
            // The library reads bytes past the end of the data as 0.
            auto byteAt = [&](size_t i) -> size_t { return i < n ? data[i] : 0; };
            size_t p = pos + 2;
            while (p < pos + segment) {
                size_t codes = 0;
                for (int i = 0; i < 16; ++i)
                    codes += byteAt(p + 1 + i);
                if (codes > 256)
                    return false;
                p += 17 + codes;
            }
        }
        pos = end;
    }
    return true;
}

} // namespace

namespace eng::stb {

bool info(const unsigned char* data, int length, int* width, int* height, int* channels)
{
    if (!jpegHuffmanTablesFit(data, length)) {
        stbi__g_failure_reason = "bad Huffman table";
        return false;
    }
    return stbi_info_from_memory(data, length, width, height, channels) != 0;
}

unsigned char* load(const unsigned char* data, int length, int* width, int* height, int* channels, size_t limit)
{
    if (!jpegHuffmanTablesFit(data, length)) {
        stbi__g_failure_reason = "bad Huffman table";
        return nullptr;
    }
    t_limit = limit;
    unsigned char* pixels = stbi_load_from_memory(data, length, width, height, channels, 0);
    t_limit = SIZE_MAX;
    return pixels;
}

void release(void* pixels)
{
    stbi_image_free(pixels);
}

const char* failureReason(const char* fallback)
{
    const char* reason = stbi_failure_reason();
    return reason ? reason : fallback;
}

} // namespace eng::stb
