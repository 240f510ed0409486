// The font shaders from the repository's data compile and link on a real context on both
// paths for every pass pair the loading warm-up asks of them, and use what the texts send:
// the page, the colour, the light ring, the cutoff, and for the combo counter its fill.
#include "tests/engine/render/ShaderGlFixture.h"

namespace {

using shadertest::ShaderGlTest;

class FontShaderTest : public ShaderGlTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FontShaderTest, EveryWarmUpPassBuildsAndReadsTheTextsUniforms)
{
    const bool compatibility = GetParam();
    eng::Core::setCompatibilityMode(compatibility);
    struct Case {
        const char* file;
        std::vector<const char*> uniforms;
    };
    const Case cases[] = {
        {"font.shader", {"fontPage", "textColor", "lightRing", "cutoff", "viewProjMatrix", "worldMatrix"}},
        {"combofont.shader", {"fontPage", "textColor", "lightRing", "fillColor", "barh", "viewProjMatrix", "worldMatrix"}},
    };
    for (const Case& c : cases) {
        const std::string text = testenv::readFile(testenv::repoDataDir() + "/gfx/shaders/" + c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        // A file name per path keeps the process-wide program cache apart.
        const std::string file = std::string("gfx/shaders/") + (compatibility ? "compat_" : "core_") + c.file;
        writeShaderFile(file, text);
        auto shader = addShader(scene, file);
        for (const char* vertex : {"vertex", "vertex-flip"}) {
            SCOPED_TRACE(std::string(c.file) + " " + vertex);
            const GLuint program = shader->graphics().preparePass(eng::ProgramKey(vertex, "fragment", "", ""));
            ASSERT_NE(program, 0u) << logged();
            EXPECT_EQ(eng::getProgramiv(program, GL_LINK_STATUS), GL_TRUE) << logged();
            for (const char* uniform : c.uniforms)
                EXPECT_GE(glGetUniformLocation(program, uniform), 0) << uniform << " is not used";
        }
        EXPECT_EQ(0, countPrefix("Error")) << logged();
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, FontShaderTest, ::testing::Bool());

} // namespace
