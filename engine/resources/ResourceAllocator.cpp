/*
 * Names the engine's resource type ids and registers one allocator per engine kind with a resource
 * manager. The manager's constructor runs registerResourceAllocators, so each kind added here can
 * be made by getResource from the start.
 */
#include "engine/resources/ResourceAllocator.h"

#include "engine/resources/EngineAllocators.h"
#include "engine/resources/ResourceManager.h"

namespace eng {

namespace {
// The position is the type id: index 12 names GroupResource and index 25 names
// PixelStreamResource, so entries must not be reordered.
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
    // Ids outside the table give "Invalid" rather than reading past it.
    if (type < 0 || type >= ResourceManager::kEngineTypeCount)
        return "Invalid";
    return kTypeNames[type];
}

namespace {
// Registers a fresh A under the id; addAllocator replaces any earlier allocator for that id.
template <class A>
void add(ResourceManager& manager, int type)
{
    manager.addAllocator(std::make_shared<A>(), type);
}
} // namespace

// Kinds absent from this list, such as DesignationIndexResource, get no allocator from here.
// Unless another addAllocator call adds one, getResource for them logs that there is no allocator
// and gives null.
void registerResourceAllocators(ResourceManager& manager)
{
    add<AnimationResourceAllocator>(manager, AnimationResource::staticType());
    add<CameraResourceAllocator>(manager, CameraResource::staticType());
    add<ColliderResourceAllocator>(manager, ColliderResource::staticType());
    add<GroupResourceAllocator>(manager, GroupResource::staticType());
    add<InterpreterResourceAllocator>(manager, InterpreterResource::staticType());
    add<LightResourceAllocator>(manager, LightResource::staticType());
    add<ModelResourceAllocator>(manager, ModelResource::staticType());
    add<ParticleEmitterResourceAllocator>(manager, ParticleEmitterResource::staticType());
    add<RendererResourceAllocator>(manager, RendererResource::staticType());
    add<RenderPipelineResourceAllocator>(manager, RenderPipelineResource::staticType());
    add<RigidBodyResourceAllocator>(manager, RigidBodyResource::staticType());
    add<SamplerNameResourceAllocator>(manager, SamplerNameResource::staticType());
    add<SamplerResourceAllocator>(manager, SamplerResource::staticType());
    add<ShaderResourceAllocator>(manager, ShaderResource::staticType());
    add<SkinnerResourceAllocator>(manager, SkinnerResource::staticType());
    add<SpeakerResourceAllocator>(manager, SpeakerResource::staticType());
    add<TableResourceAllocator>(manager, TableResource::staticType());
    add<TextureResourceAllocator>(manager, TextureResource::staticType());
    add<TransformResourceAllocator>(manager, TransformResource::staticType());
}

} // namespace eng
