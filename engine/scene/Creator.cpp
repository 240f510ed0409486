/*
 * Fills a scene with a factory and a per-frame updater for each of the engine's 22 component
 * kinds, both keyed by the kind's static type id. Each registration makes one shared creator and
 * one shared updater. The creator constructs a component, registers it and parents it to its
 * group. The updater walks the scene's active set of that kind each step, except for the kinds
 * given an idle updater.
 */
#include "engine/scene/Creator.h"

#include "engine/audio/Speaker.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PixelStream.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerName.h"
#include "engine/render/Shader.h"
#include "engine/render/Skinner.h"
#include "engine/render/Texture.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Designation.h"
#include "engine/scene/Group.h"
#include "engine/scene/Interpreter.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Table.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

// Both objects go in under Kind::staticType(), so a kind's creator and updater can only be found
// by that kind's component type id.
template <class CreatorType, class UpdaterType, class Kind>
void registerKind(Scene& scene)
{
    scene.registerCreator(std::make_shared<CreatorType>(), Kind::staticType());
    scene.registerUpdater(std::make_shared<UpdaterType>(), Kind::staticType());
}

} // namespace

// Each of the 22 kinds appears exactly once, so every type id listed here gets one creator
// registration and one updater registration.
void registerComponentKinds(Scene& scene)
{
    // Alphabetical by class name from Animation to Transform, then the later kinds.
    registerKind<AnimationCreator, AnimationUpdater, Animation>(scene);
    registerKind<CameraCreator, CameraUpdater, Camera>(scene);
    registerKind<DesignationIndexCreator, DesignationIndexUpdater, DesignationIndex>(scene);
    registerKind<DesignationStringCreator, DesignationStringUpdater, DesignationString>(scene);
    registerKind<GroupCreator, GroupUpdater, Group>(scene);
    registerKind<InterpreterCreator, InterpreterUpdater, Interpreter>(scene);
    registerKind<LightCreator, LightUpdater, Light>(scene);
    registerKind<ModelCreator, ModelUpdater, Model>(scene);
    registerKind<ParticleEmitterCreator, ParticleEmitterUpdater, ParticleEmitter>(scene);
    registerKind<RendererCreator, RendererUpdater, Renderer>(scene);
    registerKind<RigidBodyCreator, RigidBodyUpdater, RigidBody>(scene);
    // Sampler, SamplerName and Texture are paired with IdleUpdater in the header, so their
    // components are registered but their update is never called.
    registerKind<SamplerCreator, SamplerUpdater, Sampler>(scene);
    registerKind<SamplerNameCreator, SamplerNameUpdater, SamplerName>(scene);
    registerKind<ShaderCreator, ShaderUpdater, Shader>(scene);
    registerKind<SkinnerCreator, SkinnerUpdater, Skinner>(scene);
    registerKind<SpeakerCreator, SpeakerUpdater, Speaker>(scene);
    registerKind<TableCreator, TableUpdater, Table>(scene);
    registerKind<TextureCreator, TextureUpdater, Texture>(scene);
    registerKind<TransformCreator, TransformUpdater, Transform>(scene);
    registerKind<RenderPipelineCreator, RenderPipelineUpdater, RenderPipeline>(scene);
    registerKind<ColliderCreator, ColliderUpdater, Collider>(scene);
    registerKind<PixelStreamCreator, PixelStreamUpdater, PixelStream>(scene);
}

} // namespace eng
