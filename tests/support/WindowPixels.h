#pragma once
// Colours read back from a window: a frame of the bound read framebuffer with its pixels by
// row from the top, and colours compared within a small tolerance and printed for messages.
#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace testpixels {

using Rgb = std::array<int, 3>;

// A colour's channels clamped to 0..1 and rounded to bytes.
inline Rgb bytesOf(const eng::Vector4f& colour)
{
    auto byte = [](float v) { return static_cast<int>(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f); };
    return {byte(colour.x()), byte(colour.y()), byte(colour.z())};
}

// Channels within 2 of each other.
inline bool near(const Rgb& a, const Rgb& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 2)
            return false;
    return true;
}

inline std::string text(const Rgb& c)
{
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// The RGBA bytes of a frame, its bottom row first as OpenGL reads them.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The lower-left width x height pixels of the bound read framebuffer.
    static Frame read(int width, int height)
    {
        Frame frame;
        frame.readAgain(width, height);
        return frame;
    }

    // As read(), into this frame's own buffer: tests that read every step keep one buffer
    // instead of asking the (sanitizer's) allocator for fresh pages each time. The bytes are
    // cleared first, so a read that writes nothing still shows zeros and not the last frame.
    void readAgain(int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
        rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }

    // Row 0 is the top of the frame.
    Rgb at(int x, int row) const
    {
        const size_t i = (static_cast<size_t>(height - 1 - row) * width + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    // Writes the frame, top row first, as a binary PPM for a look; false when it can not.
    bool writePpm(const char* path) const
    {
        FILE* file = std::fopen(path, "wb");
        if (!file)
            return false;
        std::fprintf(file, "P6\n%d %d\n255\n", width, height);
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const Rgb c = at(x, row);
                const unsigned char bytes[3] = {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                                                static_cast<unsigned char>(c[2])};
                std::fwrite(bytes, 1, 3, file);
            }
        return std::fclose(file) == 0;
    }
};

// Pixels of rows r0 up to r1 (all rows when r1 is negative) that are not near between two
// frames of the same size.
inline int differing(const Frame& a, const Frame& b, int r0 = 0, int r1 = -1)
{
    if (r1 < 0)
        r1 = a.height;
    int n = 0;
    for (int row = r0; row < r1; ++row)
        for (int x = 0; x < a.width; ++x)
            n += !near(a.at(x, row), b.at(x, row));
    return n;
}

} // namespace testpixels
