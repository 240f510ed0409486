// Lights through the render pipeline on a real context (Mesa under Xvfb): the shadow loop draws
// the command's renderers into every light's shadow map, a deferred light loop hands each light
// volume its shadow textures and matrix, skinners reach the joint uniforms, and the physics and
// script shells leave every pixel alone.
#include "tests/engine/render/RenderRunFixture.h"

#include <vector>

#include "engine/render/Light.h"
#include "engine/render/LightResource.h"
#include "engine/render/Pose.h"
#include "engine/render/Skinner.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Interpreter.h"
#include "engine/scene/RigidBody.h"
#include "mod/gfx-gles/eng/LightRenderData.h"
#include "mod/gfx-gles/eng/ShadowLoop.h"
#include "support/WindowPixels.h"
#include "tests/engine/render/AnimationFiles.h"

namespace {

using eng::Matrix4f;
using runtest::near;
using runtest::Pixel;

constexpr int kShadowSize = 16;

// "shadows" draws the pass "caster" into every light's shadow map; "lights" (when asked for)
// then draws the light volumes of the pass "light" onto the window.
std::string shadowPipeline(bool withLightLoop)
{
    std::string commands = R"({"name": "shadows", "type": "shadowloop", "source": {"name": "cam"},
         "target": "", "vertex": "vs", "fragment": "flat", "geometry": "", "filter": ["caster"]})";
    if (withLightLoop) {
        commands += R"(, {"name": "lights", "type": "deferredlightloop", "source": {"name": "cam"},
         "target": "w", "vertex": "vs", "fragment": "lit", "geometry": "", "filter": ["light"],
         "pre": ["clear", "color", "clear", "depth", "clearcolor", "0", "0", "0", "1"]})";
    }
    return R"({"name": "shadow", "buffers": [{"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [)" + commands + R"(], "writeout": "w"})";
}

// The directional light's volume shader: red is the shadow depth under the fragment, green and
// blue show two entries of the shadow matrix.
std::string lightShaderFile()
{
    return "\n"
           ">> vs <<\n" +
           runtest::kQuadVertexStage +
           ">> lit <<\n" +
           shadertest::kFragmentVaryings +
           "uniform sampler2D shadowTextureDepth;\n"
           "uniform mat4 shadowMatrix;\n"
           "VARYING vec2 uv;\n"
           "void main() {\n"
           "    OUT_FragColor = vec4(texture2D(shadowTextureDepth, uv).r, shadowMatrix[3][0], -shadowMatrix[2][2], 1.0);\n"
           "}\n";
}

Matrix4f translation(float x, float y, float z)
{
    Matrix4f m = Matrix4f::Identity();
    m(0, 3) = x;
    m(1, 3) = y;
    m(2, 3) = z;
    return m;
}

class ShadowLoopTest : public runtest::RenderRunTest {
protected:
    // A directional light in a group of its own, with a shadow target of the given size, placed
    // by the world matrix.
    std::shared_ptr<eng::Light> addLight(const std::string& name, uint32_t shadowSize, const Matrix4f& world)
    {
        const std::string file = "gfx/lights/" + testName() + name + ".light";
        writeShaderFile(file, "TEXT 1 1 1 1 10 0 " + std::to_string(shadowSize) + " " + std::to_string(shadowSize));
        auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), name);
        auto light = scene->addComponent<eng::Light>(group, "light");
        light->loadResource(manager, eng::Path(file));
        light->propagateTransform(world);
        light->update(0.0f);
        return light;
    }

    // Every depth of the light's shadow map, rows bottom-up.
    static std::vector<float> shadowDepths(const eng::Light& light)
    {
        std::vector<float> depths(kShadowSize * kShadowSize, -1.0f);
        glBindTexture(GL_TEXTURE_2D, light.getRenderData().getDepthTexture());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return depths;
    }

    // Fills the light's depth map with a value no draw or clear of the test writes.
    static void stainShadowMap(const eng::Light& light)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER, light.getRenderData().getFramebuffer());
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
    }

    // The left half of the space at z = -1.5: a directional light without offset sees it at
    // depth 0.75 over the left half of its map.
    void addCaster() { addQuad("caster", runtest::quadMesh(-1, -1, 0, 1, -1.5f), shaderFile()); }

    std::vector<Pixel> windowPixels()
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
        const std::vector<unsigned char> bytes = testpixels::Frame::read(64, 64).rgba;
        std::vector<Pixel> pixels;
        for (size_t i = 0; i < bytes.size(); i += 4)
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }
};

TEST_F(ShadowLoopTest, TwoLightsDrawTheCastersIntoTheirOwnClearedMaps)
{
    usePipeline(shadowPipeline(false));
    addCaster();
    // The second light sits one unit to the left, so it sees the caster over the right half.
    const auto first = addLight("first", kShadowSize, Matrix4f::Identity());
    const auto second = addLight("second", kShadowSize, translation(-1.0f, 0.0f, 0.0f));
    for (const auto& light : {first, second}) {
        ASSERT_NE(light->getRenderData().getFramebuffer(), 0u) << logged();
        stainShadowMap(*light);
    }

    run();

    const struct {
        const char* name;
        std::shared_ptr<eng::Light> light;
        float left, right;
    } cases[] = {{"first", first, 0.75f, 1.0f}, {"second", second, 1.0f, 0.75f}};
    for (const auto& c : cases) {
        const std::vector<float> depths = shadowDepths(*c.light);
        for (int y = 0; y < kShadowSize; ++y) {
            for (int x = 0; x < kShadowSize; ++x) {
                const float expected = x < kShadowSize / 2 ? c.left : c.right;
                ASSERT_NEAR(depths[static_cast<size_t>(y * kShadowSize + x)], expected, 1e-3)
                    << c.name << " light, texel " << x << "," << y << "\n" << logged();
            }
        }
    }
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(count("Error"), 0) << logged();
}

TEST_F(ShadowLoopTest, WithoutShadowMapsTheLoopTouchesNothing)
{
    usePipeline(shadowPipeline(false));
    addCaster();
    // The same scene twice: first without lights, then with a light that has no shadow map.
    for (const char* name : {"no light", "a light whose shadow width is 0"}) {
        SCOPED_TRACE(name);
        if (std::string(name) != "no light") {
            const auto light = addLight("dark", 0, Matrix4f::Identity());
            ASSERT_EQ(light->getRenderData().getFramebuffer(), 0u);
            ASSERT_EQ(light->getRenderData().getDepthTexture(), 0u);
        }
        glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
        glViewport(3, 4, 20, 21);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);

        run();

        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{3, 4, 20, 21}));
        GLfloat clear[4] = {0, 0, 0, 0};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(std::vector<GLfloat>(clear, clear + 4), (std::vector<GLfloat>{0, 1, 0, 1}));
        for (int x : {8, 40}) {
            const Pixel p = windowPixel(x, 32);
            EXPECT_TRUE(near(p, {0, 0, 255, 255})) << "window at " << x << ": " << p;
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(count("Error"), 0) << logged();
        glViewport(0, 0, 64, 64);
    }
}

TEST_F(ShadowLoopTest, DeferredLightLoopGivesEachVolumeItsShadowMapAndMatrix)
{
    // The directional light's own volume: a quad over the whole view, drawn with the light
    // shader the engine picks for a field of view of 0.
    writeShaderFile("gfx/geo/suncube.geo", eng::geometryFileBytes(runtest::quadMesh(-1, -1, 1, 1)));
    writeShaderFile("gfx/shaders/light_directional.shader", lightShaderFile());
    usePipeline(shadowPipeline(true));
    addCaster();
    const auto light = addLight("sun", kShadowSize, Matrix4f::Identity());
    ASSERT_TRUE(light->getRenderData().getVolume() && light->getRenderData().getShader());
    scene->getRootGroup()->propagateTransform(Matrix4f::Identity());

    run();

    // The shadow matrix of a directional light at the origin maps z to -z / 2 and moves x by 0.5.
    const struct {
        int x;
        Pixel expected;
    } cases[] = {{16, {191, 128, 128, 255}}, {48, {255, 128, 128, 255}}};
    for (const auto& c : cases) {
        const Pixel p = windowPixel(c.x, 32);
        EXPECT_TRUE(near(p, c.expected)) << "window at " << c.x << ": expected " << c.expected << ", actual " << p
                                         << "\n" << logged();
    }
    Matrix4f view;
    ASSERT_TRUE(eng::lightViewMatrix(light->getRenderData(), view));
    Matrix4f expected;
    expected << 0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, -0.5f, 0, 0, 0, 0, 1;
    EXPECT_TRUE((eng::shadowBiasMatrix() * view).isApprox(expected)) << eng::shadowBiasMatrix() * view;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShadowLoopTest, LightMatricesStayFiniteBeforeTheFirstTransform)
{
    const auto light = addLight("unplaced", kShadowSize, Matrix4f::Zero());
    Matrix4f view = Matrix4f::Identity();
    EXPECT_FALSE(eng::lightViewMatrix(light->getRenderData(), view));
    EXPECT_TRUE(view.isZero());

    // The loop passes it over with one warning, however many frames run.
    usePipeline(shadowPipeline(false));
    addCaster();
    stainShadowMap(*light);
    run();
    run();
    EXPECT_EQ(count("has no world transform yet"), 1) << logged();
    EXPECT_NEAR(shadowDepths(*light)[0], 0.25f, 1e-3);
}

TEST_F(ShadowLoopTest, AShadowLoopWithoutItsCameraIsLoggedOnceAndSkipped)
{
    const std::string cam = R"({"name": "cam"})";
    std::string json = shadowPipeline(false);
    json.replace(json.find(cam), cam.size(), R"({"name": "nowhere"})");
    usePipeline(json);
    addCaster();
    const auto light = addLight("lamp", kShadowSize, Matrix4f::Identity());
    stainShadowMap(*light);
    run();
    run();
    EXPECT_EQ(count("Render command \"shadows\" skipped: no Camera in group \"nowhere\"."), 1) << logged();
    EXPECT_NEAR(shadowDepths(*light)[0], 0.25f, 1e-3);
}

// The flat fragment shows the first three skinning matrices' x translations, a quarter each.
std::string skinShaderFile(const std::string& tag)
{
    return "\n"
           ">> vs <<\n"
           "// " + tag + "\n" +
           shadertest::kPositionAttribute +
           "uniform mat4 worldMatrix;\n"
           "uniform mat4 viewProjMatrix;\n"
           "void main() { gl_Position = viewProjMatrix * worldMatrix * IN_position; }\n"
           ">> joints <<\n" +
           shadertest::kFragmentOutput +
           "uniform mat4 joints[3];\n"
           "void main() { OUT_FragColor = vec4(joints[0][3].x, joints[1][3].x, joints[2][3].x, 4.0) * 0.25; }\n";
}

TEST_F(ShadowLoopTest, SkinnersReachTheJointUniformsEveryFrame)
{
    usePipeline(R"({"name": "skin", "buffers": [{"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [{"name": "draw", "source": {"name": "cam"}, "target": "w", "vertex": "vs",
         "fragment": "joints", "geometry": "", "filter": ["main"],
         "pre": ["clear", "color", "clear", "depth", "clearcolor", "0", "0", "0", "0"]}], "writeout": "w"})");
    const std::string shader = "gfx/shaders/" + testName() + ".shader";
    writeShaderFile(shader, skinShaderFile(shader));
    // Three joints in a chain, each with the inverse bind matrix "0.5 to the right".
    eng::MeshFormat mesh = runtest::quadMesh(-1, -1, 1, 1);
    mesh.setJointCount(3);
    for (size_t i = 0; i < 3; ++i)
        mesh.pose().setJoint(i, translation(0.5f, 0, 0));
    writeShaderFile("models/skinned.geo", eng::geometryFileBytes(mesh));
    writeShaderFile("models/chain.skel", animfiles::u32(0) + std::string("root", 5) + animfiles::u32(0) +
                                             std::string("arm", 4) + animfiles::u32(1) + std::string("hand", 5));

    auto group = addQuad("main", nullptr, shader);
    group->getComponent<eng::Model>()->loadResource(manager, eng::Path("models/skinned.geo"));
    auto skinner = scene->addComponent<eng::Skinner>(group, "skinner");
    eng::Pose local(3);
    for (size_t i = 0; i < 3; ++i)
        local.setJoint(i, translation(1.0f, 0, 0));
    skinner->setCurrentPose(local);

    // Unbound, the local pose passes through; bound, it is made global along the chain and
    // multiplied by the inverse bind matrices.
    const struct {
        const char* name;
        bool bind;
        Pixel expected;
    } cases[] = {{"no skeleton", false, {64, 64, 64, 255}}, {"chain", true, {96, 159, 223, 255}}};
    for (const auto& c : cases) {
        if (c.bind)
            skinner->loadResource(manager, eng::Path("models/chain.skel"));
        run();
        const Pixel p = windowPixel(32, 32);
        EXPECT_TRUE(near(p, c.expected)) << c.name << ": expected " << c.expected << ", actual " << p << "\n"
                                         << logged();
    }
    EXPECT_EQ(count("skinner has no resource"), 1) << logged();
}

TEST_F(ShadowLoopTest, ShellsChangeNoPixel)
{
    usePipeline(R"({"name": "plain", "buffers": [{"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [{"name": "draw", "source": {"name": "cam"}, "target": "w", "vertex": "vs",
         "fragment": "textured", "geometry": "", "filter": ["main"],
         "pre": ["clear", "color", "clear", "depth", "clearcolor", "0.5", "0.25", "0", "1"]}], "writeout": "w"})");
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 0.5f, 0.5f), shaderFile());
    quad->getComponent<eng::Shader>()->graphics().setTexture("diffuse", checkerTexture(), eng::SamplerSettings());
    run();
    const std::vector<Pixel> before = windowPixels();

    for (const auto& group : {quad, scene->getRootGroup()}) {
        scene->addComponent<eng::RigidBody>(group, "body");
        scene->addComponent<eng::Collider>(group, "collider");
        scene->addComponent<eng::Interpreter>(group, "script");
    }
    scene->update();
    run();
    const std::vector<Pixel> after = windowPixels();

    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    for (size_t i = 0; i < before.size(); ++i)
        differing += before[i] != after[i];
    EXPECT_EQ(differing, 0) << "first pixel " << before[0] << " / " << after[0];
    // The frame is not blank: the quad's texels and the clear colour both show.
    EXPECT_TRUE(near(windowPixel(8, 8), {255, 0, 0, 255})) << windowPixel(8, 8);
    EXPECT_TRUE(near(windowPixel(56, 56), {128, 64, 0, 255})) << windowPixel(56, 56);
}

} // namespace
