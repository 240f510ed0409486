#pragma once
// Shader tests on a real context: a resource manager on the context's data root, scenes with
// the engine's kinds, shader files written under "gfx/shaders/", and the captured log read
// back line by line.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderResource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"
#include "mod/gfx-gles/eng/ShaderPass.h"
#include "support/TestEnv.h"
#include "tests/engine/render/GlContext.h"

namespace shadertest {

// The stage heads the test shaders share, building on both paths: GLSL 1.30 with bound
// attribute slots, or GLSL 1.20 with the fixed-function arrays.

// A vertex stage's position and texture coordinates, `coreOnly` declared on the 1.30 path
// alone; VARYING declares what it hands on.
inline std::string vertexAttributes(const std::string& coreOnly = "")
{
    return "#ifdef COMPATIBILITY\n"
           "#define IN_position gl_Vertex\n"
           "#define IN_texCoords gl_MultiTexCoord0\n"
           "#define VARYING varying\n"
           "#else\n"
           "in vec4 IN_position;\n"
           "in vec4 IN_texCoords;\n" +
           coreOnly +
           "#define VARYING out\n"
           "#endif\n";
}

// A vertex stage's position alone.
inline const std::string kPositionAttribute = "#ifdef COMPATIBILITY\n"
                                              "#define IN_position gl_Vertex\n"
                                              "#else\n"
                                              "in vec4 IN_position;\n"
                                              "#endif\n";

// A fragment stage's colour output.
inline const std::string kFragmentOutput = "#ifndef COMPATIBILITY\n"
                                           "out vec4 OUT_FragColor;\n"
                                           "#endif\n";

// A fragment stage's colour output, with VARYING declaring what it takes from the vertex stage.
inline const std::string kFragmentVaryings = "#ifdef COMPATIBILITY\n"
                                             "#define VARYING varying\n"
                                             "#else\n"
                                             "#define VARYING in\n"
                                             "out vec4 OUT_FragColor;\n"
                                             "#endif\n";

// One file that builds on both paths. Sampler names on the first line; "fsbroken" does not
// compile.
inline std::string sampleShaderFile()
{
    return "diffuse mask\n"
           ">> vs <<\n" +
           vertexAttributes("in vec4 IN_normal;\n") +
           "uniform mat4 worldMatrix;\n"
           "uniform mat4 viewProjMatrix;\n"
           "uniform vec2 viewport;\n"
           "uniform vec3 eye;\n"
           "uniform float nearClipPlane;\n"
           "VARYING vec2 uv;\n"
           "void main() {\n"
           "    uv = IN_texCoords.xy + viewport * nearClipPlane + eye.xy;\n"
           "#ifndef COMPATIBILITY\n"
           "    uv += IN_normal.xy;\n"
           "#endif\n"
           "    gl_Position = viewProjMatrix * worldMatrix * IN_position;\n"
           "}\n"
           ">> fs <<\n" +
           kFragmentVaryings +
           "uniform sampler2D diffuse;\n"
           "uniform sampler2D mask;\n"
           "uniform sampler2D gbuffer;\n"
           "uniform sampler2D shadowMap;\n"
           "uniform vec4 fillColor;\n"
           "uniform vec4 uniform_colors[3];\n"
           "uniform int mode;\n"
           "VARYING vec2 uv;\n"
           "void main() {\n"
           "    vec4 c = texture2D(diffuse, uv) * texture2D(mask, uv) + texture2D(gbuffer, uv) + texture2D(shadowMap, uv);\n"
           "#ifdef TINTED\n"
           "    c *= fillColor + uniform_colors[0] + uniform_colors[2] + float(mode);\n"
           "#endif\n"
           "    OUT_FragColor = c;\n"
           "}\n"
           ">> fsbroken <<\n"
           "void main() {\n"
           "    this is not glsl;\n"
           "}\n";
}

class ShaderGlTest : public gltest::GlContextTest {
protected:
    static void SetUpTestSuite()
    {
        // The driver's on-disk shader cache would answer later runs without the compiler's
        // messages, and write outside the test's folders.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
        GlContextTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        GlContextTest::SetUp();
        manager = std::make_shared<eng::ResourceManager>(core(), eng::Path(root() + "/data/"));
        scene = newScene();
        eng::ShaderPass::current = nullptr;
        log().str("");
    }

    void TearDown() override
    {
        eng::useProgram(0);
        scene.reset();
        manager.reset();
        GlContextTest::TearDown();
    }

    std::shared_ptr<eng::Scene> newScene()
    {
        auto made = std::make_shared<eng::Scene>(256);
        made->initialize(core());
        return made;
    }

    // Writes the file under the data root; a file name distinct per test keeps the
    // process-wide program cache from mixing tests up.
    void writeShaderFile(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(root() + "/data/" + relative).parent_path());
        testenv::writeFile(root() + "/data/" + relative, text);
    }

    void touch(const std::string& relative, int seconds)
    {
        namespace fs = std::filesystem;
        const fs::path p = root() + "/data/" + relative;
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(seconds));
    }

    // A group under the scene's root holding a Shader bound to the file.
    std::shared_ptr<eng::Shader> addShader(const std::shared_ptr<eng::Scene>& in, const std::string& file)
    {
        auto group = in->addComponent<eng::Group>(in->getRootGroup(), "shaded");
        auto shader = in->addComponent<eng::Shader>(group, "shader");
        shader->loadResource(manager, eng::Path(file));
        return shader;
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> all;
        std::istringstream in(logged());
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }
    int countLines(const std::string& exact) const
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line == exact;
        return n;
    }
    int countPrefix(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

    static GLint uniformInt(GLuint program, const char* name)
    {
        GLint value = -12345;
        const GLint location = glGetUniformLocation(program, name);
        if (location >= 0)
            glGetUniformiv(program, location, &value);
        return value;
    }
    static std::vector<float> uniformFloats(GLuint program, const char* name, int count)
    {
        std::vector<float> values(16, -12345.0f);
        const GLint location = glGetUniformLocation(program, name);
        if (location >= 0)
            glGetUniformfv(program, location, values.data());
        values.resize(count);
        return values;
    }

    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<eng::Scene> scene;
};

} // namespace shadertest
