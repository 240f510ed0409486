#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// Shader programs and parameters for the renderers of its group.
class Shader : public Component {
public:
    Shader(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::Shader); }
    static int staticResourceType() { return static_cast<int>(ResourceType::ShaderResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }
};

// Links the shader with the Sampler children of its group, by the sampler names its file uses.
void linkShaderSamplers(Shader& shader);

} // namespace eng
