// The OpenGL helper layer on a real context (Mesa under Xvfb).
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <set>
#include <string>

#include "engine/Core.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "tests/engine/render/GlContext.h"

namespace {

using GlHelpersTest = gltest::GlContextTest;

// Generated names only become objects once bound, so each texture is bound before glIsTexture is
// asked; a name that was generated but never bound would read as false here.
TEST_F(GlHelpersTest, NameBatchesAreDistinctAndDeletedTogether)
{
    const eng::GlNames textures = eng::genTextures(3);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(std::set<GLuint>(textures.begin(), textures.end()).size(), 3u);
    for (GLuint t : textures) {
        glBindTexture(GL_TEXTURE_2D, t);
        EXPECT_TRUE(glIsTexture(t)) << "texture " << t;
    }
    // The binding goes back to 0 before deletion so the context no longer refers to any of the
    // three names.
    glBindTexture(GL_TEXTURE_2D, 0);
    eng::deleteTextures(textures);
    // glIsTexture reads false for every name afterwards, which shows the batch delete frees all
    // three and not only the first.
    for (GLuint t : textures)
        EXPECT_FALSE(glIsTexture(t)) << "texture " << t << " after deletion";

    const eng::GlNames buffers = eng::genBuffers(2);
    ASSERT_EQ(buffers.size(), 2u);
    eng::bindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // The eight characters become the whole store, so GL_BUFFER_SIZE reads 8; the length comes
    // from the string and no terminating zero is added.
    eng::bufferData(GL_ARRAY_BUFFER, std::string("abcdefgh"));
    EXPECT_EQ(eng::getError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 8);
    eng::bindBuffer(GL_ARRAY_BUFFER, 0);
    eng::deleteBuffers(buffers);
    // Only buffers[0] was ever bound, so it is the only name in this batch that was an object
    // before deletion.
    EXPECT_FALSE(glIsBuffer(buffers[0]));

    // Called without a count, the helper yields exactly one name, which must be nonzero because 0
    // is the default framebuffer.
    const eng::GlNames framebuffers = eng::genFramebuffers();
    ASSERT_EQ(framebuffers.size(), 1u);
    EXPECT_NE(framebuffers[0], 0u);
    eng::deleteFramebuffers(framebuffers);

    // A count of zero gives an empty batch.
    EXPECT_TRUE(eng::genTextures(0).empty());
    // A negative count also gives an empty batch, and the check below expects no error, so no
    // negative count reaches glGen*, which would raise GL_INVALID_VALUE.
    EXPECT_TRUE(eng::genBuffers(-2).empty());
    EXPECT_EQ(eng::getError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlHelpersTest, InfoLogsReadEmptyOrTheCompilersText)
{
    const GLuint good = eng::createShader(GL_VERTEX_SHADER);
    eng::shaderSource(good, "#version 120\nvoid main() { gl_Position = vec4(0.0); }\n");
    eng::compileShader(good);
    EXPECT_EQ(eng::getShaderiv(good, GL_COMPILE_STATUS), GL_TRUE);
    const std::string goodLog = eng::getShaderInfoLog(good);
    // A successful compile may leave an empty log or a short one; either way the string holds no
    // zero byte, so the terminator GL writes is not copied in.
    EXPECT_EQ(goodLog.find('\0'), std::string::npos);

    const GLuint bad = eng::createShader(GL_FRAGMENT_SHADER);
    eng::shaderSource(bad, "#version 120\nvoid main() { this is not glsl; }\n");
    eng::compileShader(bad);
    EXPECT_EQ(eng::getShaderiv(bad, GL_COMPILE_STATUS), GL_FALSE);
    const std::string badLog = eng::getShaderInfoLog(bad);
    EXPECT_FALSE(badLog.empty());
    EXPECT_EQ(badLog.find('\0'), std::string::npos) << "the text ends at its first zero byte";

    const GLuint program = eng::createProgram();
    // A program that was never linked has an empty log, and the helper returns "" rather than a
    // lone zero byte.
    EXPECT_EQ(eng::getProgramInfoLog(program), "") << "a fresh program has nothing to say";
    eng::attachShader(program, good);
    // Attaching the shader that failed to compile makes the link fail, and that failure gives the
    // program a log to read.
    eng::attachShader(program, bad);
    eng::linkProgram(program);
    EXPECT_EQ(eng::getProgramiv(program, GL_LINK_STATUS), GL_FALSE);
    EXPECT_FALSE(eng::getProgramInfoLog(program).empty());
    // The program is deleted first, which detaches both shaders, so the shader deletions free them
    // at once.
    glDeleteProgram(program);
    glDeleteShader(good);
    glDeleteShader(bad);
}

TEST_F(GlHelpersTest, UniformAtMissingLocationMakesNoCall)
{
    // With no program in use any real uniform call is an error; location -1 must not reach GL.
    eng::useProgram(0);
    // Each uniform helper skips the GL call for location -1, so none of these seven calls queues
    // an error.
    eng::uniform1i(-1, 3);
    eng::uniform1f(-1, 1.0f);
    eng::uniform2f(-1, 1.0f, 2.0f);
    eng::uniform3f(-1, 1.0f, 2.0f, 3.0f);
    eng::uniform4f(-1, 1.0f, 2.0f, 3.0f, 4.0f);
    eng::uniform4fv(-1, {eng::Vector4f(1, 2, 3, 4)});
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    eng::uniformMatrix4fv(-1, 1, m);
    // GL keeps the first error until it is read, so a single query covers every call above.
    EXPECT_EQ(eng::getError(), static_cast<GLenum>(GL_NO_ERROR));

    // Location 0 is passed on to glUniform1i, and with no program in use that raises
    // GL_INVALID_OPERATION; this shows the silence above comes from the -1 check and not from GL
    // ignoring the calls.
    eng::uniform1i(0, 3);
    EXPECT_EQ(eng::getError(), static_cast<GLenum>(GL_INVALID_OPERATION)) << "location 0 is passed on";
}

TEST_F(GlHelpersTest, UniformsReachTheProgram)
{
    const GLuint vs = eng::createShader(GL_VERTEX_SHADER);
    // Both uniforms feed gl_Position so the linker keeps them active; a uniform the shader never
    // used could be dropped and report -1.
    eng::shaderSource(vs, "#version 120\nuniform vec4 tint[2];\nuniform float gain;\n"
                          "void main() { gl_Position = tint[0] + tint[1] * gain; }\n");
    eng::compileShader(vs);
    const GLuint program = eng::createProgram();
    eng::attachShader(program, vs);
    eng::linkProgram(program);
    ASSERT_EQ(eng::getProgramiv(program, GL_LINK_STATUS), GL_TRUE) << eng::getProgramInfoLog(program);
    // glUniform* acts on the program in use, so the program is bound before any value is set.
    eng::useProgram(program);
    const GLint tint = eng::getUniformLocation(program, "tint");
    const GLint gain = eng::getUniformLocation(program, "gain");
    ASSERT_GE(tint, 0);
    ASSERT_GE(gain, 0);
    // An unknown name gives -1, the very location the uniform helpers skip.
    EXPECT_EQ(eng::getUniformLocation(program, "absent"), -1);
    // Both vec4 values are set from the array's base location; the count sent is the length of the
    // list, which here is 2.
    eng::uniform4fv(tint, {eng::Vector4f(1, 2, 3, 4), eng::Vector4f(5, 6, 7, 8)});
    eng::uniform1f(gain, 0.5f);
    float second[4] = {};
    // Element 1 has its own location, found through the name "tint[1]", and reading it back shows
    // the second vector arrived as (5, 6, 7, 8).
    glGetUniformfv(program, eng::getUniformLocation(program, "tint[1]"), second);
    EXPECT_EQ(second[0], 5.0f);
    EXPECT_EQ(second[3], 8.0f);
    float g = 0;
    glGetUniformfv(program, gain, &g);
    EXPECT_EQ(g, 0.5f);
    eng::useProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vs);
}

// Reads the width of one mip level of the 2D texture now bound; a level that was never defined
// reports 0.
GLint levelWidth(int level)
{
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

TEST_F(GlHelpersTest, MipmapsFollowTheCompatibilityMode)
{
    // 8 x 8 RGBA pixels is 256 bytes, with the full mip chain 8, 4, 2, 1 wide.
    const std::string pixels(8 * 8 * 4, '\x7f');
    for (bool compatibility : {false, true}) {
        SCOPED_TRACE(compatibility ? "compatibility mode" : "default mode");
        // The log is cleared on every pass so the counts below see only this mode's messages.
        log().str("");
        eng::Core::setCompatibilityMode(compatibility);
        const eng::GlNames names = eng::genTextures(1);
        eng::bindTexture(GL_TEXTURE_2D, names[0]);
        eng::texImage2D(GL_TEXTURE_2D, GL_RGBA8, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        eng::generateMipmaps(GL_TEXTURE_2D);
        EXPECT_EQ(levelWidth(0), 8);
        // By default generateMipmaps fills levels 1 (4 wide) down to 3 (1 wide); in compatibility
        // mode it fills none, so those levels stay undefined and read 0.
        EXPECT_EQ(levelWidth(1), compatibility ? 0 : 4);
        EXPECT_EQ(levelWidth(3), compatibility ? 0 : 1);
        // Only compatibility mode logs, and it logs exactly one warning that names the disabled
        // mipmapping.
        EXPECT_EQ(count("Mipmapping disabled"), compatibility ? 1 : 0) << logged();
        EXPECT_EQ(count("Warning"), compatibility ? 1 : 0) << logged();
        eng::bindTexture(GL_TEXTURE_2D, 0);
        eng::deleteTextures(names);
    }
}

TEST_F(GlHelpersTest, FramebufferWrappersAttachAndReadBack)
{
    const eng::GlNames textures = eng::genTextures(1);
    eng::bindTexture(GL_TEXTURE_2D, textures[0]);
    // Only the store of a 4 x 4 RGBA8 level 0 is set up here, with no pixel data passed.
    eng::allocateTexImage2D(GL_RGBA8, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE);
    // With the default minifying filter a texture lacking mipmaps is incomplete; GL_NEAREST makes
    // the single level complete on its own.
    eng::texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    const eng::GlNames fbo = eng::genFramebuffers();
    eng::bindFramebuffer(fbo[0]);
    eng::framebufferTexture2D(GL_COLOR_ATTACHMENT0, textures[0]);
    ASSERT_EQ(eng::checkFramebufferStatus(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    eng::viewport(0, 0, 4, 4);
    eng::clearColor(1.0f, 0.0f, 1.0f, 1.0f);
    // The attached texture is cleared to magenta, so every pixel reads (255, 0, 255, 255).
    eng::clear(GL_COLOR_BUFFER_BIT);

    const eng::GlNames pack = eng::genBuffers(1);
    eng::bindBuffer(GL_PIXEL_PACK_BUFFER, pack[0]);
    // The pack buffer is given 4 x 4 pixels x 4 bytes = 64 bytes, room for the whole read.
    eng::pixelPackBufferData(4 * 4 * 4);
    // With a pack buffer bound, glReadPixels writes into that buffer from offset 0 rather than
    // into client memory.
    eng::readPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE);
    const auto* bytes = static_cast<const unsigned char*>(eng::mapPixelPackBuffer());
    ASSERT_NE(bytes, nullptr);
    // Bytes 0 to 2 are the first pixel's red, green and blue; byte 63 is the last pixel's alpha,
    // which shows all 64 bytes were written.
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 255);
    EXPECT_EQ(bytes[63], 255);
    // Unmapping reports true when the mapped contents stayed valid while they were mapped.
    EXPECT_TRUE(eng::unmapPixelPackBuffer());
    eng::bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    eng::bindFramebuffer(0);
    eng::deleteBuffer(pack[0]);
    eng::deleteFramebuffer(fbo[0]);
    eng::deleteTexture(textures[0]);
    eng::flushAndFinish();
    // The check comes after the finish, so any error anywhere in the sequence would show up here.
    EXPECT_EQ(eng::getError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlHelpersTest, DepthFuncReadsWhatWasSet)
{
    eng::depthFunc(GL_GREATER);
    // The getter reads back the value last set, for GL_GREATER as well as for GL_LESS.
    EXPECT_EQ(eng::getDepthFunc(), GL_GREATER);
    eng::depthFunc(GL_LESS);
    EXPECT_EQ(eng::getDepthFunc(), GL_LESS);
}

} // namespace
