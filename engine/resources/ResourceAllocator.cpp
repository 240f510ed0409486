#include "engine/resources/ResourceAllocator.h"

#include "engine/resources/ResourceManager.h"

namespace eng {

namespace {
const char* const kTypeNames[ResourceManager::kEngineTypeCount] = {
    "Invalid",
    "AnimationResource",
    "CameraResource",
    "TableResource",
    "RigidBodyResource",
    "SamplerResource",
    "LightResource",
    "RendererResource",
    "ModelResource",
    "ParticleEmitterResource",
    "SpeakerResource",
    "Removed_11",
    "GroupResource",
    "InterpreterResource",
    "ShaderResource",
    "TextureResource",
    "SkinnerResource",
    "SamplerNameResource",
    "TransformResource",
    "DesignationIndexResource",
    "DesignationStringResource",
    "NativeBehaviorResource",
    "Removed_22",
    "RenderPipelineResource",
    "ColliderResource",
    "PixelStreamResource",
};
} // namespace

std::string resourceTypeName(int type)
{
    if (type < 0 || type >= ResourceManager::kEngineTypeCount)
        return "Invalid";
    return kTypeNames[type];
}

void registerResourceAllocators(ResourceManager& manager)
{
    (void)manager;
}

} // namespace eng
