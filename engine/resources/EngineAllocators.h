/*
 * Declares one allocator class per resource kind. Each is an empty subclass of
 * TypedResourceAllocator over that resource type, so all behaviour comes from the template. The
 * distinct class names let every kind's allocator be named and created as a type of its own.
 */
#pragma once
// The allocators of the engine's resource kinds, one class per kind.
#include "engine/audio/SpeakerResource.h"
#include "engine/render/AnimationResource.h"
#include "engine/render/CameraResource.h"
#include "engine/render/ColliderResource.h"
#include "engine/render/InterpreterResource.h"
#include "engine/render/LightResource.h"
#include "engine/render/ModelResource.h"
#include "engine/render/ParticleEmitterResource.h"
#include "engine/render/RenderPipelineResource.h"
#include "engine/render/RendererResource.h"
#include "engine/render/RigidBodyResource.h"
#include "engine/render/SamplerNameResource.h"
#include "engine/render/SamplerResource.h"
#include "engine/render/ShaderResource.h"
#include "engine/render/SkinnerResource.h"
#include "engine/render/TextureResource.h"
#include "engine/resources/GroupResource.h"
#include "engine/resources/ResourceAllocator.h"
#include "engine/resources/TableResource.h"
#include "engine/resources/TransformResource.h"

namespace eng {

class AnimationResourceAllocator : public TypedResourceAllocator<AnimationResource> {};
class CameraResourceAllocator : public TypedResourceAllocator<CameraResource> {};
class TableResourceAllocator : public TypedResourceAllocator<TableResource> {};
class RigidBodyResourceAllocator : public TypedResourceAllocator<RigidBodyResource> {};
class SamplerResourceAllocator : public TypedResourceAllocator<SamplerResource> {};
class LightResourceAllocator : public TypedResourceAllocator<LightResource> {};
class RendererResourceAllocator : public TypedResourceAllocator<RendererResource> {};
class ModelResourceAllocator : public TypedResourceAllocator<ModelResource> {};
class ParticleEmitterResourceAllocator : public TypedResourceAllocator<ParticleEmitterResource> {};
class SpeakerResourceAllocator : public TypedResourceAllocator<SpeakerResource> {};
class GroupResourceAllocator : public TypedResourceAllocator<GroupResource> {};
class InterpreterResourceAllocator : public TypedResourceAllocator<InterpreterResource> {};
class ShaderResourceAllocator : public TypedResourceAllocator<ShaderResource> {};
// Texture resources carry only sampler settings; images come through the sampler resources
// allocated above.
class TextureResourceAllocator : public TypedResourceAllocator<TextureResource> {};
// Allocates skeletons, which Skinner components use to make poses global.
class SkinnerResourceAllocator : public TypedResourceAllocator<SkinnerResource> {};
class SamplerNameResourceAllocator : public TypedResourceAllocator<SamplerNameResource> {};
class TransformResourceAllocator : public TypedResourceAllocator<TransformResource> {};
class RenderPipelineResourceAllocator : public TypedResourceAllocator<RenderPipelineResource> {};
class ColliderResourceAllocator : public TypedResourceAllocator<ColliderResource> {};

} // namespace eng
