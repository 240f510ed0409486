#include "engine/render/StbImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

namespace {

// The decoder's allocations during one load. Every allocation is held to `limit` bytes; those
// of exactly `adopted` bytes (the size of the decoded image) are the bytes of a string of our
// own, so that the decoder's output can be handed on as a string without a copy.
struct Allocations {
    size_t limit = SIZE_MAX;
    size_t adopted = 0;
    std::unordered_map<void*, std::unique_ptr<std::string>> strings;
};
thread_local Allocations t_alloc;

void* limitedMalloc(size_t size)
{
    if (size > t_alloc.limit)
        return nullptr;
    if (size == 0 || size != t_alloc.adopted)
        return std::malloc(size);
    try {
        auto bytes = std::make_unique<std::string>(size, '\0');
        void* p = bytes->data();
        t_alloc.strings.emplace(p, std::move(bytes));
        return p;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void limitedFree(void* p)
{
    if (!p)
        return;
    if (t_alloc.strings.erase(p) == 0)
        std::free(p);
}

void* limitedRealloc(void* p, size_t oldSize, size_t size)
{
    if (size > t_alloc.limit)
        return nullptr;
    const bool fromString = p && t_alloc.strings.count(p) > 0;
    if (!fromString && (size == 0 || size != t_alloc.adopted))
        return std::realloc(p, size);
    // Between a string and the C heap: a fresh block with the bytes kept, the old one freed.
    void* moved = limitedMalloc(size);
    if (!moved)
        return nullptr;
    if (p) {
        std::memcpy(moved, p, std::min(oldSize, size));
        limitedFree(p);
    }
    return moved;
}

} // namespace

#define STBI_MALLOC(size) limitedMalloc(size)
#define STBI_REALLOC_SIZED(p, oldSize, size) limitedRealloc(p, oldSize, size)
#define STBI_FREE(p) limitedFree(p)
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

bool load(const unsigned char* data, int length, int* width, int* height, int* channels, size_t limit,
          std::string& pixels)
{
    pixels.clear();
    if (!jpegHuffmanTablesFit(data, length)) {
        stbi__g_failure_reason = "bad Huffman table";
        return false;
    }
    // The decoded image's size as the header gives it: the block of that size becomes a string.
    int w = 0;
    int h = 0;
    int n = 0;
    size_t expected = 0;
    if (stbi_info_from_memory(data, length, &w, &h, &n) && w > 0 && h > 0 && n > 0)
        expected = size_t(w) * size_t(h) * size_t(n);
    t_alloc = Allocations{limit, expected, {}};
    unsigned char* decoded = stbi_load_from_memory(data, length, width, height, channels, 0);
    bool ok = decoded != nullptr;
    if (decoded) {
        const size_t size = size_t(*width) * size_t(*height) * size_t(*channels);
        const auto own = t_alloc.strings.find(decoded);
        if (own != t_alloc.strings.end() && own->second->size() == size) {
            pixels = std::move(*own->second);
        } else {
            // The decoder made another size than the header told: the bytes are copied once.
            try {
                pixels.assign(reinterpret_cast<const char*>(decoded), size);
            } catch (const std::bad_alloc&) {
                stbi__g_failure_reason = "outofmem";
                ok = false;
            }
        }
        limitedFree(decoded);
    }
    t_alloc = Allocations{};
    return ok;
}

const char* failureReason(const char* fallback)
{
    const char* reason = stbi_failure_reason();
    return reason ? reason : fallback;
}

} // namespace eng::stb
