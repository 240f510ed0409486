#pragma once
#include <GL/glew.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Hash.h"
#include "engine/Math.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/SamplerSettings.h"
#include "engine/render/ShaderParameter.h"
#include "engine/render/ShaderTexture.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;
class Pose;
class Sampler;
class Shader;
class ShaderPass;
class ShaderResource;

// The textures of a render pipeline buffer as a texture binding needs them.
struct BufferTextures {
    bool found = false; // the pipeline has a buffer of that name
    GLuint colorTexture = 0;
    GLuint depthTexture = 0;
    bool filter = false; // linear rather than nearest
};

// The OpenGL side of a Shader component: its passes by program key, shared through the scene's
// pass cache; the uniform values set by name; the linked samplers and the direct textures, bound
// to the texture units the pass gave their uniforms. Every draw-side operation except
// preparePass expects preparePass to have run for the key and does nothing otherwise.
class ShaderGraphicsImpl {
public:
    explicit ShaderGraphicsImpl(Shader* shader) : shader(shader) {}
    virtual ~ShaderGraphicsImpl();
    ShaderGraphicsImpl(const ShaderGraphicsImpl&) = delete;
    ShaderGraphicsImpl& operator=(const ShaderGraphicsImpl&) = delete;

    // Fetches or builds the key's pass and binds its program. Answers the program, or 0 when the
    // pass can not draw (no shader file, a missing section, a failed compile or link): the
    // caller then skips the draw.
    GLuint preparePass(const ProgramKey& key);
    std::shared_ptr<ShaderPass> getOrBuildPass(const ProgramKey& key);
    std::shared_ptr<ShaderPass> getPass(Hash key) const;

    void setWorldMatrices(Hash key, const Matrix4f& world, const Matrix4f& lastWorld);
    void setShadowMatrix(Hash key, const Matrix4f& matrix);
    void setCameraUniforms(Hash key, const std::array<uint32_t, 4>& viewport, std::shared_ptr<Camera> camera,
                           const Matrix4f* view, const Matrix4f* projection, const Matrix4f* viewProjection,
                           const Matrix4f* lastView, const Matrix4f* lastProjection,
                           const Matrix4f* lastViewProjection);
    void addTextureBinding(Hash key, const std::string& uniformName, const std::string& bufferName, bool useDepth);
    // Sends every parameter, in name-hash order, to the uniforms the pass has.
    void applyParameters(Hash key);
    void bindTextureUnits(Hash key);
    // Binds the linked samplers' textures, then the pass's texture bindings, then the direct
    // textures, to the units bindTextureUnits gave them. `buffers` maps the hash of a pipeline
    // buffer's name to a pointer to an object with colorTexture, depthTexture and filter.
    template <class Buffers>
    void bindTextures(Hash key, const Buffers& buffers)
    {
        bindTexturesWith(key, [&buffers](const std::string& bufferName) {
            BufferTextures textures;
            const auto found = buffers.find(Hash(bufferName));
            if (found != buffers.end() && found->second) {
                textures.found = true;
                textures.colorTexture = found->second->colorTexture;
                textures.depthTexture = found->second->depthTexture;
                textures.filter = found->second->filter;
            }
            return textures;
        });
    }
    void bindTexturesWith(Hash key, const std::function<BufferTextures(const std::string&)>& findBuffer);
    void setJoints(const Pose& pose, Hash key);
    void setJoints(const std::vector<Matrix4f>& joints, Hash key);
    // Stores the texture name as an integer parameter of the uniform (overwritten by its unit
    // at the same draw) and the texture with its settings among the direct textures.
    void setTexture(const std::string& uniformName, GLuint texture, const SamplerSettings& settings);

    void link(const ComponentList& components);
    // A (re)bound shader file: drops this component's passes, and the scene's cache entry when
    // the file is newer than the entry.
    void resourceChanged(const std::shared_ptr<Resource>& resource);
    void setSamplers(std::vector<std::weak_ptr<Sampler>> newSamplers) { samplers = std::move(newSamplers); }

    void setParameter(Hash hash, ShaderParameter parameter) { parameters[hash] = std::move(parameter); }
    const std::map<Hash, ShaderParameter>& getParameters() const { return parameters; }
    const std::vector<std::weak_ptr<Sampler>>& getSamplers() const { return samplers; }
    const std::map<Hash, ShaderTexture>& getTextures() const { return textures; }
    const std::map<Hash, std::shared_ptr<ShaderPass>>& getPasses() const { return passes; }

private:
    std::shared_ptr<ShaderResource> boundFile() const;

    Shader* shader;
    std::map<Hash, std::shared_ptr<ShaderPass>> passes;
    std::vector<std::weak_ptr<Sampler>> samplers;
    std::map<Hash, ShaderParameter> parameters;
    std::map<Hash, ShaderTexture> textures;
    bool reportedNoFile = false;
};

} // namespace eng
