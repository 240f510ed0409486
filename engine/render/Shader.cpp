#include "engine/render/Shader.h"

namespace eng {

Shader::Shader(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

void linkShaderSamplers(Shader&)
{
    // Shaders name no samplers until their files are read.
}

} // namespace eng
