/*
 * Maps a pipeline file's pixel format name to its provisional enumeration value by its position in
 * a name table kept in the enumeration's order; an unknown name gives InvalidFormat.
 */
#include "engine/render/PipelinePixelFormat.h"

namespace eng {

int parsePipelinePixelFormat(const std::string& text)
{
    static const char* const names[] = {
        "InvalidFormat",
        "R8", "Rg8", "Rgb8", "Rgba8",
        "R8f", "Rg8f", "Rgb8f", "Rgba8f",
        "R16", "Rg16", "Rgb16", "Rgba16",
        "R16f", "Rg16f", "Rgb16f", "Rgba16f",
        "R32", "Rg32", "Rgb32", "Rgba32",
        "R32f", "Rg32f", "Rgb32f", "Rgba32f",
    };
    for (int i = 0; i < static_cast<int>(sizeof names / sizeof names[0]); ++i) {
        if (text == names[i])
            return i;
    }
    return 0;
}

} // namespace eng
