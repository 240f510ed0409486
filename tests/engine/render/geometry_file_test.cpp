// Geometry files ("H3DG", version 5): the writer's layout, write-read round trips, the
// reader's stream decoding, and the files it refuses without touching the mesh.
#include "LogCapture.h"

#include <cstring>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/render/HordeGeometry.h"
#include "engine/render/MeshFormat.h"
#include "engine/render/ModelResource.h"
#include "engine/resources/ResourceAllocator.h"
#include "engine/resources/ResourceManager.h"

using eng::MeshFormat;
using eng::Vector2f;
using eng::Vector3f;
using eng::Vector4f;
using eng::Vector4ub;

namespace {

// Little-endian file bytes, field by field.
struct Bytes {
    // Grows as fields are appended. The tests pass it on as the raw bytes of a file.
    std::string data;
    // Writes the lowest byte first, so 5 becomes the bytes 05 00 00 00.
    Bytes& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(char((v >> (8 * i)) & 0xff));
        return *this;
    }
    // Copies the float's bit pattern with memcpy and then writes it like any u32, low byte first.
    Bytes& f32(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return u32(v);
    }
    // Goes through uint16_t for the two's complement bits, so -32767 becomes 0x8001 and is written
    // as 01 then 80.
    Bytes& i16(int16_t s)
    {
        data.push_back(char(uint16_t(s) & 0xff));
        data.push_back(char(uint16_t(s) >> 8));
        return *this;
    }
    Bytes& byte(uint8_t b)
    {
        data.push_back(char(b));
        return *this;
    }
    // Stream header, then the data made by `fill` for each vertex.
    Bytes& stream(uint32_t id, uint32_t elementSize, int vertices, const std::function<void(Bytes&, int)>& fill)
    {
        // No element count is written. The reader takes the number of elements from the header's
        // vertex count, as the "fewer than 3 vertices" case shows.
        u32(id).u32(elementSize);
        for (int v = 0; v < vertices; ++v)
            fill(*this, v);
        return *this;
    }
};

// Version, no joints, the given stream count and vertex count.
Bytes header(uint32_t streams, uint32_t vertices, uint32_t joints = 0)
{
    Bytes b;
    b.u32(5).u32(joints);
    // Each joint adds 16 floats (64 bytes) between the joint count and the stream count. k % 5 ==
    // 0 picks entries 0, 5, 10 and 15, which are set to 1; the rest are set to the joint index, so
    // joint 0 is the identity.
    for (uint32_t j = 0; j < joints; ++j) {
        for (int k = 0; k < 16; ++k)
            b.f32(k % 5 == 0 ? 1.0f : float(j));
    }
    // Without joints the header is 16 bytes: version, joint count, stream count and vertex count.
    return b.u32(streams).u32(vertices);
}

// Vertex v gets position (v, v + 0.5, -v) in 12 bytes. texCoords gives (0.25v, 1 - 0.25v) in 8
// bytes, and shorts writes three 16-bit values in 6 bytes.
void positions(Bytes& b, int v) { b.f32(float(v)).f32(float(v) + 0.5f).f32(-float(v)); }
void texCoords(Bytes& b, int v) { b.f32(0.25f * v).f32(1.0f - 0.25f * v); }
void shorts(int16_t x, int16_t y, int16_t z, Bytes& b) { b.i16(x).i16(y).i16(z); }

// Three vertices, one triangle, the six streams of a mesh without joints.
Bytes threeVertexFile()
{
    // Normal +z, tangent +x and bitangent +y as full-scale shorts, then the same texture
    // coordinates in streams 6 and 7. The file is 16 + 44 + 3 × 26 + 2 × 32 + 4 + 12 + 4 = 222
    // bytes, the size the refused cases count from.
    Bytes b = header(6, 3);
    b.stream(0, 12, 3, positions);
    b.stream(1, 6, 3, [](Bytes& s, int) { shorts(0, 0, 32767, s); });
    b.stream(2, 6, 3, [](Bytes& s, int) { shorts(32767, 0, 0, s); });
    b.stream(3, 6, 3, [](Bytes& s, int) { shorts(0, 32767, 0, s); });
    b.stream(6, 8, 3, texCoords);
    b.stream(7, 8, 3, texCoords);
    // Index count 3, the indices 0, 1 and 2, and a morph target count of 0 as the last four bytes.
    return b.u32(3).u32(0).u32(1).u32(2).u32(0);
}

MeshFormat readBytes(const std::string& bytes, bool* ok = nullptr)
{
    MeshFormat m;
    std::istringstream in(bytes);
    // The reader's result converts to bool. ok receives it, and the mesh is returned whether or
    // not the read succeeded.
    const bool good = static_cast<bool>(eng::readHordeGeometry(in, m));
    if (ok)
        *ok = good;
    return m;
}

// A mesh with two joints and every array filled.
MeshFormat skinnedMesh()
{
    // Four vertices, two joints and every array filled. 0.6, -0.8 and 0.7 are chosen because they
    // are not exact multiples of the 1/32767 and 1/255 steps, so quantising shows.
    MeshFormat m;
    m.resize(4);
    m.setJointCount(2);
    eng::Matrix4f j = eng::Matrix4f::Identity();
    j.block<3, 1>(0, 3) = Vector3f(0.5f, -2.0f, 3.25f);
    // Joint 1 gets a translation so its matrix differs from the identity in the round trip and the
    // model resource test.
    m.pose().setJoint(1, j);
    for (int v = 0; v < 4; ++v) {
        m.positions()[v] = Vector3f(v * 1.5f, -v * 0.25f, 100.0f + v);
        m.normals()[v] = Vector3f(0.6f, -0.8f, 0.0f);
        m.tangents()[v] = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
        m.bitangents()[v] = Vector4f(0.8f, 0.6f, 0.0f, 0.0f);
        m.texCoords()[v] = Vector2f(0.1f * v, 0.3f);
        m.texCoords2()[v] = Vector2f(-0.5f, 0.7f * v);
        m.jointIds()[v] = Vector4ub(uint8_t(v), 1, 0, 255);
        m.weights()[v] = Vector4f(0.7f, 0.3f, 0.0f, 1.0f);
    }
    m.indices() = {0, 1, 2, 2, 3, 0};
    return m;
}

std::string written(const MeshFormat& m)
{
    std::ostringstream out;
    // The writer emits no H3DG tag. geometryFileBytes and the model resource tests put it in
    // front.
    eng::writeHordeGeometry(out, m);
    return out.str();
}

// Reads four bytes at an offset as a little-endian u32, the inverse of Bytes::u32.
uint32_t u32At(const std::string& s, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(s[at + i])) << (8 * i);
    return v;
}

// A stream buffer over bytes that cannot tell its position.
class OneWayBuffer : public std::streambuf {
public:
    explicit OneWayBuffer(std::string bytes) : m_bytes(std::move(bytes))
    {
        // Only the get area is set, over the buffer's own m_bytes. seekoff and seekpos keep
        // std::streambuf's defaults, which fail, so tellg and seekg on a stream over this buffer
        // report failure.
        setg(&m_bytes[0], &m_bytes[0], &m_bytes[0] + m_bytes.size());
    }

private:
    std::string m_bytes;
};

} // namespace

using GeometryFileTest = rendertest::LogCaptureTest;

TEST_F(GeometryFileTest, WriterLayoutWithAndWithoutJoints)
{
    MeshFormat plain = skinnedMesh();
    // With no joints the writer leaves streams 4 and 5 out, so six streams remain.
    plain.setJointCount(0);
    const std::string a = written(plain);
    // version, J, S, V; six streams of 4 vertices; I, indices, M.
    EXPECT_EQ(u32At(a, 0), 5u);
    EXPECT_EQ(u32At(a, 4), 0u);
    EXPECT_EQ(u32At(a, 8), 6u);
    EXPECT_EQ(u32At(a, 12), 4u);
    // 16 header bytes, positions 8 + 4 × 12, three 6-byte streams of 8 + 4 × 6, two texture
    // streams of 8 + 4 × 8, then the index count, six indices and the morph count: 280 bytes.
    EXPECT_EQ(a.size(), 16u + (8 + 48) + 3 * (8 + 24) + 2 * (8 + 32) + 4 + 24 + 4);
    EXPECT_EQ(a.find(std::string("H3DG")), std::string::npos); // no tag is written
    EXPECT_TRUE(logged("Debug: Saving Horde3d geo file."));

    const std::string b = written(skinnedMesh());
    EXPECT_EQ(u32At(b, 4), 2u);
    // With two joints, the 128 bytes of matrices push the stream count to offset 136. It reads 8
    // because streams 4 and 5 are now written.
    EXPECT_EQ(u32At(b, 8 + 128), 8u);
    // Two joint matrices plus two streams of 4 bytes per vertex, 8 + 16 bytes each: 280 + 128 + 48
    // = 456.
    EXPECT_EQ(b.size(), a.size() + 128 + 2 * (8 + 16));
    // Stream 4 follows stream 3: id 4, element size 4, then the joint ids as they are.
    const size_t s4 = 16 + 128 + (8 + 48) + 3 * (8 + 24);
    EXPECT_EQ(u32At(b, s4), 4u);
    EXPECT_EQ(u32At(b, s4 + 4), 4u);
    // Vertex 3's joint ids (3, 1, 0, 255) appear byte for byte, 12 bytes into the stream's data.
    EXPECT_EQ(b.substr(s4 + 8 + 12, 4), std::string("\x03\x01\x00\xff", 4));
    EXPECT_EQ(u32At(b, b.size() - 4), 0u); // no morph targets
}

TEST_F(GeometryFileTest, RoundTripKeepsCountsAndQuantisesFractions)
{
    const MeshFormat original = skinnedMesh();
    bool ok = false;
    const MeshFormat m = readBytes(written(original), &ok);
    ASSERT_TRUE(ok) << captured.str();
    EXPECT_EQ(m.vertexCount(), 4u);
    EXPECT_EQ(m.indexCount(), 6u);
    EXPECT_EQ(m.jointCount(), 2u);
    EXPECT_TRUE(m.isConsistent());
    EXPECT_EQ(m.pose().matrices(), original.pose().matrices());
    EXPECT_EQ(m.indices(), original.indices());
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        // Positions and texture coordinates are stored as floats, and joint ids as bytes, so all
        // of them come back exactly.
        EXPECT_EQ(m.positions()[v], original.positions()[v]);
        EXPECT_EQ(m.texCoords()[v], original.texCoords()[v]);
        EXPECT_EQ(m.texCoords2()[v], original.texCoords2()[v]);
        EXPECT_EQ(m.jointIds()[v], original.jointIds()[v]);
        // 0.6 * 32767 = 19660.2 -> 19660; 0.7 * 255 = 178.5 -> 178.
        EXPECT_FLOAT_EQ(m.normals()[v].x(), 19660.0f / 32767.0f);
        // -0.8 × 32767 = -26213.6 becomes -26213: the writer truncates toward zero rather than
        // rounding.
        EXPECT_FLOAT_EQ(m.normals()[v].y(), -26213.0f / 32767.0f);
        EXPECT_FLOAT_EQ(m.weights()[v].x(), 178.0f / 255.0f);
        // A weight of 1.0 maps to 255 and back to exactly 1.
        EXPECT_FLOAT_EQ(m.weights()[v].w(), 1.0f);
        // The bound allows two quantisation steps of 1/32767 over the whole normal.
        EXPECT_NEAR((m.normals()[v] - original.normals()[v]).norm(), 0.0f, 1.0f / 32767.0f * 2);
        // cross(n, t) = (-0.8, -0.6, 0) points against the bitangent (0.8, 0.6, 0).
        EXPECT_EQ(m.tangents()[v].w(), -1.0f);
    }
    EXPECT_TRUE(logged("Debug: Loading Horde3d geo file."));
    EXPECT_TRUE(logged("Debug: Joint count: 2"));
}

TEST_F(GeometryFileTest, WriterClampsOutOfRangeValuesAndFillsShortArrays)
{
    MeshFormat m = skinnedMesh();
    // Normals clamp to [-1, 1] and a NaN is written as 0. The weight 0.999 × 255 = 254.7 truncates
    // to 254, while 2 and -1 clamp to 1 and 0.
    m.normals()[0] = Vector3f(1.5f, -2.0f, std::nanf(""));
    m.weights()[0] = Vector4f(2.0f, -1.0f, 0.999f, std::nanf(""));
    m.normals().resize(2);     // short arrays: the missing vertices are written as zeros
    m.texCoords().resize(1);
    m.jointIds().clear();
    bool ok = false;
    const MeshFormat back = readBytes(written(m), &ok);
    ASSERT_TRUE(ok);
    // The vertex count is still 4 even though three arrays are shorter. The missing entries come
    // back as zeros.
    EXPECT_EQ(back.vertexCount(), 4u);
    EXPECT_TRUE(back.normals()[0].isApprox(Vector3f(1.0f, -1.0f, 0.0f))) << back.normals()[0];
    EXPECT_TRUE(back.weights()[0].isApprox(Vector4f(1.0f, 0.0f, 254.0f / 255.0f, 0.0f))) << back.weights()[0];
    EXPECT_EQ(back.normals()[3], Vector3f::Zero());
    EXPECT_EQ(back.texCoords()[2], Vector2f::Zero());
    EXPECT_EQ(back.jointIds()[1], Vector4ub::Zero());
}

TEST_F(GeometryFileTest, ReadsStreamsOfAFileWithoutJoints)
{
    bool ok = false;
    const MeshFormat m = readBytes(threeVertexFile().data, &ok);
    ASSERT_TRUE(ok) << captured.str();
    EXPECT_EQ(m.jointCount(), 0u);
    // Streams 4 and 5 are absent but the arrays still hold one element per vertex.
    EXPECT_EQ(m.jointIds().size(), 3u);
    EXPECT_EQ(m.weights().size(), 3u);
    // These are vertex 2 of the fills: position (2, 2.5, -2), and texture coordinates (0.5, 0.5)
    // in both texture streams.
    EXPECT_EQ(m.positions()[2], Vector3f(2, 2.5f, -2));
    EXPECT_EQ(m.texCoords()[1], Vector2f(0.25f, 0.75f));
    EXPECT_EQ(m.texCoords2()[2], Vector2f(0.5f, 0.5f));
    // 32767 reads back as 1, so the normal is exactly +z.
    EXPECT_TRUE(m.normals()[0].isApprox(Vector3f(0, 0, 1))) << m.normals()[0];
    EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2}));
    // cross(z, x) = y, the bitangent: right-handed.
    EXPECT_EQ(m.tangents()[0].w(), 1.0f);
}

TEST_F(GeometryFileTest, FractionsAndHandedness)
{
    // Vertex 0: extremes of the 16-bit range; vertex 1 bitangent against cross(n, t);
    // vertex 2 bitangent in the n-t plane (product 0).
    Bytes b = header(5, 3);
    b.stream(0, 12, 3, positions);
    b.stream(1, 6, 3, [](Bytes& s, int v) { v == 0 ? shorts(-32767, 32767, 0, s) : shorts(0, 0, 32767, s); });
    b.stream(2, 6, 3, [](Bytes& s, int) { shorts(32767, 0, 0, s); });
    b.stream(3, 6, 3, [](Bytes& s, int v) {
        v == 1 ? shorts(0, -32767, 0, s) : v == 2 ? shorts(32767, 0, 0, s) : shorts(0, 0, 0, s);
    });
    // Weights are bytes over 255: 255 gives 1, 0 gives 0 and 51 gives 0.2. The fourth byte, 1,
    // gives 1/255.
    b.stream(5, 4, 3, [](Bytes& s, int) { s.byte(255).byte(0).byte(51).byte(1); });
    // An index count of 0, then a morph target count of 0.
    b.u32(0).u32(0);
    bool ok = false;
    const MeshFormat m = readBytes(b.data, &ok);
    ASSERT_TRUE(ok) << captured.str();
    // -32767 reads as exactly -1, the lowest value the writer produces.
    EXPECT_FLOAT_EQ(m.normals()[0].x(), -1.0f);
    EXPECT_FLOAT_EQ(m.normals()[0].y(), 1.0f);
    // At vertex 1, cross(z, x) = +y but the bitangent is -y, so w is -1. At vertex 2 the bitangent
    // equals the tangent, its product with cross(n, t) is 0, and a zero counts as +1.
    EXPECT_EQ(m.tangents()[1].w(), -1.0f);
    EXPECT_EQ(m.tangents()[2].w(), 1.0f);
    EXPECT_FLOAT_EQ(m.weights()[0].x(), 1.0f);
    EXPECT_FLOAT_EQ(m.weights()[0].z(), 0.2f);
    EXPECT_EQ(m.weights()[0].y(), 0.0f);
}

TEST_F(GeometryFileTest, UnknownStreamKeepsWhatCameBeforeAndReadsNoIndices)
{
    // The header claims four streams of two vertices, and the third one has the unknown id 8.
    Bytes b = header(4, 2);
    b.stream(0, 12, 2, positions);
    b.stream(6, 8, 2, texCoords);
    // Id 8, element size 4 and two 4-byte elements. The index block after it is never reached.
    b.u32(8).u32(4).u32(0).u32(0); // stream id 8
    b.u32(3).u32(0).u32(1).u32(1).u32(0);
    MeshFormat m;
    std::istringstream in(b.data);
    eng::GeometryRead result = eng::GeometryRead::Refused;
    // The call still succeeds but reports Partial: streams 0 and 6 are kept and no indices are
    // read.
    EXPECT_TRUE(eng::readHordeGeometry(in, m, &result));
    EXPECT_EQ(result, eng::GeometryRead::Partial);
    EXPECT_EQ(m.vertexCount(), 2u);
    EXPECT_EQ(m.positions()[1], Vector3f(1, 1.5f, -1));
    EXPECT_EQ(m.texCoords()[1], Vector2f(0.25f, 0.75f));
    EXPECT_TRUE(m.indices().empty());
    EXPECT_TRUE(logged("Error: ERROR: STREAM 8")) << captured.str();
}

TEST_F(GeometryFileTest, MorphTargetsAreLoggedAndTheMeshKept)
{
    std::string bytes = threeVertexFile().data;
    // The count is little endian, so setting the first of its four bytes makes it 2.
    bytes[bytes.size() - 4] = 2; // morph target count 2
    MeshFormat m;
    std::istringstream in(bytes);
    eng::GeometryRead result = eng::GeometryRead::Refused;
    EXPECT_TRUE(eng::readHordeGeometry(in, m, &result));
    // Morph targets do not refuse the file: the indices before them are kept and the result is
    // Partial.
    EXPECT_EQ(result, eng::GeometryRead::Partial);
    EXPECT_EQ(m.indexCount(), 3u);
    EXPECT_TRUE(logged("Error: There are 2 Morph targets!")) << captured.str();
}

TEST_F(GeometryFileTest, RefusedFilesLeaveTheMeshAsItWas)
{
    const std::string good = threeVertexFile().data;
    // Returns a copy of the good file with a little-endian u32 written at the given offset.
    auto replaced = [&](size_t at, uint32_t value) {
        std::string s = good;
        for (int i = 0; i < 4; ++i)
            s[at + i] = char((value >> (8 * i)) & 0xff);
        return s;
    };
    // The last 20 bytes are the index count, three indices and the morph count.
    const size_t indexCountAt = good.size() - 20;
    struct Case {
        const char* what;
        std::string bytes;
        const char* log;
    };
    // Offsets are into the 222-byte file. After the version and joint count 214 bytes remain,
    // after the header 206, and after the index count 16. Offset 20 is stream 0's element size,
    // and indexCountAt + 12 is the third index.
    const std::vector<Case> cases = {
        {"empty", "", "Error: Geometry data refused: no version"},
        {"version 4", replaced(0, 4), "Error: WRONG GEO VERSION!: 4"},
        {"joint count beyond the data", replaced(4, 0x10000000), "Error: Geometry data refused: joint count 268435456 does not fit the 214 bytes left"},
        {"vertex count beyond the data", replaced(12, 0xffffffff), "Error: Geometry data refused: vertex count 4294967295 does not fit the 206 bytes left"},
        {"positions for fewer vertices", header(1, 3).stream(0, 12, 2, positions).data,
         "Error: Geometry data refused: stream 0 holds fewer than 3 vertices"},
        {"position element size 16", replaced(20, 16), "Error: Geometry data refused: stream 0 has element size 16, expected 12"},
        {"texture element size 4", replaced(good.find(std::string("\x06\0\0\0\x08\0\0\0", 8)) + 4, 4),
         "Error: Geometry data refused: stream 6 has element size 4, expected 8"},
        {"index count beyond the data", replaced(indexCountAt, 0x40000000), "Error: Geometry data refused: index count 1073741824 does not fit the 16 bytes left"},
        {"index at the vertex count", replaced(indexCountAt + 12, 3), "Error: Geometry data refused: index 2 is 3, not below the vertex count 3"},
        {"no morph target count", good.substr(0, good.size() - 4), "Error: Geometry data refused: no morph target count"},
    };
    // Every case reads into a copy of the skinned mesh and must leave it as it was, so a refused
    // read writes nothing into the caller's mesh.
    MeshFormat before = skinnedMesh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLog();
        MeshFormat m = before;
        std::istringstream in(c.bytes);
        // Starts at Complete so the check can see the reader overwrite it with Refused.
        eng::GeometryRead result = eng::GeometryRead::Complete;
        EXPECT_FALSE(eng::readHordeGeometry(in, m, &result));
        EXPECT_EQ(result, eng::GeometryRead::Refused);
        EXPECT_TRUE(logged(c.log)) << "expected " << c.log << "\nactual:\n" << captured.str();
        EXPECT_EQ(m.vertexCount(), 4u);
        EXPECT_EQ(m.indices(), before.indices());
        EXPECT_EQ(m.jointCount(), 2u);
        EXPECT_EQ(m.positions()[3], before.positions()[3]);
    }
}

TEST_F(GeometryFileTest, EveryCutOfAGoodFileIsRefused)
{
    const std::string good = written(skinnedMesh());
    // Every prefix, from the empty string to one byte short of the whole file, must fail and leave
    // a fresh mesh with no vertices or indices.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        bool ok = true;
        const MeshFormat m = readBytes(good.substr(0, cut), &ok);
        ASSERT_FALSE(ok) << "cut at " << cut;
        ASSERT_EQ(m.vertexCount(), 0u) << "cut at " << cut;
        ASSERT_EQ(m.indexCount(), 0u) << "cut at " << cut;
    }
}

TEST_F(GeometryFileTest, ReadsFromAStreamThatCannotSeek)
{
    // tellg and seekg fail on this buffer, yet the three-vertex file still reads in full.
    OneWayBuffer buffer(threeVertexFile().data);
    std::istream in(&buffer);
    MeshFormat m;
    EXPECT_TRUE(eng::readHordeGeometry(in, m));
    EXPECT_EQ(m.vertexCount(), 3u);
    EXPECT_EQ(m.indexCount(), 3u);
}

TEST_F(GeometryFileTest, ReaderStopsRightAfterTheMorphTargetCount)
{
    // Bytes after the morph target count must stay in the stream, unread, for the following
    // extraction to find "tail".
    std::istringstream in(threeVertexFile().data + "tail");
    MeshFormat m;
    ASSERT_TRUE(eng::readHordeGeometry(in, m));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "tail");
}

// Like the camera file fixture: a manager rooted at the data directory, and load() writes a file
// and then fetches it as a model resource.
class ModelResourceTest : public rendertest::LogCaptureTest {
protected:
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        eng::registerResourceAllocators(*manager);
    }
    void TearDown() override
    {
        manager.reset();
        LogCaptureTest::TearDown();
    }
    std::shared_ptr<eng::ModelResource> load(const std::string& path, const std::string& bytes)
    {
        testenv::writeFile(dataRoot + path, bytes);
        return std::dynamic_pointer_cast<eng::ModelResource>(
            manager->getResource(eng::Path(path), eng::ModelResource::staticType()));
    }
    std::shared_ptr<eng::ResourceManager> manager;
};

TEST_F(ModelResourceTest, LoadsTheGeometryBehindTheTag)
{
    // geometryFileBytes is the H3DG tag followed by exactly what writeHordeGeometry writes.
    const std::string file = eng::geometryFileBytes(skinnedMesh());
    EXPECT_EQ(file, "H3DG" + written(skinnedMesh()));
    const auto model = load("gfx/geo/mesh.geo", file);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getMesh().vertexCount(), 4u);
    EXPECT_EQ(model->getMesh().indexCount(), 6u);
    EXPECT_EQ(model->getInverseBindPose().jointCount(), 2u);
    // The loaded inverse bind pose holds the source mesh's matrix for joint 1.
    EXPECT_EQ(model->getInverseBindPose().getJoint(1), skinnedMesh().getInverseBindMatrix(1));
    EXPECT_TRUE(logged("Debug: ModelResource loaded."));
    EXPECT_EQ(countStarting("Error:"), 0) << captured.str();
}

TEST_F(ModelResourceTest, WrongTagIsOnlyLogged)
{
    // A wrong four-byte tag is only logged, and the geometry after it still loads.
    const auto model = load("gfx/geo/odd.geo", "ABCD" + written(skinnedMesh()));
    ASSERT_TRUE(model);
    EXPECT_TRUE(logged("Error: Header was not H3DG! ABCD"));
    EXPECT_EQ(model->getMesh().vertexCount(), 4u);
}

TEST_F(ModelResourceTest, FileReadInPartIsNamedAndKeepsItsStreams)
{
    std::string bytes = eng::geometryFileBytes(skinnedMesh());
    // Offset 4 + 16 + 128 skips the tag, the header and two joint matrices to reach the low byte
    // of the first stream's id, which becomes 9.
    bytes[4 + 16 + 128] = 9; // the first stream's id
    const auto model = load("gfx/geo/part.geo", bytes);
    ASSERT_TRUE(model);
    EXPECT_TRUE(logged("Error: ERROR: STREAM 9"));
    EXPECT_TRUE(logged("Warning: Geometry file read in part: gfx/geo/part.geo")) << captured.str();
    // Reading stops at stream 9. The vertex count from the header and the joints are kept, no
    // indices are read, and the warning names the file.
    EXPECT_EQ(model->getMesh().vertexCount(), 4u);
    EXPECT_EQ(model->getMesh().indexCount(), 0u);
    EXPECT_EQ(model->getMesh().jointCount(), 2u);
}

TEST_F(ModelResourceTest, RefusedFileIsNamedAndLeavesAnEmptyMesh)
{
    std::string bytes = "H3DG" + written(skinnedMesh());
    // Cutting 30 bytes makes the reader refuse the file. The model then holds an empty mesh and
    // the error names the file.
    bytes.resize(bytes.size() - 30);
    const auto model = load("gfx/geo/cut.geo", bytes);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getMesh().vertexCount(), 0u);
    EXPECT_EQ(model->getMesh().indexCount(), 0u);
    EXPECT_TRUE(logged("Error: Geometry file refused: gfx/geo/cut.geo")) << captured.str();

    // Two bytes cannot hold the four-byte tag. The log shows XXXX where the tag would be, and then
    // the file is refused.
    const auto tiny = load("gfx/geo/tiny.geo", "H3");
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(logged("Error: Header was not H3DG! XXXX"));
    EXPECT_TRUE(logged("Error: Geometry file refused: gfx/geo/tiny.geo"));
}
