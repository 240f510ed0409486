/*
 * Reads a DDS file held in a string in two passes. parseDds checks the 128-byte header, picks the
 * OpenGL target and format, and lays out each level as an offset and size into the bytes, making
 * no OpenGL call. readDds then uploads those levels into a new texture and fills the sampler
 * record. Most header faults are only logged and parsing goes on; only a short file or a wrong
 * magic give no image at all.
 */
#include "mod/gfx-gles/eng/DdsReader.h"

#include <algorithm>

#include "engine/Log.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/SamplerResourceData.h"

namespace eng {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint32_t kMagic = 0x20534444;
constexpr uint32_t kMipMapCountValid = 0x20000;
constexpr uint32_t kFourCcPresent = 0x4;
constexpr uint32_t kCubeMap = 0x200;
constexpr uint32_t kAllFaces = 0xFC00;
constexpr uint32_t kVolume = 0x200000;
// Sizes beyond this are refused: no OpenGL takes them and they only serve to overflow.
constexpr int32_t kMaxSize = 1 << 16;

// Little-endian 32-bit read, assembled byte by byte so host byte order and alignment do not
// matter; every header offset plus 4 stays inside the 128 bytes already checked.
uint32_t u32At(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// Packs four characters the same way u32At reads them, so a format code from the file compares
// equal to the text it spells.
uint32_t fourCc(const char* text)
{
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

// Bytes of one level: 4 x 4 blocks for the compressed formats, whole texels otherwise.
uint64_t levelBytes(const DdsImage& image, int32_t width, int32_t height, uint32_t blockOrTexel)
{
    // Partial blocks count whole: a 1 x 1 DXT1 level still takes 1 * 1 * 8 = 8 bytes, and 256 x 64
    // takes 64 * 16 * 8 = 8192. The 64-bit products keep 65536 x 65536 x 16 from wrapping.
    if (image.compressed)
        return uint64_t((width + 3) / 4) * uint64_t((height + 3) / 4) * blockOrTexel;
    return uint64_t(width) * uint64_t(height) * blockOrTexel;
}

} // namespace

std::optional<DdsImage> parseDds(const std::string& bytes, const std::string& name)
{
    if (bytes.size() < kHeaderSize) {
        defaultLog << LogLevel::Error << "DDS file refused, it is shorter than its 128-byte header: " << name
                   << LogEnd;
        return std::nullopt;
    }
    if (u32At(bytes, 0) != kMagic) {
        defaultLog << LogLevel::Error << "DDS header is invalid." << LogEnd;
        return std::nullopt;
    }
    if (u32At(bytes, 4) != 124)
        defaultLog << LogLevel::Error << "DDS header is invalid size." << LogEnd;

    DdsImage image;
    const uint32_t rawHeight = u32At(bytes, 12);
    const uint32_t rawWidth = u32At(bytes, 16);
    // Without the mip-count flag the count field is ignored and one level is assumed.
    image.mipMapCount = (u32At(bytes, 8) & kMipMapCountValid) ? u32At(bytes, 28) : 1;

    const uint32_t caps2 = u32At(bytes, 112);
    uint32_t faceBits = 0;
    // Only the cube and volume bits pick the case; with both set neither case matches and the
    // default branch logs the 2D message.
    switch (caps2 & (kCubeMap | kVolume)) {
    case kCubeMap:
        image.target = GL_TEXTURE_CUBE_MAP;
        faceBits = caps2 & kAllFaces;
        if (faceBits != kAllFaces)
            defaultLog << LogLevel::Error << "DDS cubemap is incomplete (<6 faces)!" << LogEnd;
        break;
    case kVolume:
        defaultLog << LogLevel::Error << "DDS volumetric textures are not supported." << LogEnd;
        break;
    default:
        if (caps2 != 0)
            defaultLog << LogLevel::Error << "DDS expected 2D texture." << LogEnd;
        break;
    }

    uint32_t unit = 0; // block bytes when compressed, else texel bytes
    if (u32At(bytes, 80) & kFourCcPresent) {
        const uint32_t code = u32At(bytes, 84);
        // Codes 113 and 116 are uncompressed float formats, read at 8 and 16 bytes per texel; the
        // DXT codes use 8 or 16 bytes per 4 x 4 block. Any other code leaves internalFormat and
        // unit at 0.
        if (code == 113) {
            image.internalFormat = GL_RGBA16F;
            unit = 8;
        } else if (code == 116) {
            image.internalFormat = GL_RGBA32F;
            unit = 16;
        } else if (code == fourCc("DXT1")) {
            image.internalFormat = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
            image.compressed = true;
            unit = 8;
        } else if (code == fourCc("DXT3")) {
            image.internalFormat = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
            image.compressed = true;
            unit = 16;
        } else if (code == fourCc("DXT5")) {
            image.internalFormat = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
            image.compressed = true;
            unit = 16;
        } else {
            defaultLog << LogLevel::Error << "Unknown DDS pixel format: " << code << LogEnd;
        }
    } else {
        defaultLog << LogLevel::Error << "For DDS only DXT1/3/5, ARGB16F and ARGB32F are supported." << LogEnd;
    }

    // Checked before the casts to int32_t, so neither zero nor a huge size reaches the layout;
    // such a file answers an image with width and height 0 and no levels.
    if (rawWidth < 1 || rawHeight < 1 || rawWidth > uint32_t(kMaxSize) || rawHeight > uint32_t(kMaxSize)) {
        defaultLog << LogLevel::Error << "DDS file " << name << " has a size of " << rawWidth << " x " << rawHeight
                   << "; no pixels are read" << LogEnd;
        return image;
    }
    image.width = static_cast<int32_t>(rawWidth);
    image.height = static_cast<int32_t>(rawHeight);
    // Unknown format: the size is kept, but no level is laid out.
    if (image.internalFormat == 0)
        return image;

    // Levels halve down to 1 x 1; a count beyond that (or 0) still reads at least level 0.
    uint32_t possible = 1;
    // Counts the halvings of the larger side: 256 x 64 steps through 256, 128, ..., 2, so possible
    // ends at 9.
    for (int32_t s = std::max(image.width, image.height); s > 1; s /= 2)
        ++possible;
    // A volume is read as its first slice: level 0 only, the later bytes are other slices.
    const uint32_t levels = (caps2 & (kCubeMap | kVolume)) == kVolume ? 1 : std::clamp<uint32_t>(image.mipMapCount, 1, possible);

    std::vector<GLenum> faces;
    // Cube faces in OpenGL order, only those whose bit is set: bit 0x400 << face goes with
    // GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, and the six bits together make kAllFaces.
    if (image.target == GL_TEXTURE_CUBE_MAP) {
        for (uint32_t face = 0; face < 6; ++face)
            if (faceBits & (0x400u << face))
                faces.push_back(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    } else {
        faces.push_back(GL_TEXTURE_2D);
    }

    // Levels sit back to back from the end of the header; each face runs through all its levels
    // before the next face starts.
    size_t offset = kHeaderSize;
    for (GLenum face : faces) {
        int32_t w = image.width;
        int32_t h = image.height;
        for (uint32_t level = 0; level < levels; ++level) {
            const uint64_t size = levelBytes(image, w, h, unit);
            // Written as a subtraction so the test cannot overflow; offset never passes
            // bytes.size(), since every level added so far fit.
            if (size > bytes.size() - offset) {
                image.truncated = true;
                defaultLog << LogLevel::Warning << "DDS file " << name << " ends inside level " << level
                           << " of face " << int(face - faces.front()) << "; the levels before it are kept" << LogEnd;
                return image;
            }
            image.levels.push_back(DdsLevel{face, int(level), w, h, offset, static_cast<size_t>(size)});
            offset += static_cast<size_t>(size);
            // Each side halves with a floor of 1: 256 x 64 goes 128 x 32, ..., 4 x 1, 2 x 1, 1 x
            // 1.
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
    }
    return image;
}

bool readDds(const std::string& bytes, SamplerResourceData& record, const std::string& name)
{
    const std::optional<DdsImage> image = parseDds(bytes, name);
    if (!image)
        return false;
    // Without a context only the target and size are recorded; record.texture stays as it was and
    // the call still succeeds.
    if (!hasGlContext()) {
        record.target = image->target;
        record.width = image->width;
        record.height = image->height;
        return true;
    }

    const GLuint texture = genTextures(1)[0];
    // The active unit and the unpack alignment are read back and restored at the end, so the
    // caller's state is left as found while unit 15 does the upload.
    GLint previousUnit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    glActiveTexture(GL_TEXTURE15);
    glBindTexture(image->target, texture);

    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const DdsLevel& level : image->levels) {
        const char* data = bytes.data() + level.offset;
        // Compressed levels pass their byte size; the float formats are read as RGBA, half floats
        // for GL_RGBA16F and floats otherwise.
        if (image->compressed)
            glCompressedTexImage2D(level.faceTarget, level.level, image->internalFormat, level.width, level.height, 0,
                                   static_cast<GLsizei>(level.size), data);
        else
            glTexImage2D(level.faceTarget, level.level, static_cast<GLint>(image->internalFormat), level.width,
                         level.height, 0, GL_RGBA, image->internalFormat == GL_RGBA16F ? GL_HALF_FLOAT : GL_FLOAT,
                         data);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // Levels past the last one present would leave the texture incomplete.
    if (!image->levels.empty() && image->mipMapCount > 1) {
        // Only the first face is scanned: it is laid out first, so it holds the most levels.
        int last = 0;
        for (const DdsLevel& level : image->levels)
            if (level.faceTarget == image->levels.front().faceTarget)
                last = std::max(last, level.level);
        glTexParameteri(image->target, GL_TEXTURE_MAX_LEVEL, last);
    }

    // A single-level file gets the rest of its chain generated, unless compatibility mode turns
    // generateMipmaps into a warning.
    if (image->mipMapCount == 1) {
        glEnable(image->target);
        generateMipmaps(image->target);
        glDisable(image->target);
    }
    glBindTexture(image->target, 0);
    glActiveTexture(static_cast<GLenum>(previousUnit));

    // The record's previous texture goes through its deleteTexture before the new name replaces
    // it.
    record.deleteTexture();
    record.texture = texture;
    record.target = image->target;
    record.width = image->width;
    record.height = image->height;
    return true;
}

} // namespace eng
