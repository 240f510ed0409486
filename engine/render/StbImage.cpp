#include "engine/render/StbImage.h"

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

namespace eng::stb {

bool info(const unsigned char* data, int length, int* width, int* height, int* channels)
{
    return stbi_info_from_memory(data, length, width, height, channels) != 0;
}

unsigned char* load(const unsigned char* data, int length, int* width, int* height, int* channels, size_t limit)
{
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
