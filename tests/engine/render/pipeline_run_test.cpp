// A frame drawn through a JSON render pipeline on a real context (Mesa under Xvfb): offscreen
// targets sampled by later commands, pixel streams, the renderer state rules, skipped and changed
// commands, target sizes and the faults a description can hold.
#include "tests/engine/render/RenderRunFixture.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "engine/Window.h"
#include "engine/render/RenderPipelineResource.h"
#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"

namespace {

using runtest::near;
using runtest::Pixel;
using runtest::RenderRunTest;

// Expected colours as RGBA bytes; the probes compare against them with near(), so a channel need
// not match exactly.
const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

// An offscreen target drawn by "draw", then sampled onto the window by "post" (which swaps red
// and blue, so the window shows that the second command read the first one's pixels).
std::string twoCommandPipeline(const std::string& sceneBuffer = R"("scale": 1)")
{
    // The scene buffer is 64 x 64 here (the stream's size checked below), and sceneBuffer is
    // spliced in as raw JSON right after its depthbuffer key. "draw" clears it to opaque black and
    // draws the "main" pass; "post" clears the written-out "screen" to grey and draws the "post"
    // pass with the scene's colour bound to the sampler "sceneTex".
    return R"({"name": "two", "buffers": [
        {"name": "scene", "format": "Rgba8", "depthbuffer": true, )" + sceneBuffer + R"(,
         "pixelstream": ["type", "down", "name", "stream"]},
        {"name": "screen", "format": "Rgba8", "scale": 1}],
      "commands": [
        {"name": "draw", "source": {"name": "cam"}, "target": "scene", "vertex": "vs", "fragment": "textured",
         "geometry": "", "filter": ["main"], "pre": ["clear", "color", "clear", "depth", "clearcolor", "0", "0", "0", "1"]},
        {"name": "post", "source": {"name": "cam"}, "target": "screen", "vertex": "vs", "fragment": "post",
         "geometry": "", "filter": ["post"], "buffersources": [["scene", "sceneTex", "color"]],
         "pre": ["clear", "color", "clear", "depth", "clearcolor", "0.5", "0.5", "0.5", "1"]}],
      "writeout": "screen"})";
}

// One way of running the textured-quad frame; name becomes the test's name suffix.
struct Source {
    const char* name;
    // Passed to eng::Core::setCompatibilityMode before the pipeline is set up.
    bool compatibility;
    // When true the quad's mesh is written out as a geometry file and loaded through the resource
    // manager instead of being handed to addQuad.
    bool fromFile;
};

// Parameterised over Source, so one body checks both mesh paths in both modes.
class TexturedQuadTest : public RenderRunTest, public ::testing::WithParamInterface<Source> {};

TEST_P(TexturedQuadTest, OffscreenTargetIsSampledOntoTheWindowAndStreamed)
{
    // Set first, so the pipeline, shader and mesh set up below are all made with the chosen mode.
    eng::Core::setCompatibilityMode(GetParam().compatibility);
    const std::string file = shaderFile();
    usePipeline(twoCommandPipeline());
    // The group is registered under "stream" in the name map, which is the name the scene buffer's
    // "pixelstream" entry gives; its own name "streamGroup" is not what the pipeline looks up.
    auto streamGroup = scene->addComponent<eng::Group>(scene->getRootGroup(), "streamGroup");
    auto stream = scene->addComponent<eng::PixelStream>(streamGroup, "stream");
    scene->groupNameMap()["stream"] = streamGroup;

    // The textured quad covers the left half of the target.
    const eng::MeshFormat left = runtest::quadMesh(-1, -1, 0, 1);
    // quadMesh(-1, -1, 0, 1) spans x from -1 to 0 and y from -1 to 1, the left half. With fromFile
    // no mesh is passed and the model gets its geometry from the file loaded below.
    auto quad = addQuad("main", GetParam().fromFile ? nullptr : &left, file);
    if (GetParam().fromFile) {
        // The same left-half mesh, serialised by geometryFileBytes, so both paths must give the
        // same picture.
        writeShaderFile("models/quad.geo", eng::geometryFileBytes(left));
        quad->getComponent<eng::Model>()->loadResource(manager, eng::Path("models/quad.geo"));
    }
    // The checker texture's four texels are what the quadrant probes below expect: red, green,
    // blue and white.
    quad->getComponent<eng::Shader>()->graphics().setTexture("diffuse", checkerTexture(), eng::SamplerSettings());
    // A full-target quad in the "post" pass; it is what samples sceneTex onto the window.
    addQuad("post", runtest::quadMesh(-1, -1, 1, 1), file);

    // One frame through both commands.
    run();

    // Quadrant centres of the quad: the texture's four texels. Right half: the clear colour.
    const struct {
        int x, y;
        Pixel offscreen;
    } cases[] = {{8, 16, red}, {24, 16, green}, {8, 48, blue}, {24, 48, white}, {48, 32, {0, 0, 0, 255}}};
    for (const auto& c : cases) {
        const Pixel target = bufferPixel("scene", c.x, c.y);
        // The post shader's channel swap: red {255, 0, 0, 255} is expected on the window as {0, 0,
        // 255, 255}, while green and white are unchanged.
        const Pixel swapped{c.offscreen[2], c.offscreen[1], c.offscreen[0], c.offscreen[3]};
        const Pixel window = windowPixel(c.x, c.y);
        EXPECT_TRUE(near(target, c.offscreen)) << "target at " << c.x << "," << c.y << ": expected "
                                               << c.offscreen << ", actual " << target << "\n" << logged();
        EXPECT_TRUE(near(window, swapped)) << "window at " << c.x << "," << c.y << ": expected " << swapped
                                           << ", actual " << window;
        // The stream holds the target's rows bottom-up.
        const auto streamed = stream->getPixel(c.x, c.y);
        const Pixel fromStream{streamed[0], streamed[1], streamed[2], streamed[3]};
        EXPECT_TRUE(near(fromStream, c.offscreen)) << "stream at " << c.x << "," << c.y << ": expected "
                                                   << c.offscreen << ", actual " << fromStream;
    }
    // 64 x 64 pixels at 4 bytes each for Rgba8: 16384 bytes.
    EXPECT_EQ(stream->getSize(), (std::array<int32_t, 2>{64, 64}));
    EXPECT_EQ(stream->getPixels().size(), 64u * 64u * 4u);
    EXPECT_EQ(stream->getFormat(), eng::PixelFormat::Rgba8);
    // Any logged error fails the frame, even when every pixel is right.
    EXPECT_EQ(count("Error"), 0) << logged();

    // After the frame: no depth test, no blending, depth function less, the window bound.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // Reused for both integer queries below.
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LESS);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &value);
    // Framebuffer 0 is the window's own, so no offscreen target is left bound.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Four instances, every pairing of mesh source and compatibility mode; the lambda turns each
// Source's name into the test name.
INSTANTIATE_TEST_SUITE_P(BothPaths, TexturedQuadTest,
                         ::testing::Values(Source{"OwnMeshDefault", false, false},
                                           Source{"OwnMeshCompatibility", true, false},
                                           Source{"GeometryFileDefault", false, true},
                                           Source{"GeometryFileCompatibility", true, true}),
                         [](const ::testing::TestParamInfo<Source>& info) { return std::string(info.param.name); });

// One command into a target "t" cleared to blue, the flat quad over all of it; a depth clear of
// 0.3 sits in front of the quad (which lies at depth 0.5) unless a compare function lets it pass.
std::string flatPipeline(const std::string& compare = "Less", const std::string& clearDepth = "1.0")
{
    // compare is quoted into "compareFunc" while clearDepth goes into "cleardepth" unquoted, so it
    // must be a valid JSON number such as "1.0" or "0.3".
    return R"({"name": "flat", "buffers": [{"name": "t", "format": "Rgba8", "scale": 1, "depthbuffer": true},
                                         {"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [{"name": "draw", "source": {"name": "cam"}, "target": "t", "vertex": "vs",
         "fragment": "flat", "geometry": "", "filter": ["main"], "compareFunc": ")" + compare + R"(",
         "pre": ["clear", "color", "clear", "depth", "clearcolor", "0", "0", "1", "1", "cleardepth", )" + clearDepth +
           R"(]}],
      "writeout": "w"})";
}

// One renderer state setting and the pixel it must leave at the target's centre over the blue
// clear.
struct StateCase {
    const char* name;
    // Passed to Renderer::setBlendMode; the cases use 0, 1 and 2.
    int32_t blend;
    // Passed to Renderer::setWriteMask; the expected pixels show 1 as red, 8 as alpha and 16 as
    // depth, and 31 as every channel plus depth.
    uint8_t mask;
    // The renderer's own compare function; Default leaves the command's compareFunc in force.
    eng::CompareFunc rendererCompare;
    std::string commandCompare;
    std::string clearDepth;
    // Expected RGBA at the centre of target "t".
    Pixel expected;
};

class RendererStateTest : public RenderRunTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(RendererStateTest, TakesEffectWhileDrawingAndIsRestored)
{
    const StateCase& c = GetParam();
    // The command's compare function and clear depth come from the case, so a renderer's function
    // can be tried against them.
    usePipeline(flatPipeline(c.commandCompare, c.clearDepth));
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 1, 1), shaderFile());
    // Half alpha, so the blend cases differ: alpha blend gives red 0.5 x 1 = 128 and blue 0.5 x 1
    // = 127 with alpha 0.5 x 0.5 + 1 x 0.5 = 0.75, that is 191, while additive adds 0.5 red to the
    // full blue and its alpha saturates at 255.
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 0.0f, 0.0f, 0.5f));
    auto renderer = quad->getComponent<eng::Renderer>();
    renderer->setBlendMode(c.blend);
    renderer->setWriteMask(c.mask);
    renderer->setDepthCompare(c.rendererCompare);

    // One frame into "t", written out to "w".
    run();

    const Pixel actual = bufferPixel("t", 32, 32);
    EXPECT_TRUE(near(actual, c.expected)) << "expected " << c.expected << ", actual " << actual << "\n" << logged();
    // Whatever the case set, the frame must end with the default state: blending and depth test
    // off, every colour channel and depth writable, and the depth function GL_LESS.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean masks[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    glGetBooleanv(GL_COLOR_WRITEMASK, masks);
    EXPECT_TRUE(masks[0] && masks[1] && masks[2] && masks[3]);
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask);
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LESS);
}

// Short name for the "use the command's function" value in the case tables.
const eng::CompareFunc Default = eng::CompareFunc::Default;
// Case names become test names. The quad lies at depth 0.5: with a clear depth of 0.3 Less fails
// and blue stays, while GreaterOrEqual on the renderer or Greater on the command lets the red
// through.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererStateTest,
    ::testing::Values(
        StateCase{"Opaque", 0, 31, Default, "Less", "1.0", {255, 0, 0, 128}},
        StateCase{"AlphaBlend", 1, 31, Default, "Less", "1.0", {128, 0, 127, 191}},
        StateCase{"Additive", 2, 31, Default, "Less", "1.0", {128, 0, 255, 255}},
        StateCase{"DepthOnlyMask", 0, 16, Default, "Less", "1.0", {0, 0, 255, 255}},
        StateCase{"RedAndAlphaMask", 0, 16 | 8 | 1, Default, "Less", "1.0", {255, 0, 255, 128}},
        StateCase{"BehindTheClearedDepth", 0, 31, Default, "Less", "0.3", {0, 0, 255, 255}},
        StateCase{"RendererGreaterOrEqual", 0, 31, eng::CompareFunc::GreaterOrEqual, "Less", "0.3", {255, 0, 0, 128}},
        StateCase{"CommandGreater", 0, 31, Default, "Greater", "0.3", {255, 0, 0, 128}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// Two renderers of one pass whose command compares LessOrEqual (as the game's scene pass does
// for its sprite batches), drawing the same quad at the same depth: a red one whose renderer
// asks for Less, and a green one that takes the command's function. Green passes where red
// has drawn (equal depth), and red never passes where green has: the picture is green in both
// drawing orders, unless a renderer's function outlives its draw.
class TwoRendererDepthTest : public RenderRunTest, public ::testing::WithParamInterface<bool> {};

// Both renderers draw the same full quad; only their colour and compare function differ.
TEST_P(TwoRendererDepthTest, DepthFunctionIsRestoredBetweenRenderersOfOnePass)
{
    // The command's function is LessOrEqual, and the depth buffer starts at 1.0 so the first quad
    // drawn always passes.
    usePipeline(flatPipeline("LessOrEqual", "1.0"));
    const std::string file = shaderFile();
    addQuad("main", runtest::quadMesh(-1, -1, 1, 1), file);
    addQuad("main", runtest::quadMesh(-1, -1, 1, 1), file);
    // The roles follow the order the pass draws the renderers in (the scene's order).
    const eng::ComponentList drawn = scene->getComponents(static_cast<int>(eng::ComponentType::Renderer));
    ASSERT_EQ(drawn.size(), 2u);
    const bool lessFirst = GetParam();
    for (size_t i = 0; i < 2; ++i) {
        // With lessFirst the renderer drawn first gets Less and red; otherwise it is the second.
        const bool ownLess = (i == 0) == lessFirst;
        auto renderer = std::dynamic_pointer_cast<eng::Renderer>(drawn[i]);
        renderer->getParent()->getComponent<eng::Shader>()->setUniform(
            "fillColor", ownLess ? eng::Vector4f(1, 0, 0, 1) : eng::Vector4f(0, 1, 0, 1));
        // Only the red renderer gets its own function; the green one keeps the command's
        // LessOrEqual.
        if (ownLess)
            renderer->setDepthCompare(eng::CompareFunc::Less);
    }

    run();

    // The centre and a pixel near a corner; both must be green in either drawing order.
    for (const auto& p : {std::array<int, 2>{32, 32}, std::array<int, 2>{5, 60}}) {
        const Pixel actual = bufferPixel("t", p[0], p[1]);
        EXPECT_TRUE(near(actual, green)) << "at " << p[0] << "," << p[1] << ": expected " << green << ", actual " << actual;
    }
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    // The frame must not end on a renderer's or the command's function.
    EXPECT_EQ(func, GL_LESS) << "the frame ends with the default function";
}

// true puts the renderer with its own Less first, false puts the renderer using the command's
// function first.
INSTANTIATE_TEST_SUITE_P(Orders, TwoRendererDepthTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RendererLessDrawnFirst" : "CommandsFunctionDrawnFirst");
                         });

// Lines, points, a single point, instances of each and a line of one vertex, read back: the
// pixels a primitive mode lights and the ones it must leave as cleared.
struct PrimitiveCase {
    // A Renderer primitive mode constant, Lines or Points in the cases.
    const char* name;
    int32_t mode;
    // Passed to setInstanceCount; every instance draws the same vertices, so the picture is the
    // same as one instance.
    int32_t instances;
    std::vector<std::array<int, 2>> vertices; // pixel centres of a 64 x 64 target
    // Index list over vertices; the cases give one index per vertex.
    std::vector<uint32_t> indices;
    // Pixels that must turn red; dark ones must keep the blue clear.
    std::vector<std::array<int, 2>> lit;
    std::vector<std::array<int, 2>> dark;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* out)
{
    *out << c.name;
}

class PrimitiveModeTest : public RenderRunTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveModeTest, DrawsTheModesPrimitives)
{
    const PrimitiveCase& c = GetParam();
    // Default flatPipeline: Less compare and a depth clear of 1.0, so the primitives at depth 0
    // pass.
    usePipeline(flatPipeline());
    eng::MeshFormat mesh;
    for (const auto& v : c.vertices) {
        // Pixel centre to clip space on the 64 x 64 target: pixel 16 gives 16.5 / 32 - 1 =
        // -0.484375, which maps back to x 16.5, the middle of pixel 16.
        mesh.positions().push_back(eng::Vector3f((v[0] + 0.5f) / 32.0f - 1.0f, (v[1] + 0.5f) / 32.0f - 1.0f, 0.0f));
        // One texture coordinate per position, so the two arrays stay the same length.
        mesh.texCoords().push_back(eng::Vector2f(0, 0));
    }
    mesh.indices() = c.indices;
    // Named addQuad, but the mesh here is the case's points or line.
    auto quad = addQuad("main", mesh, shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1, 0, 0, 1));
    auto renderer = quad->getComponent<eng::Renderer>();
    renderer->setPrimitiveMode(c.mode);
    // The instance count is set as well for single-instance cases, with 1.
    renderer->setInstanceCount(c.instances);

    run();

    for (const auto& p : c.lit)
        EXPECT_TRUE(near(bufferPixel("t", p[0], p[1]), red))
            << "lit at " << p[0] << "," << p[1] << ": expected " << red << ", actual " << bufferPixel("t", p[0], p[1]);
    for (const auto& p : c.dark)
        EXPECT_TRUE(near(bufferPixel("t", p[0], p[1]), blue))
            << "dark at " << p[0] << "," << p[1] << ": expected " << blue << ", actual " << bufferPixel("t", p[0], p[1]);
    // No GL error may follow any mode or instance count, the one-vertex line included.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A horizontal line across row 32 lights x 10, 32 and 50 but not row 40; points light only their
// own pixels, and neighbours such as 21,40 of a single point stay blue.
const std::vector<PrimitiveCase> primitiveCases = {
    {"Lines", eng::Renderer::Lines, 1, {{0, 32}, {63, 32}}, {0, 1}, {{10, 32}, {32, 32}, {50, 32}}, {{32, 40}}},
    {"Points", eng::Renderer::Points, 1, {{16, 16}, {48, 48}}, {0, 1}, {{16, 16}, {48, 48}}, {{32, 32}, {24, 24}}},
    {"SinglePoint", eng::Renderer::Points, 1, {{20, 40}}, {0}, {{20, 40}}, {{21, 40}, {32, 32}}},
    {"LinesInstanced", eng::Renderer::Lines, 2, {{0, 32}, {63, 32}}, {0, 1}, {{10, 32}, {32, 32}}, {{32, 40}}},
    {"PointsInstanced", eng::Renderer::Points, 2, {{16, 16}, {48, 48}}, {0, 1}, {{16, 16}, {48, 48}}, {{32, 32}}},
    {"SinglePointInstanced", eng::Renderer::Points, 3, {{20, 40}}, {0}, {{20, 40}}, {{32, 32}}},
    // One vertex makes no line: only points take the single-point draw.
    {"OneVertexLine", eng::Renderer::Lines, 1, {{20, 40}}, {0}, {}, {{20, 40}, {32, 32}}},
};

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Modes, PrimitiveModeTest, ::testing::ValuesIn(primitiveCases),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

// The executor takes a new parse once: the next frame builds the buffers and flags the
// description clean; later frames keep both.
TEST_F(RenderRunTest, ParsedPipelineIsFlaggedCleanAndItsBuffersBuiltOncePerParse)
{
    // Default flatPipeline: the full green quad over a blue clear, both written into "t".
    usePipeline(flatPipeline());
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 1, 1), shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(0, 1, 0, 1));
    const std::string clean = "Verbose: Render pipeline flagged clean";
    // A freshly used description starts dirty.
    ASSERT_TRUE(pipeline->getDescription().isDirty());
    // Empties the log, so the count below covers only the frames that follow.
    log().str("");

    run();
    const auto first = state->findBuffer("t");
    ASSERT_TRUE(first);
    // Kept to show that later frames leave the same GL framebuffer in place.
    const GLuint framebuffer = first->framebuffer;
    run();
    run();
    // Three frames, but only the first consumes the parse, so exactly one "flagged clean" line.
    EXPECT_EQ(countLines(clean), 1) << logged();
    EXPECT_FALSE(pipeline->getDescription().isDirty());
    // Compares the buffer objects themselves: the later frames did not replace it.
    EXPECT_EQ(state->findBuffer("t"), first) << "built once";
    EXPECT_EQ(first->framebuffer, framebuffer);
    EXPECT_TRUE(near(bufferPixel("t", 32, 32), green)) << bufferPixel("t", 32, 32);

    // The file parsed again (as a reload does): new buffers at the next frame, then kept.
    auto resource = std::dynamic_pointer_cast<eng::RenderPipelineResource>(pipeline->getResource());
    ASSERT_TRUE(resource);
    // Same JSON as before, so only the parse itself, not a change of content, causes the rebuild.
    std::istringstream again(flatPipeline());
    resource->parse(again, "again.json");
    ASSERT_TRUE(pipeline->getDescription().isDirty());
    log().str("");
    run();
    const auto second = state->findBuffer("t");
    ASSERT_TRUE(second);
    // A new buffer object after the parse, even though the description is identical.
    EXPECT_NE(second, first) << "rebuilt after the parse";
    run();
    run();
    EXPECT_EQ(state->findBuffer("t"), second) << "built once";
    // Counted from the log emptied above: one more "flagged clean" line for the second parse.
    EXPECT_EQ(countLines(clean), 1) << logged();
    EXPECT_FALSE(pipeline->getDescription().isDirty());
    EXPECT_TRUE(near(bufferPixel("t", 32, 32), green)) << bufferPixel("t", 32, 32);
}

// Sizes no texture can have: the target is refused with a line naming its size, nothing is
// drawn into it, and the frame goes on.
TEST_F(RenderRunTest, TargetsBeyondTheLargestTextureAreRefused)
{
    // The window is 64 x 64, so scale 16384 asks for 64 x 16384 = 1048576 pixels a side, the size
    // the error line names. "big" draws into that buffer; "draw" fills the left half of "t" over a
    // blue clear.
    usePipeline(R"({"name": "sizes", "buffers": [
        {"name": "huge", "format": "Rgba8", "scale": 16384},
        {"name": "t", "format": "Rgba8", "scale": 1}],
      "commands": [
        {"name": "big", "source": {"name": "cam"}, "target": "huge", "vertex": "vs", "fragment": "flat",
         "geometry": "", "filter": ["main"]},
        {"name": "draw", "source": {"name": "cam"}, "target": "t", "vertex": "vs", "fragment": "flat",
         "geometry": "", "filter": ["main"], "pre": ["clear", "color", "clearcolor", "0", "0", "1", "1"]}],
      "writeout": "w"})");
    // A red left-half quad, drawn by both commands' filter "main".
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 0, 1), shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1, 0, 0, 1));
    GLint largest = 0;
    // The context's own limit, which the refusal message quotes.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    run();
    // A second frame to show the refusal and the skip are each logged once, not every frame.
    run();
    const auto huge = state->findBuffer("huge");
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->isRefused());
    // A refused buffer keeps no GL framebuffer or colour texture.
    EXPECT_EQ(huge->framebuffer, 0u);
    EXPECT_EQ(huge->colorTexture, 0u);
    EXPECT_EQ(countLines("Error: Render target of 1048576 x 1048576 pixels refused: its sides must be from 1 to " +
                         std::to_string(largest)),
              1)
        << logged();
    EXPECT_EQ(countLines("Error: Render command \"big\" skipped: buffer \"huge\" can not be drawn into."), 1) << logged();
    // The command after the refused one still drew its red quad.
    EXPECT_TRUE(near(bufferPixel("t", 16, 32), red)) << bufferPixel("t", 16, 32);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Rectangles of no pixels, and the last pixel rows a texture may have.
    EXPECT_FALSE(eng::RenderPassBuffer::sizeFits({0, 0, 0, 10}, 16384));
    EXPECT_FALSE(eng::RenderPassBuffer::sizeFits({0, 0, 10, -3}, 16384));
    EXPECT_FALSE(eng::RenderPassBuffer::sizeFits({0, 0, 16385, 1}, 16384));
    // The offset does not count against the limit: a width equal to it fits at x 5.
    EXPECT_TRUE(eng::RenderPassBuffer::sizeFits({5, 5, 16384, 1}, 16384));
    // A viewport beyond the integers saturates instead of wrapping.
    const auto r = eng::pixelViewport(eng::Viewport(eng::Vector2f(0, 0), eng::Vector2f(1e12f, 1)), 600, 400);
    EXPECT_EQ(r[2], INT32_MAX);
    EXPECT_EQ(r[3], 400);
}

TEST_F(RenderRunTest, SkipAndClearColourChangesShowInTheNextFrame)
{
    usePipeline(flatPipeline());
    // Red left half over the blue clear of "t".
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 0, 1), shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
    run();
    EXPECT_TRUE(near(bufferPixel("t", 16, 32), red));
    EXPECT_TRUE(near(bufferPixel("t", 48, 32), blue));

    // A reference into the live description, so the change takes effect on the next frame with no
    // new parse.
    eng::RenderCommand& draw = pipeline->getDescription().findCommand("draw");
    draw.clearColorValue[0] = 0.0f;
    draw.clearColorValue[1] = 1.0f;
    draw.clearColorValue[2] = 0.0f;
    // Only the clear colour changed: the right half, not covered by the quad, turns green.
    run();
    EXPECT_TRUE(near(bufferPixel("t", 48, 32), green)) << bufferPixel("t", 48, 32);

    // A skipped command neither clears nor draws: the target keeps the last frame.
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 1.0f, 1.0f, 1.0f));
    pipeline->getDescription().findCommand("draw").skip = true;
    run();
    // Still red from two frames ago, and the right half would likewise keep its green.
    EXPECT_TRUE(near(bufferPixel("t", 16, 32), red)) << bufferPixel("t", 16, 32);
    pipeline->getDescription().findCommand("draw").skip = false;
    run();
    // Back in the frame, the command draws the white set above.
    EXPECT_TRUE(near(bufferPixel("t", 16, 32), white)) << bufferPixel("t", 16, 32);
}

TEST_F(RenderRunTest, ScaledTargetsFollowTheWindowAndFixedOnesStay)
{
    // "half" follows the window at half its size, "fixed" stays 640 x 480 whatever the window, and
    // "w" is drawn by a command whose viewport covers the left half.
    usePipeline(R"({"name": "sizes", "buffers": [
        {"name": "half", "format": "Rgba8", "scale": 0.5},
        {"name": "fixed", "format": "Rgba8", "scale": "640x480"},
        {"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [
        {"name": "a", "source": {"name": "cam"}, "target": "half", "filter": ["main"]},
        {"name": "b", "source": {"name": "cam"}, "target": "fixed", "filter": ["main"]},
        {"name": "c", "source": {"name": "cam"}, "target": "w", "filter": ["main"], "viewport": [0, 0, 0.5, 1]}],
      "writeout": "w"})");
    // Binds the texture to read level 0's size, then unbinds, so the query leaves texture unit
    // state as it was.
    auto textureSize = [](GLuint name) {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glBindTexture(GL_TEXTURE_2D, 0);
        return std::array<GLint, 2>{w, h};
    };
    // A 600 x 400 window: half of it is 300 x 200.
    run(600, 400);
    const auto half = state->findBuffer("half");
    const auto fixed = state->findBuffer("fixed");
    const auto window = state->findBuffer("w");
    ASSERT_TRUE(half && fixed && window);
    EXPECT_EQ(half->getRect(), (std::array<int32_t, 4>{0, 0, 300, 200}));
    EXPECT_EQ(textureSize(half->colorTexture), (std::array<GLint, 2>{300, 200}));
    // "half" declares no depthbuffer, so it gets no depth texture.
    EXPECT_EQ(half->depthTexture, 0u);
    EXPECT_EQ(textureSize(fixed->colorTexture), (std::array<GLint, 2>{640, 480}));
    // With command "c"'s viewport of [0, 0, 0.5, 1] on the 600 x 400 window, "w"'s colour texture
    // is 300 x 400.
    EXPECT_EQ(textureSize(window->colorTexture), (std::array<GLint, 2>{300, 400}));
    // Kept to prove the fixed target's texture is not replaced on resize.
    const GLuint fixedTexture = fixed->colorTexture;

    // A resize to 800 x 600: "half" must now be 400 x 300.
    run(800, 600);
    // The same buffer object; only its texture size follows the window.
    EXPECT_EQ(state->findBuffer("half"), half) << "a resize does not rebuild";
    EXPECT_EQ(textureSize(half->colorTexture), (std::array<GLint, 2>{400, 300}));
    EXPECT_EQ(fixed->colorTexture, fixedTexture);
    EXPECT_EQ(textureSize(fixed->colorTexture), (std::array<GLint, 2>{640, 480}));
}

TEST_F(RenderRunTest, ViewportRectangleOfTheWindow)
{
    // From (0.5, 0) to (1, 1) on 600 x 400: x 0.5 x 600 = 300, width (1 - 0.5) x 600 = 300, full
    // height 400.
    EXPECT_EQ(eng::pixelViewport(eng::Viewport(eng::Vector2f(0.5f, 0), eng::Vector2f(1, 1)), 600, 400),
              (std::array<int32_t, 4>{300, 0, 300, 400}));
    // The aspect is the viewport's, not the window's: 300 / 400 = 0.75.
    EXPECT_FLOAT_EQ(eng::viewportAspect(eng::Viewport(eng::Vector2f(0.5f, 0), eng::Vector2f(1, 1)), 600, 400), 0.75f);

    // Drawn into the window, a full quad covers only the command's viewport.
    usePipeline(R"({"name": "vp", "buffers": [],
      "commands": [{"name": "c", "source": {"name": "cam"}, "target": "w", "vertex": "vs", "fragment": "flat",
         "geometry": "", "filter": ["main"], "viewport": [0.5, 0, 1, 1],
         "pre": ["clear", "color", "clear", "depth", "clearcolor", "0", "0", "1", "1"]}],
      "writeout": "w"})");
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 1, 1), shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
    run();
    // x 16 lies outside the viewport and keeps the blue clear, so the clear is not confined to the
    // viewport while the quad is.
    EXPECT_TRUE(near(windowPixel(16, 32), blue)) << windowPixel(16, 32);
    EXPECT_TRUE(near(windowPixel(48, 32), red)) << windowPixel(48, 32);
    GLint viewport[4] = {0, 0, 0, 0};
    // On the 64-wide window the viewport is left at x 0.5 x 64 = 32, width 32, after the frame.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 32);
    EXPECT_EQ(viewport[2], 32);
}

TEST_F(RenderRunTest, ScissorRectangleRoundsOutwardWithinTheViewport)
{
    struct Case {
        const char* name;
        // Fractions of the viewport, first corner then far corner.
        eng::Viewport scissor;
        std::array<int32_t, 4> viewport;
        std::array<int32_t, 4> expected;
    };
    const float nan = std::nanf("");
    // Viewport {10, 20, 100, 50}: x from 25.5 rounds down to 25 plus 10 gives 35, and 60.5 rounds
    // up to 61 giving width 36; y 5 plus 20 gives 25, and 25.25 rounds up to 26 giving height 21.
    // Outside ranges clamp to the viewport, an empty result keeps its start with size 0 (y 1.5 x
    // 64 = 96, or 0.75 x 64 = 48 when turned over), and NaN or absent scissors give the whole
    // viewport.
    const Case cases[] = {
        {"absent", eng::Viewport::absent(), {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"whole", eng::Viewport(), {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"partly covered pixels kept", {{0.255f, 0.1f}, {0.605f, 0.505f}}, {10, 20, 100, 50}, {35, 25, 36, 21}},
        {"beyond the viewport", {{-2.0f, -1.0f}, {3.0f, 0.5f}}, {10, 20, 100, 50}, {10, 20, 100, 25}},
        {"above the viewport", {{0.0f, 1.5f}, {1.0f, 2.0f}}, {0, 0, 64, 64}, {0, 96, 64, 0}},
        {"turned over", {{0.0f, 0.75f}, {1.0f, 0.25f}}, {0, 0, 64, 64}, {0, 48, 64, 0}},
        {"not a number", {{nan, nan}, {nan, nan}}, {0, 0, 64, 64}, {0, 0, 64, 64}},
    };
    for (const Case& c : cases) {
        // Returns x, y, width and height in pixels.
        const std::array<int32_t, 4> r = eng::scissorRectangle(c.scissor, c.viewport);
        EXPECT_EQ(r, c.expected) << c.name << ": expected " << c.expected[0] << " " << c.expected[1] << " "
                                 << c.expected[2] << " " << c.expected[3] << ", actual " << r[0] << " " << r[1] << " "
                                 << r[2] << " " << r[3];
    }
}

TEST_F(RenderRunTest, ScissorKeepsTheDrawingToItsPixelsButNotTheClear)
{
    // A full red quad over a blue clear, the command scissored as the file says, then as a game
    // moves it between frames; with the shortcuts off the whole target is red.
    usePipeline(R"({"name": "cut", "buffers": [{"name": "t", "format": "Rgba8", "scale": 1, "depthbuffer": true},
                                         {"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [{"name": "draw", "source": {"name": "cam"}, "target": "t", "vertex": "vs",
         "fragment": "flat", "geometry": "", "filter": ["main"], "scissor": [0, 0, 1, 0.5],
         "pre": ["clear", "color", "clear", "depth", "clearcolor", "0", "0", "1", "1"]}],
      "writeout": "w"})");
    // Full red quad, so every pixel the scissor lets through turns red.
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 1, 1), shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
    struct Probe {
        int x, y;
        Pixel expected;
    };
    // Runs one frame, then probes "t" and checks the scissor test is switched off again.
    auto check = [&](const char* what, std::initializer_list<Probe> probes) {
        run();
        for (const Probe& p : probes) {
            const Pixel actual = bufferPixel("t", p.x, p.y);
            EXPECT_TRUE(near(actual, p.expected)) << what << " at " << p.x << "," << p.y << ": expected "
                                                  << p.expected << ", actual " << actual;
        }
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << what << ": the scissor ends with its command";
    };
    // Scissor [0, 0, 1, 0.5] on 64 rows: rows 0 to 31 are drawn red, rows 32 and up keep the blue
    // clear, which the scissor does not hold back.
    check("from the file", {{5, 31, red}, {60, 0, red}, {5, 32, blue}, {60, 63, blue}});
    // 64 pixels: x 16 to 38.4 and y 6.4 to 35.2 keep the pixels they reach into.
    pipeline->getDescription().findCommand("draw").scissor.set(0.25f, 0.1f, 0.6f, 0.55f);
    check("moved", {{15, 20, blue}, {16, 20, red}, {38, 20, red}, {39, 20, blue}, {20, 5, blue}, {20, 6, red},
                    {20, 35, red}, {20, 36, blue}});
    // The scissor is set in the description above and left there, yet nothing is cut with the
    // shortcuts off.
    state->shortcuts = false;
    // With the shortcuts off every probe, the far corner included, is red.
    check("shortcuts off", {{15, 20, red}, {39, 20, red}, {20, 5, red}, {20, 36, red}, {63, 63, red}});
}

TEST_F(RenderRunTest, CommandWithNothingToDrawIsLeftOutWhenItSaysSo)
{
    // "over" clears the target green and draws the pass "over"; it is left out, clear and all,
    // while no renderer draws that pass, and runs again once one does. With the shortcuts off it
    // always runs. A command without the key always clears.
    const std::string pipelineJson = R"({"name": "empty", "buffers": [{"name": "t", "format": "Rgba8", "scale": 1},
                                         {"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [{"name": "draw", "source": {"name": "cam"}, "target": "t", "vertex": "vs",
         "fragment": "flat", "geometry": "", "filter": ["main"],
         "pre": ["clear", "color", "clearcolor", "0", "0", "1", "1"]},
        {"name": "over", "source": {"name": "cam"}, "target": "t", "vertex": "vs", "skipempty": true,
         "fragment": "flat", "geometry": "", "filter": ["over"],
         "pre": ["clear", "color", "clearcolor", "0", "1", "0", "1"]}],
      "writeout": "w"})";
    // The JSON is held in a string only for this call.
    usePipeline(pipelineJson);
    const std::string file = shaderFile();
    // Red left half drawn by "draw" over its blue clear.
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 0, 1), file);
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
    // Runs one frame, then probes the left and right halves of "t".
    auto expectAt = [&](const char* what, const Pixel& left, const Pixel& right) {
        run();
        EXPECT_TRUE(near(bufferPixel("t", 16, 32), left)) << what << ": left " << bufferPixel("t", 16, 32);
        EXPECT_TRUE(near(bufferPixel("t", 48, 32), right)) << what << ": right " << bufferPixel("t", 48, 32);
    };
    // No renderer in "over", so its green clear is left out too: red left, blue right.
    expectAt("nothing drawn over", red, blue);

    // A white right-half quad in the "over" pass: the command runs, its green clear covers
    // "draw"'s red on the left and the quad whitens the right.
    auto over = addQuad("over", runtest::quadMesh(0, -1, 1, 1), file);
    over->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 1.0f, 1.0f, 1.0f));
    expectAt("a quad drawn over", green, white);

    // An inactive renderer counts as nothing to draw: the command is left out again.
    over->getComponent<eng::Renderer>()->setActive(false);
    expectAt("its renderer switched off", red, blue);
    state->shortcuts = false;
    // With the shortcuts off the command runs: the green clear shows on both halves though nothing
    // is drawn.
    expectAt("shortcuts off", green, green);
    state->shortcuts = true;
    // Shortcuts back on, but the command no longer carries the key, so it clears whether or not
    // anything draws.
    pipeline->getDescription().findCommand("over").skipEmpty = false;
    expectAt("without the key", green, green);
}

// A green quad in front (depth 0.25) drawn by the first renderer, then optionally a red one
// behind it (depth 0.75, its renderer comparing Less and writing everything) over a blue clear:
// the pixel is the same with the depth test left out for renderers that compare Always and
// write no depth as with every renderer depth-tested.
struct DepthIdleCase {
    // compareFunc and cleardepth of the command, as in flatPipeline.
    const char* name;
    std::string commandCompare;
    std::string clearDepth;
    // Write mask of the front renderer; the one behind always writes everything.
    uint8_t firstMask;
    eng::CompareFunc firstCompare;
    // Whether the red renderer behind is added at all.
    bool behind;
    Pixel expected;
};

class DepthIdleTest : public RenderRunTest, public ::testing::WithParamInterface<DepthIdleCase> {};

TEST_P(DepthIdleTest, PictureIsTheDepthTestedOne)
{
    const DepthIdleCase& c = GetParam();
    // The command's compare and clear depth come from the case.
    usePipeline(flatPipeline(c.commandCompare, c.clearDepth));
    const std::string file = shaderFile();
    // No mesh yet: each quad gets its mesh below, once its drawing order is known.
    addQuad("main", nullptr, file);
    if (c.behind)
        addQuad("main", nullptr, file);
    // The roles follow the order the pass draws the renderers in (the scene's order).
    const eng::ComponentList drawn = scene->getComponents(static_cast<int>(eng::ComponentType::Renderer));
    // Read in the scene's order; the first drawn is the front quad.
    ASSERT_EQ(drawn.size(), c.behind ? 2u : 1u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const bool front = i == 0;
        auto renderer = std::dynamic_pointer_cast<eng::Renderer>(drawn[i]);
        const auto group = renderer->getParent();
        // z -0.5 for the front quad and 0.5 for the one behind, the depths 0.25 and 0.75 named
        // above.
        group->getComponent<eng::Model>()->setMesh(runtest::quadMesh(-1, -1, 1, 1, front ? -0.5f : 0.5f));
        group->getComponent<eng::Shader>()->setUniform(
            "fillColor", front ? eng::Vector4f(0.0f, 1.0f, 0.0f, 1.0f) : eng::Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
        renderer->setWriteMask(front ? c.firstMask : eng::Renderer::WriteAll);
        // CompareFunc is wrapped so both branches of the conditional have the same type.
        renderer->setDepthCompare(front ? c.firstCompare : eng::CompareFunc(eng::CompareFunc::Less));
    }
    // The same frame with the shortcuts on and off must give the same pixel, and end without depth
    // test either way.
    for (const bool shortcuts : {true, false}) {
        state->shortcuts = shortcuts;
        run();
        const Pixel actual = bufferPixel("t", 32, 32);
        EXPECT_TRUE(near(actual, c.expected)) << (shortcuts ? "shortcuts on" : "shortcuts off") << ": expected "
                                              << c.expected << ", actual " << actual;
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    }
}

// Every write bit but depth.
const uint8_t kNoDepth = eng::Renderer::WriteAll & ~eng::Renderer::WriteDepth;
// With Always and depth written the front's 0.25 hides the red at 0.75; with no depth written red
// passes against the cleared 1.0; the front's own Less fails against a clear of 0.1, leaving blue;
// and the front's own Always draws green under a Less command while red at 0.75 still fails
// against 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DepthIdleTest,
    ::testing::Values(
        DepthIdleCase{"AlwaysWritingDepthHidesWhatLiesBehind", "Always", "1.0", eng::Renderer::WriteAll, Default, true,
                      {0, 255, 0, 255}},
        DepthIdleCase{"AlwaysWithoutDepthLeavesTheClearedDepth", "Always", "1.0", kNoDepth, Default, true,
                      {255, 0, 0, 255}},
        DepthIdleCase{"OwnLessUnderACommandAlwaysStillTests", "Always", "0.1", kNoDepth, eng::CompareFunc::Less, false,
                      {0, 0, 255, 255}},
        DepthIdleCase{"OwnAlwaysUnderACommandLess", "Less", "0.1", kNoDepth, eng::CompareFunc::Always, true,
                      {0, 255, 0, 255}}),
    [](const ::testing::TestParamInfo<DepthIdleCase>& info) { return std::string(info.param.name); });

TEST_F(RenderRunTest, UndeclaredNamesAreLoggedOnceAndSkipped)
{
    // Four commands: one into a buffer that does not exist, one from a group with no camera, one
    // into a buffer of an unsupported format, and a sound one binding a buffer source that names
    // no buffer.
    usePipeline(R"({"name": "faults", "buffers": [{"name": "t", "format": "Rgba8", "scale": 1},
                                                 {"name": "odd", "format": "Rgba8f", "scale": 1}],
      "commands": [
        {"name": "noTarget", "source": {"name": "cam"}, "target": "nowhere", "filter": ["main"]},
        {"name": "noGroup", "source": {"name": "ghost"}, "target": "t", "filter": ["main"]},
        {"name": "oddFormat", "source": {"name": "cam"}, "target": "odd", "filter": ["main"]},
        {"name": "good", "source": {"name": "cam"}, "target": "t", "vertex": "vs", "fragment": "flat",
         "geometry": "", "filter": ["main"], "buffersources": [["missing", "sceneTex", "color"]],
         "pre": ["clear", "color", "clearcolor", "0", "0", "1", "1"]}],
      "writeout": "w"})");
    auto lonely = scene->addComponent<eng::Group>(scene->getRootGroup(), "lonely");
    scene->groupNameMap()["lonely"] = lonely;
    // Command index 1 is "noGroup"; its source becomes "lonely", the name the error line must
    // carry.
    pipeline->getDescription().commands[1].source = "lonely"; // a group without a Camera
    // Red left half drawn by the sound command "good".
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 0, 1), shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(1.0f, 0.0f, 0.0f, 1.0f));

    run();
    run();
    // Three frames: each fault must be logged only once.
    run();

    EXPECT_EQ(countLines("Error: Render command \"noTarget\" skipped: no buffer named \"nowhere\"."), 1) << logged();
    EXPECT_EQ(countLines("Error: Render command \"noGroup\" skipped: no Camera in group \"lonely\"."), 1) << logged();
    EXPECT_EQ(countLines("Error: Render command \"oddFormat\" skipped: buffer \"odd\" can not be drawn into."), 1)
        << logged();
    // The unsupported format is reported once besides the skipped command that uses it.
    EXPECT_EQ(countLines("Error: Unsupported format: Rgba8f"), 1) << logged();
    EXPECT_EQ(countLines("Error: Buffer source \"missing\" names no buffer of the pipeline; not bound."), 1)
        << logged();
    // The sound command still draws.
    EXPECT_TRUE(near(bufferPixel("t", 16, 32), red)) << bufferPixel("t", 16, 32);
    EXPECT_TRUE(near(bufferPixel("t", 48, 32), blue)) << bufferPixel("t", 48, 32);
}

TEST_F(RenderRunTest, SceneWithoutPipelineOrCommands)
{
    // No pipeline used yet; two frames still log the critical line only once.
    run();
    run();
    EXPECT_EQ(countLines("Critical: No RenderPipeline was found!"), 1) << logged();

    usePipeline(R"({"name": "empty", "buffers": [], "commands": [], "writeout": "w"})");
    // Empties the log, so only the frame with the empty pipeline counts.
    log().str("");
    run();
    EXPECT_EQ(countLines("Warning: No rendercommands!"), 1) << logged();
}

TEST_F(RenderRunTest, TheWindowDrawsItsFrameThroughThePipeline)
{
    usePipeline(flatPipeline());
    auto quad = addQuad("main", runtest::quadMesh(-1, -1, 1, 1), shaderFile());
    quad->getComponent<eng::Shader>()->setUniform("fillColor", eng::Vector4f(0.0f, 1.0f, 0.0f, 1.0f));
    // Drops any pipeline state left over, so update builds it fresh for this pipeline.
    window()->graphics().resetPipelineState();
    // The window's graphics draw a whole frame from the camera, with no separate run() call.
    window()->graphics().update(camera);
    const auto buffer = window()->graphics().pipelineState()->findBuffer("t");
    ASSERT_TRUE(buffer);
    // Binds "t"'s own framebuffer so readPixel reads the target, not the window; it is unbound
    // again after the probe.
    glBindFramebufferEXT(GL_FRAMEBUFFER, buffer->framebuffer);
    EXPECT_TRUE(near(readPixel(32, 32), green)) << readPixel(32, 32);
    glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
    // Reset again before the next update.
    window()->graphics().resetPipelineState();

    // Default-constructed, so it is already expired when update gets it.
    std::weak_ptr<eng::Component> gone;
    window()->graphics().update(gone);
    // An expired camera is reported as a warning.
    EXPECT_EQ(countLines("Warning: Camera expired in WindowGraphicsImpl::update"), 1);
}

} // namespace
