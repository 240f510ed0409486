/*
 * Manages one pipeline render target. bind works out the pixel rectangle, and when it differs from
 * the last one destroys the objects and either refuses the size or has create make the colour
 * texture, optional depth texture, pixel pack buffer and framebuffer; it then binds the
 * framebuffer and sets the viewport. After a command has drawn, finish reads the pixels through
 * the pack buffer into the named PixelStream when there is one, and always binds the window's
 * framebuffer again.
 */
#include "mod/gfx-gles/eng/RenderPassBuffer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/PixelStream.h"
#include "engine/render/PixelStreamGraphicsImpl.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/GlPixelFormat.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"

namespace eng {

RenderPassBuffer::RenderPassBuffer(PixelFormat format, bool depthBuffer, float scale, int32_t fixedWidth,
                                   int32_t fixedHeight, bool fixedSize, bool filter,
                                   PixelStreamDirection pixelStreamDirection, std::string pixelStreamName)
    : format(format), depthBuffer(depthBuffer), scale(scale), fixedWidth(fixedWidth), fixedHeight(fixedHeight),
      fixedSize(fixedSize), filter(filter), pixelStreamDirection(pixelStreamDirection),
      pixelStreamName(std::move(pixelStreamName))
{
}

RenderPassBuffer::~RenderPassBuffer() { destroyObjects(); }

void RenderPassBuffer::destroyObjects()
{
    // With no context the names are still zeroed, so a later create starts fresh.
    if ((framebuffer || colorTexture || depthTexture || pixelBuffer) && hasGlContext()) {
        if (framebuffer)
            glDeleteFramebuffersEXT(1, &framebuffer);
        if (colorTexture)
            glDeleteTextures(1, &colorTexture);
        if (depthTexture)
            glDeleteTextures(1, &depthTexture);
        if (pixelBuffer)
            glDeleteBuffers(1, &pixelBuffer);
    }
    framebuffer = colorTexture = depthTexture = pixelBuffer = 0;
    packBytes = 0;
}

std::array<int32_t, 4> RenderPassBuffer::rectangleFor(int windowWidth, int windowHeight,
                                                      const Viewport& viewport) const
{
    // A fixed size replaces the window size; negative sides are clamped to 0 before conversion.
    const int baseWidth = fixedSize ? fixedWidth : windowWidth;
    const int baseHeight = fixedSize ? fixedHeight : windowHeight;
    // The viewport is scaled by the buffer's scale only when present.
    const Viewport relative = viewport.isPresent() ? viewport * scale : Viewport();
    return pixelViewport(relative, static_cast<unsigned>(std::max(baseWidth, 0)),
                         static_cast<unsigned>(std::max(baseHeight, 0)));
}

PixelStream* RenderPassBuffer::findStream(Scene& scene) const
{
    const auto& names = scene.getGroupNameMap();
    const auto found = names.find(pixelStreamName);
    std::shared_ptr<PixelStream> stream;
    if (found != names.end()) {
        if (const auto group = found->second.lock())
            stream = group->getComponent<PixelStream>();
    }
    // The error is logged on every call that misses the stream, including each bind.
    if (!stream)
        defaultLog << LogLevel::Error << "PixelStream in group \"" << pixelStreamName << "\" not found." << LogEnd;
    return stream.get();
}

bool RenderPassBuffer::sizeFits(const std::array<int32_t, 4>& rectangle, int largestSide)
{
    // With a largest side of 8192, 8192 x 1 fits, while 0 x 100 and 8193 x 512 do not.
    return rectangle[2] >= 1 && rectangle[3] >= 1 && rectangle[2] <= largestSide && rectangle[3] <= largestSide;
}

bool RenderPassBuffer::bind(int windowWidth, int windowHeight, const Viewport& viewport, Scene& scene)
{
    const std::array<int32_t, 4> wanted = rectangleFor(windowWidth, windowHeight, viewport);
    // Objects are rebuilt only on the first bind or when the rectangle changes, so a steady window
    // size reuses them.
    if (!rectSet || wanted != rect) {
        rect = wanted;
        rectSet = true;
        destroyObjects();
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        // The destroyed objects are not made again while refused; the next changed rectangle is
        // checked afresh.
        refused = !sizeFits(rect, largest);
        if (refused) {
            defaultLog << LogLevel::Error << "Render target of " << rect[2] << " x " << rect[3]
                       << " pixels refused: its sides must be from 1 to " << largest << LogEnd;
        } else {
            create(rect, scene);
        }
    }
    // unsupported keeps the value set by the last create.
    if (unsupported || refused)
        return false;
    bindFramebuffer(framebuffer);
    glViewport(rect[0], rect[1], rect[2], rect[3]);
    if (pixelStreamDirection != PixelStreamNone)
        findStream(scene);
    return true;
}

void RenderPassBuffer::makeTexture(GLuint texture, GLint internalFormat, GLenum pixelFormat, GLenum pixelType) const
{
    // Linear or nearest filtering for both minification and magnification, with edges clamped; the
    // null data leaves the storage uninitialised at the rectangle's size.
    const GLint filterMode = filter ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<float>(filterMode));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<float>(filterMode));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<float>(GL_CLAMP_TO_EDGE));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<float>(GL_CLAMP_TO_EDGE));
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, rect[2], rect[3], 0, pixelFormat, pixelType, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void RenderPassBuffer::create(const std::array<int32_t, 4>& rectangle, Scene& scene)
{
    rect = rectangle;
    rectSet = true;
    // Negative sides are clamped to 0 for the stream and the pack buffer size.
    const int32_t w = std::max(rect[2], 0);
    const int32_t h = std::max(rect[3], 0);
    defaultLog << LogLevel::Debug << "Creating render pass buffer, size " << w << "," << h << LogEnd;

    // A format without an OpenGL form makes no objects; commands drawing into it are skipped.
    const GLenum internalFormat = glInternalFormat(format);
    const GLenum pixelFormat = glUploadFormat(format);
    const GLenum pixelType = glUploadType(format);
    unsupported = internalFormat == 0 || pixelFormat == 0 || pixelType == 0;
    if (unsupported) {
        defaultLog << LogLevel::Error << "Unsupported format: " << pixelFormatName(format) << LogEnd;
        return;
    }

    // Without its stream the buffer still draws; only the copy is left out.
    PixelStream* stream = pixelStreamDirection != PixelStreamNone ? findStream(scene) : nullptr;
    if (stream) {
        // The stream is prepared for the same size and format as the pixels that finish will copy
        // into it.
        stream->graphics().prepare(w, h, format);
        glGenBuffers(1, &pixelBuffer);
    }

    glGenTextures(1, &colorTexture);
    makeTexture(colorTexture, static_cast<GLint>(internalFormat), pixelFormat, pixelType);
    if (depthBuffer) {
        glGenTextures(1, &depthTexture);
        makeTexture(depthTexture, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    }

    glGenFramebuffersEXT(1, &framebuffer);
    bindFramebuffer(framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    if (depthBuffer)
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);

    if (pixelBuffer) {
        // Bytes per pixel times width times height: a 4-byte format at 640 x 480 needs 1228800
        // bytes.
        packBytes = static_cast<size_t>(pixelFormatSize(format)) * static_cast<size_t>(w) * static_cast<size_t>(h);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, pixelBuffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(packBytes), nullptr, GL_STREAM_READ);
        // Left bound, every later read of pixels into memory would land in this buffer.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }

    if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        defaultLog << LogLevel::Error << "RenderPassBuffer's framebuffer is incomplete. Can not continue." << LogEnd;
    bindFramebuffer(0);
}

void RenderPassBuffer::finish(Scene& scene)
{
    if (pixelStreamDirection != PixelStreamNone && pixelBuffer && !unsupported &&
        scene.getGroupNameMap().count(pixelStreamName)) {
        if (PixelStream* stream = findStream(scene)) {
            const int32_t w = std::max(rect[2], 0);
            const int32_t h = std::max(rect[3], 0);
            glBindBuffer(GL_PIXEL_PACK_BUFFER, pixelBuffer);
            // Rows packed tight, so the read fits the buffer for every format and width.
            GLint alignment = 4;
            // The caller's alignment is saved so it can be put back after the read; e.g. 3 bytes
            // per pixel at width 641 make 1923-byte rows, which an alignment of 4 would pad to
            // 1924.
            glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            // With a pack buffer bound, the null pointer is an offset of 0 into that buffer rather
            // than memory.
            glReadPixels(rect[0], rect[1], w, h, glUploadFormat(format), glUploadType(format), nullptr);
            glPixelStorei(GL_PACK_ALIGNMENT, alignment);
            // A failed mapping leaves the stream without new pixels this time.
            if (const void* mapped = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY)) {
                stream->graphics().store(static_cast<const uint8_t*>(mapped), packBytes, w, h, format);
                glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
            }
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        }
    }
    // Runs whether or not a copy was made.
    bindFramebuffer(0);
}

} // namespace eng
