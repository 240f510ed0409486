/*
 * Drives a shader component's OpenGL state for each draw. preparePass resolves a program key to a
 * ShaderPass: first from the component's own map, then from the scene's pass cache keyed by the
 * shader file's hash, and only then by compiling, which registers the new pass in both. The
 * setters look the pass up again by key hash and do nothing without one. Uniform values and direct
 * textures are kept per uniform-name hash and sent at each draw. resourceChanged clears the local
 * passes and may evict the scene's cache entry.
 */
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"

#include "engine/Log.h"
#include "engine/render/Pose.h"
#include "engine/render/Sampler.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderResource.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/SamplerGraphicsImpl.h"
#include "mod/gfx-gles/eng/SamplerState.h"
#include "mod/gfx-gles/eng/ShaderPass.h"

namespace eng {

ShaderGraphicsImpl::~ShaderGraphicsImpl() = default;

std::shared_ptr<ShaderResource> ShaderGraphicsImpl::boundFile() const
{
    // Null when the shader has no resource or one of another kind.
    return std::dynamic_pointer_cast<ShaderResource>(shader->getResource());
}

std::shared_ptr<ShaderPass> ShaderGraphicsImpl::getPass(Hash key) const
{
    const auto found = passes.find(key);
    // Answers null rather than inserting, so lookups from the setters never add empty entries.
    return found == passes.end() ? nullptr : found->second;
}

std::shared_ptr<ShaderPass> ShaderGraphicsImpl::getOrBuildPass(const ProgramKey& key)
{
    if (std::shared_ptr<ShaderPass> known = getPass(key.hash))
        return known;

    const std::shared_ptr<ShaderResource> file = boundFile();
    if (!file) {
        // The flag limits the Error to one per component and is never cleared.
        if (!reportedNoFile)
            defaultLog << LogLevel::Error << "Shader " << shader->getDebugName()
                       << " has no shader file to build " << key.vertex << ":" << key.fragment << ":"
                       << key.geometry << " from; nothing is drawn with it" << LogEnd;
        reportedNoFile = true;
        return nullptr;
    }

    // Without a scene the pass is this component's own.
    const std::shared_ptr<Scene> scene = shader->getScene();
    // With no scene the cache is null and the pass lives only in this component's map.
    std::map<Hash, ShaderPassCacheEntry>* cache = scene ? &scene->getGraphics()->shaderPassCache() : nullptr;
    const Hash fileHash(file->getHash());
    if (cache) {
        const auto entry = cache->find(fileHash);
        if (entry != cache->end()) {
            const auto shared = entry->second.passes.find(key.hash);
            // An entry holding a null pass counts as absent, and the pass is rebuilt.
            if (shared != entry->second.passes.end() && shared->second) {
                // Copying into the local map lets the next lookup of this key skip the cache.
                passes[key.hash] = shared->second;
                return shared->second;
            }
        }
    }

    defaultLog << LogLevel::Info << "Shader pair doesn't exist for shader " << file->getPath().toString() << ": "
               << key.vertex << ":" << key.fragment << ":" << key.geometry << ", compiling..." << LogEnd;
    // The pass is stored even when its compile fails, so a failing key is not recompiled on every
    // draw; canDraw reports the failure.
    auto pass = std::make_shared<ShaderPass>(key, file->getGraphics(), file->getFullPath().toString());
    passes[key.hash] = pass;
    if (cache) {
        auto entry = cache->find(fileHash);
        if (entry == cache->end()) {
            ShaderPassCacheEntry fresh;
            // The entry records the file time at its creation; resourceChanged compares that with
            // a rebound file's time to decide eviction.
            fresh.fileTime = file->getFileTime();
            entry = cache->emplace(fileHash, std::move(fresh)).first;
        }
        entry->second.passes[key.hash] = pass;
    }
    return pass;
}

GLuint ShaderGraphicsImpl::preparePass(const ProgramKey& key)
{
    const std::shared_ptr<ShaderPass> pass = getOrBuildPass(key);
    if (!pass)
        return 0;
    pass->use();
    return pass->canDraw() ? pass->getProgram() : 0;
}

void ShaderGraphicsImpl::setWorldMatrices(Hash key, const Matrix4f& world, const Matrix4f& lastWorld)
{
    if (const std::shared_ptr<ShaderPass> pass = getPass(key))
        pass->setWorldMatrices(world, lastWorld);
}

void ShaderGraphicsImpl::setShadowMatrix(Hash key, const Matrix4f& matrix)
{
    if (const std::shared_ptr<ShaderPass> pass = getPass(key))
        pass->setShadowMatrix(matrix);
}

void ShaderGraphicsImpl::setCameraUniforms(Hash key, const std::array<uint32_t, 4>& viewport,
                                           std::shared_ptr<Camera> camera, const Matrix4f* view,
                                           const Matrix4f* projection, const Matrix4f* viewProjection,
                                           const Matrix4f* lastView, const Matrix4f* lastProjection,
                                           const Matrix4f* lastViewProjection)
{
    if (const std::shared_ptr<ShaderPass> pass = getPass(key))
        pass->setCameraUniforms(viewport, std::move(camera), view, projection, viewProjection, lastView,
                                lastProjection, lastViewProjection);
}

void ShaderGraphicsImpl::addTextureBinding(Hash key, const std::string& uniformName, const std::string& bufferName,
                                           bool useDepth)
{
    const std::shared_ptr<ShaderPass> pass = getPass(key);
    // Bindings are added only to a valid pass; for an invalid one the call is dropped.
    if (pass && pass->isValid())
        pass->addTextureBinding(uniformName, bufferName, useDepth);
}

void ShaderGraphicsImpl::applyParameters(Hash key)
{
    const std::shared_ptr<ShaderPass> pass = getPass(key);
    if (!pass)
        return;
    for (const auto& entry : parameters) {
        if (!pass->isValid())
            return;
        const ShaderParameter& parameter = entry.second;
        const GLint location = pass->getUniformLocation(parameter.name);
        // Uniforms the program lacks (location -1) are skipped, so one parameter set serves passes
        // with different uniforms.
        if (location < 0)
            continue;
        switch (parameter.kind) {
        case ShaderParameter::Float4:
            uniform4f(location, parameter.value.x(), parameter.value.y(), parameter.value.z(), parameter.value.w());
            break;
        case ShaderParameter::Int: uniform1i(location, parameter.intValue); break;
        case ShaderParameter::Float4Array: uniform4fv(location, parameter.array); break;
        // Parameters of other kinds are stored but never sent.
        default: break;
        }
    }
}

void ShaderGraphicsImpl::bindTextureUnits(Hash key)
{
    if (const std::shared_ptr<ShaderPass> pass = getPass(key))
        pass->bindTextureUnits(textures);
}

void ShaderGraphicsImpl::bindTexturesWith(Hash key, const std::function<BufferTextures(const std::string&)>& findBuffer)
{
    const std::shared_ptr<ShaderPass> pass = getPass(key);
    if (!pass)
        return;

    // The pass numbered one unit per sampler name of the file. Samplers keep their own index;
    // the bindings and direct textures start after the file's sampler names whatever the number
    // of linked samplers, so each lands on the unit its uniform was given.
    for (size_t i = 0; i < samplers.size(); ++i) {
        // An expired sampler still occupies index i, so the samplers after it keep their units.
        const std::shared_ptr<Sampler> sampler = samplers[i].lock();
        if (!sampler)
            continue;
        activeTexture(static_cast<int>(i));
        const GLuint texture = sampler->graphics().getTextureName();
        if (texture == 0)
            continue;
        const GLenum target = toGlTextureTarget(sampler->graphics().getTargetKind());
        if (target == 0)
            continue; // logged by the conversion; there is nothing to bind it to
        glBindTexture(target, texture);
        // Texture parameters belong to the texture object, so a texture shared by two samplers
        // keeps whichever settings were applied last.
        applySamplerState(sampler->getSettings(), target);
    }

    // Example: with three sampler names in the file and one linked sampler, the bindings start at
    // unit 3.
    int unit = static_cast<int>(pass->getSamplerUnitCount());
    for (auto& entry : pass->getTextureBindings()) {
        TextureBinding& binding = entry.second;
        activeTexture(unit++);
        const BufferTextures buffer = findBuffer(binding.textureName);
        if (!buffer.found) {
            if (!binding.reportedMissing)
                defaultLog << LogLevel::Error << "Texture binding " << binding.uniformName << " of shader pass "
                           << pass->getName() << " names buffer " << binding.textureName
                           << " which the render pipeline does not have; nothing is bound" << LogEnd;
            // Reported once per binding; the unit is still consumed, so later bindings keep their
            // units.
            binding.reportedMissing = true;
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, binding.useDepth ? buffer.depthTexture : buffer.colorTexture);
        SamplerSettings settings = binding.settings;
        // The buffer's flag overrides the binding's filters: true picks index 1 (GL_LINEAR) and
        // false index 0 (GL_NEAREST), neither with mip-maps.
        settings.setMinFilter(buffer.filter ? 1 : 0);
        settings.setMagFilter(buffer.filter ? 1 : 0);
        applySamplerState(settings, GL_TEXTURE_2D);
    }

    // Walked in hash order, the order of the same map that bindTextureUnits hands to the pass.
    for (const auto& entry : textures) {
        activeTexture(unit++);
        glBindTexture(GL_TEXTURE_2D, entry.second.texture);
        applySamplerState(entry.second.settings, GL_TEXTURE_2D);
    }
}

void ShaderGraphicsImpl::setJoints(const Pose& pose, Hash key)
{
    // Copies the pose's matrices into a vector so that both overloads share one path.
    setJoints(std::vector<Matrix4f>(pose.matrices().begin(), pose.matrices().end()), key);
}

void ShaderGraphicsImpl::setJoints(const std::vector<Matrix4f>& joints, Hash key)
{
    if (const std::shared_ptr<ShaderPass> pass = getPass(key))
        pass->setJoints(joints);
}

void ShaderGraphicsImpl::setTexture(const std::string& uniformName, GLuint texture, const SamplerSettings& settings)
{
    ShaderParameter parameter;
    parameter.intValue = static_cast<int32_t>(texture);
    parameter.name = uniformName;
    parameter.kind = ShaderParameter::Int;
    // Both maps are keyed by the uniform name's hash, so setting the same uniform again replaces
    // the parameter and the texture together.
    parameters[Hash(uniformName)] = parameter;
    textures[Hash(uniformName)] = ShaderTexture{texture, settings};
}

void ShaderGraphicsImpl::link(const ComponentList& components)
{
    // An empty list keeps the current samplers.
    if (components.empty())
        return;
    const std::shared_ptr<Component>& first = components.front();
    const int type = first ? first->getType() : -1;
    // Only the first component's type is checked; a later non-sampler component casts to null and
    // is skipped at bind time like an expired sampler.
    if (type != static_cast<int>(ComponentType::Sampler)) {
        defaultLog << LogLevel::Error << "Linking to shader of type " << componentTypeName(type) << LogEnd;
        return;
    }
    // Cleared only after the type check, so a rejected list keeps the old samplers.
    samplers.clear();
    for (const std::shared_ptr<Component>& component : components)
        samplers.push_back(std::dynamic_pointer_cast<Sampler>(component));
}

void ShaderGraphicsImpl::resourceChanged(const std::shared_ptr<Resource>& resource)
{
    // Local passes are dropped on any change, even to no resource, so the next preparePass
    // refetches or rebuilds them.
    passes.clear();
    if (!resource)
        return;
    const std::shared_ptr<Scene> scene = shader->getScene();
    if (!scene)
        return;
    std::map<Hash, ShaderPassCacheEntry>& cache = scene->getGraphics()->shaderPassCache();
    const auto entry = cache.find(Hash(resource->getHash()));
    // Evicted only when the file is newer than the time the entry recorded; otherwise passes
    // compiled from the same file stay shared with other shaders.
    if (entry != cache.end() && entry->second.fileTime < resource->getFileTime())
        cache.erase(entry);
}

} // namespace eng
