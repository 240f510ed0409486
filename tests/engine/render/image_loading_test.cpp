// Image files uploaded as textures on a real context (Mesa under Xvfb): common formats through
// the decoder, IMTX, DDS with its levels, faces and formats, and the sampler resource on top.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerResource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/SamplerGraphicsImpl.h"
#include "mod/gfx-gles/eng/SamplerResourceData.h"
#include "tests/engine/render/GlContext.h"
#include "tests/engine/render/ImageFiles.h"

namespace {

using eng::ImageExtent;
using eng::PixelFormat;
using imagefiles::DdsHeader;
using imagefiles::fourCc;

// Binds the texture on its own target but queries faceOrTarget, so a cube map face such as
// GL_TEXTURE_CUBE_MAP_POSITIVE_X can be read while GL_TEXTURE_CUBE_MAP is bound. The binding is
// cleared afterwards, so later loads start with no texture bound. A level that never got data
// reports a width of 0, and the tests read that as a missing level.
GLint levelParameter(GLenum target, GLuint texture, GLenum faceOrTarget, int level, GLenum pname)
{
    glBindTexture(target, texture);
    GLint value = 0;
    glGetTexLevelParameteriv(faceOrTarget, level, pname, &value);
    glBindTexture(target, 0);
    return value;
}

GLint width2d(GLuint texture, int level = 0)
{
    return levelParameter(GL_TEXTURE_2D, texture, GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH);
}

// Reads level 0 into a buffer 16 bytes longer than the level, filled with 0x55. A changed tail
// means the driver wrote more than bytes, which points to a wrong size or row alignment. Pack
// alignment 1 keeps rows unpadded: 5 texels of 3 bytes make 15-byte rows, which alignment 4 would
// pad to 16. The alignment is set back to 4 afterwards.
std::string readBack(GLuint texture, GLenum format, GLenum type, size_t bytes)
{
    std::string out(bytes + 16, '\x55');
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, type, &out[0]);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(out.substr(bytes), std::string(16, '\x55')) << "read back wrote past the level";
    out.resize(bytes);
    return out;
}

// One record is shared by every load in a test, so each case also shows what a load keeps from the
// previous one and what it replaces.
class ImageLoadingTest : public gltest::GlContextTest {
protected:
    eng::SamplerResourceData record;
};

TEST_F(ImageLoadingTest, CommonFilesUploadByChannelCount)
{
    struct Case {
        int channels;
        PixelFormat format;
        GLint internal;
        GLenum glFormat;
    };
    const Case cases[] = {{1, PixelFormat::R8, GL_R8, GL_RED},
                          {2, PixelFormat::Rg8, GL_RG8, GL_RG},
                          {3, PixelFormat::Rgb8, GL_RGB8, GL_RGB},
                          {4, PixelFormat::Rgba8, GL_RGBA8, GL_RGBA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        // Clearing the captured log makes the count below see only this case's load.
        log().str("");
        // An odd width: the rows are not padded to four bytes.
        const std::string pixels = imagefiles::pattern(5, 3, c.channels);
        eng::loadImage(record, imagefiles::png(5, 3, c.channels, pixels), "p.png");
        ASSERT_NE(record.texture, 0u);
        EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_2D));
        EXPECT_EQ(record.image.getFormat(), c.format);
        EXPECT_EQ(record.image.getExtent(), (ImageExtent{{5, 3, 1, 1}}));
        EXPECT_EQ(record.image.data(), pixels);
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, record.texture, GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT),
                  c.internal);
        EXPECT_EQ(width2d(record.texture), 5);
        // The bytes read back equal the decoded pixels only if the upload also used tight rows,
        // since three of the four widths here give rows that are not a multiple of four.
        EXPECT_EQ(readBack(record.texture, c.glFormat, GL_UNSIGNED_BYTE, pixels.size()), pixels);
        EXPECT_EQ(count("Debug: Number of color channels: " + std::to_string(c.channels)), 1) << logged();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ImageLoadingTest, EachLoadReplacesTheTextureAndMipmapsFollowTheMode)
{
    const std::string file = imagefiles::png(4, 4, 4, imagefiles::pattern(4, 4, 4));
    eng::loadImage(record, file, "a.png");
    const GLuint first = record.texture;
    // A 4 x 4 image given mip-maps has a level 1 that is two texels wide.
    EXPECT_EQ(width2d(first, 1), 2) << "mip-maps made";
    // From here on the compatibility mode is on, and the following loads get only their base
    // level.
    eng::Core::setCompatibilityMode(true);
    log().str("");
    eng::loadImage(record, file, "a.png");
    EXPECT_NE(record.texture, 0u);
    // The old name is no longer a texture, so the reload deleted it rather than leaving it beside
    // the new one.
    EXPECT_FALSE(glIsTexture(first)) << "the old texture is deleted";
    EXPECT_EQ(width2d(record.texture, 0), 4);
    EXPECT_EQ(width2d(record.texture, 1), 0) << "base level only";
    eng::loadImage(record, imagefiles::imtx(4, 4, std::string(16, '\x37')), "font.imtx");
    EXPECT_EQ(width2d(record.texture, 0), 4);
    EXPECT_EQ(width2d(record.texture, 1), 0) << "base level only";
    // Sampled nearest, these images have no use for levels the mode can not make: they do not
    // ask for them, and nothing is said.
    EXPECT_EQ(count("Mipmapping disabled"), 0) << logged();
    EXPECT_EQ(count("Warning"), 0) << logged();
}

TEST_F(ImageLoadingTest, ImtxUploadsSixteenBitTexels)
{
    const std::string pixels("\xA5\x00\xFF\x12\x34\x56", 6);
    eng::loadImage(record, imagefiles::imtx(3, 2, pixels), "font.imtx");
    ASSERT_NE(record.texture, 0u);
    EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_2D));
    EXPECT_EQ(record.image.getFormat(), PixelFormat::Rg8);
    EXPECT_EQ(record.image.getExtent(), (ImageExtent{{3, 2, 1, 1}}));
    // Each IMTX byte becomes two texel bytes, its low nibble and then its high nibble. So 0xA5
    // gives 05 0A and 0x12 gives 02 01, and the 6 bytes of a 3 x 2 file become these 12 Rg8 bytes.
    const std::string texels("\x05\x0A\x00\x00\x0F\x0F\x02\x01\x04\x03\x06\x05", 12);
    EXPECT_EQ(record.image.data(), texels);
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, record.texture, GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA4);
    // Stored as GL_RGBA4, the six 16-bit texels come back byte for byte when read as
    // GL_UNSIGNED_SHORT_4_4_4_4_REV.
    EXPECT_EQ(readBack(record.texture, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, texels.size()), texels);
    EXPECT_EQ(count("Debug: width is 3 height is 2"), 1) << logged();
    EXPECT_EQ(count("Debug: datasize is 26"), 1);
}

TEST_F(ImageLoadingTest, RefusedFilesLeaveAnEmptyTextureAndTheImageAsItWas)
{
    // This 2 x 2 one-channel image is the one that every refused file below must leave in place.
    eng::loadImage(record, imagefiles::png(2, 2, 1, "abcd"), "kept.png");
    const eng::ImageFormat kept = record.image;
    struct Case {
        const char* what;
        std::string bytes;
        std::string line;
    };
    std::string badByte5 = imagefiles::imtx(2, 2, "abcd");
    // Overwriting byte 5 of an otherwise valid file breaks only its header, and the expected log
    // line names the header.
    badByte5[5] = '\x23';
    const Case cases[] = {
        {"IMTX header", badByte5, "Warning: IMTX file refused, its header is invalid: bad.img"},
        {"IMTX pixels missing", imagefiles::imtx(4, 4, "abc"),
         "Warning: IMTX file refused, it holds 3 of its 16 pixel bytes: bad.img"},
        {"undecodable", "\x89PNG not really", "Error: STBI failed to load file."},
        {"empty", "", "Error: Image file bad.img not decoded: empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().str("");
        eng::loadImage(record, c.bytes, "bad.img");
        // A texture name exists but level 0 has width 0: the refused load still makes a texture,
        // gives it no data and leaves the earlier image data as it was.
        EXPECT_NE(record.texture, 0u);
        EXPECT_EQ(width2d(record.texture), 0) << "no data";
        EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_2D));
        EXPECT_EQ(record.image.data(), kept.data());
        EXPECT_EQ(count(c.line), 1) << logged();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Packs each 16-bit value low byte first. As IEEE half floats, 0x3C00 is 1.0, 0x3800 is 0.5,
// 0x4000 is 2.0, 0x3400 is 0.25 and 0xBC00 is -1.0.
std::string halfs(std::initializer_list<uint16_t> values)
{
    std::string out;
    for (uint16_t v : values)
        out += std::string{char(v & 0xFF), char(v >> 8)};
    return out;
}

// Copies each float in host byte order, the same layout glGetTexImage writes for GL_FLOAT, so
// read-back results compare directly as strings.
std::string floats(std::initializer_list<float> values)
{
    std::string out;
    for (float v : values) {
        char b[4];
        std::memcpy(b, &v, 4);
        out.append(b, 4);
    }
    return out;
}

TEST_F(ImageLoadingTest, DdsLevelsOfEachFormatAreUploaded)
{
    struct Case {
        const char* what;
        DdsHeader header;
        std::string payload;
        GLint internal;
        std::vector<int> widths; // per level, 0 where the level is missing
    };
    DdsHeader dxt1;
    dxt1.width = 8;
    dxt1.height = 8;
    dxt1.mipMapCount = 4;
    dxt1.fourCc = fourCc("DXT1");
    DdsHeader dxt3;
    dxt3.fourCc = fourCc("DXT3");
    dxt3.mipMapCount = 3;
    DdsHeader dxt5 = dxt3;
    dxt5.fourCc = fourCc("DXT5");
    DdsHeader cut = dxt1;
    DdsHeader noCount = dxt1;
    // With these flags only level 0 is loaded, even though mipMapCount still says 4.
    noCount.flags = 0x1007;
    // An 8 x 8 DXT1 level 0 is four 4 x 4 blocks of 8 bytes, which is 32 bytes, and levels 1 to 3
    // are one 8-byte block each. The cut file has only 3 of level 2's 8 bytes, so levels 0 and 1
    // load and level 2 stays at width 0. The headers left at their defaults start at width 4, and
    // each of their three levels is one 16-byte block.
    const Case cases[] = {
        {"DXT1 with four levels", dxt1, std::string(32 + 8 + 8 + 8, '\0'), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, {8, 4, 2, 1}},
        {"DXT3", dxt3, std::string(16 * 3, '\0'), GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, {4, 2, 1}},
        {"DXT5", dxt5, std::string(16 * 3, '\0'), GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, {4, 2, 1}},
        {"cut after two levels", cut, std::string(32 + 8 + 3, '\0'), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, {8, 4, 0}},
        {"count not marked valid: one level", noCount, std::string(32, '\0'), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().str("");
        GLint unitBefore = 0;
        // Unit 2 is made active before the load, so the check after it shows that the loader
        // returns to the caller's unit. Unit 0 is restored before the queries.
        glActiveTexture(GL_TEXTURE2);
        eng::loadImage(record, imagefiles::dds(c.header, c.payload), "tex.dds");
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unitBefore);
        EXPECT_EQ(unitBefore, GL_TEXTURE2) << "the unit in use is given back";
        glActiveTexture(GL_TEXTURE0);
        ASSERT_NE(record.texture, 0u);
        EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_2D));
        EXPECT_EQ(record.width, static_cast<int32_t>(c.header.width));
        EXPECT_EQ(record.height, static_cast<int32_t>(c.header.height));
        EXPECT_EQ(levelParameter(GL_TEXTURE_2D, record.texture, GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT),
                  c.internal);
        for (size_t level = 0; level < c.widths.size(); ++level)
            EXPECT_EQ(width2d(record.texture, static_cast<int>(level)), c.widths[level]) << "level " << level;
        // Only the cut case has a missing last level, so widths.back() == 0 picks out the single
        // case that must log the warning.
        EXPECT_EQ(count("Warning: DDS file tex.dds ends inside level 2 of face 0; the levels before it are kept"),
                  c.widths.back() == 0 ? 1 : 0)
            << logged();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ImageLoadingTest, DdsFloatTexelsArriveAsWritten)
{
    DdsHeader half;
    half.width = 2;
    half.height = 1;
    // The format is given by the number 113 rather than a four-character code, and the test
    // expects it to give GL_RGBA16F.
    half.fourCc = 113;
    half.flags = 0x1007; // one level, so mip-maps are made
    eng::loadImage(record, imagefiles::dds(half, halfs({0x3C00, 0x3800, 0x0000, 0x3C00, 0x4000, 0x3400, 0xBC00, 0x3C00})),
                   "half.dds");
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, record.texture, GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA16F);
    // The 32 bytes are 2 texels x 4 channels x 4-byte floats: 1, 0.5, 0, 1 and 2, 0.25, -1, 1,
    // matching the halfs above.
    EXPECT_EQ(readBack(record.texture, GL_RGBA, GL_FLOAT, 32), floats({1.0f, 0.5f, 0.0f, 1.0f, 2.0f, 0.25f, -1.0f, 1.0f}));
    EXPECT_EQ(width2d(record.texture, 1), 1) << "a single level gets mip-maps";

    DdsHeader full = half;
    // With 116 the payload is 32-bit floats stored as GL_RGBA32F, so the bytes come back
    // unchanged.
    full.fourCc = 116;
    const std::string values = floats({0.125f, 3.0f, -2.5f, 1.0f, 9.0f, 8.0f, 7.0f, 6.0f});
    eng::loadImage(record, imagefiles::dds(full, values), "full.dds");
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, record.texture, GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA32F);
    EXPECT_EQ(readBack(record.texture, GL_RGBA, GL_FLOAT, 32), values);
    EXPECT_EQ(record.image.getFormat(), PixelFormat::InvalidFormat) << "DDS leaves the image alone";
}

TEST_F(ImageLoadingTest, DdsCubeMapsTakeTheirFaces)
{
    DdsHeader cube;
    cube.fourCc = fourCc("DXT1");
    cube.caps2 = 0x200 | 0xFC00;
    // One 8-byte DXT1 block per 4 x 4 face gives 48 bytes for the six faces the caps ask for.
    eng::loadImage(record, imagefiles::dds(cube, std::string(8 * 6, '\0')), "sky.dds");
    EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_CUBE_MAP));
    for (GLenum face = 0; face < 6; ++face)
        EXPECT_EQ(levelParameter(GL_TEXTURE_CUBE_MAP, record.texture, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0,
                                 GL_TEXTURE_WIDTH),
                  4)
            << "face " << face;
    EXPECT_EQ(count("Error: DDS cubemap is incomplete (<6 faces)!"), 0);

    log().str("");
    cube.caps2 = 0x200 | 0x7C00; // no negative Z
    // 40 bytes cover the five remaining faces. Those load at width 4, the absent negative Z face
    // stays at 0, and the incomplete-cube error is logged once.
    eng::loadImage(record, imagefiles::dds(cube, std::string(8 * 5, '\0')), "five.dds");
    EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_CUBE_MAP));
    EXPECT_EQ(count("Error: DDS cubemap is incomplete (<6 faces)!"), 1) << logged();
    EXPECT_EQ(levelParameter(GL_TEXTURE_CUBE_MAP, record.texture, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, 0, GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(levelParameter(GL_TEXTURE_CUBE_MAP, record.texture, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_TEXTURE_WIDTH), 0);
    // Discards any error left by the incomplete cube map so it does not show up in a later
    // glGetError check.
    glGetError();
}

TEST_F(ImageLoadingTest, DdsHeaderProblemsAreLoggedAsWritten)
{
    struct Case {
        const char* what;
        DdsHeader header;
        std::string line;
        bool hasData;
    };
    DdsHeader size;
    size.fourCc = fourCc("DXT1");
    size.headerSize = 100;
    // Each header is built from an earlier one and changed in the field its case is about. Only
    // the first has a header size other than 124.
    DdsHeader unknown = size;
    unknown.headerSize = 124;
    unknown.fourCc = fourCc("ATI2");
    DdsHeader noCode = size;
    noCode.headerSize = 124;
    noCode.pixelFlags = 0x40;
    DdsHeader volume = noCode;
    volume.pixelFlags = 0x4;
    volume.caps2 = 0x200000;
    DdsHeader other = volume;
    other.caps2 = 0x8;
    DdsHeader zero = volume;
    zero.caps2 = 0;
    zero.width = 0;
    // hasData says whether the 8-byte payload still reaches level 0 as one 4 x 4 block. A wrong
    // header size, the volume flag and other caps are logged but the data still loads. An unknown
    // or absent code, or a zero width, leaves level 0 empty.
    const Case cases[] = {
        {"header size", size, "Error: DDS header is invalid size.", true},
        {"unknown code", unknown, "Error: Unknown DDS pixel format: " + std::to_string(fourCc("ATI2")), false},
        {"no code", noCode, "Error: For DDS only DXT1/3/5, ARGB16F and ARGB32F are supported.", false},
        {"volume", volume, "Error: DDS volumetric textures are not supported.", true},
        {"other caps", other, "Error: DDS expected 2D texture.", true},
        {"no width", zero, "Error: DDS file odd.dds has a size of 0 x 4; no pixels are read", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().str("");
        eng::loadImage(record, imagefiles::dds(c.header, std::string(8, '\0')), "odd.dds");
        EXPECT_EQ(count(c.line), 1) << logged();
        ASSERT_NE(record.texture, 0u) << "the texture is still made";
        EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_2D));
        EXPECT_EQ(width2d(record.texture), c.hasData ? 4 : 0);
        // Clears any error a refused header leaves, so the next case starts without one.
        glGetError();
    }
}

TEST_F(ImageLoadingTest, ShortDdsFilesAreRefused)
{
    eng::loadImage(record, imagefiles::png(2, 2, 1, "abcd"), "kept.png");
    // No image load sets a width of 7, so finding it after the refused file shows that the refusal
    // changed no size.
    record.width = 7;
    log().str("");
    DdsHeader h;
    h.fourCc = fourCc("DXT1");
    // A header with no payload, cut to 127 bytes, is one byte short of the 128 that the log line
    // names.
    eng::loadImage(record, imagefiles::dds(h, "").substr(0, 127), "short.dds");
    EXPECT_EQ(count("Error: DDS file refused, it is shorter than its 128-byte header: short.dds"), 1) << logged();
    EXPECT_NE(record.texture, 0u);
    EXPECT_EQ(width2d(record.texture), 0);
    EXPECT_EQ(record.target, static_cast<GLenum>(GL_TEXTURE_2D));
    EXPECT_EQ(record.width, 7) << "the record keeps its sizes";
    EXPECT_EQ(record.image.getExtent(), (ImageExtent{{2, 2, 1, 1}}));
}

TEST_F(ImageLoadingTest, RgbaUploadChecksItsBytes)
{
    // A 3 x 1 RGBA8 image needs exactly 12 bytes. The second call, 3 x 2, needs 24, so its 12
    // bytes are refused and the texture name stays as it was.
    record.uploadRgba8(eng::Vector2i(3, 1), std::string(12, '\x40'));
    ASSERT_NE(record.texture, 0u);
    EXPECT_EQ(width2d(record.texture), 3);
    const GLuint texture = record.texture;
    log().str("");
    record.uploadRgba8(eng::Vector2i(3, 2), std::string(12, '\x40'));
    EXPECT_EQ(record.texture, texture) << "refused: nothing changes";
    EXPECT_EQ(count("Error: RGBA8 upload of 3 x 2 pixels refused: 12 bytes given"), 1) << logged();
}

TEST_F(ImageLoadingTest, SamplerResourcesLoadThroughTheManager)
{
    const std::string dataRoot = root() + "/data/";
    auto manager = std::make_shared<eng::ResourceManager>(core(), eng::Path(dataRoot));
    auto scene = std::make_shared<eng::Scene>(256);
    scene->initialize(core());
    auto sampler = scene->addComponent<eng::Sampler>(scene->getRootGroup(), "sampler");

    testenv::writeFile(dataRoot + "atlas.png", imagefiles::png(2, 2, 4, imagefiles::pattern(2, 2, 4)));
    sampler->loadResource(manager, eng::Path("atlas.png"));
    EXPECT_NE(sampler->graphics().getTextureName(), 0u);
    EXPECT_EQ(sampler->graphics().getTargetKind(), eng::TextureTarget::Texture2D);
    EXPECT_EQ(sampler->getImage().getExtent(), (ImageExtent{{2, 2, 1, 1}}));

    DdsHeader cube;
    cube.fourCc = fourCc("DXT5");
    cube.caps2 = 0x200 | 0xFC00;
    testenv::writeFile(dataRoot + "sky.dds", imagefiles::dds(cube, std::string(16 * 6, '\0')));
    auto sky = scene->addComponent<eng::Sampler>(scene->getRootGroup(), "sky");
    sky->loadResource(manager, eng::Path("sky.dds"));
    EXPECT_EQ(sky->graphics().getTargetKind(), eng::TextureTarget::TextureCube);
    // The cast pins TextureCube's numeric value at 12, so a change in that value fails here.
    EXPECT_EQ(static_cast<int>(sky->graphics().getTargetKind()), 12);

    auto resource = std::dynamic_pointer_cast<eng::SamplerResource>(sampler->getResource());
    ASSERT_TRUE(resource);
    const GLuint before = sampler->graphics().getTextureName();
    // Loads the resource again from its file. The check after it passes if the old name is either
    // reused or no longer a texture, so no earlier texture survives beside the new one.
    resource->load();
    EXPECT_NE(sampler->graphics().getTextureName(), 0u);
    EXPECT_FALSE(glIsTexture(before) && before != sampler->graphics().getTextureName());
    scene.reset();
    manager.reset();
}

TEST_F(ImageLoadingTest, SamplerResourceTakesPixelsFromMemory)
{
    const std::string dataRoot = root() + "/data/";
    auto manager = std::make_shared<eng::ResourceManager>(core(), eng::Path(dataRoot));
    auto scene = std::make_shared<eng::Scene>(256);
    scene->initialize(core());
    auto sampler = scene->addComponent<eng::Sampler>(scene->getRootGroup(), "sampler");
    testenv::writeFile(dataRoot + "memory.png", imagefiles::png(2, 2, 4, imagefiles::pattern(2, 2, 4)));
    sampler->loadResource(manager, eng::Path("memory.png"));
    auto resource = std::dynamic_pointer_cast<eng::SamplerResource>(sampler->getResource());
    ASSERT_TRUE(resource);
    // A resource loaded from a file has a real file time, unlike the -1 it shows after setData.
    ASSERT_NE(resource->getFileTime(), -1);

    // Three pixels wide, one high: the texture is replaced, the decoded image stays.
    resource->setData(eng::Vector2i(3, 1), std::string(12, '\x40'));
    const GLuint texture = sampler->graphics().getTextureName();
    ASSERT_NE(texture, 0u);
    // The texture is 3 wide from setData, while the decoded image the resource keeps is still 2 x
    // 2.
    EXPECT_EQ(width2d(texture), 3);
    EXPECT_EQ(resource->getImage().getExtent(), (ImageExtent{{2, 2, 1, 1}}));
    EXPECT_EQ(resource->getManager(), manager) << "the manager link is kept";
    EXPECT_EQ(resource->getFileTime(), -1) << "the file no longer stands behind the resource";

    // A newer file does not bring the file's image back.
    testenv::writeFile(dataRoot + "memory.png", imagefiles::png(4, 4, 4, imagefiles::pattern(4, 4, 4)));
    // With the file time at -1, reloading after the 4 x 4 file is written keeps the 3-wide texture
    // and its name.
    resource->reload();
    EXPECT_EQ(sampler->graphics().getTextureName(), texture);
    EXPECT_EQ(width2d(texture), 3);

    // Too few bytes for the size: refused, the texture stays.
    log().str("");
    // A 2 x 2 RGBA8 image needs 16 bytes, and 15 is one short.
    resource->setData(eng::Vector2i(2, 2), std::string(15, '\x40'));
    EXPECT_EQ(count("Error: RGBA8 upload of 2 x 2 pixels refused: 15 bytes given"), 1) << logged();
    EXPECT_EQ(sampler->graphics().getTextureName(), texture);
    EXPECT_EQ(width2d(texture), 3);
    scene.reset();
    manager.reset();
}

// A decoded image nothing reads back is let go once the texture holds it: its storage goes, not
// only its length, and the texture keeps the pixels.
TEST_F(ImageLoadingTest, DroppedImageLetsGoOfItsPixels)
{
    const std::string dataRoot = root() + "/data/";
    auto manager = std::make_shared<eng::ResourceManager>(core(), eng::Path(dataRoot));
    // 64 x 32 pixels x 4 channels is 8192 bytes. A capacity of at most 15 leaves room for a small
    // buffer inside the string but not for that block, so the check fails if dropImage only clears
    // the length.
    const std::string pixels = imagefiles::pattern(64, 32, 4);
    testenv::writeFile(dataRoot + "atlas.png", imagefiles::png(64, 32, 4, pixels));
    // Asked for a SamplerResource, the manager reads and uploads the file itself, and the resource
    // keeps a decoded copy that image() returns.
    auto resource = std::dynamic_pointer_cast<eng::SamplerResource>(
        manager->getResource(eng::Path("atlas.png"), static_cast<int>(eng::ResourceType::SamplerResource)));
    ASSERT_TRUE(resource);
    const size_t bytes = 64 * 32 * 4;
    EXPECT_EQ(resource->image().data(), pixels);

    const GLuint texture = resource->textureRecord().texture;
    resource->dropImage();
    std::cout << "held after drop: capacity " << resource->image().data().capacity() << " (expected at most 15)\n";
    EXPECT_LE(resource->image().data().capacity(), 15u) << "the pixels' storage is given back";
    EXPECT_TRUE(resource->image().data().empty());
    EXPECT_EQ(resource->image().getFormat(), PixelFormat::Rgba8) << "the format stays";
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(resource->textureRecord().texture, texture);
    // The name is unchanged and all 8192 bytes read back, so the texture never depended on the
    // copy that was dropped.
    EXPECT_EQ(readBack(texture, GL_RGBA, GL_UNSIGNED_BYTE, bytes), pixels) << "the texture keeps the pixels";
    resource.reset();
    manager.reset();
}

} // namespace
