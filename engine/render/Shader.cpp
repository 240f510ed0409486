#include "engine/render/Shader.h"

namespace eng {

void linkShaderSamplers(Shader&)
{
    // Shaders name no samplers until their files are read.
}

} // namespace eng
