// Lights: both light file forms, the kind chosen by the field of view, the shadow projection,
// and the shadow target made on a real OpenGL context.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Random.h"
#include "engine/render/Light.h"
#include "engine/render/LightResource.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/FileCache.h"
#include "engine/scene/Group.h"
#include <sstream>
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/LightRenderData.h"

#include "tests/engine/render/AnimationFiles.h"
#include "tests/engine/render/GlContext.h"

namespace {

using animfiles::f32;
using animfiles::u32;
using eng::Matrix4f;

std::string binaryLight(float fov, uint32_t mapCount, uint32_t w, uint32_t h, float aux)
{
    return "LGHT" + f32(1) + f32(0.5f) + f32(0.25f) + f32(1) + f32(10) + f32(fov) + u32(mapCount) + u32(w) + u32(h) +
           u32(0xDEADBEEF) + f32(aux);
}

class LightTest : public gltest::GlContextTest {
protected:
    void SetUp() override
    {
        GlContextTest::SetUp();
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core());
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "lamp");
    }

    void TearDown() override
    {
        group.reset();
        scene.reset();
        GlContextTest::TearDown();
    }

    static std::shared_ptr<eng::LightResource> lightFile(const std::string& bytes)
    {
        auto r = std::make_shared<eng::LightResource>(eng::Path("lamp.light"));
        eng::CachedFile file(0, eng::Path("lamp.light"));
        file.setData(bytes);
        r->loadFile(file);
        return r;
    }

    std::shared_ptr<eng::Light> light(const std::shared_ptr<eng::LightResource>& resource)
    {
        auto l = scene->addComponent<eng::Light>(group, "light");
        l->setResource(resource);
        return l;
    }

    static eng::Vector2i textureSize(GLuint texture)
    {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glBindTexture(GL_TEXTURE_2D, 0);
        return eng::Vector2i(w, h);
    }

    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::Group> group;
};

TEST_F(LightTest, TextFormReadsItsNumbersQuietly)
{
    auto r = lightFile("TEXT 1 0.5 0.25 1\n10 0 512 256");
    EXPECT_EQ("", logged());
    EXPECT_FLOAT_EQ(1.0f, r->colour[0]);
    EXPECT_FLOAT_EQ(0.5f, r->colour[1]);
    EXPECT_FLOAT_EQ(0.25f, r->colour[2]);
    EXPECT_FLOAT_EQ(1.0f, r->colour[3]);
    EXPECT_FLOAT_EQ(10.0f, r->radius);
    EXPECT_FLOAT_EQ(0.0f, r->fieldOfView);
    EXPECT_EQ(512u, r->shadowWidth);
    EXPECT_EQ(256u, r->shadowHeight);
    EXPECT_EQ(0u, r->mapCount);
    EXPECT_FLOAT_EQ(0.005f, r->auxValue);

    // A text file that stops early keeps the rest as it was.
    auto shortText = lightFile("TEXT 1 2 3");
    EXPECT_FLOAT_EQ(3.0f, shortText->colour[2]);
    EXPECT_FLOAT_EQ(0.0f, shortText->colour[3]);
    EXPECT_EQ(1024u, shortText->shadowWidth);
}

TEST_F(LightTest, BinaryFormHasTheMapCountBeforeTheShadowSize)
{
    const std::string bytes = binaryLight(45, 3, 640, 480, 0.25f);
    ASSERT_EQ(48u, bytes.size());
    auto r = lightFile(bytes);
    EXPECT_FLOAT_EQ(0.5f, r->colour[1]);
    EXPECT_FLOAT_EQ(10.0f, r->radius);
    EXPECT_FLOAT_EQ(45.0f, r->fieldOfView);
    EXPECT_EQ(3u, r->mapCount);
    EXPECT_EQ(640u, r->shadowWidth);
    EXPECT_EQ(480u, r->shadowHeight);
    EXPECT_FLOAT_EQ(0.25f, r->auxValue);
    EXPECT_EQ(1, count("1 0.5 0.25 1 10 45 \n")) << logged();
    EXPECT_EQ(1, count("Light props: R:1,G:0.5,B:0.25\n"));
    EXPECT_EQ(1, count("Light props: Radius10, fieldOfView:45\n"));
    EXPECT_EQ(1, count("Map count: 3\n"));
    EXPECT_EQ(1, count("Light reloading.\n"));

    // Cut inside the shadow size: what was read is kept, the rest keeps its defaults.
    auto cut = lightFile(bytes.substr(0, 34));
    EXPECT_EQ(3u, cut->mapCount);
    EXPECT_EQ(1024u, cut->shadowWidth);
    EXPECT_FLOAT_EQ(0.005f, cut->auxValue);

    auto l = light(r);
    EXPECT_TRUE(l->hasMaps());
    EXPECT_FLOAT_EQ(0.25f, l->getAuxValue());
    EXPECT_FLOAT_EQ(10.0f, l->getRadius());
}

TEST_F(LightTest, FieldOfViewChoosesTheKindAtItsEdges)
{
    struct Case {
        float fov;
        const char* kind;
    } cases[] = {{0.0009f, "directional"}, {0.001f, "spot"}, {179.99f, "spot"}, {180.0f, "point"}};
    for (const Case& c : cases) {
        Matrix4f p = Matrix4f::Constant(7.0f);
        eng::lightProjection(c.fov, p);
        if (std::string(c.kind) == "directional") {
            Matrix4f expected = Matrix4f::Zero();
            expected(0, 0) = 1;
            expected(1, 1) = 1;
            expected(2, 2) = -1;
            expected(2, 3) = -1;
            expected(3, 3) = 1;
            EXPECT_EQ(expected, p) << c.fov;
        } else if (std::string(c.kind) == "spot") {
            EXPECT_FLOAT_EQ(-1.0f, p(3, 2)) << c.fov;
            EXPECT_FLOAT_EQ(-2.0f, p(2, 2)) << c.fov;
            EXPECT_EQ(p(0, 0), p(1, 1)) << c.fov;
        } else {
            // A point light's projection is the identity, not whatever the matrix held.
            EXPECT_EQ(Matrix4f::Identity(), p) << c.fov;
        }

        // The light builds its volume, renderer and shader in its group for the kind.
        auto r = lightFile(binaryLight(c.fov, 0, 64, 64, 0));
        auto l = light(r);
        l->update(0.0f);
        const eng::LightRenderData& data = l->getRenderData();
        EXPECT_EQ(c.fov, data.getBuiltFieldOfView());
        ASSERT_TRUE(data.getVolume() && data.getRenderer() && data.getShader()) << c.fov;
        EXPECT_EQ("Internal light volume", data.getVolume()->getDebugName());
        EXPECT_EQ(1u, data.getRenderer()->getPasses().count(eng::Hash(std::string("light"))));
        EXPECT_EQ(2, data.getRenderer()->getBlendMode());
        Matrix4f fromLight;
        data.getProjection(fromLight);
        EXPECT_EQ(p, fromLight);
    }
}

TEST_F(LightTest, SpotProjectionNumbers)
{
    Matrix4f p;
    eng::lightProjection(45.0f, p);
    EXPECT_NEAR(1.0f / std::tan(45.0f * eng::Radian::DegreeFactor), p(1, 1), 1e-6f);
    EXPECT_NEAR(1.0f, p(1, 1), 1e-6f);
    EXPECT_EQ(p(1, 1), p(0, 0));
    EXPECT_FLOAT_EQ(-2.0f, p(2, 2));
    EXPECT_FLOAT_EQ(-3.0f, p(2, 3));
    EXPECT_FLOAT_EQ(-1.0f, p(3, 2));
    EXPECT_FLOAT_EQ(0.0f, p(3, 3));
}

TEST_F(LightTest, ShadowTargetFollowsTheFileSize)
{
    auto l = light(lightFile("TEXT 1 1 1 1 10 30 512 256"));
    const eng::LightRenderData& data = l->getRenderData();
    ASSERT_NE(0u, data.getFramebuffer());
    ASSERT_NE(0u, data.getDepthTexture());
    ASSERT_NE(0u, data.getValueTexture());
    EXPECT_EQ(eng::Vector2i(512, 256), textureSize(data.getValueTexture()));
    EXPECT_EQ(eng::Vector2i(512, 256), textureSize(data.getDepthTexture()));
    glBindFramebuffer(GL_FRAMEBUFFER, data.getFramebuffer());
    EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Setting a resource again releases and rebuilds the target.
    l->setResource(lightFile("TEXT 1 1 1 1 10 30 128 64"));
    ASSERT_NE(0u, data.getFramebuffer());
    EXPECT_EQ(eng::Vector2i(128, 64), textureSize(data.getValueTexture()));

    // A width of 0 releases it and makes none.
    l->setResource(lightFile("TEXT 1 1 1 1 10 30 0 64"));
    l->update(0.0f);
    EXPECT_EQ(0u, data.getFramebuffer());
    EXPECT_EQ(0u, data.getDepthTexture());
    EXPECT_EQ(0u, data.getValueTexture());
    EXPECT_EQ(0, count("Shadow map framebuffer"));
}

TEST_F(LightTest, ShadowSizeThatCannotMakeAFramebufferIsLoggedOnce)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    for (const uint32_t width : {uint32_t(largest) + 1, uint32_t(4294967295u)}) {
        log().str("");
        // Sizes set on the resource by code are not range checked as file sizes are.
        auto resource = lightFile("TEXT 1 1 1 1 10 30 16 16");
        resource->shadowWidth = width;
        auto l = light(resource);
        for (int i = 0; i < 3; ++i)
            l->update(0.016f);
        EXPECT_EQ(0u, l->getRenderData().getFramebuffer()) << width;
        EXPECT_EQ(0u, l->getRenderData().getValueTexture()) << width;
        EXPECT_EQ(1, count("Error: Shadow map framebuffer is incomplete; the light has no shadow: lamp.light")) << logged();
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }
    // A file asking for such a size keeps the default size instead.
    auto fromFile = lightFile("TEXT 1 1 1 1 10 30 4294967295 16");
    EXPECT_EQ(1024u, fromFile->shadowWidth);
}

TEST_F(LightTest, WorldMatrixArrivesThroughTheGroup)
{
    auto l = light(lightFile("TEXT 1 1 1 1 10 30 16 16"));
    Matrix4f world = Matrix4f::Identity();
    world(0, 3) = 4;
    l->propagateTransform(world);
    EXPECT_EQ(world, l->getRenderData().getWorldMatrix());
}

} // namespace

// The volume, renderer and shader a light makes for itself are not written with its group:
// the light makes them again after a read, so a group saved and loaded again does not gain
// one more set of internal components each time (the group route fuzz target checks the
// whole round trip through a resource manager).
TEST_F(LightTest, InternalComponentsStayOutOfGroupRecords)
{
    auto l = light(lightFile(binaryLight(45.0f, 0, 64, 64, 0)));
    l->update(0.0f);
    ASSERT_EQ(4u, group->getChildren().size()) << "light plus its three internal components";

    std::ostringstream first;
    group->write(first);
    ASSERT_GE(first.str().size(), 5u);
    EXPECT_EQ(1, static_cast<unsigned char>(first.str()[1])) << "children written: the light alone";
    // Another update leaves the record as it was.
    l->update(0.0f);
    std::ostringstream second;
    group->write(second);
    EXPECT_EQ(first.str(), second.str());
}
