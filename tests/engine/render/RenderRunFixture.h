#pragma once
// Scenes drawn through a render pipeline on a real context: a camera group, quads with a shader
// file, a texture and a model, pipelines written as JSON files, and pixels read back from the
// window or a target.
#include <GL/glew.h>

#include <array>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/HordeGeometry.h"
#include "engine/render/MeshFormat.h"
#include "engine/render/Model.h"
#include "engine/render/PixelStream.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/SamplerSettings.h"
#include "mod/gfx-gles/eng/RenderPassBuffer.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "tests/engine/render/ShaderGlFixture.h"

// Pixels print as their four channels in failure messages.
namespace std {
inline ostream& operator<<(ostream& out, const array<int, 4>& p)
{
    return out << "(" << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3] << ")";
}
} // namespace std

namespace runtest {

using Pixel = std::array<int, 4>;

// The body of a vertex stage placing a quad by the world and view-projection matrices and
// handing its texture coordinates on as `uv`.
inline const std::string kQuadVertexStage = shadertest::vertexAttributes() +
                                            "uniform mat4 worldMatrix;\n"
                                            "uniform mat4 viewProjMatrix;\n"
                                            "VARYING vec2 uv;\n"
                                            "void main() {\n"
                                            "    uv = IN_texCoords.xy;\n"
                                            "    gl_Position = viewProjMatrix * worldMatrix * IN_position;\n"
                                            "}\n";

// Draws a textured or flat-coloured quad on both paths; "post" samples a pipeline buffer.
// `tag` makes the sources of a file its own: programs are shared by their sources alone.
inline std::string quadShaderFile(const std::string& tag = "")
{
    return "diffuse\n"
           ">> vs <<\n"
           "// " + tag + "\n" +
           kQuadVertexStage +
           ">> textured <<\n" +
           shadertest::kFragmentVaryings +
           "uniform sampler2D diffuse;\n"
           "VARYING vec2 uv;\n"
           "void main() { OUT_FragColor = texture2D(diffuse, uv); }\n"
           ">> flat <<\n" +
           shadertest::kFragmentOutput +
           "uniform vec4 fillColor;\n"
           "void main() { OUT_FragColor = fillColor; }\n"
           ">> post <<\n" +
           shadertest::kFragmentVaryings +
           "uniform sampler2D sceneTex;\n"
           "VARYING vec2 uv;\n"
           "void main() { OUT_FragColor = texture2D(sceneTex, uv).bgra; }\n";
}

// A quad from (x0, y0) to (x1, y1) at depth z, texture coordinates 0 to 1.
inline eng::MeshFormat quadMesh(float x0, float y0, float x1, float y1, float z = 0.0f)
{
    eng::MeshFormat mesh;
    mesh.positions() = {eng::Vector3f(x0, y0, z), eng::Vector3f(x1, y0, z), eng::Vector3f(x1, y1, z),
                        eng::Vector3f(x0, y1, z)};
    mesh.texCoords() = {eng::Vector2f(0, 0), eng::Vector2f(1, 0), eng::Vector2f(1, 1), eng::Vector2f(0, 1)};
    mesh.indices() = {0, 1, 2, 0, 2, 3};
    return mesh;
}

class RenderRunTest : public shadertest::ShaderGlTest {
protected:
    void SetUp() override
    {
        ShaderGlTest::SetUp();
        cameraGroup = scene->addComponent<eng::Group>(scene->getRootGroup(), "cam");
        camera = scene->addComponent<eng::Camera>(cameraGroup, "camera");
        camera->setOrthographic(eng::Vector2f(0, 0), eng::Vector2f(2, 2), -10.0f, 10.0f);
        scene->groupNameMap()["cam"] = cameraGroup;
        state = std::make_unique<eng::PipelineState>();
    }

    void TearDown() override
    {
        state.reset();
        if (texture)
            glDeleteTextures(1, &texture);
        texture = 0;
        glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
        ShaderGlTest::TearDown();
    }

    // The shader file under a name of its own per test and path (the program cache is shared).
    std::string shaderFile()
    {
        const std::string safe = "gfx/shaders/" + testName() + (eng::Core::compatibilityMode() ? "_c" : "_d") +
                                 ".shader";
        writeShaderFile(safe, quadShaderFile(safe));
        return safe;
    }

    void usePipeline(const std::string& json)
    {
        const std::string safe = "gfx/pipelines/" + testName() + std::to_string(++pipelines) + ".json";
        writeShaderFile(safe, json);
        pipeline = scene->addComponent<eng::RenderPipeline>(scene->getRootGroup(), "pipeline");
        pipeline->loadResource(manager, eng::Path(safe));
    }

    static std::string testName()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            c = c == '/' ? '_' : c;
        return name;
    }

    // A group drawn by commands filtering `pass`, with the mesh as the model's own (none: the
    // model has no mesh yet).
    std::shared_ptr<eng::Group> addQuad(const std::string& pass, const eng::MeshFormat* mesh, const std::string& file)
    {
        auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "quad");
        auto renderer = scene->addComponent<eng::Renderer>(group, "renderer");
        renderer->addPass(eng::Hash(pass));
        auto shader = scene->addComponent<eng::Shader>(group, "shader");
        shader->loadResource(manager, eng::Path(file));
        auto model = scene->addComponent<eng::Model>(group, "model");
        if (mesh)
            model->setMesh(*mesh);
        return group;
    }

    std::shared_ptr<eng::Group> addQuad(const std::string& pass, const eng::MeshFormat& mesh, const std::string& file)
    {
        return addQuad(pass, &mesh, file);
    }

    // A 2 x 2 texture: red, green in the bottom row, blue, white above.
    GLuint checkerTexture()
    {
        const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }

    void run(int width = 64, int height = 64) { eng::runRenderPipeline(*state, width, height, *scene); }

    // A pixel of the bound read framebuffer.
    static Pixel readPixel(int x, int y)
    {
        unsigned char p[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    Pixel windowPixel(int x, int y)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
        return readPixel(x, y);
    }
    Pixel bufferPixel(const std::string& name, int x, int y)
    {
        const auto buffer = state->findBuffer(name);
        if (!buffer)
            return {-1, -1, -1, -1};
        glBindFramebufferEXT(GL_FRAMEBUFFER, buffer->framebuffer);
        const Pixel p = readPixel(x, y);
        glBindFramebufferEXT(GL_FRAMEBUFFER, 0);
        return p;
    }

    std::shared_ptr<eng::Group> cameraGroup;
    std::shared_ptr<eng::Camera> camera;
    std::shared_ptr<eng::RenderPipeline> pipeline;
    std::unique_ptr<eng::PipelineState> state;
    GLuint texture = 0;
    int pipelines = 0;
};

// Channels within 2 of each other.
inline bool near(const Pixel& a, const Pixel& b)
{
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > 2)
            return false;
    }
    return true;
}

} // namespace runtest
