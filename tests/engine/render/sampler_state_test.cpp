// Sampler settings applied as texture state on a real context, read back with glGetTexParameter,
// in the default mode and in compatibility mode; and the pixel formats as render textures.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>
#include <string>

#include "engine/Core.h"
#include "engine/render/PixelFormat.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/GlPixelFormat.h"
#include "mod/gfx-gles/eng/SamplerState.h"
#include "tests/engine/render/GlContext.h"

namespace {

// Every parameter the settings reach, as OpenGL reports it.
struct TexState {
    // Integer parameters are read with glGetTexParameteriv and float ones with
    // glGetTexParameterfv, matching these field types.
    GLint baseLevel, compareFunc, compareMode, minFilter, magFilter, maxLevel;
    GLfloat lodBias, minLod, maxLod;
    std::array<GLfloat, 4> border;
    std::array<GLint, 4> swizzle;
    GLint wrapS, wrapT, wrapR;
};

// Reads from the texture currently bound to target, querying each swizzle channel on its own.
TexState read(GLenum target)
{
    TexState s{};
    glGetTexParameteriv(target, GL_TEXTURE_BASE_LEVEL, &s.baseLevel);
    glGetTexParameteriv(target, GL_TEXTURE_COMPARE_FUNC, &s.compareFunc);
    glGetTexParameteriv(target, GL_TEXTURE_COMPARE_MODE, &s.compareMode);
    glGetTexParameteriv(target, GL_TEXTURE_MIN_FILTER, &s.minFilter);
    glGetTexParameteriv(target, GL_TEXTURE_MAG_FILTER, &s.magFilter);
    glGetTexParameteriv(target, GL_TEXTURE_MAX_LEVEL, &s.maxLevel);
    glGetTexParameterfv(target, GL_TEXTURE_LOD_BIAS, &s.lodBias);
    glGetTexParameterfv(target, GL_TEXTURE_MIN_LOD, &s.minLod);
    glGetTexParameterfv(target, GL_TEXTURE_MAX_LOD, &s.maxLod);
    glGetTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, s.border.data());
    glGetTexParameteriv(target, GL_TEXTURE_SWIZZLE_R, &s.swizzle[0]);
    glGetTexParameteriv(target, GL_TEXTURE_SWIZZLE_G, &s.swizzle[1]);
    glGetTexParameteriv(target, GL_TEXTURE_SWIZZLE_B, &s.swizzle[2]);
    glGetTexParameteriv(target, GL_TEXTURE_SWIZZLE_A, &s.swizzle[3]);
    glGetTexParameteriv(target, GL_TEXTURE_WRAP_S, &s.wrapS);
    glGetTexParameteriv(target, GL_TEXTURE_WRAP_T, &s.wrapT);
    glGetTexParameteriv(target, GL_TEXTURE_WRAP_R, &s.wrapR);
    return s;
}

// Values no settings record of the tests gives, so a field left alone is seen.
const TexState kMarked = {3, GL_NEVER, GL_COMPARE_REF_TO_TEXTURE, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 7,
                          2.5f, -7.0f, 9.0f, {{0.5f, 0.5f, 0.5f, 0.5f}}, {{GL_ONE, GL_ONE, GL_ZERO, GL_ZERO}},
                          GL_MIRRORED_REPEAT, GL_MIRRORED_REPEAT, GL_MIRRORED_REPEAT};

// Sets every parameter of the bound texture to kMarked, the four swizzles in one
// GL_TEXTURE_SWIZZLE_RGBA call, so any parameter that applySamplerState skips still reads back as
// marked.
void mark(GLenum target)
{
    const TexState& m = kMarked;
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, m.baseLevel);
    glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, m.compareFunc);
    glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, m.compareMode);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, m.minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, m.magFilter);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, m.maxLevel);
    glTexParameterf(target, GL_TEXTURE_LOD_BIAS, m.lodBias);
    glTexParameterf(target, GL_TEXTURE_MIN_LOD, m.minLod);
    glTexParameterf(target, GL_TEXTURE_MAX_LOD, m.maxLod);
    glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, m.border.data());
    glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, m.swizzle.data());
    glTexParameteri(target, GL_TEXTURE_WRAP_S, m.wrapS);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, m.wrapT);
    glTexParameteri(target, GL_TEXTURE_WRAP_R, m.wrapR);
}

// Each test owns one texture name, made in SetUp once the base fixture has set up the context.
class SamplerStateTest : public gltest::GlContextTest {
protected:
    void SetUp() override
    {
        GlContextTest::SetUp();
        texture = eng::genTextures(1)[0];
    }
    void TearDown() override
    {
        // Both targets are unbound before the texture is deleted; the glGetError check then fails
        // the test on any GL error it left behind.
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        eng::deleteTexture(texture);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GlContextTest::TearDown();
    }
    // Binds the texture, marks every parameter, applies the settings and reads back.
    TexState apply(const eng::SamplerSettings& settings, GLenum target = GL_TEXTURE_2D)
    {
        glBindTexture(target, texture);
        mark(target);
        eng::applySamplerState(settings, target);
        return read(target);
    }
    GLuint texture = 0;
};

// Checks every field except the compare function, mapping indices through tables in the order
// applySamplerState is expected to use; for example, default wrap 3 gives GL_REPEAT and default
// swizzles 2 to 5 give red, green, blue and alpha.
void expectFull(const TexState& s, const eng::SamplerSettings& r)
{
    static const GLint filters[] = {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                    GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
    static const GLint swizzles[] = {GL_ZERO, GL_ONE, GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    static const GLint wraps[] = {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT, GL_REPEAT};
    EXPECT_EQ(s.baseLevel, r.baseLevel);
    EXPECT_EQ(s.border, r.borderColour);
    // Compare mode 1 turns comparison on; any other value is expected as GL_NONE.
    EXPECT_EQ(s.compareMode, r.compareMode == 1 ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
    EXPECT_EQ(s.lodBias, r.lodBias);
    EXPECT_EQ(s.minFilter, filters[r.minFilter]);
    EXPECT_EQ(s.magFilter, filters[r.magFilter]);
    // The LOD limits are integer fields, compared after conversion to float.
    EXPECT_EQ(s.minLod, static_cast<float>(r.minLod));
    EXPECT_EQ(s.maxLod, static_cast<float>(r.maxLod));
    EXPECT_EQ(s.maxLevel, r.maxLevel);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.swizzle[i], swizzles[r.swizzle[i]]) << "swizzle " << i;
    EXPECT_EQ(s.wrapS, wraps[r.wrapS]);
    EXPECT_EQ(s.wrapT, wraps[r.wrapT]);
    EXPECT_EQ(s.wrapR, wraps[r.wrapR]);
}

TEST_F(SamplerStateTest, DefaultRecordSetsEveryFieldOutsideCompatibilityMode)
{
    const eng::SamplerSettings defaults;
    const TexState s = apply(defaults);
    expectFull(s, defaults);
    // The default compare function index 1 is sent as GL_LEQUAL.
    EXPECT_EQ(s.compareFunc, GL_LEQUAL);
    EXPECT_EQ(s.minFilter, GL_NEAREST);
    EXPECT_EQ(s.wrapS, GL_REPEAT);
    EXPECT_EQ(s.swizzle, (std::array<GLint, 4>{{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}}));
}

TEST_F(SamplerStateTest, CompatibilityModeSetsOnlyFiltersLodRangeMaxLevelAndWrapSAndT)
{
    eng::Core::setCompatibilityMode(true);
    const eng::SamplerSettings defaults;
    const TexState s = apply(defaults);
    // Sent: min filter, mag filter, min LOD, max LOD, max level, wrap S, wrap T.
    EXPECT_EQ(s.minFilter, GL_NEAREST);
    EXPECT_EQ(s.magFilter, GL_NEAREST);
    EXPECT_EQ(s.minLod, -1000.0f);
    EXPECT_EQ(s.maxLod, 1000.0f);
    EXPECT_EQ(s.maxLevel, 1000);
    EXPECT_EQ(s.wrapS, GL_REPEAT);
    EXPECT_EQ(s.wrapT, GL_REPEAT);
    // Skipped: base level, border, compare, bias, swizzles and wrap R keep what they held.
    EXPECT_EQ(s.baseLevel, kMarked.baseLevel);
    EXPECT_EQ(s.border, kMarked.border);
    EXPECT_EQ(s.compareFunc, kMarked.compareFunc);
    EXPECT_EQ(s.compareMode, kMarked.compareMode);
    EXPECT_EQ(s.lodBias, kMarked.lodBias);
    EXPECT_EQ(s.swizzle, kMarked.swizzle);
    EXPECT_EQ(s.wrapR, kMarked.wrapR);
}

TEST_F(SamplerStateTest, EveryFieldReachesItsParameter)
{
    eng::SamplerSettings r;
    // Every field gets a value unlike its default; swizzle i takes index 5-i, so red reads back
    // alpha and alpha reads back red.
    r.setBaseLevel(1);
    r.setBorderColour(0.25f, 0.5f, 0.75f, 1.0f);
    r.setCompareFunc(4);
    r.setCompareMode(1);
    r.setLodBias(-1.5f);
    r.setMinFilter(5);
    r.setMagFilter(1);
    r.setMinLod(-2);
    r.setMaxLod(6);
    r.setMaxLevel(4);
    for (int i = 0; i < 4; ++i)
        r.setSwizzle(i, 5 - i);
    r.setWrapS(0);
    r.setWrapT(1);
    r.setWrapR(2);
    for (GLenum target : {GLenum(GL_TEXTURE_2D), GLenum(GL_TEXTURE_CUBE_MAP)}) {
        SCOPED_TRACE(target);
        // A texture keeps the target it was first bound to.
        glBindTexture(GL_TEXTURE_2D, 0);
        // The old texture is unbound and deleted so the new name has never been bound and can take
        // the cube map target.
        eng::deleteTexture(texture);
        texture = eng::genTextures(1)[0];
        const TexState s = apply(r, target);
        expectFull(s, r);
        // Compare function index 4 is sent as GL_GREATER.
        EXPECT_EQ(s.compareFunc, GL_GREATER);
    }
}

TEST_F(SamplerStateTest, CompareFieldsAndIndicesOutsideTheirTables)
{
    struct Case {
        int compareFunc;
        int compareMode;
        GLint func;
        GLint mode;
    };
    // Index 3 gives GL_LESS and 7 gives GL_ALWAYS; compare mode 2, like 0, is sent as GL_NONE.
    const Case cases[] = {
        {0, 1, kMarked.compareFunc, GL_COMPARE_REF_TO_TEXTURE}, // index 0 sends no function
        {8, 2, GL_NEVER, GL_NONE},
        {7, 0, GL_ALWAYS, GL_NONE},
        {3, 1, GL_LESS, GL_COMPARE_REF_TO_TEXTURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compareFunc);
        eng::SamplerSettings r;
        r.setCompareFunc(c.compareFunc);
        r.setCompareMode(c.compareMode);
        const TexState s = apply(r);
        EXPECT_EQ(s.compareFunc, c.func);
        EXPECT_EQ(s.compareMode, c.mode);
    }

    // Four fields outside their tables at once: each keeps its marked value, while in-range fields
    // such as the default wrap S are still applied.
    eng::SamplerSettings outside;
    outside.setMinFilter(6);
    outside.setWrapT(4);
    outside.setSwizzle(2, -1);
    outside.setCompareFunc(9);
    const TexState s = apply(outside);
    EXPECT_EQ(s.minFilter, kMarked.minFilter) << "nothing sent for an index outside its table";
    EXPECT_EQ(s.wrapT, kMarked.wrapT);
    EXPECT_EQ(s.swizzle[2], kMarked.swizzle[2]);
    EXPECT_EQ(s.compareFunc, kMarked.compareFunc);
    EXPECT_EQ(s.wrapS, GL_REPEAT) << "the other fields are sent";
}

// Which pixel formats a framebuffer can draw into on this driver, with the storage made from
// the upload format and type. The Int32 formats need integer upload formats to get storage.
TEST_F(SamplerStateTest, PixelFormatsAsRenderTextures)
{
    // One framebuffer is reused, with a new texture attached for each format.
    const GLuint framebuffer = eng::genFramebuffers()[0];
    std::string report;
    // Format 0 is skipped, and so is every format with no internal format in the GL table.
    for (int f = 1; f < eng::pixelFormatCount; ++f) {
        const GLenum internal = eng::glInternalFormat(f);
        if (internal == 0)
            continue;
        SCOPED_TRACE(eng::pixelFormatName(f));
        const GLuint t = eng::genTextures(1)[0];
        glBindTexture(GL_TEXTURE_2D, t);
        // GL_NEAREST uses no mipmaps, so the single allocated level is the whole texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        eng::allocateTexImage2D(static_cast<GLint>(internal), 4, 4, eng::glUploadFormat(f), eng::glUploadType(f));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        // A width of 4 at level 0 shows that storage was made with the table's upload format and
        // type.
        EXPECT_EQ(width, 4) << "storage made";
        eng::bindFramebuffer(framebuffer);
        eng::framebufferTexture2D(GL_COLOR_ATTACHMENT0, t);
        const bool complete = eng::checkFramebufferStatus() == GL_FRAMEBUFFER_COMPLETE;
        report += eng::pixelFormatName(f) + (complete ? " complete\n" : " incomplete\n");
        // Only the Int32 formats must be complete; the others are only reported.
        if (eng::pixelFormatType(f) == eng::PixelComponentType::Int32) {
            EXPECT_TRUE(complete);
        }
        eng::bindFramebuffer(0);
        eng::deleteTexture(t);
    }
    // Prints one line per tested format, marked complete or incomplete.
    std::cout << report;

    // With the table's own pair the integer formats get no storage at all.
    const GLuint t = eng::genTextures(1)[0];
    glBindTexture(GL_TEXTURE_2D, t);
    // OpenGL requires an integer upload format for an integer internal format, so R32I with plain
    // GL_RED is refused with GL_INVALID_OPERATION.
    eng::allocateTexImage2D(GL_R32I, 4, 4, GL_RED, GL_UNSIGNED_INT);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_OPERATION));
    eng::deleteTexture(t);
    eng::deleteFramebuffer(framebuffer);
}

} // namespace
