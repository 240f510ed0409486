#pragma once
#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Hash.h"
#include "engine/Math.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/ShaderTexture.h"
#include "mod/gfx-gles/eng/TextureBinding.h"

namespace eng {

class Camera;
class ShaderResourceGraphicsImpl;

// One linked GLSL program made from sections of a shader file, with its preamble, the standard
// attribute slots and uniforms, and texture units for its samplers. Programs are shared
// process-wide by the hash of their defines and sources, a failed one too; no shader or program
// object is ever deleted.
class ShaderPass {
public:
    // The standard uniforms, in the order their locations are kept.
    enum Uniform {
        ViewMatrix,
        LastViewMatrix,
        ProjMatrix,
        LastProjMatrix,
        ViewProjMatrix,
        LastViewProjMatrix,
        WorldMatrix,
        LastWorldMatrix,
        JointPos,
        JointQuat,
        Joints,
        ShadowMatrix,
        NearClipPlane,
        FarClipPlane,
        FovY,
        AspectRatio,
        Eye,
        Look,
        Up,
        Viewport,
        UniformCount
    };
    static const char* uniformName(Uniform uniform);

    // Builds the program for the key from the file's sections; `name` names the pass in messages.
    ShaderPass(const ProgramKey& key, ShaderResourceGraphicsImpl* resource, const std::string& name);
    virtual ~ShaderPass() = default;
    ShaderPass(const ShaderPass&) = delete;
    ShaderPass& operator=(const ShaderPass&) = delete;

    // Binds the program unless this pass is already current. A pass without a program (a
    // section was missing) logs and binds nothing.
    void use();
    // Gives each sampler name of the file, then each texture binding, then each key of the
    // direct textures its texture unit, counting from 0, through the sampler uniforms.
    void bindTextureUnits(const std::map<Hash, ShaderTexture>& extraSamplers);
    // Cached by the name's hash; -1 (also cached) when the program lacks the uniform.
    GLint getUniformLocation(const std::string& name);

    void setUniform(const std::string& name, int value);
    void setUniform(const std::string& name, float x, float y, float z, float w);
    void setUniformArray(const std::string& name, const std::vector<Vector4f>& values);
    // The viewport is x, y, width, height; only width and height are sent.
    void setCameraUniforms(const std::array<uint32_t, 4>& viewport, std::shared_ptr<Camera> camera,
                           const Matrix4f* view, const Matrix4f* projection, const Matrix4f* viewProjection,
                           const Matrix4f* lastView, const Matrix4f* lastProjection,
                           const Matrix4f* lastViewProjection);
    void setWorldMatrices(const Matrix4f& world, const Matrix4f& lastWorld);
    void setShadowMatrix(const Matrix4f& matrix);
    void setJoints(std::vector<Matrix4f> joints);
    // Adds a binding of the pipeline buffer `textureName` to the sampler uniform, once per
    // (uniform, buffer) pair, with default sampler settings.
    void addTextureBinding(const std::string& uniformName, const std::string& textureName, bool useDepth);
    void validate();

    bool isValid() const { return valid; }
    // Whether a draw with this pass can show anything: valid and with a program.
    bool canDraw() const { return valid && program != 0; }
    GLuint getProgram() const { return program; }
    GLuint getVertexShader() const { return vertexShader; }
    GLuint getFragmentShader() const { return fragmentShader; }
    GLuint getGeometryShader() const { return geometryShader; }
    GLint getLocation(Uniform uniform) const { return locations[uniform]; }
    const std::string& getName() const { return name; }
    const std::vector<Hash>& getSamplerHashes() const { return samplerHashes; }
    // Texture units taken by the file's sampler names, before the texture bindings' units.
    size_t getSamplerUnitCount() const { return samplerUnitCount; }
    std::map<Hash, TextureBinding>& getTextureBindings() { return textureBindings; }
    const std::map<Hash, TextureBinding>& getTextureBindings() const { return textureBindings; }
    ShaderResourceGraphicsImpl* getResource() const { return resource; }

    // The pass whose program `use` bound last; compared only. Every new pass and the pipeline
    // executor reset it before drawing.
    static ShaderPass* current;
    // Linked (or failed) programs by the hash of defines and sources.
    static std::map<Hash, GLuint>& programCache();
    // Forgets every cached program: they die with the GL context that made them, and a new
    // context may hand out the same names for other objects.
    static void forgetPrograms();

private:
    bool compileStage(GLuint shader, const std::string& source);
    bool checkShader(GLuint shader);
    void lookUpUniforms();

    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLuint geometryShader = 0;
    GLuint program = 0;
    std::array<GLint, UniformCount> locations;
    std::map<Hash, GLint> locationCache;
    std::vector<Hash> samplerHashes;
    size_t samplerUnitCount = 0;
    std::string vertexName;
    std::string fragmentName;
    std::string geometryName;
    std::string defines;
    std::string name;
    std::map<Hash, TextureBinding> textureBindings;
    ShaderResourceGraphicsImpl* resource;
    bool valid = true;
};

} // namespace eng
