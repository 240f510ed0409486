#pragma once
// A mesh on the GPU: one vertex buffer per vertex attribute type and one element buffer.
#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class MeshFormat;

class RenderableModel {
public:
    static constexpr int attributeTypeCount = 6;

    RenderableModel() = default;
    virtual ~RenderableModel();
    RenderableModel(const RenderableModel&) = delete;
    RenderableModel& operator=(const RenderableModel&) = delete;

    // The first upload makes the buffers and fixes the attributes drawn (those with elements)
    // and their layout. Later uploads refill the buffers of every attribute with elements, and
    // the element buffer when there are indices; a buffer keeps its storage while the new data
    // fits in it, so a refill is one buffer update per stream.
    void upload(const MeshFormat& mesh);
    // Draws `indexCount` indices (nothing for 0) as triangles (0), lines (1) or points (2);
    // more than one instance draws instanced. A single point is drawn without indices. Any
    // other mode draws nothing.
    void draw(uint32_t indexCount, int instanceCount, int primitiveMode) const;
    // Deletes the buffers and forgets the layout.
    void release();

    bool isUploaded() const { return uploaded; }
    int getAttributeTypeCount() const { return attributeTypeCount; }
    GLuint getBuffer(int type) const { return inRange(type) ? buffers[type] : 0; }
    GLuint getElementBuffer() const { return elementBuffer; }
    uint32_t getElementCount(int type) const { return inRange(type) ? elementCounts[type] : 0; }
    // Channels of the attribute's format; 0 for an attribute not drawn.
    int32_t getComponentCount(int type) const { return inRange(type) ? componentCounts[type] : 0; }
    // The format's component type code (6 for 32-bit floats).
    int32_t getComponentType(int type) const { return inRange(type) ? componentTypes[type] : 0; }
    // Bytes of storage the buffer has.
    size_t getCapacity(int type) const { return inRange(type) ? capacities[type] : 0; }
    size_t getElementCapacity() const { return elementCapacity; }

private:
    static bool inRange(int type) { return type >= 0 && type < attributeTypeCount; }
    void reset();
    // Points at the attribute's bytes: the mesh's own array when its layout is the upload
    // layout, else the scratch buffer filled from it.
    const void* attributeBytes(const MeshFormat& mesh, int type, size_t bytes);
    // Replaces the bound buffer's data, growing its storage only when the data does not fit.
    static void fill(GLenum target, size_t& capacity, size_t bytes, const void* data);

    std::array<GLuint, attributeTypeCount> buffers{};
    GLuint elementBuffer = 0;
    std::array<uint32_t, attributeTypeCount> elementCounts{};
    std::array<int32_t, attributeTypeCount> componentCounts{};
    std::array<int32_t, attributeTypeCount> componentTypes{};
    bool uploaded = false;
    std::array<size_t, attributeTypeCount> capacities{};
    size_t elementCapacity = 0;
    std::vector<uint8_t> scratch;
};

// The GL type of a component type code: 1 GL_BYTE, 2 GL_SHORT, 3 GL_INT, 5 GL_HALF_FLOAT,
// 6 GL_FLOAT; 0 for the others.
GLenum attributeGlType(int32_t componentType);

} // namespace eng
