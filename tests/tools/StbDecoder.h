#pragma once
// The image library's decoder, a private copy for the tests that read built images back apart
// from the engine's own decoder. Included once per translation unit, however many files of a
// batch ask for it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#undef STB_IMAGE_IMPLEMENTATION
