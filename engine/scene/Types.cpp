/*
 * Translates component type ids 0-25 to their names and back through one fixed table indexed by
 * id.
 */
#include "engine/scene/Types.h"

namespace eng {

namespace {

const char* const componentTypeNames[engineTypeCount] = {
    "Invalid", "Camera", "Removed_2", "Light", "Group", "ParticleEmitter", "RigidBody",
    "Speaker", "Removed_8", "Table", "DesignationIndex", "DesignationString", "Interpreter",
    "Model", "Shader", "Texture", "Renderer", "Sampler", "Skinner", "Animation", "Transform",
    "NativeBehavior", "SamplerName", "RenderPipeline", "Collider", "PixelStream",
};

} // namespace

std::string componentTypeName(int id)
{
    // Any id outside 0-25 names as Invalid, the same as id 0.
    if (id < 0 || id >= engineTypeCount)
        return componentTypeNames[0];
    return componentTypeNames[id];
}

int componentTypeFromName(const std::string& name)
{
    // The match is exact and case-sensitive; an unknown name gives 0, the Invalid id.
    for (int id = 0; id < engineTypeCount; ++id)
        if (name == componentTypeNames[id])
            return id;
    return 0;
}

} // namespace eng
