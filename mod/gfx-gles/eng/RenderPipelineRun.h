#pragma once
// One frame of a scene's render pipeline: the state kept between frames, the command stages
// and the small OpenGL state operations they use.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <Eigen/StdVector>

#include "engine/Hash.h"
#include "engine/Math.h"
#include "engine/render/CompareFunc.h"
#include "engine/render/PipelineDescription.h"

namespace eng {

class Camera;
class RenderPassBuffer;
class Renderer;
class Scene;

// The camera matrices of one command; a new block is all zero.
struct CameraBlock {
    Matrix4f view = Matrix4f::Zero();
    Matrix4f projection = Matrix4f::Zero();
    Matrix4f viewProjection = Matrix4f::Zero();

    EIGEN_MAKE_ALIGNED_OPERATOR_NEW
};

// What the running pipeline keeps between frames.
class PipelineState {
public:
    // Render targets by the hash of their name.
    std::map<Hash, std::shared_ptr<RenderPassBuffer>> buffers;
    // Set until the first frame built the buffers.
    bool rebuild = true;
    // One per command, kept from frame to frame for the "last" camera matrices.
    std::vector<CameraBlock, Eigen::aligned_allocator<CameraBlock>> cameraBlocks;
    // The copy of the scene's description the current frame runs.
    PipelineDescription description;
    // Seam: false draws every command in full: no scissor, the depth test on for every renderer
    // and no command left out for having nothing to draw, to compare the picture with the one
    // the shortcuts give.
    bool shortcuts = true;

    // New buffers (without OpenGL objects) for the description's targets; camera blocks for
    // its commands (existing blocks stay).
    void rebuildBuffers();
    // The buffer of that name; empty for a name the pipeline does not declare.
    std::shared_ptr<RenderPassBuffer> findBuffer(const std::string& name) const;
    // Logs the message at the level unless this state logged it already: a fault in a
    // description shows once, not every frame. A rebuild forgets what was logged.
    void reportOnce(int level, const std::string& message);

private:
    std::set<std::string> reported;
};

// Runs one frame of the scene's pipeline for a window of the given size in pixels.
void runRenderPipeline(PipelineState& state, int windowWidth, int windowHeight, Scene& scene);
// A copy of the scene's pipeline description; false (after a Critical logged once per state)
// when the scene has no active RenderPipeline.
bool getSceneDescription(Scene& scene, PipelineDescription& description, PipelineState* state = nullptr);
void updateSkinners(Scene& scene);

// Prepares and binds the command's buffer, or the window for the writeout target. False when
// there is nothing to draw into.
bool bindCommandTarget(PipelineState& state, const RenderCommand& command, RenderPassBuffer* buffer,
                       int windowWidth, int windowHeight, Scene& scene);
void drawCommand(const RenderCommand& command, PipelineState& state, const CameraBlock& previous,
                 const CameraBlock& current, const std::array<uint32_t, 4>& viewport, RenderPassBuffer* buffer,
                 bool lights, Scene& scene);
void drawFilteredRenderers(PipelineState& state, const std::vector<BufferSource>& bufferSources,
                           const CameraBlock& previous, const CameraBlock& current, const std::string& vertex,
                           const std::string& fragment, const std::string& geometry,
                           const std::shared_ptr<Camera>& camera, const std::vector<Hash>& filters,
                           const std::array<uint32_t, 4>& viewport, bool lights, Scene& scene);

void applyCompareFunc(CompareFunc compare);
void resetDepthFunc();
// The GL depth function a renderer draws with: its own, or the command's when it sets none.
uint32_t depthFunctionFor(const Renderer& renderer, int32_t commandFunction);
// The pixel rectangle (x, y, width, height) of a scissor over a viewport's pixel rectangle:
// fractions of the viewport rounded outward, within it; the viewport when the scissor is absent.
std::array<int32_t, 4> scissorRectangle(const Viewport& scissor, const std::array<int32_t, 4>& viewport);
void applyCull(int32_t cull);
void applyClear(const RenderCommand& command);
void applyRendererState(const Renderer& renderer);
void restoreRendererState(const Renderer& renderer);
std::vector<Hash> hashFilterNames(const std::vector<std::string>& names);
// Whether a command filtering these passes draws the renderer: one of its passes matches and its
// group has a shader with a resource and a model.
bool drawsWith(const Renderer& renderer, const std::vector<Hash>& filters);
// Whether any active renderer of the scene is drawn by a command filtering these passes.
bool anyRendererDraws(const std::vector<Hash>& filters, Scene& scene);
bool passSetMatches(const std::set<Hash>& passes, const std::vector<Hash>& filters);
std::string joinDefines(const std::set<std::string>& defines);
// The rectangle (x, y, width, height) of a relative viewport over a size, each truncated.
std::array<int32_t, 4> pixelViewport(const Viewport& viewport, unsigned width, unsigned height);
// Width over height of that rectangle.
float viewportAspect(const Viewport& viewport, unsigned width, unsigned height);

} // namespace eng
