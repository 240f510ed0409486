#pragma once
// A render target of the pipeline: a framebuffer with a colour texture and, on request, a depth
// texture, sized from the window (times its scale) or fixed, made again whenever that pixel
// size changes; optionally it copies its pixels into a PixelStream after each command.
#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/PipelineDescription.h"
#include "engine/render/PixelFormat.h"

namespace eng {

class PixelStream;
class Scene;

class RenderPassBuffer {
public:
    RenderPassBuffer(PixelFormat format, bool depthBuffer, float scale, int32_t fixedWidth, int32_t fixedHeight,
                     bool fixedSize, bool filter, PixelStreamDirection pixelStreamDirection,
                     std::string pixelStreamName);
    virtual ~RenderPassBuffer();
    RenderPassBuffer(const RenderPassBuffer&) = delete;
    RenderPassBuffer& operator=(const RenderPassBuffer&) = delete;

    // Makes the objects when the pixel rectangle of the viewport over the base size changed
    // (or there are none yet), binds the framebuffer and sets the viewport to the rectangle.
    // False when the buffer can not be drawn into (its format has no OpenGL form, or its pixel
    // rectangle is smaller than 1 x 1 or has a side beyond the largest texture, which is
    // logged): nothing is bound then.
    bool bind(int windowWidth, int windowHeight, const Viewport& viewport, Scene& scene);
    void create(const std::array<int32_t, 4>& rectangle, Scene& scene);
    void destroyObjects();
    // Copies the pixels into the pixel stream when there is one, then binds the window's
    // framebuffer.
    void finish(Scene& scene);

    // The pixel rectangle (x, y, width, height) for the viewport over the base size.
    std::array<int32_t, 4> rectangleFor(int windowWidth, int windowHeight, const Viewport& viewport) const;
    const std::array<int32_t, 4>& getRect() const { return rect; }
    bool hasRect() const { return rectSet; }
    bool isUnsupported() const { return unsupported; }
    // Whether the last rectangle was refused for its size; nothing is made or bound then.
    bool isRefused() const { return refused; }
    // A target's pixel rectangle can be made when both sides are from 1 to the largest side.
    static bool sizeFits(const std::array<int32_t, 4>& rectangle, int largestSide);

    PixelFormat format;
    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint depthTexture = 0;
    GLuint pixelBuffer = 0;
    bool depthBuffer;
    float scale;
    int32_t fixedWidth;
    int32_t fixedHeight;
    bool fixedSize;
    bool filter;
    PixelStreamDirection pixelStreamDirection;
    std::string pixelStreamName;

private:
    // The stream of the named group; null, after an Error, when the group has none.
    PixelStream* findStream(Scene& scene) const;
    void makeTexture(GLuint texture, GLint internalFormat, GLenum pixelFormat, GLenum pixelType) const;

    std::array<int32_t, 4> rect{};
    bool rectSet = false;
    bool unsupported = false;
    bool refused = false;
    size_t packBytes = 0;
};

} // namespace eng
