#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Shader programs and parameters for the renderers of its group.
class Shader : public KindComponent<ComponentType::Shader, ResourceType::ShaderResource> {
public:
    using KindComponent::KindComponent;
};

// Links the shader with the Sampler children of its group, by the sampler names its file uses.
void linkShaderSamplers(Shader& shader);

} // namespace eng
