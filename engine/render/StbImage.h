#pragma once
// The image library behind a few calls, compiled in one file of its own.
#include <cstddef>
#include <string>

namespace eng::stb {

// Width, height and channel count from the file's header; false when it is not an image.
bool info(const unsigned char* data, int length, int* width, int* height, int* channels);
// Decodes with the file's own channel count into `pixels` (width x height x channels bytes;
// emptied on failure). The decoder writes its output straight into the string's bytes, so a
// decode holds one image at its end, not two. Every allocation the decoder makes is held to
// `limit` bytes (files may claim any size); a refused allocation fails the decode.
bool load(const unsigned char* data, int length, int* width, int* height, int* channels, size_t limit,
          std::string& pixels);
// The decoder's reason for the last failure, or `fallback` when it gave none.
const char* failureReason(const char* fallback);

} // namespace eng::stb
