// GPU particle emitters: data texture sizes from particle counts and resources, the float
// textures on a real OpenGL context read back, the payload, and time keeping.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleEmitterResource.h"
#include "engine/resources/FileCache.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/ParticleEmitterGraphicsImpl.h"

#include "tests/engine/render/AnimationFiles.h"
#include "tests/engine/render/GlContext.h"

namespace {

using animfiles::u32;

// Gives each test a scene on the fixture's OpenGL context, with one emitter "sparks" under the
// root group, and a helper that queries texture levels.
class ParticleEmitterTest : public gltest::GlContextTest {
protected:
    void SetUp() override
    {
        GlContextTest::SetUp();
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core());
        emitter = scene->addComponent<eng::ParticleEmitter>(scene->getRootGroup(), "sparks");
    }

    void TearDown() override
    {
        // The emitter and then the scene are dropped before the base fixture tears down the
        // context.
        emitter.reset();
        scene.reset();
        GlContextTest::TearDown();
    }

    // Reads one level-0 parameter of a 2D texture, such as its width or internal format, and
    // leaves no texture bound.
    static GLint level(GLuint texture, GLenum what)
    {
        GLint v = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &v);
        glBindTexture(GL_TEXTURE_2D, 0);
        return v;
    }

    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::ParticleEmitter> emitter;
};

TEST_F(ParticleEmitterTest, ParticleCountsGiveRowsOf1024FloatTexels)
{
    struct Case {
        int32_t count;
        GLint rows;
    } cases[] = {{1, 1}, {1024, 2}, {0, 1}, {1023, 1}, {2048, 3}};
    for (const Case& c : cases) {
        emitter->setParticleCount(c.count);
        const eng::ParticleEmitterGraphicsImpl& g = emitter->getGraphics();
        ASSERT_EQ(1, g.ready) << c.count;
        EXPECT_EQ(1024, g.width);
        EXPECT_EQ(c.rows, g.height) << c.count;
        for (GLuint texture : {g.sourceTexture, g.targetTexture}) {
            ASSERT_NE(0u, texture);
            EXPECT_EQ(1024, level(texture, GL_TEXTURE_WIDTH));
            EXPECT_EQ(c.rows, level(texture, GL_TEXTURE_HEIGHT)) << c.count;
            EXPECT_EQ(GL_RGBA32F, level(texture, GL_TEXTURE_INTERNAL_FORMAT));
        }
        ASSERT_NE(0u, g.framebuffer);
        // The status query checks whichever framebuffer is bound now, so this relies on
        // setParticleCount leaving the emitter's framebuffer bound; the next line unbinds it
        // before the following case.
        EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER)) << c.count;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ParticleEmitterTest, TargetWritesAreReadBackAsFloatsAfterTheSwap)
{
    emitter->setParticleCount(1);
    eng::ParticleEmitterGraphicsImpl& g = emitter->getGraphics();
    const GLuint oldSource = g.sourceTexture, oldTarget = g.targetTexture;
    // Write the target through the emitter's framebuffer with values outside 0..1.
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    glViewport(0, 0, g.width, g.height);
    glClearColor(1.5f, -2.0f, 300.25f, 0.125f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The clear colour is reset so that later clears in the shared context are unaffected.
    glClearColor(0, 0, 0, 0);
    g.swapTargets();
    EXPECT_EQ(oldTarget, g.sourceTexture);
    EXPECT_EQ(oldSource, g.targetTexture);

    std::vector<float> texels(size_t(g.width) * g.height * 4, -1.0f);
    glBindTexture(GL_TEXTURE_2D, g.sourceTexture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Texels 0 and 1023 are the two ends of the single 1024-wide row.
    for (size_t i : {size_t(0), size_t(1023)}) {
        EXPECT_FLOAT_EQ(1.5f, texels[i * 4 + 0]) << i;
        EXPECT_FLOAT_EQ(-2.0f, texels[i * 4 + 1]);
        EXPECT_FLOAT_EQ(300.25f, texels[i * 4 + 2]);
        EXPECT_FLOAT_EQ(0.125f, texels[i * 4 + 3]);
    }
}

TEST_F(ParticleEmitterTest, ResourceSetsTheSizeAndMakesNoTextures)
{
    auto layout = std::make_shared<eng::ParticleEmitterResource>(eng::Path("p.part"));
    eng::CachedFile file(0, eng::Path("p.part"));
    // A resource file made of the text "PART" followed by four 32-bit fields; the last two give
    // width 64 and height 32.
    file.setData("PART" + u32(3) + u32(0x1401) + u32(64) + u32(32));
    layout->loadFile(file);
    emitter->setResource(layout);
    const eng::ParticleEmitterGraphicsImpl& g = emitter->getGraphics();
    EXPECT_EQ(64, g.width);
    EXPECT_EQ(32, g.height);
    EXPECT_EQ(4, g.components);
    EXPECT_EQ(GL_FLOAT, g.componentType);
    // The resource only sizes the data. No texture and no ready flag appear until a particle count
    // is set, and setting one then replaces the resource's size.
    EXPECT_EQ(0, g.ready);
    EXPECT_EQ(0u, g.sourceTexture);
    emitter->setParticleCount(5);
    EXPECT_EQ(1024, g.width);
    EXPECT_EQ(1, g.height);
}

TEST_F(ParticleEmitterTest, CountTooLargeForATextureLeavesNoData)
{
    // 2147483647 / 1024 + 1 rows is far beyond any texture height, so no textures or framebuffer
    // are made and a single line is logged.
    emitter->setParticleCount(2147483647);
    const eng::ParticleEmitterGraphicsImpl& g = emitter->getGraphics();
    EXPECT_EQ(0, g.ready);
    EXPECT_EQ(0u, g.sourceTexture);
    EXPECT_EQ(0u, g.framebuffer);
    EXPECT_EQ(1, count("the emitter has no particles")) << logged();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ParticleEmitterTest, PayloadAndTime)
{
    std::ostringstream out;
    emitter->writePayload(out);
    // With no count or resource set, the payload carries 1024 × 1024.
    EXPECT_EQ("PART" + u32(1) + u32(4) + u32(GL_FLOAT) + u32(1024) + u32(1024), out.str());
    for (int i = 0; i < 3; ++i)
        emitter->update(0.5f);
    // Three steps of 0.5: the last step stays 0.5, and the running time sums to 1.5.
    EXPECT_FLOAT_EQ(0.5f, emitter->getLastStep());
    EXPECT_FLOAT_EQ(1.5f, emitter->getRunningTime());
    emitter->setProperty("gravity", {0, -9.8f, 0, 0});
    // Setting the same name again replaces the value, leaving one entry that holds -1.
    emitter->setProperty("gravity", {0, -1, 0, 0});
    ASSERT_EQ(1u, emitter->getProperties().size());
    EXPECT_FLOAT_EQ(-1.0f, emitter->getProperties().at("gravity")[1]);
    emitter->setUserFlag(3);
    EXPECT_EQ(3, emitter->getUserFlag());
}

} // namespace
