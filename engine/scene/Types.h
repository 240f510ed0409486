#pragma once
#include <cstdint>
#include <string>

namespace eng {

// Component type ids of the engine's kinds. A program adds its own kinds from 26 on.
enum class ComponentType : int32_t {
    Invalid = 0,
    Camera = 1,
    Removed_2 = 2,
    Light = 3,
    Group = 4,
    ParticleEmitter = 5,
    RigidBody = 6,
    Speaker = 7,
    Removed_8 = 8,
    Table = 9,
    DesignationIndex = 10,
    DesignationString = 11,
    Interpreter = 12,
    Model = 13,
    Shader = 14,
    Texture = 15,
    Renderer = 16,
    Sampler = 17,
    Skinner = 18,
    Animation = 19,
    Transform = 20,
    NativeBehavior = 21,
    SamplerName = 22,
    RenderPipeline = 23,
    Collider = 24,
    PixelStream = 25,
};

// Resource type ids of the engine's kinds. A program adds its own kinds from 26 on.
enum class ResourceType : int32_t {
    Invalid = 0,
    AnimationResource = 1,
    CameraResource = 2,
    TableResource = 3,
    RigidBodyResource = 4,
    SamplerResource = 5,
    LightResource = 6,
    RendererResource = 7,
    ModelResource = 8,
    ParticleEmitterResource = 9,
    SpeakerResource = 10,
    Removed_11 = 11,
    GroupResource = 12,
    InterpreterResource = 13,
    ShaderResource = 14,
    TextureResource = 15,
    SkinnerResource = 16,
    SamplerNameResource = 17,
    TransformResource = 18,
    DesignationIndexResource = 19,
    DesignationStringResource = 20,
    NativeBehaviorResource = 21,
    Removed_22 = 22,
    RenderPipelineResource = 23,
    ColliderResource = 24,
    PixelStreamResource = 25,
};

// Number of ids the engine itself names (0 to 25), for both enums.
constexpr int engineTypeCount = 26;

// "Camera", "Transform", ... for 0-25; "Invalid" for every other id.
std::string componentTypeName(int id);
// The first id whose name equals the text exactly; 0 when none does.
int componentTypeFromName(const std::string& name);

} // namespace eng
