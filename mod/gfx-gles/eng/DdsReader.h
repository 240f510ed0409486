#pragma once
// DDS files: the 128-byte header and the levels that follow it. parseDds makes no OpenGL call.
#include <GL/glew.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class SamplerResourceData;

struct DdsLevel {
    GLenum faceTarget = 0; // GL_TEXTURE_2D, or the cube face
    int level = 0;
    int32_t width = 0;
    int32_t height = 0;
    size_t offset = 0; // in the file
    size_t size = 0;
};

struct DdsImage {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t mipMapCount = 1;
    GLenum target = GL_TEXTURE_2D;
    GLenum internalFormat = 0; // 0: a format this reader does not know
    bool compressed = false;
    // Every level that lies wholly inside the file, face after face, each face's levels in order.
    // Reading stops at the first level that does not fit.
    std::vector<DdsLevel> levels;
    bool truncated = false; // a level the header announces is missing
};

// The header and the level layout, with every message the header deserves. Nothing for a file
// under 128 bytes or without the "DDS " magic.
std::optional<DdsImage> parseDds(const std::string& bytes, const std::string& name);

// Fills the record's texture (a new one), target, width and height from a DDS file and uploads
// the levels present. A refused file leaves the record as it was and answers false.
bool readDds(const std::string& bytes, SamplerResourceData& record, const std::string& name);

} // namespace eng
