/*
 * Each function forwards to one OpenGL call, or to GLEW's entry point for it, on the current
 * context, filling in the engine's fixed arguments so callers never pass strides, offsets, levels
 * or borders. The few with logic are the info-log reader, which sizes a buffer from the reported
 * length; the name batches, which skip OpenGL for an empty count; and the guards that turn a
 * negative uniform location or an empty string into no call or a null pointer. Nothing is cached,
 * so every call acts on whatever is bound at that moment.
 */
#include "mod/gfx-gles/eng/GlHelpers.h"

#include <SDL.h>

#include <cstring>

#include "engine/Core.h"
#include "engine/Log.h"

namespace eng {

std::string getGlString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    if (!text) {
        logMessage(LogLevel::Critical, "FAILED");
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(text));
}

namespace {

// A text sized to the reported length plus one, zero-filled, then cut at its first zero byte.
template <class GetLength, class GetLog>
std::string readInfoLog(GLuint name, GetLength getLength, GetLog getLog)
{
    // The extra zero byte past the reported length keeps the text terminated even if OpenGL writes
    // nothing. With a reported 12, the string holds 13 zeros before the call and is cut at its
    // first zero afterwards, which drops the terminator and any unused tail. A negative length
    // counts as 0.
    GLint length = 0;
    getLength(name, GL_INFO_LOG_LENGTH, &length);
    if (length < 0)
        length = 0;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    if (length > 0)
        getLog(name, length, nullptr, &text[0]);
    text.resize(std::strlen(text.c_str()));
    return text;
}

GlNames makeNames(int count)
{
    // Zero-filled, so an entry OpenGL does not fill reads as name 0; a count of 0 or less gives an
    // empty vector.
    return GlNames(count > 0 ? static_cast<size_t>(count) : 0u, 0u);
}

} // namespace

std::string getShaderInfoLog(GLuint shader)
{
    // The lambdas fit the shader query and log calls to the shape readInfoLog expects;
    // getProgramInfoLog does the same with the program calls.
    return readInfoLog(
        shader, [](GLuint n, GLenum p, GLint* v) { glGetShaderiv(n, p, v); },
        [](GLuint n, GLsizei s, GLsizei* l, GLchar* t) { glGetShaderInfoLog(n, s, l, t); });
}

std::string getProgramInfoLog(GLuint program)
{
    return readInfoLog(
        program, [](GLuint n, GLenum p, GLint* v) { glGetProgramiv(n, p, v); },
        [](GLuint n, GLsizei s, GLsizei* l, GLchar* t) { glGetProgramInfoLog(n, s, l, t); });
}

GlNames genTextures(int count)
{
    GlNames names = makeNames(count);
    // glGenTextures is never called with 0, so an empty batch costs no OpenGL call.
    if (!names.empty())
        glGenTextures(static_cast<GLsizei>(names.size()), names.data());
    return names;
}

GlNames genBuffers(int count)
{
    GlNames names = makeNames(count);
    if (!names.empty())
        glGenBuffers(static_cast<GLsizei>(names.size()), names.data());
    return names;
}

GlNames genFramebuffers()
{
    GlNames names(1, 0u);
    glGenFramebuffersEXT(1, names.data());
    return names;
}

void deleteTextures(GlNames names)
{
    // An empty batch makes no call; the buffer and framebuffer versions below work the same way.
    if (!names.empty())
        glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
}

void deleteBuffers(GlNames names)
{
    if (!names.empty())
        glDeleteBuffers(static_cast<GLsizei>(names.size()), names.data());
}

void deleteFramebuffers(GlNames names)
{
    if (!names.empty())
        glDeleteFramebuffersEXT(static_cast<GLsizei>(names.size()), names.data());
}

void generateMipmaps(GLenum target)
{
    // The warning is logged on every call in compatibility mode, and the texture keeps only the
    // levels it was given.
    if (Core::compatibilityMode()) {
        logMessage(LogLevel::Warning, "Mipmapping disabled");
        return;
    }
    glGenerateMipmap(target);
}

void texImage2D(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                GLenum type, const std::string& pixels)
{
    // An empty string passes null, which allocates the storage without filling it; otherwise the
    // string must hold at least width x height pixels of the given format and type.
    glTexImage2D(target, 0, internalFormat, width, height, 0, format, type,
                 pixels.empty() ? nullptr : pixels.data());
}

void bufferData(GLenum target, const std::string& bytes)
{
    // Size and pointer both come from the string, so an empty string gives a buffer of size 0.
    glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.empty() ? nullptr : bytes.data(),
                 GL_DYNAMIC_DRAW);
}

GLenum initGlExtensions()
{
    return glewInit();
}

bool hasGlContext()
{
    // A current SDL context alone is not enough: glGenerateMipmap is a GLEW pointer that stays
    // null until initGlExtensions has run, so this answers false before that.
    return SDL_GL_GetCurrentContext() != nullptr && glGenerateMipmap != nullptr;
}

// unit counts from 0 and is added to GL_TEXTURE0, so unit 2 selects GL_TEXTURE2.
void activeTexture(int unit) { glActiveTexture(GL_TEXTURE0 + unit); }
void clientActiveTexture(int unit) { glClientActiveTextureARB(GL_TEXTURE0 + unit); }

void vertexAttribPointer(GLuint index, GLint size, GLenum type)
{
    glVertexAttribPointer(index, size, type, GL_FALSE, 0, nullptr);
}

void vertexPointer(GLint size) { glVertexPointer(size, GL_FLOAT, 0, nullptr); }
void texCoordPointer(GLint size) { glTexCoordPointer(size, GL_FLOAT, 0, nullptr); }

void uniform1i(GLint location, GLint value)
{
    // glGetUniformLocation answers -1 for a name the program lacks or has optimised away, so this
    // guard lets callers set uniforms a shader variant does not use.
    if (location >= 0)
        glUniform1i(location, value);
}

void uniform1f(GLint location, float value)
{
    if (location >= 0)
        glUniform1f(location, value);
}

void uniform2f(GLint location, float x, float y)
{
    if (location >= 0)
        glUniform2f(location, x, y);
}

void uniform3f(GLint location, float x, float y, float z)
{
    if (location >= 0)
        glUniform3f(location, x, y, z);
}

void uniform4f(GLint location, float x, float y, float z, float w)
{
    if (location >= 0)
        glUniform4f(location, x, y, z, w);
}

void uniform4fv(GLint location, const std::vector<Vector4f>& values)
{
    // Sends values.size() vec4s read from the first element onward, so each element must be four
    // contiguous floats; an empty vector makes no call.
    if (location >= 0 && !values.empty())
        glUniform4fv(location, static_cast<GLsizei>(values.size()), values[0].data());
}

void uniformMatrix4fv(GLint location, GLsizei count, const float* values)
{
    if (location >= 0)
        glUniformMatrix4fv(location, count, GL_FALSE, values);
}

void shaderSource(GLuint shader, const std::string& text)
{
    const GLchar* source = text.c_str();
    // A null length array tells OpenGL the text ends at its zero byte, which c_str supplies.
    glShaderSource(shader, 1, &source, nullptr);
}

GLint getShaderiv(GLuint shader, GLenum pname)
{
    GLint value = 0;
    glGetShaderiv(shader, pname, &value);
    return value;
}

GLint getProgramiv(GLuint program, GLenum pname)
{
    GLint value = 0;
    glGetProgramiv(program, pname, &value);
    return value;
}

GLint getDepthFunc()
{
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    return value;
}

GLint getUniformLocation(GLuint program, const std::string& name)
{
    return glGetUniformLocation(program, name.c_str());
}

void bindAttribLocation(GLuint program, GLuint index, const std::string& name)
{
    glBindAttribLocation(program, index, name.c_str());
}

void bindFragDataLocation(GLuint program, const std::string& name)
{
    glBindFragDataLocationEXT(program, 0, name.c_str());
}

void texParameterBorderColor(GLenum target, const float* rgba)
{
    glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, rgba);
}

void allocateTexImage2D(GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
}

void framebufferTexture2D(GLenum attachment, GLuint texture)
{
    // Attaches level 0 of a 2D texture to the bound framebuffer; texture 0 detaches it.
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
}

void bindFramebuffer(GLuint framebuffer) { glBindFramebufferEXT(GL_FRAMEBUFFER, framebuffer); }
GLenum checkFramebufferStatus() { return glCheckFramebufferStatusEXT(GL_FRAMEBUFFER); }

void pixelPackBufferData(GLsizeiptr size)
{
    // GL_STREAM_READ marks the storage as filled by OpenGL and read back once by the application.
    glBufferData(GL_PIXEL_PACK_BUFFER, size, nullptr, GL_STREAM_READ);
}

void orphanBufferData(GLenum target, GLenum usage) { glBufferData(target, 0, nullptr, usage); }
void* mapPixelPackBuffer() { return glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY); }
GLboolean unmapPixelPackBuffer() { return glUnmapBuffer(GL_PIXEL_PACK_BUFFER); }

void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    glReadPixels(x, y, width, height, format, type, nullptr);
}

void drawPoint() { glDrawArrays(GL_POINTS, 0, 1); }
void drawPointInstanced(GLsizei instances) { glDrawArraysInstancedARB(GL_POINTS, 0, 1, instances); }
void drawElements(GLenum mode, GLsizei count) { glDrawElements(mode, count, GL_UNSIGNED_INT, nullptr); }

void drawElementsInstanced(GLenum mode, GLsizei count, GLsizei instances)
{
    glDrawElementsInstancedARB(mode, count, GL_UNSIGNED_INT, nullptr, instances);
}

// Single-name deletes pass the parameter's address as a one-element array.
void deleteTexture(GLuint name) { glDeleteTextures(1, &name); }
void deleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
void deleteFramebuffer(GLuint name) { glDeleteFramebuffersEXT(1, &name); }

void flushAndFinish()
{
    // glFinish blocks until every earlier command has completed, so it stalls the caller until the
    // GPU is idle.
    glFlush();
    glFinish();
}

void enableVertexAttribArray(GLuint index) { glEnableVertexAttribArray(index); }
void disableVertexAttribArray(GLuint index) { glDisableVertexAttribArray(index); }
void enableClientState(GLenum array) { glEnableClientState(array); }
void disableClientState(GLenum array) { glDisableClientState(array); }
void useProgram(GLuint program) { glUseProgram(program); }
void validateProgram(GLuint program) { glValidateProgram(program); }
void compileShader(GLuint shader) { glCompileShader(shader); }
void linkProgram(GLuint program) { glLinkProgram(program); }
void attachShader(GLuint program, GLuint shader) { glAttachShader(program, shader); }
GLuint createShader(GLenum type) { return glCreateShader(type); }
void detachShader(GLuint program, GLuint shader) { glDetachShader(program, shader); }
void deleteShader(GLuint shader) { glDeleteShader(shader); }
GLuint createProgram() { return glCreateProgram(); }
void cullFace(GLenum mode) { glCullFace(mode); }
void depthFunc(GLenum func) { glDepthFunc(func); }
void depthMask(GLboolean flag) { glDepthMask(flag); }
void colorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) { glColorMask(r, g, b, a); }
void blendFunc(GLenum source, GLenum destination) { glBlendFunc(source, destination); }
void clearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
// glClearDepth takes a double; the float widens without loss.
void clearDepth(float depth) { glClearDepth(static_cast<double>(depth)); }
void clear(GLbitfield mask) { glClear(mask); }
void viewport(GLint x, GLint y, GLsizei width, GLsizei height) { glViewport(x, y, width, height); }
void enable(GLenum capability) { glEnable(capability); }
void disable(GLenum capability) { glDisable(capability); }
void bindTexture(GLenum target, GLuint texture) { glBindTexture(target, texture); }
void texParameteri(GLenum target, GLenum pname, GLint value) { glTexParameteri(target, pname, value); }
void texParameterf(GLenum target, GLenum pname, float value) { glTexParameterf(target, pname, value); }
void bindBuffer(GLenum target, GLuint buffer) { glBindBuffer(target, buffer); }
void readBuffer(GLenum mode) { glReadBuffer(mode); }
void drawBuffer(GLenum mode) { glDrawBuffer(mode); }
// Returns and clears one error flag; repeat until GL_NO_ERROR to drain them all.
GLenum getError() { return glGetError(); }

} // namespace eng
