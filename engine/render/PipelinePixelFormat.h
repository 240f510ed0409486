#pragma once
// PROVISIONAL: the pixel format names a pipeline file may give, until the engine's pixel
// format table is in this tree. Replace this header's body with that table's header and
// `using PipelinePixelFormat = PixelFormat;`, and parsePipelinePixelFormat with
// parsePixelFormat.
#include <cstdint>
#include <string>

namespace eng {
namespace provisional {

enum PixelFormat : int32_t {
    InvalidFormat = 0,
    R8, Rg8, Rgb8, Rgba8,
    R8f, Rg8f, Rgb8f, Rgba8f,
    R16, Rg16, Rgb16, Rgba16,
    R16f, Rg16f, Rgb16f, Rgba16f,
    R32, Rg32, Rgb32, Rgba32,
    R32f, Rg32f, Rgb32f, Rgba32f,
};

} // namespace provisional

using PipelinePixelFormat = provisional::PixelFormat;

// The format whose name equals the text exactly ("InvalidFormat" included); 0 when none does.
int parsePipelinePixelFormat(const std::string& text);

} // namespace eng
