#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class ShaderGraphicsImpl;

// Gives the renderers of its group their GLSL programs: bound to a shader file, it builds one
// pass per program key (shared through the scene), keeps uniform values set by name, and binds
// its linked samplers and direct textures when drawn.
class Shader : public KindComponent<ComponentType::Shader, ResourceType::ShaderResource> {
public:
    Shader(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Shader() override;

    // Base binding, then the passes follow the new file and the group relinks its samplers.
    void setResource(std::shared_ptr<Resource> newResource) override;
    void link(const ComponentList& components) override;

    // Uniform values by name, sent at every draw; a later value of a name replaces the earlier
    // one whatever its kind.
    void setUniform(const std::string& name, const Vector4f& value);
    void setUniform(const std::string& name, int value);
    void setUniformArray(const std::string& name, const std::vector<Vector4f>& values);

    // The bound shader file's sampler names; empty without a file.
    std::vector<std::string> getSamplerNames() const;

    ShaderGraphicsImpl& graphics() const { return *graphicsPart; }

private:
    std::unique_ptr<ShaderGraphicsImpl> graphicsPart;
};

// Links the shader with the Sampler children of its group, matching the sampler names of its
// file to the names the samplers' SamplerName components give; a name no sampler gives takes
// the group's first Sampler. A group without Sampler children keeps the earlier links.
void linkShaderSamplers(Shader& shader);

} // namespace eng
