#pragma once
// Free functions between the engine's rendering code and OpenGL: thin wrappers with the
// engine's fixed arguments filled in, info-log readers, batch name generation and deletion, and
// mip-map generation that respects the compatibility mode. The layer keeps no state; nothing
// here checks glGetError. Entry points beyond OpenGL 1.1 come from GLEW (initGlExtensions).
#include <GL/glew.h>

#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

using GlNames = std::vector<GLuint>;

// glGetString copied into a string. A missing string is logged at Critical ("FAILED") and read
// as empty, so a context without the string never takes the program down.
std::string getGlString(GLenum name);

// Info logs, read up to their first zero byte; empty when OpenGL has nothing to say.
std::string getShaderInfoLog(GLuint shader);
std::string getProgramInfoLog(GLuint program);

// Batches of object names. A count of zero or less gives an empty batch and no OpenGL call.
GlNames genTextures(int count);
GlNames genBuffers(int count);
GlNames genFramebuffers();
void deleteTextures(GlNames names);
void deleteBuffers(GlNames names);
void deleteFramebuffers(GlNames names);

// glGenerateMipmap on `target`; in compatibility mode logs "Mipmapping disabled" at Warning and
// leaves the texture with its base level.
void generateMipmaps(GLenum target);

// Level 0, border 0, the string's bytes as pixels.
void texImage2D(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                GLenum type, const std::string& pixels);
// The string's bytes as GL_DYNAMIC_DRAW data.
void bufferData(GLenum target, const std::string& bytes);
// Starts GLEW on the current context; answers glewInit's result.
GLenum initGlExtensions();
// True while this thread has a current OpenGL context (the window made one). Without it
// loaders keep their data in main memory only.
bool hasGlContext();

// --- Thin wrappers -------------------------------------------------------------------------

void activeTexture(int unit);       // GL_TEXTURE0 + unit
void clientActiveTexture(int unit); // GL_TEXTURE0 + unit
// Not normalised, stride 0, offset 0 in the bound array buffer.
void vertexAttribPointer(GLuint index, GLint size, GLenum type);
// GL_FLOAT, stride 0, offset 0 in the bound array buffer.
void vertexPointer(GLint size);
void texCoordPointer(GLint size);

// Uniform setters do nothing at a negative location.
void uniform1i(GLint location, GLint value);
void uniform1f(GLint location, float value);
void uniform2f(GLint location, float x, float y);
void uniform3f(GLint location, float x, float y, float z);
void uniform4f(GLint location, float x, float y, float z, float w);
void uniform4fv(GLint location, const std::vector<Vector4f>& values);
// `count` matrices, column-major, not transposed.
void uniformMatrix4fv(GLint location, GLsizei count, const float* values);

// One zero-terminated source text.
void shaderSource(GLuint shader, const std::string& text);
GLint getShaderiv(GLuint shader, GLenum pname);
GLint getProgramiv(GLuint program, GLenum pname);
// Always GL_DEPTH_FUNC.
GLint getDepthFunc();
GLint getUniformLocation(GLuint program, const std::string& name);
void bindAttribLocation(GLuint program, GLuint index, const std::string& name);
// Binds fragment colour number 0 to `name`.
void bindFragDataLocation(GLuint program, const std::string& name);

// GL_TEXTURE_BORDER_COLOR of the bound texture on `target`.
void texParameterBorderColor(GLenum target, const float* rgba);
// GL_TEXTURE_2D storage only: level 0, border 0, no pixel data.
void allocateTexImage2D(GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type);
// GL_FRAMEBUFFER, GL_TEXTURE_2D, level 0.
void framebufferTexture2D(GLenum attachment, GLuint texture);
void bindFramebuffer(GLuint framebuffer); // GL_FRAMEBUFFER
GLenum checkFramebufferStatus();          // GL_FRAMEBUFFER
// GL_PIXEL_PACK_BUFFER storage of `size` bytes, no data, GL_STREAM_READ.
void pixelPackBufferData(GLsizeiptr size);
// Size 0, no data: lets the driver drop the old storage.
void orphanBufferData(GLenum target, GLenum usage);
// GL_PIXEL_PACK_BUFFER mapped for reading; null when it can not be mapped.
void* mapPixelPackBuffer();
GLboolean unmapPixelPackBuffer();
// Offset 0 in the bound pack buffer.
void readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type);
// GL_POINTS, first 0, count 1.
void drawPoint();
void drawPointInstanced(GLsizei instances);
// GL_UNSIGNED_INT indices from offset 0 in the bound element buffer.
void drawElements(GLenum mode, GLsizei count);
void drawElementsInstanced(GLenum mode, GLsizei count, GLsizei instances);
void deleteTexture(GLuint name);
void deleteBuffer(GLuint name);
void deleteFramebuffer(GLuint name);
// glFlush followed by glFinish.
void flushAndFinish();

void enableVertexAttribArray(GLuint index);
void disableVertexAttribArray(GLuint index);
void enableClientState(GLenum array);
void disableClientState(GLenum array);
void useProgram(GLuint program);
void validateProgram(GLuint program);
void compileShader(GLuint shader);
void linkProgram(GLuint program);
void attachShader(GLuint program, GLuint shader);
GLuint createShader(GLenum type);
void detachShader(GLuint program, GLuint shader);
void deleteShader(GLuint shader);
GLuint createProgram();
void cullFace(GLenum mode);
void depthFunc(GLenum func);
void depthMask(GLboolean flag);
void colorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
void blendFunc(GLenum source, GLenum destination);
void clearColor(float r, float g, float b, float a);
void clearDepth(float depth);
void clear(GLbitfield mask);
void viewport(GLint x, GLint y, GLsizei width, GLsizei height);
void enable(GLenum capability);
void disable(GLenum capability);
void bindTexture(GLenum target, GLuint texture);
void texParameteri(GLenum target, GLenum pname, GLint value);
void texParameterf(GLenum target, GLenum pname, float value);
void bindBuffer(GLenum target, GLuint buffer);
void readBuffer(GLenum mode);
void drawBuffer(GLenum mode);
GLenum getError();

} // namespace eng
