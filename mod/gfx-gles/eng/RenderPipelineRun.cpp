/*
 * Runs the scene's render pipeline once per call. runRenderPipeline copies the first
 * RenderPipeline's description into PipelineState, rebuilds the render buffers when it is dirty,
 * updates skinning, then walks the commands in order: each needs a target and usually a camera,
 * gets fresh matrices in its own CameraBlock, and goes to the shadow loop, the particle update, or
 * bindCommandTarget and drawCommand. drawCommand clears, culls and scissors, and
 * drawFilteredRenderers draws each renderer whose passes match the command's filters. Problems go
 * through reportOnce, so each message appears once until a rebuild.
 */
#include "mod/gfx-gles/eng/RenderPipelineRun.h"

#include <GL/glew.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/SamplerSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Skinner.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/LightRenderData.h"
#include "mod/gfx-gles/eng/ModelGraphicsImpl.h"
#include "mod/gfx-gles/eng/ParticleUpdate.h"
#include "mod/gfx-gles/eng/RenderPassBuffer.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"
#include "mod/gfx-gles/eng/ShaderPass.h"
#include "mod/gfx-gles/eng/ShadowLoop.h"

namespace eng {

namespace {

// The Camera of the named group, without the scene's own warning for a missing name.
std::shared_ptr<Camera> findCamera(Scene& scene, const std::string& groupName)
{
    const auto& names = scene.getGroupNameMap();
    const auto found = names.find(groupName);
    // A missing name or an expired group gives null without a log; callers report it once.
    if (found == names.end())
        return nullptr;
    const auto group = found->second.lock();
    return group ? group->getComponent<Camera>() : nullptr;
}

std::array<uint32_t, 4> toUnsigned(const std::array<int32_t, 4>& r)
{
    // Negative entries become 0 before the conversion to unsigned.
    return {static_cast<uint32_t>(std::max(r[0], 0)), static_cast<uint32_t>(std::max(r[1], 0)),
            static_cast<uint32_t>(std::max(r[2], 0)), static_cast<uint32_t>(std::max(r[3], 0))};
}

// A drawn light volume's shadow textures (linear filtering) and its shadow matrix, which maps a
// world position to the light's shadow map coordinates in 0..1.
void setLightUniforms(ShaderGraphicsImpl& graphics, Hash key, const LightRenderData& light)
{
    SamplerSettings linear;
    linear.setMinFilter(1);
    linear.setMagFilter(1);
    graphics.setTexture("shadowTextureColor", light.getValueTexture(), linear);
    graphics.setTexture("shadowTextureDepth", light.getDepthTexture(), linear);
    Matrix4f view;
    // When lightViewMatrix reports no view, a zero matrix is sent.
    const Matrix4f shadow = lightViewMatrix(light, view) ? Matrix4f(shadowBiasMatrix() * view) : Matrix4f::Zero();
    graphics.setShadowMatrix(key, shadow);
}

} // namespace

void PipelineState::rebuildBuffers()
{
    // Clearing reported lets earlier messages appear again against the new buffers.
    buffers.clear();
    reported.clear();
    for (const auto& entry : description.targets) {
        const RenderTargetDesc& t = entry.second;
        // Buffers are keyed by the hash of the target name, so two targets with the same name
        // leave the one listed last.
        buffers[Hash(t.name)] = std::make_shared<RenderPassBuffer>(t.format, t.depthBuffer, t.scale, t.fixedWidth,
                                                                   t.fixedHeight, t.fixedSize, t.filter,
                                                                   t.pixelStreamDirection, t.pixelStreamName);
    }
    // Existing camera blocks are kept by index; only their count follows the commands.
    cameraBlocks.resize(description.commands.size());
}

std::shared_ptr<RenderPassBuffer> PipelineState::findBuffer(const std::string& name) const
{
    const auto found = buffers.find(Hash(name));
    return found == buffers.end() ? nullptr : found->second;
}

void PipelineState::reportOnce(int level, const std::string& message)
{
    // Only the first insertion of a message text logs it.
    if (reported.insert(message).second)
        defaultLog << static_cast<LogLevel>(level) << message << LogEnd;
}

namespace {

// Truncated toward zero; a value beyond the integers gives the nearest end, not a wrapped one.
int32_t toPixels(double value)
{
    // NaN compares unequal to itself and becomes 0; e.g. -3.7 gives -3 and 1e12 gives INT32_MAX.
    if (!(value == value))
        return 0;
    if (value <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    if (value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

} // namespace

std::array<int32_t, 4> pixelViewport(const Viewport& viewport, unsigned width, unsigned height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Fractions of the width and height: over 1920 x 1080, a viewport from (0.25, 0) to (0.75,
    // 0.5) gives {480, 0, 960, 540}.
    return {toPixels(w * viewport.x0()), toPixels(h * viewport.y0()), toPixels(w * (viewport.x1() - viewport.x0())),
            toPixels(h * (viewport.y1() - viewport.y0()))};
}

float viewportAspect(const Viewport& viewport, unsigned width, unsigned height)
{
    const std::array<int32_t, 4> r = pixelViewport(viewport, width, height);
    // The example above gives 960 / 540, about 1.78.
    return static_cast<float>(r[2]) / static_cast<float>(r[3]);
}

bool getSceneDescription(Scene& scene, PipelineDescription& description, PipelineState* state)
{
    // The first component that casts to RenderPipeline is used; the others are ignored.
    const ComponentList pipelines = scene.getComponents(static_cast<int>(ComponentType::RenderPipeline));
    std::shared_ptr<RenderPipeline> pipeline;
    for (const auto& c : pipelines) {
        if ((pipeline = std::dynamic_pointer_cast<RenderPipeline>(c)))
            break;
    }
    if (scene.countRenderPipelines() == 0 || !pipeline) {
        const std::string message = "No RenderPipeline was found!";
        // With a state the message is logged once; without one, on every call.
        if (state)
            state->reportOnce(static_cast<int>(LogLevel::Critical), message);
        else
            defaultLog << LogLevel::Critical << message << LogEnd;
        return false;
    }
    // Copied before flagClean, so the copy still tells the caller that the description was dirty.
    description = pipeline->getDescription();
    if (pipeline->hasResource())
        pipeline->getDescription().flagClean();
    return true;
}

void updateSkinners(Scene& scene)
{
    for (const auto& c : scene.getComponents(static_cast<int>(ComponentType::Skinner))) {
        if (const auto skinner = std::dynamic_pointer_cast<Skinner>(c))
            skinner->updateSkinning();
    }
}

void runRenderPipeline(PipelineState& state, int windowWidth, int windowHeight, Scene& scene)
{
    PipelineDescription copy;
    if (!getSceneDescription(scene, copy, &state))
        return;
    // The state's description is replaced on every successful parse.
    state.description = copy;
    // Buffers are made again when the description was dirty or a rebuild was requested.
    if (state.description.isDirty() || state.rebuild) {
        state.rebuildBuffers();
        state.rebuild = false;
    }
    const std::vector<RenderCommand>& commands = state.description.commands;
    if (commands.empty()) {
        // Logged on each call while there are no commands.
        defaultLog << LogLevel::Warning << "No rendercommands!" << LogEnd;
        return;
    }
    // Skinning is updated before any command draws, so every command sees this frame's poses.
    updateSkinners(scene);
    // A game may add commands through findCommand between parses.
    if (state.cameraBlocks.size() < commands.size())
        state.cameraBlocks.resize(commands.size());

    // Negative window sizes are treated as 0.
    const unsigned winW = static_cast<unsigned>(std::max(windowWidth, 0));
    const unsigned winH = static_cast<unsigned>(std::max(windowHeight, 0));
    for (size_t i = 0; i < commands.size(); ++i) {
        const RenderCommand& command = commands[i];
        if (command.skip)
            continue;
        // With shortcuts on, a render pass that no renderer would draw is skipped before its
        // clear.
        if (command.skipEmpty && state.shortcuts && command.type == RenderPass &&
            !anyRendererDraws(hashFilterNames(command.filters), scene))
            continue;
        const std::shared_ptr<RenderPassBuffer> buffer = state.findBuffer(command.target);
        // Drawing to the window needs no buffer, so only the writeout target may lack one.
        const bool toWindow = command.target == state.description.writeout;
        const bool drawsIntoTarget = command.type == RenderPass || command.type == DeferredLightLoop;
        if (drawsIntoTarget && !buffer && !toWindow) {
            state.reportOnce(static_cast<int>(LogLevel::Error), "Render command \"" + command.name +
                                                                     "\" skipped: no buffer named \"" +
                                                                     command.target + "\".");
            continue;
        }
        // The particle update draws through no camera; every other command needs one.
        const std::shared_ptr<Camera> camera = findCamera(scene, command.source);
        // The particle update runs even when its source names no camera.
        if (!camera && command.type != ParticleUpdate) {
            state.reportOnce(static_cast<int>(LogLevel::Error), "Render command \"" + command.name +
                                                                     "\" skipped: no Camera in group \"" +
                                                                     command.source + "\".");
            continue;
        }

        applyCompareFunc(command.compareFunc);
        // The block's old matrices are copied before the overwrite, so drawCommand gets this
        // command's previous-frame view and projection alongside the new ones.
        const CameraBlock previous = state.cameraBlocks[i];
        CameraBlock& current = state.cameraBlocks[i];
        if (camera) {
            unsigned sizeW = winW;
            unsigned sizeH = winH;
            // A fixed-size buffer sets the aspect from its own size: 512 x 256 with a viewport
            // from (0, 0) to (1, 1) gives 2, whatever the window.
            if (buffer && buffer->fixedSize) {
                sizeW = static_cast<unsigned>(std::max(buffer->fixedWidth, 0));
                sizeH = static_cast<unsigned>(std::max(buffer->fixedHeight, 0));
            }
            const float aspect = viewportAspect(command.viewport, sizeW, sizeH);
            current.projection = camera->getProjection(aspect);
            current.view = getWorldTransform(camera).inverse();
            current.viewProjection = current.projection * current.view;
        }

        if (command.type == ShadowLoop) {
            runShadowLoop(command, state, buffer.get(), scene);
        } else if (command.type == ParticleUpdate) {
            runParticleUpdate(scene);
        } else if (bindCommandTarget(state, command, buffer.get(), windowWidth, windowHeight, scene)) {
            // The viewport handed to the shaders is computed over the window size.
            const std::array<uint32_t, 4> viewport = toUnsigned(pixelViewport(command.viewport, winW, winH));
            drawCommand(command, state, previous, current, viewport, buffer.get(), command.type == DeferredLightLoop,
                        scene);
        }
        // Each command starts from GL_LESS, whatever the last one set.
        resetDepthFunc();
    }
}

bool bindCommandTarget(PipelineState& state, const RenderCommand& command, RenderPassBuffer* buffer,
                       int windowWidth, int windowHeight, Scene& scene)
{
    const bool toWindow = command.target == state.description.writeout;
    // A buffer that cannot be drawn into skips the command unless it is the window target, which
    // is bound below in its place.
    if (buffer && !buffer->bind(windowWidth, windowHeight, command.viewport, scene) && !toWindow) {
        state.reportOnce(static_cast<int>(LogLevel::Error), "Render command \"" + command.name +
                                                                 "\" skipped: buffer \"" + command.target +
                                                                 "\" can not be drawn into.");
        return false;
    }
    if (toWindow) {
        bindFramebuffer(0);
        const std::array<int32_t, 4> r = pixelViewport(command.viewport, static_cast<unsigned>(std::max(windowWidth, 0)),
                                                       static_cast<unsigned>(std::max(windowHeight, 0)));
        glViewport(r[0], r[1], r[2], r[3]);
    }
    // With no buffer and a target other than the window, the current binding is kept.
    return true;
}

void drawCommand(const RenderCommand& command, PipelineState& state, const CameraBlock& previous,
                 const CameraBlock& current, const std::array<uint32_t, 4>& viewport, RenderPassBuffer* buffer,
                 bool lights, Scene& scene)
{
    // The shared current-pass pointer is cleared before any pass of this command is prepared.
    ShaderPass::current = nullptr;
    const std::shared_ptr<Camera> camera = findCamera(scene, command.source);
    applyClear(command);
    applyCull(command.cull);
    const std::vector<Hash> filters = hashFilterNames(command.filters);
    // The scissor is used only with shortcuts on, and is placed within the viewport just set by
    // bindCommandTarget.
    const bool scissored = state.shortcuts && command.scissor.isPresent();
    if (scissored) {
        GLint drawn[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, drawn);
        const std::array<int32_t, 4> r = scissorRectangle(command.scissor, {drawn[0], drawn[1], drawn[2], drawn[3]});
        glEnable(GL_SCISSOR_TEST);
        glScissor(r[0], r[1], r[2], r[3]);
    }
    // Without a camera the clear still happens and finish still runs, but no renderer is drawn.
    if (camera) {
        drawFilteredRenderers(state, command.bufferSources, previous, current, command.vertex, command.fragment,
                              command.geometry, camera, filters, viewport, lights, scene);
    }
    if (scissored)
        glDisable(GL_SCISSOR_TEST);
    if (buffer)
        buffer->finish(scene);
}

void drawFilteredRenderers(PipelineState& state, const std::vector<BufferSource>& bufferSources,
                           const CameraBlock& previous, const CameraBlock& current, const std::string& vertex,
                           const std::string& fragment, const std::string& geometry,
                           const std::shared_ptr<Camera>& camera, const std::vector<Hash>& filters,
                           const std::array<uint32_t, 4>& viewport, bool lights, Scene& scene)
{
    // Depth testing is on for the whole command and switched off again at its end.
    glEnable(GL_DEPTH_TEST);
    // Buffer sources naming no buffer are left out of the bindings.
    std::vector<const BufferSource*> sources;
    for (const BufferSource& source : bufferSources) {
        if (state.buffers.count(Hash(source.buffer)))
            sources.push_back(&source);
        else
            state.reportOnce(static_cast<int>(LogLevel::Error),
                             "Buffer source \"" + source.buffer + "\" names no buffer of the pipeline; not bound.");
    }

    // Made once for the command: renderers without defines share this key.
    const ProgramKey plainKey(vertex, fragment, geometry, std::string());
    // Remade for each renderer with defines, since its defines may differ from the previous
    // renderer's.
    std::optional<ProgramKey> definedKey;
    // Passes are shared by every shader of a file, and the camera is the same for the whole
    // command: each pass gets the camera's uniforms once.
    std::vector<const ShaderPass*> cameraSent;
    // Every renderer puts the depth function back to what the command set.
    GLint savedDepthFunc = GL_LESS;
    // This is the command's function, set by applyCompareFunc before the command.
    glGetIntegerv(GL_DEPTH_FUNC, &savedDepthFunc);

    const ComponentList renderers = scene.getComponents(static_cast<int>(ComponentType::Renderer));
    for (const auto& component : renderers) {
        const auto renderer = std::dynamic_pointer_cast<Renderer>(component);
        if (!renderer || !drawsWith(*renderer, filters))
            continue;
        const auto group = renderer->getParent();
        // drawsWith has already ensured the group exists with a loaded Shader and a Model.
        const auto shader = group->getComponent<Shader>();
        const auto model = group->getComponent<Model>();
        const auto skinner = group->getComponent<Skinner>();

        applyRendererState(*renderer);
        // A test that always passes and writes nothing changes no pixel; switched off, the
        // rasteriser does no depth work at all for the renderer.
        const bool depthIdle = state.shortcuts && !(renderer->getWriteMask() & Renderer::WriteDepth) &&
                               depthFunctionFor(*renderer, savedDepthFunc) == GL_ALWAYS;
        if (depthIdle)
            glDisable(GL_DEPTH_TEST);

        const std::set<std::string>& defines = renderer->getDefines();
        if (!defines.empty())
            definedKey.emplace(vertex, fragment, geometry, joinDefines(defines));
        const ProgramKey& key = defines.empty() ? plainKey : *definedKey;
        ShaderGraphicsImpl& graphics = shader->graphics();
        // A pass that cannot be prepared draws nothing, but the renderer's state is still restored
        // below.
        if (graphics.preparePass(key) != 0) {
            const ModelGraphicsImpl& modelGraphics = model->graphics();
            graphics.setWorldMatrices(key.hash, modelGraphics.getWorldMatrix(), modelGraphics.getLastWorldMatrix());
            const auto pass = graphics.getPass(key.hash);
            // Buffer textures are bound only into a valid pass.
            if (pass && pass->isValid()) {
                for (const BufferSource* source : sources)
                    graphics.addTextureBinding(key.hash, source->sampler, source->buffer, source->depth);
            }
            // Without a pass object the camera uniforms are sent every time, since there is
            // nothing to remember.
            if (!pass || std::find(cameraSent.begin(), cameraSent.end(), pass.get()) == cameraSent.end()) {
                graphics.setCameraUniforms(key.hash, viewport, camera, &current.view, &current.projection,
                                           &current.viewProjection, &previous.view, &previous.projection,
                                           &previous.viewProjection);
                if (pass)
                    cameraSent.push_back(pass.get());
            }
            // Light uniforms are set only for deferred light loops, and only for renderers whose
            // group has a Light.
            if (lights) {
                if (const auto light = group->getComponent<Light>())
                    setLightUniforms(graphics, key.hash, light->getRenderData());
            }
            graphics.applyParameters(key.hash);
            graphics.bindTextureUnits(key.hash);
            graphics.bindTextures(key.hash, state.buffers);
            if (skinner)
                graphics.setJoints(skinner->getSkinningPose(), key.hash);
            model->graphics().draw(renderer->getInstanceCount());
        }

        restoreRendererState(*renderer);
        if (depthIdle)
            glEnable(GL_DEPTH_TEST);
        // restoreRendererState leaves GL_LESS; this puts the command's own function back for the
        // next renderer.
        glDepthFunc(static_cast<GLenum>(savedDepthFunc));
    }
    glDisable(GL_DEPTH_TEST);
}

void applyCompareFunc(CompareFunc compare)
{
    const uint32_t func = CompareFunc::glDepthFunction(compare);
    // 0 means the compare value has no OpenGL function, and the current one is left.
    if (func != 0)
        glDepthFunc(func);
}

void resetDepthFunc() { glDepthFunc(GL_LESS); }

uint32_t depthFunctionFor(const Renderer& renderer, int32_t commandFunction)
{
    const uint32_t own = CompareFunc::glDepthFunction(renderer.getDepthCompare());
    // The renderer's own function wins; a renderer without one under a GL_ALWAYS command gets
    // GL_ALWAYS.
    return own != 0 ? own : static_cast<uint32_t>(commandFunction);
}

std::array<int32_t, 4> scissorRectangle(const Viewport& scissor, const std::array<int32_t, 4>& viewport)
{
    // Without a scissor the whole viewport is returned.
    if (!scissor.isPresent())
        return viewport;
    const double w = viewport[2];
    const double h = viewport[3];
    // Outward: a pixel the rectangle only partly covers is kept.
    auto low = [](double base, double side, float fraction, double lowest) {
        // Fractions are clamped to 0..1 and the result to the viewport's bounds.
        return std::max(lowest, base + std::floor(side * static_cast<double>(std::max(fraction, 0.0f))));
    };
    auto high = [](double base, double side, float fraction, double highest) {
        return std::min(highest, base + std::ceil(side * static_cast<double>(std::min(fraction, 1.0f))));
    };
    const double x0 = low(viewport[0], w, scissor.x0(), viewport[0]);
    const double y0 = low(viewport[1], h, scissor.y0(), viewport[1]);
    const double x1 = high(viewport[0], w, scissor.x1(), viewport[0] + w);
    const double y1 = high(viewport[1], h, scissor.y1(), viewport[1] + h);
    // Over {0, 0, 800, 600}, x fractions 0.1234 and 0.75 give x0 = floor(98.72) = 98 and x1 =
    // ceil(600) = 600, so a width of 502; a reversed pair gives width 0.
    return {toPixels(x0), toPixels(y0), toPixels(std::max(x1 - x0, 0.0)), toPixels(std::max(y1 - y0, 0.0))};
}

void applyCull(int32_t cull)
{
    // The one-argument helper maps the cull value to an OpenGL face, and 0 when it has none also
    // disables culling.
    const uint32_t face = glCullFace(cull);
    if (cull == CullNeither || face == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(face);
}

void applyClear(const RenderCommand& command)
{
    // The clear values are set for every command, but only the flagged buffers are cleared.
    glClearColor(command.clearColorValue[0], command.clearColorValue[1], command.clearColorValue[2],
                 command.clearColorValue[3]);
    glClearDepth(command.clearDepthValue);
    GLbitfield mask = 0;
    if (command.clearColor)
        mask |= GL_COLOR_BUFFER_BIT;
    if (command.clearDepth)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (mask)
        glClear(mask);
}

void applyRendererState(const Renderer& renderer)
{
    const uint32_t func = CompareFunc::glDepthFunction(renderer.getDepthCompare());
    if (func != 0)
        glDepthFunc(func);
    const uint8_t mask = renderer.getWriteMask();
    // Masks are touched only when something is masked, so restoreRendererState resets them under
    // the same test.
    if (mask != Renderer::WriteAll) {
        glDepthMask((mask & Renderer::WriteDepth) ? GL_TRUE : GL_FALSE);
        glColorMask((mask & Renderer::WriteRed) ? GL_TRUE : GL_FALSE, (mask & Renderer::WriteGreen) ? GL_TRUE : GL_FALSE,
                    (mask & Renderer::WriteBlue) ? GL_TRUE : GL_FALSE, (mask & Renderer::WriteAlpha) ? GL_TRUE : GL_FALSE);
    }
    const int32_t blend = renderer.getBlendMode();
    // Any blend mode enables blending, but only alpha and additive set a function; other modes
    // keep whichever function is current.
    if (blend != Renderer::NoBlending) {
        glEnable(GL_BLEND);
        if (blend == Renderer::AlphaBlending)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        else if (blend == Renderer::AdditiveBlending)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
}

void restoreRendererState(const Renderer& renderer)
{
    if (renderer.getWriteMask() != Renderer::WriteAll) {
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (renderer.getBlendMode() != Renderer::NoBlending)
        glDisable(GL_BLEND);
    // GL_LESS is restored here; drawFilteredRenderers then sets the command's function again.
    glDepthFunc(GL_LESS);
}

std::vector<Hash> hashFilterNames(const std::vector<std::string>& names)
{
    std::vector<Hash> hashes;
    hashes.reserve(names.size());
    for (const std::string& name : names)
        hashes.emplace_back(name);
    return hashes;
}

bool drawsWith(const Renderer& renderer, const std::vector<Hash>& filters)
{
    // An empty filter list matches no renderer.
    if (!passSetMatches(renderer.getPasses(), filters))
        return false;
    const auto group = renderer.getParent();
    if (!group)
        return false;
    const auto shader = group->getComponent<Shader>();
    // A shader whose resource has not loaded yet keeps the renderer out of the command.
    return shader && shader->getResource() && group->getComponent<Model>();
}

bool anyRendererDraws(const std::vector<Hash>& filters, Scene& scene)
{
    for (const auto& component : scene.getComponents(static_cast<int>(ComponentType::Renderer))) {
        const auto renderer = std::dynamic_pointer_cast<Renderer>(component);
        if (renderer && drawsWith(*renderer, filters))
            return true;
    }
    return false;
}

bool passSetMatches(const std::set<Hash>& passes, const std::vector<Hash>& filters)
{
    for (const Hash& h : filters) {
        // One shared pass name is enough.
        if (passes.count(h))
            return true;
    }
    return false;
}

std::string joinDefines(const std::set<std::string>& defines)
{
    std::string joined;
    for (const std::string& d : defines)
        joined += d + "|";
    return joined;
}

} // namespace eng
