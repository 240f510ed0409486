// The particle update command on a real context (Mesa under Xvfb): each emitter's update pass
// draws the scene's "quad" with its group's shader from one float texture into the other, read
// back texel by texel; scenes that cannot run the pass are logged and left untouched.
#include "tests/engine/render/RenderRunFixture.h"

#include <functional>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "mod/gfx-gles/eng/ParticleEmitterGraphicsImpl.h"

namespace {

using runtest::RenderRunTest;

// One Rgba8 buffer and a single particleupdate command with empty target and shader names; the
// pass takes its shader from the emitter's group instead.
const std::string kUpdatePipeline = R"({"name": "particles", "buffers": [{"name": "w", "format": "Rgba8", "scale": 1}],
      "commands": [{"name": "advance", "type": "particleupdate", "target": "", "vertex": "", "fragment": "",
         "geometry": "", "filter": []}], "writeout": "w"})";

// Moves every particle by velocity x step and stores the running time in w.
std::string particleShaderFile(const std::string& tag)
{
    // The vertex stage passes the quad's corners through. The fragment stage samples data_texture
    // at its own texel (gl_FragCoord divided by the grid size), adds velocity × delta.x and writes
    // delta.y into w. For example, particle i at (i, -i, 0.5) with velocity (2, 4, -1) and step
    // 0.5 becomes (i + 1, -i + 2, 0). The tag line only places the file name in the source.
    return "\n"
           ">> vertex_update <<\n"
           "// " + tag + "\n" +
           shadertest::kPositionAttribute +
           "void main() { gl_Position = vec4(IN_position.xy, 0.0, 1.0); }\n"
           ">> fragment_update <<\n" +
           shadertest::kFragmentOutput +
           "uniform sampler2D data_texture;\n"
           "uniform vec4 velocity;\n"
           "uniform vec4 grid;\n"
           "uniform vec4 delta;\n"
           "void main() {\n"
           "    vec4 p = texture2D(data_texture, gl_FragCoord.xy / grid.xy);\n"
           "    OUT_FragColor = vec4(p.xyz + velocity.xyz * delta.x, delta.y);\n"
           "}\n";
}

// The OpenGL state an update pass sets, to compare before and after.
struct GlState {
    // Four integers: x, y, width, height.
    std::vector<GLint> viewport = std::vector<GLint>(4, 0);
    GLint framebuffer = -1, program = -1, blendSrc = -1, blendDst = -1;
    bool depthTest = false, blend = false, cull = false;

    // Snapshot of the current context. Framebuffer and program remain -1 only if their queries
    // write nothing.
    static GlState read()
    {
        GlState s;
        glGetIntegerv(GL_VIEWPORT, s.viewport.data());
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &s.framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDst);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        s.blend = glIsEnabled(GL_BLEND);
        s.cull = glIsEnabled(GL_CULL_FACE);
        return s;
    }
    // Compares every field, so any state a pass changes makes the two snapshots differ.
    bool operator==(const GlState& o) const
    {
        return viewport == o.viewport && framebuffer == o.framebuffer && program == o.program &&
               blendSrc == o.blendSrc && blendDst == o.blendDst && depthTest == o.depthTest && blend == o.blend &&
               cull == o.cull;
    }
};

// Prints a snapshot for the failure messages of the equality checks.
std::ostream& operator<<(std::ostream& out, const GlState& s)
{
    return out << "viewport " << s.viewport[0] << "," << s.viewport[1] << "," << s.viewport[2] << ","
               << s.viewport[3] << " framebuffer " << s.framebuffer << " program " << s.program << " blend func "
               << s.blendSrc << "," << s.blendDst << " depth test " << s.depthTest << " blend " << s.blend
               << " cull " << s.cull;
}

class ParticleUpdateTest : public RenderRunTest {
protected:
    void SetUp() override
    {
        RenderRunTest::SetUp();
        usePipeline(kUpdatePipeline);
    }

    // The emitter goes first. Then the viewport, the three capabilities and the blend function are
    // reset to fixed values before the base fixture ends, since the tests change them.
    void TearDown() override
    {
        emitter.reset();
        glViewport(0, 0, 64, 64);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glBlendFunc(GL_ONE, GL_ZERO);
        RenderRunTest::TearDown();
    }

    // The scene's "quad": a model over the whole view.
    void addQuadModel()
    {
        // The update command finds its quad through groupNameMap under "quad", so the name must be
        // registered as well as the group added.
        auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "quad");
        auto model = scene->addComponent<eng::Model>(group, "model");
        // Corners at -1..1 cover the whole clip space, so each texel of the target gets a
        // fragment.
        model->setMesh(runtest::quadMesh(-1, -1, 1, 1));
        scene->groupNameMap()["quad"] = group;
    }

    // An emitter whose group has the particle shader (or a shader without a file, or none).
    enum class ShaderKind { Loaded, NotLoaded, None };
    void addEmitter(ShaderKind kind = ShaderKind::Loaded)
    {
        // NotLoaded adds a Shader that never loads a file; None adds no Shader at all.
        auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "sparks");
        if (kind != ShaderKind::None) {
            auto shader = scene->addComponent<eng::Shader>(group, "shader");
            if (kind == ShaderKind::Loaded) {
                // The file name carries the test name and _c or _d for the compatibility mode, so
                // the two modes write separate files.
                const std::string file = "gfx/shaders/" + testName() +
                                         (eng::Core::compatibilityMode() ? "_c" : "_d") + ".shader";
                writeShaderFile(file, particleShaderFile(file));
                shader->loadResource(manager, eng::Path(file));
            }
        }
        emitter = scene->addComponent<eng::ParticleEmitter>(group, "emitter");
    }

    eng::ParticleEmitterGraphicsImpl& data() const { return emitter->getGraphics(); }

    // Particle i starts at (i, -i, 0.5) with w 7.
    void fillSource()
    {
        // Fills the whole width × height texture, including texels beyond the particle count; with
        // count 1, that is all 1024 texels of the row.
        std::vector<float> texels(static_cast<size_t>(data().width * data().height) * 4);
        for (size_t i = 0; i < texels.size() / 4; ++i) {
            texels[i * 4 + 0] = static_cast<float>(i);
            texels[i * 4 + 1] = -static_cast<float>(i);
            texels[i * 4 + 2] = 0.5f;
            texels[i * 4 + 3] = 7.0f;
        }
        glBindTexture(GL_TEXTURE_2D, data().sourceTexture);
        // Uploads into the existing storage, keeping the texture's size and format.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, data().width, data().height, GL_RGBA, GL_FLOAT, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    std::vector<float> texels(GLuint texture) const
    {
        // Prefilled with -1 so that texels the read leaves unwritten show up.
        std::vector<float> values(static_cast<size_t>(data().width * data().height) * 4, -1.0f);
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, values.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return values;
    }

    // The first texel that is not particle i at (i + dx, -i + dy, z) with w, or "" when all are.
    static std::string mismatch(const std::vector<float>& values, float dx, float dy, float z, float w)
    {
        // Compares exactly. Every expected value here is a sum of small integers and quarters,
        // which binary floats hold exactly.
        for (size_t i = 0; i < values.size() / 4; ++i) {
            const float expected[4] = {static_cast<float>(i) + dx, -static_cast<float>(i) + dy, z, w};
            for (int c = 0; c < 4; ++c) {
                if (values[i * 4 + static_cast<size_t>(c)] != expected[c])
                    return "texel " + std::to_string(i) + " channel " + std::to_string(c) + ": expected " +
                           std::to_string(expected[c]) + ", actual " +
                           std::to_string(values[i * 4 + static_cast<size_t>(c)]);
            }
        }
        // An empty text means every texel matched, so EXPECT_EQ against "" passes.
        return "";
    }

    std::shared_ptr<eng::ParticleEmitter> emitter;
};

// The bool parameter selects compatibility mode for the whole test.
class ParticleCountTest : public ParticleUpdateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ParticleCountTest, UpdatesWriteWhatTheShaderComputesAndSwap)
{
    eng::Core::setCompatibilityMode(GetParam());
    addQuadModel();
    addEmitter();
    // Count 0 is included because it still gets one row of texture, so the pass runs on it too.
    for (const int32_t count : {1, 1024, 0}) {
        SCOPED_TRACE("count " + std::to_string(count));
        emitter->setParticleCount(count);
        ASSERT_EQ(data().ready, 1);
        // Returns to the default framebuffer before uploading the start values.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        fillSource();
        const GLuint first = data().sourceTexture;
        const GLuint second = data().targetTexture;
        emitter->setProperty("velocity", {2.0f, 4.0f, -1.0f, 0.0f});
        // grid holds the texture size, so gl_FragCoord / grid lands on each fragment's own texel.
        emitter->setProperty("grid", {static_cast<float>(data().width), static_cast<float>(data().height), 0, 0});

        // Step 0.5: every particle moves by (1, 2, -0.5); w takes the running time 0.5.
        emitter->update(0.5f);
        run();
        // One run swaps the textures: second, just written, becomes the source.
        ASSERT_EQ(data().sourceTexture, second) << logged();
        ASSERT_EQ(data().targetTexture, first);
        // Step 0.5 gives x + 2 × 0.5, y + 4 × 0.5, z 0.5 − 1 × 0.5 = 0, and w the running time
        // 0.5.
        EXPECT_EQ(mismatch(texels(second), 1.0f, 2.0f, 0.0f, 0.5f), "") << logged();
        // The first texture was only read during the pass, so it still holds fillSource's values.
        EXPECT_EQ(mismatch(texels(first), 0.0f, 0.0f, 0.5f, 7.0f), "") << "the read texture was written";

        // The next frame reads the fresh data back into the first texture: step 0.25, time 0.75.
        emitter->update(0.25f);
        run();
        ASSERT_EQ(data().sourceTexture, first);
        // The second run reads second and writes first: x is i + 1 + 0.5, y is -i + 2 + 1, z is 0
        // − 0.25, and w is 0.5 + 0.25.
        EXPECT_EQ(mismatch(texels(first), 1.5f, 3.0f, -0.25f, 0.75f), "");

        // Later draws of the group read the current data; the pass leaves its documented state.
        const auto& textures = emitter->getParent()->getComponent<eng::Shader>()->graphics().getTextures();
        // The shader's textures are keyed by the eng::Hash of the uniform name.
        const auto found = textures.find(eng::Hash(std::string("data_texture")));
        ASSERT_NE(found, textures.end());
        EXPECT_EQ(found->second.texture, first);
        // After a pass, the test expects depth test on, blending off with the alpha blend
        // function, culling off, the default framebuffer, and a viewport the size of the data
        // texture.
        const GlState after = GlState::read();
        EXPECT_TRUE(after.depthTest);
        EXPECT_FALSE(after.blend);
        EXPECT_FALSE(after.cull);
        EXPECT_EQ(after.blendSrc, GL_SRC_ALPHA);
        EXPECT_EQ(after.blendDst, GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_EQ(after.framebuffer, 0);
        EXPECT_EQ((std::vector<GLint>{after.viewport[2], after.viewport[3]}),
                  (std::vector<GLint>{data().width, data().height}));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Counted over both counts and the whole test, so no Error or Warning row may appear in either
    // mode.
    EXPECT_EQ(count("Error"), 0) << logged();
    EXPECT_EQ(count("Warning"), 0) << logged();
}

// The name lambda gives the instantiations readable suffixes instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(BothPaths, ParticleCountTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Compatibility" : "Default");
                         });

// Scenes whose emitters cannot run: nothing is drawn, swapped or changed in OpenGL, and the
// fault shows in the log once (the shader still loading: every pass, as it may yet load).
TEST_F(ParticleUpdateTest, ScenesThatCannotRunThePassChangeNothing)
{
    struct Case {
        const char* name;
        bool quad;
        ShaderKind shader;
        bool particles;
        const char* message;
        int messages;
    };
    // Each case gives a label, whether a quad Model is added, the shader kind, whether particles
    // are set, and the expected log text with its count over three frames.
    const Case cases[] = {
        {"no emitter", true, ShaderKind::Loaded, false, nullptr, 0},
        {"an emitter without particles", true, ShaderKind::Loaded, false, nullptr, 0},
        {"no quad", false, ShaderKind::Loaded, true, "the scene has no group \"quad\" with a Model", 1},
        {"a quad group without a Model", false, ShaderKind::Loaded, true,
         "the scene has no group \"quad\" with a Model", 1},
        {"no Shader in the emitter's group", true, ShaderKind::None, true, "has no Shader in its group", 1},
        {"a shader not yet loaded", true, ShaderKind::NotLoaded, true,
         "Trying update particle emitter, but shader is not yet loaded", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new scene, with the pipeline reinstalled and the log emptied, so
        // no emitter or message carries over from the case before.
        emitter.reset();
        scene = newScene();
        usePipeline(kUpdatePipeline);
        log().str("");
        // Without a quad Model, one case still registers a bare group under "quad", to show that
        // the group alone is not enough.
        if (c.quad)
            addQuadModel();
        else if (std::string(c.name) == "a quad group without a Model")
            scene->groupNameMap()["quad"] = scene->addComponent<eng::Group>(scene->getRootGroup(), "quad");
        if (std::string(c.name) != "no emitter")
            addEmitter(c.shader);
        // The source texture is remembered so the test can confirm that no swap happened.
        GLuint source = 0;
        if (c.particles) {
            emitter->setParticleCount(4);
            source = data().sourceTexture;
        }
        if (emitter)
            emitter->update(0.5f);

        // Sets a state unlike the one a pass leaves (an odd viewport, culling and blending on,
        // depth test off), so a pass that did run would change the snapshot.
        eng::useProgram(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(3, 4, 20, 21);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDisable(GL_DEPTH_TEST);
        const GlState before = GlState::read();
        // Three frames show whether a message repeats: a shader not yet loaded is logged once per
        // frame, each other fault only once.
        for (int frame = 0; frame < 3; ++frame)
            run();
        const GlState after = GlState::read();

        EXPECT_EQ(before, after) << "before: " << before << "\nafter:  " << after;
        if (c.particles) {
            EXPECT_EQ(data().sourceTexture, source);
        }
        if (c.message) {
            EXPECT_EQ(count(c.message), c.messages) << logged();
        } else {
            // "article emitter" matches both "particle emitter" and "Particle emitter", so no
            // emitter message of either spelling may appear.
            EXPECT_EQ(count("article emitter"), 0) << logged();
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

} // namespace
