/*
 * Keeps a mesh's vertex attributes and 32-bit indices in OpenGL buffer objects and draws them. The
 * first upload creates one array buffer per attribute type plus an element buffer and records each
 * attribute's component count and type. Later uploads rewrite the data in place and grow a buffer
 * only when the data outgrows it. draw binds those buffers either as fixed-function client arrays
 * in compatibility mode or as generic vertex attributes numbered by attribute type, issues the
 * indexed draw, then disables what it enabled. release deletes the names while a context exists,
 * reset forgets them, and the destructor releases.
 */
#include "mod/gfx-gles/eng/RenderableModel.h"

#include "engine/Core.h"
#include "engine/render/MeshFormat.h"
#include "engine/render/PixelFormat.h"
#include "mod/gfx-gles/eng/GlHelpers.h"

namespace eng {

static_assert(sizeof(Vector3f) == 12 && sizeof(Vector2f) == 8 && sizeof(Vector4f) == 16,
              "mesh arrays are uploaded as their bytes");

// Any component type not listed here maps to 0.
GLenum attributeGlType(int32_t componentType)
{
    switch (componentType) {
    case 1: return GL_BYTE;
    case 2: return GL_SHORT;
    case 3: return GL_INT;
    case 5: return GL_HALF_FLOAT;
    case 6: return GL_FLOAT;
    default: return 0;
    }
}

RenderableModel::~RenderableModel() { release(); }

// Forgets every name and size without calling OpenGL, so the next upload starts over; release is
// the path that also deletes the objects.
void RenderableModel::reset()
{
    buffers.fill(0);
    elementBuffer = 0;
    elementCounts.fill(0);
    componentCounts.fill(0);
    componentTypes.fill(0);
    capacities.fill(0);
    elementCapacity = 0;
    uploaded = false;
}

void RenderableModel::release()
{
    // Looks for any name first, so a model that was never uploaded makes no GL call.
    bool any = elementBuffer != 0;
    for (GLuint name : buffers)
        any = any || name != 0;
    // Names exist only where a context made them; one that is gone took them with it.
    if (any && hasGlContext()) {
        if (elementBuffer)
            glDeleteBuffers(1, &elementBuffer);
        GlNames names;
        for (GLuint name : buffers) {
            if (name)
                names.push_back(name);
        }
        deleteBuffers(names);
    }
    reset();
}

// Types 0, 1, 2, 3 and 5 point straight into the mesh's own arrays, which the static_assert keeps
// tightly packed. Every other type is written by the mesh into scratch, which only grows, so that
// pointer holds only until the next call for such a type.
const void* RenderableModel::attributeBytes(const MeshFormat& mesh, int type, size_t bytes)
{
    switch (type) {
    case 0: return mesh.positions().data();
    case 1: return mesh.texCoords().data();
    case 2: return mesh.normals().data();
    case 3: return mesh.tangents().data();
    case 5: return mesh.weights().data();
    default:
        if (scratch.size() < bytes)
            scratch.resize(bytes);
        mesh.writeAttribute(type, scratch.data(), bytes);
        return scratch.data();
    }
}

// The buffer must already be bound to target. Storage is reallocated only when the data outgrows
// it or none exists yet; otherwise the data overwrites its start, and capacity never shrinks. With
// capacity 1200, 800 bytes go in by glBufferSubData and capacity stays 1200; 1600 bytes reallocate
// and set capacity to 1600.
void RenderableModel::fill(GLenum target, size_t& capacity, size_t bytes, const void* data)
{
    if (bytes > capacity || capacity == 0) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
        capacity = bytes;
    } else if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

void RenderableModel::upload(const MeshFormat& mesh)
{
    if (!uploaded) {
        release();
        const GlNames names = genBuffers(attributeTypeCount);
        // Stops at the number of names received, so any attribute type without a name keeps 0.
        for (int i = 0; i < attributeTypeCount && i < static_cast<int>(names.size()); ++i)
            buffers[i] = names[i];
        for (int i = 0; i < attributeTypeCount; ++i) {
            const size_t n = mesh.attributeCount(i);
            elementCounts[i] = static_cast<uint32_t>(n);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
            // An empty attribute keeps component count 0, which draw reads as disabled.
            if (n == 0)
                continue;
            const PixelFormat format = mesh.attributeFormat(i);
            componentCounts[i] = pixelFormatChannels(format);
            componentTypes[i] = static_cast<int32_t>(pixelFormatType(format));
            const size_t bytes = n * mesh.attributeSize(i);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), attributeBytes(mesh, i, bytes),
                         GL_DYNAMIC_DRAW);
            capacities[i] = bytes;
        }
        glGenBuffers(1, &elementBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
        const size_t indexBytes = mesh.indexCount() * sizeof(uint32_t);
        // A mesh without indices still gets an empty element buffer, so later uploads have one to
        // fill.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes),
                     indexBytes ? mesh.indices().data() : nullptr, GL_DYNAMIC_DRAW);
        elementCapacity = indexBytes;
        uploaded = true;
    } else {
        // Later uploads only rewrite data: counts and formats keep their first-upload values, and
        // attributes or indices that are now empty are left as they were.
        for (int i = 0; i < attributeTypeCount; ++i) {
            const size_t n = mesh.attributeCount(i);
            if (n == 0)
                continue;
            const size_t bytes = n * mesh.attributeSize(i);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
            fill(GL_ARRAY_BUFFER, capacities[i], bytes, attributeBytes(mesh, i, bytes));
        }
        if (mesh.indexCount() > 0) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
            fill(GL_ELEMENT_ARRAY_BUFFER, elementCapacity, mesh.indexCount() * sizeof(uint32_t),
                 mesh.indices().data());
        }
    }
    // Only the array buffer binding is cleared; the element buffer stays bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void RenderableModel::draw(uint32_t indexCount, int instanceCount, int primitiveMode) const
{
    if (indexCount == 0 || !uploaded)
        return;
    const bool compatibility = Core::compatibilityMode();
    // In compatibility mode positions feed the fixed-function vertex array, and each further
    // attribute type i feeds the texture-coordinate array of unit i-1, all read as floats.
    if (compatibility) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(componentCounts[0], GL_FLOAT, 0, nullptr);
        for (int i = 1; i < attributeTypeCount; ++i) {
            glClientActiveTextureARB(GL_TEXTURE0 + i - 1);
            if (componentCounts[i] != 0) {
                glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(componentCounts[i], GL_FLOAT, 0, nullptr);
            } else {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
    } else {
        // Otherwise attribute type i is generic vertex attribute i, read with its recorded
        // component type.
        for (int i = 0; i < attributeTypeCount; ++i) {
            if (componentCounts[i] != 0) {
                glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
                glEnableVertexAttribArray(i);
                glVertexAttribPointer(i, componentCounts[i], attributeGlType(componentTypes[i]), GL_FALSE, 0, nullptr);
            } else {
                glDisableVertexAttribArray(i);
            }
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);

    const GLsizei count = static_cast<GLsizei>(indexCount);
    const GLenum modes[] = {GL_TRIANGLES, GL_LINES, GL_POINTS};
    // Modes 0, 1 and 2 select triangles, lines and points, and a single index in point mode goes
    // through drawPoint instead. An instance count of exactly 1 draws without instancing. Any
    // other mode draws nothing, though the arrays are still bound and unbound.
    if (primitiveMode == 2 && indexCount == 1) {
        if (instanceCount == 1)
            drawPoint();
        else
            drawPointInstanced(instanceCount);
    } else if (primitiveMode >= 0 && primitiveMode <= 2) {
        if (instanceCount == 1)
            glDrawElements(modes[primitiveMode], count, GL_UNSIGNED_INT, nullptr);
        else
            glDrawElementsInstancedARB(modes[primitiveMode], count, GL_UNSIGNED_INT, nullptr, instanceCount);
    }

    // The compatibility cleanup disables the texture-coordinate arrays of units 0 to
    // attributeTypeCount-2 and leaves unit 0 as the client-active unit.
    if (compatibility) {
        glDisableClientState(GL_VERTEX_ARRAY);
        for (int i = 0; i < attributeTypeCount - 1; ++i) {
            glClientActiveTextureARB(GL_TEXTURE0 + i);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glClientActiveTextureARB(GL_TEXTURE0);
    } else {
        for (int i = 0; i < attributeTypeCount; ++i) {
            if (componentCounts[i] != 0)
                glDisableVertexAttribArray(i);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace eng
