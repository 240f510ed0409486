// Models on a real context: the first mesh fixes the layout, refills reuse the buffers' storage,
// the draw picks the own mesh over the geometry file's, world matrices, and pixel stream reads.
#include "tests/engine/render/RenderRunFixture.h"

#include "engine/render/ModelResource.h"
#include "engine/render/PixelStreamGraphicsImpl.h"
#include "mod/gfx-gles/eng/ModelGraphicsImpl.h"
#include "mod/gfx-gles/eng/RenderableModel.h"

namespace {

using runtest::RenderRunTest;

// Reads the byte size OpenGL reports for a buffer by binding it to the array target; -1 remains
// only if the query writes nothing. The array buffer binding is left at 0 afterwards, not restored
// to what it was.
GLint bufferSize(GLuint buffer)
{
    GLint size = -1;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
}

// Reads the first count floats of a buffer back from OpenGL. The slots start at -1, so a read that
// writes nothing shows as -1 rather than as a plausible zero.
std::vector<float> bufferFloats(GLuint buffer, size_t count)
{
    std::vector<float> values(count, -1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(float)), values.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return values;
}

TEST_F(RenderRunTest, FirstMeshFixesTheLayoutAndRefillsKeepTheStorage)
{
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "g");
    auto model = scene->addComponent<eng::Model>(group, "model");
    eng::MeshFormat first = runtest::quadMesh(0, 0, 1, 1);
    model->setMesh(first);
    eng::RenderableModel* own = model->graphics().getOwnModel();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(model->graphics().getIndexCount(), 6u);
    // Expected layout after the first mesh: attribute 0 takes three components and attribute 1
    // takes two, the rest none. Every one of the six still gets a buffer name, which the loop
    // checks as well.
    const struct {
        int type;
        int components;
    } layout[] = {{0, 3}, {1, 2}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    for (const auto& l : layout) {
        EXPECT_EQ(own->getComponentCount(l.type), l.components) << "attribute " << l.type;
        EXPECT_NE(own->getBuffer(l.type), 0u);
    }
    EXPECT_EQ(own->getComponentType(0), 6);
    // Four vertices of three 4-byte floats: 4 × 12 = 48 bytes.
    EXPECT_EQ(bufferSize(own->getBuffer(0)), 4 * 12);

    // Bigger: the storage grows. The normals now given stay undrawn.
    eng::MeshFormat bigger = runtest::quadMesh(0, 0, 2, 2);
    // quadMesh gives four positions, and the pushed one makes five. A fifth texture coordinate and
    // five normals match it, and the nine indices reach vertex 4.
    bigger.positions().push_back(eng::Vector3f(7, 8, 9));
    bigger.texCoords().push_back(eng::Vector2f(0, 0));
    bigger.normals().assign(5, eng::Vector3f(0, 0, 1));
    bigger.indices() = {0, 1, 2, 0, 2, 3, 4, 4, 4};
    const GLuint positions = own->getBuffer(0);
    model->setMesh(bigger);
    // The buffer name is unchanged after the refill, so the larger storage replaces the old
    // storage within the same buffer.
    EXPECT_EQ(own->getBuffer(0), positions);
    EXPECT_EQ(bufferSize(positions), 5 * 12);
    EXPECT_EQ(own->getComponentCount(2), 0) << "an attribute empty at the first mesh stays off";
    EXPECT_EQ(model->graphics().getIndexCount(), 9u);
    // Float 12 is the first component of vertex 4 (4 × 3 + 0), the pushed (7, 8, 9).
    EXPECT_EQ(bufferFloats(positions, 15)[12], 7.0f);

    // Smaller again: refilled in place, the storage kept.
    model->setMesh(runtest::quadMesh(0, 0, 3, 3));
    // Four vertices need only 48 bytes, but the 60 bytes taken by the five-vertex mesh remain,
    // both as the buffer's size and as the recorded capacity.
    EXPECT_EQ(bufferSize(positions), 5 * 12);
    EXPECT_EQ(own->getCapacity(0), 5u * 12u);
    // Float 3 is the first component of the second vertex; 3 is the new mesh's extent, so the
    // smaller mesh's data did go in.
    EXPECT_EQ(bufferFloats(positions, 6)[3], 3.0f);
    EXPECT_EQ(model->graphics().getIndexCount(), 6u);

    // No indices: the element data stays, the count becomes 0.
    eng::MeshFormat noIndices = runtest::quadMesh(0, 0, 1, 1);
    noIndices.indices().clear();
    model->setMesh(noIndices);
    EXPECT_EQ(model->graphics().getIndexCount(), 0u);
    // Nine indices of four bytes each from the five-vertex mesh stay allocated even though the
    // count drops to 0.
    EXPECT_EQ(own->getElementCapacity(), 9u * 4u);
    // One error check at the end covers every refill above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderRunTest, WorldMatricesAndTheOwnMeshOverTheFile)
{
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "g");
    auto model = scene->addComponent<eng::Model>(group, "model");
    eng::Matrix4f a = eng::Matrix4f::Identity();
    a(0, 3) = 1;
    eng::Matrix4f b = eng::Matrix4f::Identity();
    b(1, 3) = 2;
    // The second call moves the first matrix into the last-world slot: current b, last a.
    model->propagateTransform(a);
    model->propagateTransform(b);
    EXPECT_TRUE(model->graphics().getWorldMatrix().isApprox(b));
    EXPECT_TRUE(model->graphics().getLastWorldMatrix().isApprox(a));
    EXPECT_TRUE(model->getWorldMatrix().isApprox(b));

    EXPECT_EQ(model->getInverseBindPose().jointCount(), 0u);
    // One warning for the one fetch made without a resource.
    EXPECT_EQ(countLines("Warning: Attempting to fetch inverse bind pose, but there is no model resource loaded."), 1);

    // The helper writes any file's bytes; here it writes the geometry-file form of the unit quad.
    writeShaderFile("models/tri.geo", eng::geometryFileBytes(runtest::quadMesh(0, 0, 1, 1)));
    model->loadResource(manager, eng::Path("models/tri.geo"));
    const auto resource = std::dynamic_pointer_cast<eng::ModelResource>(model->getResource());
    ASSERT_TRUE(resource);
    EXPECT_TRUE(resource->getRenderable().isUploaded()) << "uploaded at load on a context";
    EXPECT_EQ(resource->getRenderable().getComponentCount(1), 2);
    // With only the file's model loaded, no own model exists; setMesh then creates one.
    EXPECT_EQ(model->graphics().getOwnModel(), nullptr);
    model->setMesh(runtest::quadMesh(0, 0, 1, 1));
    EXPECT_NE(model->graphics().getOwnModel(), nullptr);
}

TEST(PixelStreamReads, ClampedPixelsFloatsAndEmptyStreams)
{
    // Built with no backing object. The empty stream answers with a zero size, no pixels and a
    // zero pixel for any position.
    eng::PixelStreamGraphicsImpl stream(nullptr);
    EXPECT_EQ(stream.getSize(), (std::array<int32_t, 2>{0, 0}));
    EXPECT_TRUE(stream.getPixels().empty());
    EXPECT_EQ(stream.getPixel(3, 3), (std::array<uint8_t, 4>{0, 0, 0, 0}));

    // 3 x 2 Rgba8: pixel (x, y) holds x, y, 7, 9.
    stream.prepare(3, 2, eng::PixelFormat::Rgba8);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bytes.insert(bytes.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 9});
    stream.store(bytes.data(), bytes.size() + 100, 3, 2, eng::PixelFormat::Rgba8);
    // Coordinates outside the grid clamp per axis: on the 3 × 2 grid (8, -3) reads (2, 0) and (-1,
    // 9) reads (0, 1).
    const struct {
        int x, y;
        std::array<uint8_t, 4> expected;
    } cases[] = {{1, 1, {1, 1, 7, 9}}, {3 + 5, -3, {2, 0, 7, 9}}, {-1, 9, {0, 1, 7, 9}}};
    for (const auto& c : cases)
        EXPECT_EQ(stream.getPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    // Fractions scale by the size: 0.5 × 3 = 1.5 lands in column 1, and 0.5 × 2 = 1 lands in row
    // 1.
    EXPECT_EQ(stream.getPixelAt(0.5f, 0.5f), (std::array<uint8_t, 4>{1, 1, 7, 9}));

    // 100 x 100 R32f: getFloatAt(0.5, 0.5) reads (50, 50).
    stream.prepare(100, 100, eng::PixelFormat::R32f);
    std::vector<float> floats(100 * 100);
    for (size_t i = 0; i < floats.size(); ++i)
        floats[i] = static_cast<float>(i);
    stream.store(reinterpret_cast<const uint8_t*>(floats.data()), floats.size() * 4, 100, 100,
                 eng::PixelFormat::R32f);
    // Float i holds i, so column 50 of row 50 holds 50 × 100 + 50 = 5050.
    EXPECT_EQ(stream.getFloatAt(0.5f, 0.5f), 5050.0f);

    // A narrow format's last pixel: the bytes past the end read as 0.
    stream.prepare(2, 1, eng::PixelFormat::R8);
    const uint8_t two[2] = {5, 6};
    stream.store(two, 2, 2, 1, eng::PixelFormat::R8);
    // One byte per R8 pixel: pixel 1 gives 6, and the three channels the format lacks read as 0.
    EXPECT_EQ(stream.getPixel(1, 0), (std::array<uint8_t, 4>{6, 0, 0, 0}));
}

} // namespace
