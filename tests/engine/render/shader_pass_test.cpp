// Shader passes on a real context (Mesa under Xvfb): compile and link on both paths, the
// program cache, the scene's pass cache, failures and the uniforms a pass sends.
#include "tests/engine/render/ShaderGlFixture.h"

#include <array>

#include "engine/render/Camera.h"
#include "engine/render/ShaderResourceGraphicsImpl.h"
#include "mod/gfx-gles/eng/GlHelpers.h"

namespace {

using shadertest::ShaderGlTest;

class ShaderPathTest : public ShaderGlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShaderPathTest, LinksWithStandardUniformsAttributeSlotsAndSamplerUnits)
{
    const bool compatibility = GetParam();
    // The mode has to be set before preparePass, because the preamble compiled into the program
    // (version line, COMPATIBILITY and OUT_FragColor defines) depends on it.
    eng::Core::setCompatibilityMode(compatibility);
    const std::string file = compatibility ? "gfx/shaders/link_compat.shader" : "gfx/shaders/link_default.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    auto shader = addShader(scene, file);
    // The "TINTED|" defines become "#define TINTED" in the preamble, so this program is distinct
    // from one built with empty defines.
    const eng::ProgramKey key("vs", "fs", "", "TINTED|");

    // preparePass builds the pass, or finds it, and also makes its program current (checked at 167
    // to 169); a return of 0 means there is nothing to draw with.
    const GLuint program = shader->graphics().preparePass(key);
    ASSERT_NE(program, 0u) << logged();
    // Passes are looked up by key.hash, the same hash preparePass stored them under.
    const auto pass = shader->graphics().getPass(key.hash);
    ASSERT_TRUE(pass);
    EXPECT_TRUE(pass->isValid());
    EXPECT_EQ(eng::getProgramiv(program, GL_LINK_STATUS), GL_TRUE);
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), program);
    EXPECT_EQ(eng::ShaderPass::current, pass.get());
    // The pass is named after the normalized full path of the file under root/data, not after the
    // relative path it was added with.
    EXPECT_EQ(pass->getName(), eng::Path::normalize(root() + "/data/" + file));
    // The "vs:fs:" part is vertex, fragment and an empty geometry name joined with colons; the
    // defines do not appear in it. A count of one means exactly one compile happened.
    EXPECT_EQ(countLines("Info: Shader pair doesn't exist for shader " + file + ": vs:fs:, compiling..."), 1) << logged();
    EXPECT_EQ(countPrefix("Error: "), 0) << logged();

    // Uniforms the program uses are found; the others are -1.
    for (auto u : {eng::ShaderPass::WorldMatrix, eng::ShaderPass::ViewProjMatrix, eng::ShaderPass::Viewport,
                   eng::ShaderPass::Eye, eng::ShaderPass::NearClipPlane}) {
        EXPECT_GE(pass->getLocation(u), 0) << eng::ShaderPass::uniformName(u);
        // The location getLocation returns must match a direct GL query on the same program, so
        // the locations are read once, when the pass is built.
        EXPECT_EQ(pass->getLocation(u), glGetUniformLocation(program, eng::ShaderPass::uniformName(u)));
    }
    // The sample program does not use these uniforms, so GL reports them inactive and the pass
    // stores -1.
    for (auto u : {eng::ShaderPass::ViewMatrix, eng::ShaderPass::Joints, eng::ShaderPass::ShadowMatrix,
                   eng::ShaderPass::FarClipPlane, eng::ShaderPass::Up})
        EXPECT_EQ(pass->getLocation(u), -1) << eng::ShaderPass::uniformName(u);

    // The file's sampler names took units 0 and 1 when the pass was built.
    EXPECT_EQ(uniformInt(program, "diffuse"), 0);
    // Units follow the order of the names on the file's first line: diffuse gets 0, mask gets 1.
    EXPECT_EQ(uniformInt(program, "mask"), 1);
    // The sampler hashes keep that same file order.
    EXPECT_EQ(pass->getSamplerHashes(), (std::vector<eng::Hash>{eng::Hash("diffuse"), eng::Hash("mask")}));

    // In compatibility mode the sample program reads gl_Vertex rather than IN_position, so the
    // attribute is inactive.
    if (compatibility) {
        // The linker chose the attribute locations; the fixed arrays feed gl_Vertex.
        EXPECT_EQ(glGetAttribLocation(program, "IN_position"), -1);
    } else {
        // On the default path the slots are bound before linking: position 0, texCoords 1, normal
        // 2, and the fragment output 0.
        EXPECT_EQ(glGetAttribLocation(program, "IN_position"), 0);
        EXPECT_EQ(glGetAttribLocation(program, "IN_texCoords"), 1);
        EXPECT_EQ(glGetAttribLocation(program, "IN_normal"), 2);
        EXPECT_EQ(glGetFragDataLocation(program, "OUT_FragColor"), 0);
    }
    // The whole build and bind sequence must leave no GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ShaderPathTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Compatibility") : std::string("Default");
                         });

TEST_F(ShaderGlTest, PassesAreSharedInASceneAndProgramsAcrossScenes)
{
    eng::Core::setCompatibilityMode(true);
    const std::string file = "gfx/shaders/shared.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    const eng::ProgramKey key("vs", "fs", "", "");
    // Counting this message tells a real compile apart from a cache hit all through the test.
    const std::string compiling = "Info: Shader pair doesn't exist for shader " + file + ": vs:fs:, compiling...";

    auto first = addShader(scene, file);
    const GLuint program = first->graphics().preparePass(key);
    ASSERT_NE(program, 0u) << logged();
    EXPECT_EQ(countLines(compiling), 1);
    const auto firstPass = first->graphics().getPass(key.hash);
    // The pass still records the name of the vertex stage it compiled, although the next lines
    // show that object is gone from GL.
    EXPECT_NE(firstPass->getVertexShader(), 0u);
    // Once linked, the program keeps no stage objects: they are deleted, and it still draws.
    EXPECT_EQ(glIsShader(firstPass->getVertexShader()), GL_FALSE);
    EXPECT_EQ(glIsShader(firstPass->getFragmentShader()), GL_FALSE);
    EXPECT_EQ(eng::getProgramiv(program, GL_ATTACHED_SHADERS), 0);
    EXPECT_EQ(eng::getProgramiv(program, GL_LINK_STATUS), GL_TRUE);

    // A second component of the same scene takes the scene's pass: no message, no compile.
    log().str("");
    // The log was cleared just above, so the empty logged() at 231 proves this lookup printed
    // nothing.
    auto second = addShader(scene, file);
    EXPECT_EQ(second->graphics().preparePass(key), program);
    // Same pass object, not merely an equal one: the scene's pass cache hands out the pass it
    // already holds.
    EXPECT_EQ(second->graphics().getPass(key.hash), firstPass);
    EXPECT_EQ(logged(), "");

    // Another scene builds a pass of its own, but takes the program from the program cache.
    log().str("");
    // A new scene starts with an empty pass cache, so only the program cache can supply the
    // program.
    auto otherScene = newScene();
    auto third = addShader(otherScene, file);
    EXPECT_EQ(third->graphics().preparePass(key), program);
    const auto thirdPass = third->graphics().getPass(key.hash);
    EXPECT_NE(thirdPass, firstPass);
    EXPECT_TRUE(thirdPass->isValid());
    // Stage names of 0 mark a pass whose program came from the cache rather than from a compile.
    EXPECT_EQ(thirdPass->getVertexShader(), 0u) << "nothing compiled for a cached program";
    EXPECT_EQ(thirdPass->getFragmentShader(), 0u);
    EXPECT_EQ(countLines(compiling), 1);
    EXPECT_EQ(countPrefix("Error: ") + countPrefix("Warning: "), 0) << logged();
    // Both passes wrap the same GL program, so they read the same uniform locations.
    EXPECT_EQ(thirdPass->getLocation(eng::ShaderPass::WorldMatrix), firstPass->getLocation(eng::ShaderPass::WorldMatrix));
    // The unit given to mask when the program was first built is uniform state held by the
    // program, so it is still 1 when another scene takes that program.
    EXPECT_EQ(uniformInt(program, "mask"), 1);

    // Other defines are another program.
    const eng::ProgramKey tinted("vs", "fs", "", "TINTED|");
    // A different defines string gives a different key hash and a different preamble, so a second
    // program is compiled and linked.
    const GLuint tintedProgram = first->graphics().preparePass(tinted);
    EXPECT_NE(tintedProgram, 0u);
    EXPECT_NE(tintedProgram, program);
    // The scene's pass cache is keyed by the hash of the file path; this file's entry now holds
    // two passes, the plain one and the tinted one.
    EXPECT_EQ(scene->getGraphics()->shaderPassCache().at(eng::Hash(eng::Path(file).getHash())).passes.size(), 2u);
}

// One file, one key, two scenes: a program made for one context mode is never handed to a pass
// of the other, whichever mode comes first (the preamble is part of the program's key).
TEST_F(ShaderGlTest, ProgramsOfOneFileAreKeptApartByContextMode)
{
    // Running both orders shows that neither mode can pick up a program cached by the other,
    // whichever mode builds first.
    for (const bool compatibilityFirst : {true, false}) {
        SCOPED_TRACE(compatibilityFirst ? "compatibility first" : "default first");
        const std::string file = std::string("gfx/shaders/modes_") + (compatibilityFirst ? "c" : "d") + ".shader";
        // Sources of their own: programs are shared by their sources, whatever the file.
        std::string text = shadertest::sampleShaderFile();
        // The header ">> vs <<\n" is 9 characters long, so the comment naming the file goes in as
        // the first line of the vs section. That makes each file's source distinct from programs
        // compiled from the sample file in other tests.
        text.insert(text.find(">> vs <<\n") + 9, "// " + file + "\n");
        writeShaderFile(file, text);
        const eng::ProgramKey key("vs", "fs", "", "TINTED|");

        GLuint programs[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            // With compatibilityFirst true, i == 0 runs in compatibility mode and i == 1 in
            // default mode; with it false, the order is reversed.
            const bool compatibility = (i == 0) == compatibilityFirst;
            eng::Core::setCompatibilityMode(compatibility);
            // A fresh scene for each mode keeps the pass cache out of play, leaving the program
            // cache as the only thing that could share a program.
            auto own = newScene();
            auto shader = addShader(own, file);
            programs[i] = shader->graphics().preparePass(key);
            ASSERT_NE(programs[i], 0u) << logged();
            const auto pass = shader->graphics().getPass(key.hash);
            // A nonzero vertex stage means this mode compiled its own program.
            EXPECT_NE(pass->getVertexShader(), 0u) << "compiled for its own mode, not taken from the cache";
            // Only the default path binds the attribute slots.
            EXPECT_EQ(glGetAttribLocation(programs[i], "IN_position"), compatibility ? -1 : 0);
        }
        // Same file, key and defines, yet two different programs, because the mode changes the
        // preamble.
        EXPECT_NE(programs[0], programs[1]);
        EXPECT_EQ(countPrefix("Error: "), 0) << logged();
    }
}

TEST_F(ShaderGlTest, NewerFileDropsTheScenesPassesButNotTheProgram)
{
    const std::string file = "gfx/shaders/touched.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    const eng::ProgramKey key("vs", "fs", "", "");
    const std::string compiling = "Info: Shader pair doesn't exist for shader " + file + ": vs:fs:, compiling...";
    auto shader = addShader(scene, file);
    auto other = addShader(scene, file);
    const GLuint program = shader->graphics().preparePass(key);
    ASSERT_NE(program, 0u);
    // Keeps the scene's pass so the later steps can tell a reused pass from a rebuilt one.
    const auto before = shader->graphics().getPass(key.hash);

    // Binding the same file again with an unchanged time keeps the scene's entry.
    shader->bind(shader->getResource());
    // bind empties the component's own pass list, but the scene cache still holds the pass, so the
    // next preparePass finds it there without compiling.
    EXPECT_TRUE(shader->graphics().getPasses().empty());
    EXPECT_EQ(shader->graphics().preparePass(key), program);
    EXPECT_EQ(shader->graphics().getPass(key.hash), before);
    EXPECT_EQ(countLines(compiling), 1);

    // Once the file is newer and reloaded, the scene's pass cache is emptied.
    touch(file, 10);
    shader->getResource()->reload();
    EXPECT_TRUE(scene->getGraphics()->shaderPassCache().empty());
    log().str("");
    // other has never prepared a pass itself; it gets a new pass, but the unchanged text gives the
    // same sources, so the program comes from the program cache without a compile.
    EXPECT_EQ(other->graphics().preparePass(key), program) << "same text, same program";
    EXPECT_EQ(countLines(compiling), 1) << logged();
    EXPECT_NE(other->graphics().getPass(key.hash), before);
    // A vertex stage of 0 shows that nothing was compiled for the rebuilt pass.
    EXPECT_EQ(other->graphics().getPass(key.hash)->getVertexShader(), 0u);
}

TEST_F(ShaderGlTest, BrokenStageGivesAnInvalidPassWithNumberedSource)
{
    eng::Core::setCompatibilityMode(true);
    const std::string file = "gfx/shaders/broken.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    auto shader = addShader(scene, file);
    const eng::ProgramKey key("vs", "fsbroken", "", "X|");
    const std::string name = eng::Path::normalize(root() + "/data/" + file);

    eng::useProgram(0);
    EXPECT_EQ(shader->graphics().preparePass(key), 0u) << "an invalid pass draws nothing";
    const auto pass = shader->graphics().getPass(key.hash);
    ASSERT_TRUE(pass);
    EXPECT_FALSE(pass->isValid());
    EXPECT_NE(pass->getProgram(), 0u);
    GLint bound = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(bound, 0);

    const std::string all = logged();
    EXPECT_EQ(countLines("Error:  Shader compiler"), 1) << all;
    EXPECT_EQ(countLines("Error: " + name + " - GL_FRAGMENT_SHADER fsbroken"), 1) << all;
    EXPECT_EQ(countLines("Warning: See Verbose log for source output"), 1) << all;
    // The numbered lines are the preamble and the section as compiled.
    const std::vector<std::string> numbered = {
        "Verbose: 1: #version 120",
        "Verbose: 2: #define COMPATIBILITY",
        "Verbose: 3: #define OUT_FragColor gl_FragColor",
        "Verbose: 4: #define X",
        "Verbose: 5: void main() {",
        "Verbose: 6: this is not glsl;",
        "Verbose: 7: }",
    };
    for (const std::string& line : numbered)
        EXPECT_EQ(countLines(line), 1) << line << "\n" << all;
    EXPECT_EQ(countPrefix("Verbose: 8: "), 0) << all;
    // The closing validation reports the program that never linked.
    EXPECT_EQ(countLines("Error: Shader Program Failed for " + name), 1) << all;
    // A stage that failed to compile produces no link failure message.
    EXPECT_EQ(countPrefix("Error: Shader Link Failed"), 0) << all;

    // The failed program is cached: another scene compiles nothing and is invalid too.
    log().str("");
    auto otherScene = newScene();
    auto again = addShader(otherScene, file);
    // The failed program comes back from the cache: no compile message, and the new pass is
    // invalid too.
    EXPECT_EQ(again->graphics().preparePass(key), 0u);
    EXPECT_FALSE(again->graphics().getPass(key.hash)->isValid());
    EXPECT_EQ(again->graphics().getPass(key.hash)->getProgram(), pass->getProgram());
    EXPECT_EQ(countLines("Error:  Shader compiler"), 0);
    // The log was cleared at 357, so this single line is the new pass's own validation message.
    EXPECT_EQ(countLines("Error: Shader Program Failed for " + name), 1);

    // Draw-side calls on the invalid pass touch nothing.
    shader->setUniform("fillColor", eng::Vector4f(1, 2, 3, 4));
    shader->graphics().setWorldMatrices(key.hash, eng::Matrix4f::Identity(), eng::Matrix4f::Identity());
    shader->graphics().applyParameters(key.hash);
    shader->graphics().bindTextureUnits(key.hash);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderGlTest, FailedLinkIsReportedWithTheLinkersReasons)
{
    // Both stages compile, but they declare one uniform with two types.
    const std::string file = "gfx/shaders/unlinked.shader";
    // Each stage compiles on its own, but vs declares tone as a float and fs declares it as a
    // vec4, so only the link step fails.
    writeShaderFile(file, "\n>>vs<<\nuniform float tone;\nvoid main() { gl_Position = vec4(tone); }\n"
                          ">>fs<<\nout vec4 OUT_FragColor;\nuniform vec4 tone;\nvoid main() { OUT_FragColor = tone; }\n");
    auto shader = addShader(scene, file);
    const eng::ProgramKey key("vs", "fs", "", "");
    EXPECT_EQ(shader->graphics().preparePass(key), 0u);
    const auto pass = shader->graphics().getPass(key.hash);
    EXPECT_FALSE(pass->isValid());
    const std::string name = eng::Path::normalize(root() + "/data/" + file);
    EXPECT_EQ(countLines("Error: Shader Link Failed for " + name), 1) << logged();
    EXPECT_EQ(countLines("Error: Shader Program Failed for " + name), 1) << logged();
    // The linker's reasons follow the link message (validation later replaces the program's log).
    const std::string all = logged();
    // Searching again from linkLine + 1 skips the link message itself and finds the next "Error: "
    // line, which must carry the linker's text mentioning tone and come before the validation
    // message.
    const size_t linkLine = all.find("Error: Shader Link Failed for ");
    const size_t reasons = all.find("Error: ", linkLine + 1);
    ASSERT_NE(reasons, std::string::npos) << all;
    EXPECT_NE(all.find("tone", reasons), std::string::npos) << all;
    EXPECT_LT(reasons, all.find("Error: Shader Program Failed for "));
}

TEST_F(ShaderGlTest, MissingSectionLogsOnceAndEveryUseAndDrawsNothing)
{
    const std::string file = "gfx/shaders/missing.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    auto shader = addShader(scene, file);
    // nofs is not a section of the sample file, so the pair can never be built.
    const eng::ProgramKey key("vs", "nofs", "gs", "");
    const std::string name = eng::Path::normalize(root() + "/data/" + file);
    const std::string misses = "Error: Error: Trying to use shader pass " + name + " which misses vs or nofs or gs";

    eng::useProgram(0);
    // The build is attempted only once, so "impossible" is logged once, while the "misses" message
    // is logged on each of the two uses.
    EXPECT_EQ(shader->graphics().preparePass(key), 0u);
    EXPECT_EQ(shader->graphics().preparePass(key), 0u);
    const auto pass = shader->graphics().getPass(key.hash);
    // The pass counts as valid, but with program 0 it draws nothing.
    EXPECT_TRUE(pass->isValid());
    EXPECT_EQ(pass->getProgram(), 0u);
    EXPECT_EQ(countLines("Error: Trying to build shader with vs nofs which is impossible"), 1) << logged();
    EXPECT_EQ(countLines(misses), 2) << logged();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderGlTest, UnboundShaderBuildsNothing)
{
    // The Shader is added without addShader, so no shader file is ever bound to it.
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "g");
    auto shader = scene->addComponent<eng::Shader>(group, "lonely");
    const eng::ProgramKey key("vs", "fs", "", "");
    EXPECT_EQ(shader->graphics().preparePass(key), 0u);
    EXPECT_EQ(shader->graphics().preparePass(key), 0u);
    // Two calls to preparePass give a single message.
    EXPECT_EQ(countPrefix("Error: Shader lonely has no shader file to build vs:fs: from"), 1) << logged();
    EXPECT_TRUE(shader->getSamplerNames().empty());
    // Draw-side calls for a key never prepared do nothing.
    shader->graphics().applyParameters(key.hash);
    shader->graphics().bindTextureUnits(key.hash);
    shader->graphics().setJoints(std::vector<eng::Matrix4f>{eng::Matrix4f::Identity()}, key.hash);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderGlTest, ParametersAndCameraUniformsReachTheProgram)
{
    const std::string file = "gfx/shaders/params.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    auto shader = addShader(scene, file);
    const eng::ProgramKey key("vs", "fs", "", "TINTED|");

    // Set before the first draw; later values replace earlier ones whatever their kind.
    shader->setUniform("fillColor", eng::Vector4f(9, 9, 9, 9));
    shader->setUniform("fillColor", eng::Vector4f(1, 2, 3, 4));
    shader->setUniformArray("uniform_colors", {eng::Vector4f(5, 6, 7, 8), eng::Vector4f(0, 0, 0, 0), eng::Vector4f(1, 1, 1, 1)});
    // mode is first given as an array and then as an int; the later int wins, as the value 3 read
    // at 466 shows.
    shader->setUniformArray("mode", {eng::Vector4f(1, 1, 1, 1)});
    shader->setUniform("mode", 3);
    // A name the program does not use is accepted and changes nothing, with no GL error.
    shader->setUniform("notInTheProgram", eng::Vector4f(1, 1, 1, 1));

    const GLuint program = shader->graphics().preparePass(key);
    ASSERT_NE(program, 0u);
    auto camera = scene->addComponent<eng::Camera>(scene->getRootGroup(), "camera");
    // The third argument, 0.5, is what reaches nearClipPlane at 469.
    camera->setPerspective(1.5f, 60.0f, 0.5f, 100.0f);
    eng::Matrix4f world = eng::Matrix4f::Identity();
    // The translation column (7, 8, 9) becomes the camera position read back as eye at 468.
    world.block<3, 1>(0, 3) = eng::Vector3f(7, 8, 9);
    camera->propagateTransform(world);
    // Every element is 2, so reading the first float of viewProjMatrix (470) is enough to
    // recognise it.
    const eng::Matrix4f viewProjection = eng::Matrix4f::Constant(2.0f);
    const eng::Matrix4f identity = eng::Matrix4f::Identity();
    // The first matrix is the world matrix: its elements are all 3, and 3 is read from worldMatrix
    // at 471.
    shader->graphics().setWorldMatrices(key.hash, eng::Matrix4f::Constant(3.0f), identity);
    // Of the viewport {10, 20, 640, 480}, only the size 640, 480 reaches the viewport uniform
    // (467).
    shader->graphics().setCameraUniforms(key.hash, {10, 20, 640, 480}, camera, &identity, &identity, &viewProjection,
                                         &identity, &identity, &identity);
    // Values set before the program existed are sent only now, after preparePass, by
    // applyParameters.
    shader->graphics().applyParameters(key.hash);
    shader->graphics().bindTextureUnits(key.hash);

    EXPECT_EQ(uniformFloats(program, "fillColor", 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(uniformFloats(program, "uniform_colors[0]", 4), (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(uniformFloats(program, "uniform_colors[2]", 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(uniformInt(program, "mode"), 3);
    EXPECT_EQ(uniformFloats(program, "viewport", 2), (std::vector<float>{640, 480}));
    EXPECT_EQ(uniformFloats(program, "eye", 3), (std::vector<float>{7, 8, 9}));
    EXPECT_EQ(uniformFloats(program, "nearClipPlane", 1), (std::vector<float>{0.5f}));
    EXPECT_EQ(uniformFloats(program, "viewProjMatrix", 1), (std::vector<float>{2.0f}));
    EXPECT_EQ(uniformFloats(program, "worldMatrix", 1), (std::vector<float>{3.0f}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace

namespace {

TEST_F(ShaderGlTest, EmptySamplerNameStillTakesAUnit)
{
    std::string text = shadertest::sampleShaderFile();
    // text.find('\n') is the length of the first line, so the whole sampler line becomes "diffuse
    // mask"; its two blanks yield three names with an empty one in the middle.
    text.replace(0, text.find('\n'), "diffuse  mask");
    const std::string file = "gfx/shaders/blank_name.shader";
    writeShaderFile(file, text);
    auto shader = addShader(scene, file);
    EXPECT_EQ(shader->getSamplerNames(), (std::vector<std::string>{"diffuse", "", "mask"}));
    const eng::ProgramKey key("vs", "fs", "", "");
    const GLuint program = shader->graphics().preparePass(key);
    ASSERT_NE(program, 0u);
    // The empty name has no uniform location, yet it still takes unit 1, which pushes mask to unit
    // 2.
    EXPECT_EQ(shader->graphics().getPass(key.hash)->getUniformLocation(""), -1);
    EXPECT_EQ(uniformInt(program, "diffuse"), 0);
    EXPECT_EQ(uniformInt(program, "mask"), 2);
    // The texture binding takes the first unit after the three sampler names: 3.
    shader->graphics().addTextureBinding(key.hash, "gbuffer", "gbuf", false);
    shader->graphics().bindTextureUnits(key.hash);
    EXPECT_EQ(uniformInt(program, "gbuffer"), 3);
}

TEST_F(ShaderGlTest, CompilerWarningsAreReportedButTheStageCounts)
{
    // An unknown extension asked for with "warn" compiles with a warning.
    const std::string file = "gfx/shaders/warned.shader";
    writeShaderFile(file, "\n>>vs<<\n#extension GL_NOT_AN_EXTENSION : warn\nvoid main() { gl_Position = vec4(0.0); }\n"
                          ">>fs<<\nvoid main() { OUT_FragColor = vec4(1.0); }\n");
    eng::Core::setCompatibilityMode(true);
    auto shader = addShader(scene, file);
    const eng::ProgramKey key("vs", "fs", "", "");
    // A stage that compiled with warnings still counts: the program links and the pass is valid.
    EXPECT_NE(shader->graphics().preparePass(key), 0u) << logged();
    EXPECT_TRUE(shader->graphics().getPass(key.hash)->isValid());
    const std::string name = eng::Path::normalize(root() + "/data/" + file);
    EXPECT_EQ(countLines("Warning:  Shader warnings"), 1) << logged();
    EXPECT_EQ(countLines("Warning: " + name + " - GL_VERTEX_SHADER vs"), 1) << logged();
    EXPECT_EQ(countLines("Warning: See Verbose log for source output"), 1);
    EXPECT_EQ(countLines("Verbose: 4: #extension GL_NOT_AN_EXTENSION : warn"), 1) << logged();
    EXPECT_EQ(countPrefix("Error: "), 0) << logged();
}

} // namespace
