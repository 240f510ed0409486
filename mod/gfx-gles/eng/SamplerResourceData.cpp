/*
 * Builds OpenGL textures for sampler resources, from image files or from raw RGBA8 pixels.
 * loadImage makes a fresh texture object when a GL context exists and picks a loader by the file's
 * first four bytes. The IMTX and common loaders decode first. Only when a texture object exists do
 * they bind it, set repeat wrapping and nearest filtering, upload with one-byte row alignment and
 * make mip-maps where the mode allows. Without a context they only keep the decoded image in main
 * memory.
 */
#include "mod/gfx-gles/eng/SamplerResourceData.h"

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/render/ImageReaders.h"
#include "engine/resources/FileCache.h"
#include "mod/gfx-gles/eng/DdsReader.h"
#include "mod/gfx-gles/eng/GlHelpers.h"

namespace eng {

namespace {

// Rows of the engine's images are not padded; OpenGL's default unpacking expects 4-byte rows
// and would read past the end of an odd-width image.
class TightUnpacking {
public:
    // Saves the current alignment for the destructor, so the alignment of 1 is scoped to the
    // upload call and never reaches later unpacking.
    TightUnpacking()
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &m_saved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightUnpacking() { glPixelStorei(GL_UNPACK_ALIGNMENT, m_saved); }
    TightUnpacking(const TightUnpacking&) = delete;
    TightUnpacking& operator=(const TightUnpacking&) = delete;

private:
    // glGetIntegerv overwrites this; 4 is OpenGL's initial unpack alignment.
    GLint m_saved = 4;
};

// The images loaded here are sampled with GL_NEAREST and never read a level past the base
// one: where the platform makes no mip-maps (compatibility mode) they do not ask for them.
void mipmapsWhereMade(GLenum target)
{
    if (!Core::compatibilityMode())
        generateMipmaps(target);
}

void bindForUpload(GLenum target, GLuint texture)
{
    glEnable(target);
    glBindTexture(target, texture);
    glEnable(target);
}

void loadImtx(SamplerResourceData& record, const std::string& bytes, const std::string& name)
{
    // The target is set before the texture check, so a record built without a GL context still
    // reports a 2D texture.
    record.target = GL_TEXTURE_2D;
    // No texture object means loadImage found no context: only the decoded image is kept, and a
    // failed read leaves the image as it was.
    if (record.texture == 0) {
        if (std::optional<ImtxImage> imtx = readImtx(bytes, name))
            record.image = ImageFormat(std::move(imtx->texels), ImageExtent{{imtx->width, imtx->height, 1, 1}},
                                       PixelFormat::Rg8);
        return;
    }
    bindForUpload(record.target, record.texture);
    glTexParameteri(record.target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(record.target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (!Core::compatibilityMode())
        glTexParameteri(record.target, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(record.target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(record.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Decoding comes after the parameters are set, so a failed read leaves a bound texture with
    // parameters but no image data.
    std::optional<ImtxImage> imtx = readImtx(bytes, name);
    if (imtx) {
        {
            TightUnpacking unpacking;
            texImage2D(record.target, GL_RGBA4, imtx->width, imtx->height, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV,
                       imtx->texels);
        }
        mipmapsWhereMade(record.target);
        record.image = ImageFormat(std::move(imtx->texels), ImageExtent{{imtx->width, imtx->height, 1, 1}},
                                   PixelFormat::Rg8);
    }
    // Unbinds on both the upload and the failed-read paths, so no later texture call lands on this
    // texture.
    glBindTexture(record.target, 0);
}

void loadCommon(SamplerResourceData& record, const std::string& bytes, const std::string& name)
{
    // Both tables are indexed by channel count, 1 to 4: a two-channel image uploads as GL_RG8 from
    // GL_RG bytes, a four-channel one as GL_RGBA8 from GL_RGBA bytes.
    static const GLint internalFormats[] = {0, GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
    static const GLenum formats[] = {0, GL_RED, GL_RG, GL_RGB, GL_RGBA};
    record.target = GL_TEXTURE_2D;
    std::optional<ImageFormat> image = decodeImage(bytes, name);
    // A failed decode returns before any GL call, so the fresh texture stays empty and the record
    // keeps its previous image.
    if (!image)
        return;
    if (record.texture == 0) {
        record.image = std::move(*image);
        return;
    }
    const int channels = pixelFormatChannels(image->getFormat());
    const ImageExtent& extent = image->getExtent();
    bindForUpload(record.target, record.texture);
    glTexParameteri(record.target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(record.target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(record.target, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(record.target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(record.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    {
        TightUnpacking unpacking;
        texImage2D(record.target, internalFormats[channels], static_cast<GLsizei>(extent[0]),
                   static_cast<GLsizei>(extent[1]), formats[channels], GL_UNSIGNED_BYTE, image->data());
    }
    mipmapsWhereMade(record.target);
    glBindTexture(record.target, 0);
    // Moved last because image->data() and the extent reference point into the image during the
    // upload.
    record.image = std::move(*image);
}

} // namespace

SamplerResourceData::~SamplerResourceData()
{
    deleteTexture();
}

void SamplerResourceData::deleteTexture()
{
    // The name is cleared even when no delete can be sent, so a later upload starts from no
    // texture.
    if (texture != 0 && hasGlContext())
        eng::deleteTexture(texture);
    texture = 0;
}

void SamplerResourceData::uploadRgba8(const Vector2i& size, const std::string& pixels)
{
    if (!hasGlContext())
        return;
    // Multiplies in 64 bits so width times height cannot wrap: 3 x 2 pixels need 24 bytes and 23
    // are refused, while extra bytes are accepted and left unread.
    if (size.x() < 0 || size.y() < 0 || uint64_t(size.x()) * uint64_t(size.y()) * 4 > pixels.size()) {
        defaultLog << LogLevel::Error << "RGBA8 upload of " << size.x() << " x " << size.y() << " pixels refused: "
                   << uint64_t(pixels.size()) << " bytes given" << LogEnd;
        return;
    }
    // The old texture is deleted only after validation, so a refused upload keeps it.
    deleteTexture();
    texture = genTextures(1)[0];
    glBindTexture(GL_TEXTURE_2D, texture);
    {
        TightUnpacking unpacking;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x(), size.y(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // Unlike the file loaders, this makes mip-maps in compatibility mode too.
    generateMipmaps(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void loadImage(SamplerResourceData& record, CachedFile& file)
{
    loadImage(record, file.contents(), file.pathText());
}

void loadImage(SamplerResourceData& record, const std::string& bytes, const std::string& name)
{
    // The old texture is deleted first, so every call replaces it, even one whose file fails to
    // decode.
    record.deleteTexture();
    if (hasGlContext())
        record.texture = genTextures(1)[0];
    else
        defaultLog << LogLevel::Warning << "No OpenGL context: image " << name << " is kept in main memory only"
                   << LogEnd;

    // Only the first four bytes choose the loader; files shorter than four bytes go to the image
    // decoder.
    if (bytes.size() >= 4 && bytes.compare(0, 4, "IMTX") == 0) {
        loadImtx(record, bytes, name);
    } else if (bytes.size() >= 4 && bytes.compare(0, 4, "DDS ") == 0) {
        // The DDS reader makes its own texture; a refused file keeps the new one, without data.
        if (!readDds(bytes, record, name))
            record.target = GL_TEXTURE_2D;
    } else {
        loadCommon(record, bytes, name);
    }
}

} // namespace eng
