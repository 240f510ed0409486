#pragma once
// The texture record of a sampler resource: one OpenGL texture object and the image it was
// made from. The record owns its texture object.
#include <GL/glew.h>

#include <string>

#include "engine/Math.h"
#include "engine/render/ImageFormat.h"

namespace eng {

class CachedFile;

class SamplerResourceData {
public:
    SamplerResourceData() = default;
    ~SamplerResourceData();
    SamplerResourceData(const SamplerResourceData&) = delete;
    SamplerResourceData& operator=(const SamplerResourceData&) = delete;

    // Replaces the texture object with a new GL_TEXTURE_2D holding `pixels` as RGBA8 of
    // size.x() x size.y(), with mip-maps where the mode allows. Sets neither target nor image.
    // Pixels that do not fill the size are refused with an Error and change nothing.
    void uploadRgba8(const Vector2i& size, const std::string& pixels);

    // Deletes the texture object, if any.
    void deleteTexture();

    GLuint texture = 0;
    int32_t width = 0;  // set by DDS files only
    int32_t height = 0; // set by DDS files only
    GLenum target = 0;
    ImageFormat image;
};

// Builds the record's texture and image from a whole image file: IMTX, DDS, or any format the
// image library decodes. Each call replaces the texture object. A bad file is logged with its
// name and leaves a texture without data (DDS: none) and the image as it was.
void loadImage(SamplerResourceData& record, CachedFile& file);
void loadImage(SamplerResourceData& record, const std::string& bytes, const std::string& name);

} // namespace eng
