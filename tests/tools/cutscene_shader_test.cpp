// The shaders the story's sheets draw with, taken from the repository's data, compile and link
// on a real context on both paths (the game runs GLSL 1.20), and find the atlas, the palette
// and the sheet size the sprite batch sends them.
#include "tests/engine/render/ShaderGlFixture.h"

namespace {

using shadertest::ShaderGlTest;

class StoryShaderTest : public ShaderGlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoryShaderTest, CompilesLinksAndFindsWhatTheBatchSends)
{
    const bool compatibility = GetParam();
    eng::Core::setCompatibilityMode(compatibility);
    for (const char* name : {"cutscene.shader", "batch.shader"}) {
        SCOPED_TRACE(name);
        const std::string text = testenv::readFile(testenv::repoDataDir() + "/gfx/shaders/" + name);
        ASSERT_FALSE(text.empty());
        // A file name per path and per test keeps the process-wide program cache apart.
        const std::string file = std::string("gfx/shaders/") + (compatibility ? "compat_" : "core_") + name;
        writeShaderFile(file, text);
        auto shader = addShader(scene, file);
        const GLuint program = shader->graphics().preparePass(eng::ProgramKey("vertex", "fragment", "", ""));
        ASSERT_NE(program, 0u) << logged();
        EXPECT_EQ(eng::getProgramiv(program, GL_LINK_STATUS), GL_TRUE) << logged();
        EXPECT_EQ(0, countPrefix("Error")) << logged();
        for (const char* uniform : {"spritesheet", "uniform_colors", "spritesheetSize", "viewProjMatrix"})
            EXPECT_GE(glGetUniformLocation(program, uniform), 0) << uniform << " is not used";
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, StoryShaderTest, ::testing::Bool());

} // namespace
