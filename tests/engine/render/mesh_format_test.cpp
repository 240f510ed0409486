// Meshes in main memory: sizing, the consistency test, the attribute table and its byte
// forms, placing positions, and the inverse bind matrices.
#include "LogCapture.h"

#include <cstring>
#include <vector>

#include "engine/render/MeshFormat.h"

using eng::MeshFormat;
using eng::Vector2f;
using eng::Vector3f;
using eng::Vector4f;
using eng::Vector4ub;

namespace {

// Reinterprets the bytes as host-order floats. A tail shorter than 4 bytes is dropped by the
// integer division.
std::vector<float> asFloats(const std::vector<uint8_t>& bytes)
{
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// Two vertices with every array filled with distinct values.
MeshFormat twoVertices()
{
    MeshFormat m;
    m.resize(2);
    for (int v = 0; v < 2; ++v) {
        // b is 10 for vertex 0 and 20 for vertex 1, so each value identifies its vertex and field.
        // For example, vertex 0 has position (11, 12, 13) and vertex 1 has normal (24, 25, 26).
        const float b = 10.0f * (v + 1);
        m.positions()[v] = Vector3f(b + 1, b + 2, b + 3);
        m.normals()[v] = Vector3f(b + 4, b + 5, b + 6);
        m.tangents()[v] = Vector4f(b + 7, b + 8, b + 9, -1);
        m.texCoords()[v] = Vector2f(b + 0.25f, b + 0.5f);
        // The last joint id is the vertex index, so the two vertices differ there as well.
        m.jointIds()[v] = Vector4ub(3, 0, 255, uint8_t(v));
        m.weights()[v] = Vector4f(0.5f, 0.25f, 0.125f, 0.125f);
    }
    m.indices() = {0, 1, 1};
    return m;
}

} // namespace

using MeshFormatTest = rendertest::LogCaptureTest;

TEST_F(MeshFormatTest, ResizeSizesAllEightArraysWithZerosAndKeepsIndicesAndPose)
{
    MeshFormat m;
    EXPECT_EQ(m.vertexCount(), 0u);
    EXPECT_EQ(m.jointCount(), 0u);
    EXPECT_TRUE(m.isConsistent());

    m.indices() = {0, 1, 2};
    m.setJointCount(2);
    // Resizing after setting the indices and joint count shows that only the per-vertex arrays
    // change.
    m.resize(3);
    for (const size_t count : {m.positions().size(), m.normals().size(), m.tangents().size(), m.bitangents().size(),
                               m.texCoords().size(), m.texCoords2().size(), m.jointIds().size(), m.weights().size()})
        EXPECT_EQ(count, 3u);
    EXPECT_TRUE(m.positions()[2].isZero());
    EXPECT_TRUE(m.jointIds()[2].isZero());
    EXPECT_EQ(m.indexCount(), 3u);
    EXPECT_EQ(m.jointCount(), 2u);
    EXPECT_EQ(m.copyIndices(), (std::vector<uint32_t>{0, 1, 2}));

    m.texCoords2().resize(7);
    // The largest array here is texCoords2 at 7, and the others grow to it: vertexCount and
    // weights both become 7.
    m.growToLargest();
    EXPECT_EQ(m.vertexCount(), 7u);
    EXPECT_EQ(m.weights().size(), 7u);
}

TEST_F(MeshFormatTest, ConsistentWhenSixArraysMatchThePositions)
{
    struct Case {
        const char* what;
        void (*change)(MeshFormat&);
        bool consistent;
    };
    // Bitangents are left out of the check, so clearing them keeps the mesh consistent. Any of the
    // other six arrays differing in length from positions breaks it. "positions only" has 2
    // positions and every other array empty.
    const Case cases[] = {
        {"all sized alike", [](MeshFormat&) {}, true},
        {"bitangents differ", [](MeshFormat& m) { m.bitangents().clear(); }, true},
        {"normals short", [](MeshFormat& m) { m.normals().pop_back(); }, false},
        {"joint ids short", [](MeshFormat& m) { m.jointIds().clear(); }, false},
        {"tangents long", [](MeshFormat& m) { m.tangents().emplace_back(Vector4f::Zero()); }, false},
        {"weights short", [](MeshFormat& m) { m.weights().clear(); }, false},
        {"texCoords short", [](MeshFormat& m) { m.texCoords().clear(); }, false},
        {"texCoords2 short", [](MeshFormat& m) { m.texCoords2().clear(); }, false},
        {"positions only", [](MeshFormat& m) { m = MeshFormat(); m.positions().resize(2, Vector3f::Zero()); }, false},
    };
    for (const Case& c : cases) {
        MeshFormat m;
        m.resize(4);
        c.change(m);
        EXPECT_EQ(m.isConsistent(), c.consistent) << c.what;
    }
}

TEST_F(MeshFormatTest, AttributeTableCountsFormatsAndSizes)
{
    const MeshFormat m = twoVertices();
    struct Row {
        int type;
        size_t count;
        int format;
        size_t size;
    };
    // Formats by the engine's pixel format numbers: Rg32f 22, Rgb32f 23, Rgba32f 24.
    const Row rows[] = {{0, 2, 23, 12}, {1, 2, 22, 8},  {2, 2, 23, 12}, {3, 2, 24, 16},
                        {4, 2, 24, 16}, {5, 2, 24, 16}, {6, 0, 0, 1},   {-1, 0, 0, 1}};
    // The bytes the next test writes show types 0 to 5 as positions, texCoords, normals, tangents,
    // joint ids and weights. Any other type, such as 6 or -1, reports no elements, format 0 and
    // size 1, so count times size is an empty buffer.
    for (const Row& r : rows) {
        EXPECT_EQ(m.attributeCount(r.type), r.count) << "type " << r.type;
        EXPECT_EQ(static_cast<int>(m.attributeFormat(r.type)), r.format) << "type " << r.type;
        EXPECT_EQ(m.attributeSize(r.type), r.size) << "type " << r.type;
    }
}

TEST_F(MeshFormatTest, WriteAttributeGivesTheBytesTheGpuTakes)
{
    const MeshFormat m = twoVertices();
    auto written = [&](int type) {
        // The buffer is sized as count times element size, exactly the room that writeAttribute
        // fills.
        std::vector<uint8_t> buffer(m.attributeCount(type) * m.attributeSize(type));
        m.writeAttribute(type, buffer);
        return asFloats(buffer);
    };
    EXPECT_EQ(written(0), (std::vector<float>{11, 12, 13, 21, 22, 23}));
    EXPECT_EQ(written(1), (std::vector<float>{10.25f, 10.5f, 20.25f, 20.5f}));
    EXPECT_EQ(written(2), (std::vector<float>{14, 15, 16, 24, 25, 26}));
    // The tangent w of -1 is written as stored.
    EXPECT_EQ(written(3), (std::vector<float>{17, 18, 19, -1, 27, 28, 29, -1}));
    // Joint ids 3, 0, 255, v widened without scaling.
    EXPECT_EQ(written(4), (std::vector<float>{3, 0, 255, 0, 3, 0, 255, 1}));
    EXPECT_EQ(written(5), (std::vector<float>{0.5f, 0.25f, 0.125f, 0.125f, 0.5f, 0.25f, 0.125f, 0.125f}));
}

TEST_F(MeshFormatTest, WriteAttributeNeverPassesTheBufferItIsGiven)
{
    const MeshFormat m = twoVertices();
    for (int type = 0; type <= 6; ++type) {
        // Room for less than two elements, then a guard that must stay untouched.
        std::vector<uint8_t> buffer(20 + 8, 0xAB);
        // 20 bytes hold one 12-byte position or one 16-byte four-float element but not two, while
        // two 8-byte texCoord pairs fit in 16. For every type, the bytes from 20 on must stay
        // 0xAB.
        m.writeAttribute(type, buffer.data(), 20);
        for (size_t i = 20; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0xAB) << "type " << type << " byte " << i;
    }
    std::vector<uint8_t> untouched(16, 0xAB);
    // Type 6 has no elements, so the buffer keeps every byte it was filled with.
    m.writeAttribute(6, untouched);
    EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0xAB));
    m.writeAttribute(0, nullptr, 64); // no buffer: nothing happens
}

TEST_F(MeshFormatTest, TransformMovesPositionsWithoutDividingByW)
{
    MeshFormat m = twoVertices();
    eng::Matrix4f t = eng::Matrix4f::Identity();
    t.block<3, 1>(0, 3) = Vector3f(1, 2, 3);
    t.row(3) << 0.5f, 0.5f, 0.5f, 7.0f; // a projective last row changes nothing
    // Returns the count of positions moved, 2. Dividing by w would have scaled vertex 0 by 1 / 25,
    // since 0.5 x 11 + 0.5 x 12 + 0.5 x 13 + 7 = 25.
    EXPECT_EQ(m.transform(t), 2u);
    EXPECT_EQ(m.positions()[0], Vector3f(12, 14, 16));
    EXPECT_EQ(m.positions()[1], Vector3f(22, 24, 26));
    EXPECT_EQ(m.normals()[0], Vector3f(14, 15, 16)); // only positions move
}

TEST_F(MeshFormatTest, InverseBindMatricesAndJointCountCheck)
{
    MeshFormat m;
    m.setJointCount(2);
    eng::Matrix4f a = eng::Matrix4f::Identity();
    a.block<3, 1>(0, 3) = Vector3f(1, 2, 3);
    a(0, 0) = 2.0f;
    // Only joint 1 is set. Joint 0, and index 5 beyond the two joints, both read as identity.
    m.pose().setJoint(1, a);
    EXPECT_EQ(m.getInverseBindMatrix(1), a);
    EXPECT_EQ(m.getInverseBindMatrix(0), eng::Matrix4f::Identity());
    EXPECT_EQ(m.getInverseBindMatrix(5), eng::Matrix4f::Identity()); // outside the list

    m.invertJointMatrices();
    // After the inversion, the stored matrix for joint 1 times a is identity within 1e-6.
    EXPECT_TRUE((m.getInverseBindMatrix(1) * a).isIdentity(1e-6f));

    clearLog();
    // A pose with the same joint count logs nothing. With 3 against 2, the debug line gives both
    // sizes, the mesh's first.
    m.checkJointCount(eng::Pose(2));
    EXPECT_EQ(countStarting("Debug: Comparison failed."), 0);
    m.checkJointCount(eng::Pose(3));
    EXPECT_TRUE(logged("Debug: Comparison failed. Sizes: 2 3")) << captured.str();
}
