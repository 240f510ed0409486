// Every shader pass that start-up builds while loading, taken from the repository's data,
// compiles and links on a real context on both paths (the game runs GLSL 1.20) without a
// message from the compiler, under every set of defines loading builds it with (a sprite batch's
// upright define, each band of the sea's).
#include "game/app/Volandros.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "tests/engine/render/ShaderGlFixture.h"

namespace {

using shadertest::ShaderGlTest;

class ShaderTableTest : public ShaderGlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShaderTableTest, EveryPassOfTheWarmUpTableBuilds)
{
    const bool compatibility = GetParam();
    eng::Core::setCompatibilityMode(compatibility);
    for (const vo::Volandros::WarmUpRow& row : vo::Volandros::warmUpRows()) {
        for (const std::string& defines : row.defineSets) {
            SCOPED_TRACE(std::string(row.file) + " " + row.vertex + " " + row.fragment + " " + defines);
            const std::string text = testenv::readFile(testenv::repoDataDir() + "/gfx/shaders/" + row.file);
            ASSERT_FALSE(text.empty());
            // A file name per path keeps the process-wide program cache apart.
            const std::string file = std::string("gfx/shaders/") + (compatibility ? "compat_" : "core_") + row.file;
            writeShaderFile(file, text);
            auto shader = addShader(scene, file);
            const GLuint program = shader->graphics().preparePass(eng::ProgramKey(row.vertex, row.fragment, "", defines));
            ASSERT_NE(program, 0u) << logged();
            EXPECT_EQ(eng::getProgramiv(program, GL_LINK_STATUS), GL_TRUE) << logged();
            EXPECT_EQ(0, countPrefix("Error")) << logged();
            EXPECT_EQ(0, countPrefix("Warning")) << logged();
        }
    }
    // The menu batch takes what the sprite batch sends; the combo font its fill.
    const auto uniformsOf = [&](const char* name, const char* vertex) {
        auto shader = addShader(scene, std::string("gfx/shaders/") + (compatibility ? "compat_" : "core_") + name);
        return shader->graphics().preparePass(eng::ProgramKey(vertex, "fragment", "", ""));
    };
    const GLuint menu = uniformsOf("batch_menu_hack.shader", "vertex");
    for (const char* uniform : {"spritesheet", "uniform_colors", "spritesheetSize", "viewProjMatrix"})
        EXPECT_GE(glGetUniformLocation(menu, uniform), 0) << uniform;
    const GLuint combo = uniformsOf("combofont.shader", "vertex-flip");
    for (const char* uniform : {"barh", "fillColor"})
        EXPECT_GE(glGetUniformLocation(combo, uniform), 0) << uniform;
}

INSTANTIATE_TEST_SUITE_P(BothPaths, ShaderTableTest, ::testing::Bool());

} // namespace
