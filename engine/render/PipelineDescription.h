#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/CompareFunc.h"
#include "engine/render/PixelFormat.h"

namespace eng {

// What a render command does with the renderers its filters select.
enum RenderCommandType : int32_t {
    RenderPass = 0,        // "renderpass": draw into the target
    ShadowLoop = 1,        // "shadowloop": draw into every light's shadow map
    DeferredLightLoop = 2, // "deferredlightloop": like renderpass, with each light's shadow data
    ParticleUpdate = 3,    // "particleupdate": run the update pass of every particle emitter
};

// Face culling of a command.
enum CullMode : int32_t {
    CullNeither = 0, // "neither": culling off
    CullBack = 1,    // "back"
    CullFront = 2,   // "front"
    CullBoth = 3,    // "both"
};

// Whether and which way a target's pixels are copied into a pixel stream.
enum PixelStreamDirection : int32_t {
    PixelStreamNone = 0,
    PixelStreamUp = 1,
    PixelStreamDown = 2,
};

// The OpenGL face for glCullFace (GL_BACK, GL_FRONT, GL_FRONT_AND_BACK); 0 for CullNeither
// and for any value outside the list, meaning "culling off".
uint32_t glCullFace(int32_t cull);

// A command's drawing rectangle as fractions of the size it is applied to: two corners
// (x0, y0) and (x1, y1), not a width and height. It may be absent.
class Viewport {
public:
    // Present, the whole area.
    Viewport() = default;
    // Present, from two corners.
    Viewport(const Vector2f& first, const Vector2f& second);
    static Viewport absent();

    bool isPresent() const { return present; }
    float x0() const { return values[0]; }
    float y0() const { return values[1]; }
    float x1() const { return values[2]; }
    float y1() const { return values[3]; }
    void set(float x0, float y0, float x1, float y1);

    // Equal only when both are present with the same four values: two absent viewports are
    // not equal.
    bool operator==(const Viewport& other) const;
    bool operator!=(const Viewport& other) const { return !(*this == other); }
    // Every value times the factor; an absent viewport gives the whole area, unscaled.
    Viewport operator*(float factor) const;

    Viewport(const Viewport& other);
    Viewport& operator=(const Viewport& other);

private:
    bool present = true;
    float values[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

// One "buffers" entry: a render target of the frame.
struct RenderTargetDesc {
    PixelFormat format = PixelFormat::Rgba8;
    bool depthBuffer = false;      // the target also gets a depth texture
    bool filter = false;           // linear (true) or nearest filtering of its textures
    float scale = 1.0f;            // size relative to the window
    int32_t fixedWidth = 0;
    int32_t fixedHeight = 0;
    bool fixedSize = false;        // base size fixedWidth x fixedHeight instead of the window's
    std::string pixelStreamName;   // group whose PixelStream receives the target's pixels
    PixelStreamDirection pixelStreamDirection = PixelStreamNone;
    std::string name = "INVALID";
};

// One "buffersources" entry: a target's texture bound to a sampler uniform of the drawn
// shaders.
struct BufferSource {
    std::string buffer;  // a buffer name of the pipeline
    std::string sampler; // the sampler uniform
    bool depth = false;  // the depth texture instead of the colour texture
};

// One "commands" entry.
struct RenderCommand {
    std::string source = "INVALID";       // group whose Camera the command sees through
    std::string name = "INVALID";
    std::string target = "INVALIDTARGET"; // buffer drawn into; the writeout name is the window
    std::string vertex = "INVALID";       // shader file section names; an empty geometry
    std::string fragment = "INVALID";     // means no geometry stage
    std::string geometry = "INVALID";
    std::vector<std::string> filters;     // pass names of the renderers drawn
    std::vector<BufferSource> bufferSources;
    bool clearColor = false;
    bool clearDepth = false;
    float clearColorValue[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // red, green, blue, alpha
    float clearDepthValue = 1.0f;
    CullMode cull = CullNeither;
    RenderCommandType type = RenderPass;
    CompareFunc compareFunc = CompareFunc::Less;
    Viewport viewport;
    // The part of the viewport (fractions of it, corners as for the viewport) the command's
    // drawing may change, rounded outward to whole pixels; absent, the whole viewport. Its
    // clears still cover the whole viewport. A game may move it from frame to frame.
    Viewport scissor = Viewport::absent();
    bool skip = false; // a skipped command is not run
    // Not run, clears included, in a frame where none of its renderers has anything to draw:
    // for a command whose clears serve only its own drawing.
    bool skipEmpty = false;
};

// A parsed render pipeline file: its targets by name hash, its commands in file order and
// the name of the buffer that stands for the window. Copied by value; the executor takes a
// copy each frame and clears the dirty flag of the original once it has seen a new parse.
class PipelineDescription {
public:
    std::map<uint32_t, RenderTargetDesc> targets;
    std::vector<RenderCommand> commands;
    std::string writeout;
    bool dirty = false;

    // The first command of that exact name; the first command when none bears it. A
    // description without commands gives a scratch command (reset at every such call) and
    // logs a Warning, so a caller writing into the result changes nothing that is drawn.
    RenderCommand& findCommand(const std::string& name);

    void flagDirty();
    void flagClean();
    bool isDirty() const { return dirty; }
};

// The pieces between delimiters, as successive line reads with the delimiter as the line end
// give them: no piece for an empty text, no empty last piece after a final delimiter.
std::vector<std::string> splitString(const std::string& text, char delimiter);

} // namespace eng
