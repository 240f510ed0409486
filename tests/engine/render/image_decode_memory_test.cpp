// What decoding an image costs in memory: a short file may claim a large image, and the
// decoder then makes that image; the reader hands its bytes on instead of copying them, so the
// bytes allocated during the decode peak at about one image. Counted through the address
// sanitizer's allocation hooks, so the test runs in the sanitizer build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/ImageReaders.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_ALLOCATION_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENG_ALLOCATION_HOOKS 1
#endif

#ifdef ENG_ALLOCATION_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// The bytes allocated and not yet freed since counting began, and their highest value.
std::atomic<bool> counting{false};
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

#ifdef ENG_ALLOCATION_HOOKS
void onAllocate(const volatile void*, size_t size)
{
    if (!counting)
        return;
    const int64_t now = liveBytes += static_cast<int64_t>(size);
    int64_t peak = peakBytes;
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void onFree(const volatile void* p)
{
    if (counting)
        liveBytes -= static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}
#endif

// An uncompressed true-colour TGA header, top row first, without any pixel bytes after it.
std::string tgaHeaderOnly(int width, int height)
{
    std::string h(18, '\0');
    h[2] = 2; // uncompressed true colour
    h[12] = static_cast<char>(width & 0xFF);
    h[13] = static_cast<char>(width >> 8);
    h[14] = static_cast<char>(height & 0xFF);
    h[15] = static_cast<char>(height >> 8);
    h[16] = 24;   // bits per pixel
    h[17] = 0x20; // top-left origin
    return h + "pad123";
}

TEST(ImageDecodeMemoryTest, AShortFileClaimingALargeImageCostsThatImageOnce)
{
#ifndef ENG_ALLOCATION_HOOKS
    GTEST_SKIP() << "needs the address sanitizer's allocation hooks";
#else
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree) != 0;
    ASSERT_TRUE(installed);
    const std::string file = tgaHeaderOnly(2048, 1536);
    ASSERT_EQ(file.size(), 24u);
    const int64_t imageBytes = int64_t(2048) * 1536 * 3;

    liveBytes = 0;
    peakBytes = 0;
    counting = true;
    auto image = eng::decodeImage(file, "claims.tga");
    counting = false;

    ASSERT_TRUE(image) << "the decoder reads the missing pixels as black";
    EXPECT_EQ(image->getExtent(), (eng::ImageExtent{{2048, 1536, 1, 1}}));
    EXPECT_EQ(int64_t(image->data().size()), imageBytes);
    EXPECT_EQ(std::count(image->data().begin(), image->data().end(), '\0'), imageBytes)
        << "pixels the file does not hold read as 0, not as whatever the memory held";
    // One image and a little for the decoder's own state; a copy of the pixels would double it.
    const int64_t bound = imageBytes + imageBytes / 8;
    EXPECT_LE(peakBytes.load(), bound) << "peak bytes allocated during the decode " << peakBytes.load()
                                       << ", expected at most " << bound << " (one image is " << imageBytes
                                       << ")";
#endif
}

} // namespace
