#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class Scene;

// Factory of one component kind, registered in a scene under the kind's type id.
class Creator {
public:
    virtual std::shared_ptr<Component> create(std::weak_ptr<Group> parent, const std::string& debugName) = 0;
    virtual ~Creator() = default;
};

// Per-frame driver of one component kind: given the step and the scene's active set of it.
class ComponentUpdater {
public:
    virtual void update(const float& step, const ComponentSet& active) = 0;
    virtual ~ComponentUpdater() = default;
};

// Construct, share, register as active, append to the parent.
template <class T>
class KindCreator : public Creator {
public:
    std::shared_ptr<Component> create(std::weak_ptr<Group> parent, const std::string& debugName) override
    {
        std::shared_ptr<T> component = std::make_shared<T>(parent, debugName);
        component->registerSelf();
        component->setParent(parent);
        return component;
    }
};

// Calls update on every live entry of the set, in the set's order; expired entries are
// skipped. The call goes through the component's own update, whatever class made it.
template <class T>
class KindUpdater : public ComponentUpdater {
public:
    void update(const float& step, const ComponentSet& active) override
    {
        for (const std::weak_ptr<Component>& entry : active) {
            std::shared_ptr<Component> component = entry.lock();
            if (!component)
                continue;
            component->update(step);
        }
    }
};

// An updater that never walks its set: components of its kind are never updated.
template <class T>
class IdleUpdater : public ComponentUpdater {
public:
    void update(const float&, const ComponentSet&) override {}
};

class Camera;
class Light;
class Group;
class ParticleEmitter;
class RigidBody;
class Speaker;
class Table;
class DesignationIndex;
class DesignationString;
class Interpreter;
class Model;
class Shader;
class Texture;
class Renderer;
class Sampler;
class Skinner;
class Animation;
class Transform;
class SamplerName;
class RenderPipeline;
class Collider;
class PixelStream;

using CameraCreator = KindCreator<Camera>;
using LightCreator = KindCreator<Light>;
using GroupCreator = KindCreator<Group>;
using ParticleEmitterCreator = KindCreator<ParticleEmitter>;
using RigidBodyCreator = KindCreator<RigidBody>;
using SpeakerCreator = KindCreator<Speaker>;
using TableCreator = KindCreator<Table>;
using DesignationIndexCreator = KindCreator<DesignationIndex>;
using DesignationStringCreator = KindCreator<DesignationString>;
using InterpreterCreator = KindCreator<Interpreter>;
using ModelCreator = KindCreator<Model>;
using ShaderCreator = KindCreator<Shader>;
using TextureCreator = KindCreator<Texture>;
using RendererCreator = KindCreator<Renderer>;
using SamplerCreator = KindCreator<Sampler>;
using SkinnerCreator = KindCreator<Skinner>;
using AnimationCreator = KindCreator<Animation>;
using TransformCreator = KindCreator<Transform>;
using SamplerNameCreator = KindCreator<SamplerName>;
using RenderPipelineCreator = KindCreator<RenderPipeline>;
using ColliderCreator = KindCreator<Collider>;
using PixelStreamCreator = KindCreator<PixelStream>;

using CameraUpdater = KindUpdater<Camera>;
using LightUpdater = KindUpdater<Light>;
using GroupUpdater = KindUpdater<Group>;
using ParticleEmitterUpdater = KindUpdater<ParticleEmitter>;
using RigidBodyUpdater = KindUpdater<RigidBody>;
using SpeakerUpdater = KindUpdater<Speaker>;
using TableUpdater = KindUpdater<Table>;
using DesignationIndexUpdater = KindUpdater<DesignationIndex>;
using DesignationStringUpdater = KindUpdater<DesignationString>;
using InterpreterUpdater = KindUpdater<Interpreter>;
using ModelUpdater = KindUpdater<Model>;
using ShaderUpdater = KindUpdater<Shader>;
using TextureUpdater = IdleUpdater<Texture>;
using RendererUpdater = KindUpdater<Renderer>;
using SamplerUpdater = IdleUpdater<Sampler>;
using SkinnerUpdater = KindUpdater<Skinner>;
using AnimationUpdater = KindUpdater<Animation>;
using TransformUpdater = KindUpdater<Transform>;
using SamplerNameUpdater = IdleUpdater<SamplerName>;
using RenderPipelineUpdater = KindUpdater<RenderPipeline>;
using ColliderUpdater = KindUpdater<Collider>;
using PixelStreamUpdater = KindUpdater<PixelStream>;

// Registers the creator and updater of each of the engine's 22 kinds in the scene.
void registerComponentKinds(Scene& scene);

} // namespace eng
