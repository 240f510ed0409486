// Texture units of a shader on a real context: the units the pass gives the sampler uniforms
// and the textures bound to them must agree, with and without Samplers in the group.
#include "tests/engine/render/ShaderGlFixture.h"

#include <map>

#include "engine/render/Sampler.h"
#include "engine/render/SamplerName.h"
#include "engine/render/SamplerResource.h"
#include "engine/render/SamplerSettings.h"
#include "engine/resources/FileCache.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/SamplerGraphicsImpl.h"

namespace {

using shadertest::ShaderGlTest;

// What a pipeline buffer offers a texture binding.
struct FakeBuffer {
    // Texture handed to a binding that names this buffer.
    GLuint colorTexture = 0;
    GLuint depthTexture = 0;
    // When true, the bound texture is switched to linear filtering (checked at 711).
    bool filter = false;
};
using Buffers = std::map<eng::Hash, std::shared_ptr<FakeBuffer>>;

// Makes unit the active texture unit and leaves it active, so callers switch back to GL_TEXTURE0
// afterwards (713, 746).
GLuint boundOnUnit(int unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    return static_cast<GLuint>(texture);
}

// Unbinds the 2D texture on units 0 to 7 and returns to unit 0, so any texture found on a unit
// later was bound by the shader calls under test.
void clearUnits()
{
    for (int unit = 0; unit < 8; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// A 1x1 RGBA8 texture; it is unbound afterwards so that creating it leaves no texture on the
// active unit.
GLuint plainTexture()
{
    GLuint texture = eng::genTextures(1)[0];
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::string pixel(4, '\x40');
    eng::texImage2D(GL_TEXTURE_2D, GL_RGBA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

class ShaderSamplersTest : public ShaderGlTest {
protected:
    // A Sampler with a one-pixel 2-D image under the group, named through a SamplerName.
    std::shared_ptr<eng::Sampler> addSampler(const std::shared_ptr<eng::Group>& group, const std::string& name)
    {
        auto image = std::make_shared<eng::SamplerResource>(eng::Path("gfx/" + name + ".png"));
        eng::CachedFile file(0, eng::Path("gfx/" + name + ".ppm"));
        file.setData(std::string("P6\n1 1\n255\n\x10\x20\x30", 14));
        image->loadFile(file);
        // images keeps a reference to each loaded image for the rest of the test.
        images.push_back(image);
        auto sampler = scene->addComponent<eng::Sampler>(group, name);
        sampler->bind(image);
        auto samplerName = scene->addComponent<eng::SamplerName>(group, name + " name");
        samplerName->setName(name);
        // The link to the SamplerName gives the Sampler the name that linkShaderSamplers matches
        // against the file's sampler names.
        sampler->linkWith(samplerName);
        return sampler;
    }

    std::vector<std::shared_ptr<eng::SamplerResource>> images;
};

// The parameter is true when the group holds Samplers for diffuse and mask, and false when it
// holds none.
class ShaderTexturesTest : public ShaderSamplersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShaderTexturesTest, UnitsAgreeWithTheSamplerUniforms)
{
    const bool withSamplers = GetParam();
    eng::Core::setCompatibilityMode(true);
    const std::string file = withSamplers ? "gfx/shaders/units_samplers.shader" : "gfx/shaders/units_bare.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    auto shader = addShader(scene, file);
    auto group = shader->getParent();
    std::shared_ptr<eng::Sampler> mask, diffuse;
    if (withSamplers) {
        // In the group's order the mask comes first; the file names diffuse first.
        mask = addSampler(group, "mask");
        diffuse = addSampler(group, "diffuse");
        log().str("");
        eng::linkShaderSamplers(*shader);
        EXPECT_EQ(countLines("Info: Found sampler diffuse"), 1) << logged();
        EXPECT_EQ(countLines("Info: Found sampler mask"), 1) << logged();
        ASSERT_EQ(shader->graphics().getSamplers().size(), 2u);
        EXPECT_EQ(shader->graphics().getSamplers()[0].lock(), diffuse);
        EXPECT_EQ(shader->graphics().getSamplers()[1].lock(), mask);
    }

    const GLuint gbufferColor = plainTexture();
    const GLuint shadow = plainTexture();
    // The key Hash("gbuf") matches the buffer name given at 684; filter is true.
    Buffers buffers{{eng::Hash("gbuf"), std::make_shared<FakeBuffer>(FakeBuffer{gbufferColor, 0, true})}};
    const eng::ProgramKey key("vs", "fs", "", "");
    clearUnits();

    // One draw in the order the pipeline runs it.
    const GLuint program = shader->graphics().preparePass(key);
    ASSERT_NE(program, 0u) << logged();
    // The binding, the direct texture and the parameters all have to be in place before
    // bindTextureUnits and bindTextures hand out and fill the units.
    shader->graphics().addTextureBinding(key.hash, "gbuffer", "gbuf", false);
    shader->graphics().setTexture("shadowMap", shadow, eng::SamplerSettings());
    shader->graphics().applyParameters(key.hash);
    shader->graphics().bindTextureUnits(key.hash);
    shader->graphics().bindTextures(key.hash, buffers);

    // One unit per sampler name of the file, then the buffer binding, then the direct texture.
    EXPECT_EQ(uniformInt(program, "diffuse"), 0);
    EXPECT_EQ(uniformInt(program, "mask"), 1);
    EXPECT_EQ(uniformInt(program, "gbuffer"), 2);
    EXPECT_EQ(uniformInt(program, "shadowMap"), 3) << "the unit replaces the texture name the parameter held";
    EXPECT_EQ(boundOnUnit(2), gbufferColor);
    EXPECT_EQ(boundOnUnit(3), shadow);
    if (withSamplers) {
        EXPECT_EQ(boundOnUnit(0), diffuse->graphics().getTextureName());
        EXPECT_EQ(boundOnUnit(1), mask->graphics().getTextureName());
        EXPECT_NE(boundOnUnit(0), 0u);
    } else {
        // With no Sampler, nothing is bound on units 0 and 1, which clearUnits left empty.
        EXPECT_EQ(boundOnUnit(0), 0u);
        EXPECT_EQ(boundOnUnit(1), 0u);
    }

    // The buffer's filter flag makes the binding linear whatever its own settings say.
    glActiveTexture(GL_TEXTURE2);
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    eng::deleteTextures({gbufferColor, shadow});
}

INSTANTIATE_TEST_SUITE_P(Groups, ShaderTexturesTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithSamplers") : std::string("WithoutSampler");
                         });

TEST_F(ShaderSamplersTest, BindingToAMissingBufferIsLoggedOnceAndBindsNothing)
{
    const std::string file = "gfx/shaders/units_missing.shader";
    writeShaderFile(file, shadertest::sampleShaderFile());
    auto shader = addShader(scene, file);
    const GLuint shadow = plainTexture();
    const eng::ProgramKey key("vs", "fs", "", "");
    clearUnits();
    // Each of the two draws repeats the whole sequence, yet the missing buffer is logged only once
    // across both.
    for (int draw = 0; draw < 2; ++draw) {
        ASSERT_NE(shader->graphics().preparePass(key), 0u);
        shader->graphics().addTextureBinding(key.hash, "gbuffer", "absent", true);
        shader->graphics().setTexture("shadowMap", shadow, eng::SamplerSettings());
        shader->graphics().applyParameters(key.hash);
        shader->graphics().bindTextureUnits(key.hash);
        shader->graphics().bindTextures(key.hash, Buffers{});
    }
    const GLuint program = shader->graphics().getPass(key.hash)->getProgram();
    EXPECT_EQ(countPrefix("Error: Texture binding gbuffer of shader pass "), 1) << logged();
    EXPECT_NE(logged().find("names buffer absent which the render pipeline does not have"), std::string::npos);
    // Unit 2 stays reserved for gbuffer even though nothing is bound there, so shadowMap still
    // gets unit 3.
    EXPECT_EQ(uniformInt(program, "gbuffer"), 2);
    EXPECT_EQ(boundOnUnit(2), 0u);
    EXPECT_EQ(uniformInt(program, "shadowMap"), 3);
    EXPECT_EQ(boundOnUnit(3), shadow);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    eng::deleteTextures({shadow});
}

TEST_F(ShaderSamplersTest, LinkingTakesNamedSamplersOrTheFirstAndRefusesOtherKinds)
{
    const std::string file = "gfx/shaders/linking.shader";
    // Two sampler names and a vs section are enough here: linking only reads the names and never
    // builds a program.
    writeShaderFile(file, "diffuse mask\n>>vs<<\nx\n");
    auto shader = addShader(scene, file);
    auto group = shader->getParent();

    // No Sampler in the group: the earlier links stay (none).
    eng::linkShaderSamplers(*shader);
    EXPECT_TRUE(shader->graphics().getSamplers().empty());

    // One unnamed Sampler stands in for both names, without a message.
    auto unnamed = scene->addComponent<eng::Sampler>(group, "unnamed");
    log().str("");
    eng::linkShaderSamplers(*shader);
    ASSERT_EQ(shader->graphics().getSamplers().size(), 2u);
    EXPECT_EQ(shader->graphics().getSamplers()[0].lock(), unnamed);
    EXPECT_EQ(shader->graphics().getSamplers()[1].lock(), unnamed);
    EXPECT_EQ(countPrefix("Info: Found sampler"), 0) << logged();

    // A named one is found; the other name still takes the group's first Sampler.
    auto named = addSampler(group, "mask");
    log().str("");
    // mask now matches the named Sampler; diffuse finds no match and falls back to the group's
    // first Sampler, unnamed, so only one Info line is printed.
    eng::linkShaderSamplers(*shader);
    EXPECT_EQ(shader->graphics().getSamplers()[0].lock(), unnamed);
    EXPECT_EQ(shader->graphics().getSamplers()[1].lock(), named);
    EXPECT_EQ(logged(), "Info: Found sampler mask\n");

    // A list that starts with another kind changes nothing.
    auto model = scene->addComponent(static_cast<int>(eng::ComponentType::Model), group, "model");
    // A list whose first entry is a Model is refused with an error, and the existing links stay
    // unchanged.
    shader->link({model, named});
    EXPECT_EQ(countLines("Error: Linking to shader of type Model"), 1) << logged();
    EXPECT_EQ(shader->graphics().getSamplers()[1].lock(), named);
    // An empty list leaves the two links in place.
    shader->link({});
    EXPECT_EQ(shader->graphics().getSamplers().size(), 2u);
}

} // namespace

namespace {

TEST_F(ShaderSamplersTest, ShaderLinksItsSamplersOnceTheGroupsNamesAreLoaded)
{
    // The group's SamplerName is bound to a sampler-name file; once both it and the shader file
    // are loaded the shader picks its sampler up by that name.
    testenv::writeFile(root() + "/data/diffuse.name", "diffuse\n");
    const std::string file = "gfx/shaders/autolink.shader";
    writeShaderFile(file, "diffuse\n>>vs<<\nx\n");
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "batch");
    // first is the group's first Sampler, so a fallback would have picked it; finding diffuse
    // sampler at 809 shows the match went by name.
    auto other = scene->addComponent<eng::Sampler>(group, "first");
    auto sampler = scene->addComponent<eng::Sampler>(group, "diffuse sampler");
    auto name = scene->addComponent<eng::SamplerName>(group, "name");
    sampler->linkWith(name);
    auto shader = scene->addComponent<eng::Shader>(group, "shader");
    // The shader file is loaded while its SamplerName still has no name, so nothing can be linked
    // yet.
    shader->loadResource(manager, eng::Path(file));
    EXPECT_TRUE(shader->graphics().getSamplers().empty()) << "the sampler name is not loaded yet";
    // Loading the name file, whose text is "diffuse", is what triggers the shader's linking.
    name->loadResource(manager, eng::Path("diffuse.name"));
    ASSERT_EQ(shader->graphics().getSamplers().size(), 1u) << logged();
    EXPECT_EQ(shader->graphics().getSamplers()[0].lock(), sampler);
    EXPECT_EQ(countLines("Info: Found sampler diffuse"), 1) << logged();
}

} // namespace
