/*
 * Reads and writes the binary geometry format: a version, joint matrices, vertex streams keyed by
 * id, 32-bit indices and a morph target count, all little-endian. Reading first measures the bytes
 * left in the stream, or copies a stream that cannot report its length into memory. A Cursor then
 * checks every count against that length before anything is allocated. readGeometry fills a copy
 * of the mesh, which replaces the caller's mesh unless the outcome is Refused. Writing emits the
 * same layout, turning normal-frame vectors into 16-bit values and weights into bytes, and
 * zero-filling short arrays.
 */
#include "engine/render/HordeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/Convert.h"
#include "engine/Log.h"
#include "engine/resources/StreamRead.h"

namespace eng {

namespace {

// The only version accepted on read, and the one written on save.
constexpr uint32_t geometryVersion = 5;
// Turns a signed 16-bit value into -1..1: 32767 gives 1.0, and -16384 gives about -0.5.
constexpr float shortScale = 1.0f / 32767.0f;
// A byte of 255 becomes weight 1.0, and 128 about 0.502.
constexpr float byteScale = 1.0f / 255.0f;

// Reads from a stream whose remaining length is known, refusing every read that would
// pass its end.
class Cursor {
public:
    Cursor(std::istream& in, uint64_t left) : m_in(in), m_left(left) {}

    uint64_t left() const { return m_left; }
    // True when count elements of the given size fit in the bytes left.
    bool fits(uint64_t count, uint64_t size) const { return count <= m_left / size; }

    bool u32(uint32_t& value)
    {
        // Checks the remaining length before reading, so m_left never wraps below zero.
        if (m_left < 4 || !readU32(m_in, value))
            return false;
        m_left -= 4;
        return true;
    }

    bool block(std::string& bytes, uint64_t count)
    {
        // Compared before the buffer is sized, so a huge count from the file fails without
        // allocating.
        if (count > m_left)
            return false;
        bytes.assign(static_cast<size_t>(count), '\0');
        if (!readBytes(m_in, &bytes[0], bytes.size()))
            return false;
        m_left -= count;
        return true;
    }

private:
    std::istream& m_in;
    uint64_t m_left;
};

// Built from byte shifts, so the result is little-endian on any host: bytes 01 00 00 00 give 1.
uint32_t u32At(const char* p)
{
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

float f32At(const char* p)
{
    const uint32_t bits = u32At(p);
    float value;
    // Copies the bits rather than converting the number.
    std::memcpy(&value, &bits, 4);
    return value;
}

int16_t i16At(const char* p)
{
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    // Bytes FF 7F give 32767; bytes 01 80 give -32767 after the signed cast.
    return static_cast<int16_t>(uint16_t(b[0]) | (uint16_t(b[1]) << 8));
}

// Finds the bytes from the current position to the end by seeking to the end and back; fails for a
// stream already in error or one that reports position -1.
bool measure(std::istream& in, uint64_t& left)
{
    if (!in)
        return false;
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1))
        return false;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    // Clears the flags before seeking back, in case the seek to the end set them.
    in.clear();
    in.seekg(start);
    if (end == std::istream::pos_type(-1) || end < start || !in)
        return false;
    left = static_cast<uint64_t>(end - start);
    return true;
}

void refuse(const std::string& why)
{
    defaultLog << LogLevel::Error << "Geometry data refused: " << why << LogEnd;
}

std::string text(uint64_t value) { return std::to_string(value); }

// Three signed 16-bit fractions per vertex into x, y, z.
template <class Vec>
void readShortTriples(const std::string& bytes, MeshFormat::Array<Vec>& to, size_t count)
{
    for (size_t v = 0; v < count; ++v) {
        for (int c = 0; c < 3; ++c)
            to[v][c] = static_cast<float>(i16At(&bytes[v * 6 + c * 2])) * shortScale;
    }
}

GeometryRead readGeometry(Cursor& in, MeshFormat& mesh)
{
    uint32_t version = 0;
    if (!in.u32(version)) {
        refuse("no version");
        return GeometryRead::Refused;
    }
    if (version != geometryVersion) {
        defaultLog << LogLevel::Error << "WRONG GEO VERSION!: " << toString(static_cast<float>(version)) << LogEnd;
        return GeometryRead::Refused;
    }

    uint32_t jointCount = 0;
    if (!in.u32(jointCount)) {
        refuse("no joint count");
        return GeometryRead::Refused;
    }
    defaultLog << LogLevel::Debug << "Joint count: " << jointCount << LogEnd;
    // Tested as count <= left / 64, so the product is never formed unchecked; 10 joints need 640
    // bytes.
    if (!in.fits(jointCount, 64)) {
        refuse("joint count " + text(jointCount) + " does not fit the " + text(in.left()) + " bytes left");
        return GeometryRead::Refused;
    }
    std::string bytes;
    if (!in.block(bytes, uint64_t(jointCount) * 64)) {
        refuse("joint matrices cut short");
        return GeometryRead::Refused;
    }
    mesh.setJointCount(jointCount);
    for (uint32_t j = 0; j < jointCount; ++j) {
        Matrix4f m;
        for (int k = 0; k < 16; ++k)
            m.data()[k] = f32At(&bytes[j * 64 + k * 4]);
        mesh.pose().setJoint(j, m);
    }

    uint32_t streamCount = 0;
    uint32_t vertexCount = 0;
    if (!in.u32(streamCount) || !in.u32(vertexCount)) {
        refuse("no stream or vertex count");
        return GeometryRead::Refused;
    }
    // Every stream holds at least four bytes per vertex.
    if (!in.fits(vertexCount, 4)) {
        refuse("vertex count " + text(vertexCount) + " does not fit the " + text(in.left()) + " bytes left");
        return GeometryRead::Refused;
    }
    const size_t n = vertexCount;
    // Sized before any stream, so every stream writes its vertices by index.
    mesh.resize(n);

    for (uint32_t s = 0; s < streamCount; ++s) {
        uint32_t id = 0;
        uint32_t elementSize = 0;
        if (!in.u32(id) || !in.u32(elementSize)) {
            refuse("stream header " + text(s) + " cut short");
            return GeometryRead::Refused;
        }
        // Bytes per vertex the arrays hold; the element size must match where it decides.
        uint32_t perVertex = 0;
        bool sized = false;
        switch (id) {
        // Ids 0, 4, 6 and 7 must declare exactly their per-vertex size; ids 1-3 and 5 have their
        // declared size ignored.
        case 0: perVertex = 12; sized = true; break;
        case 1: case 2: case 3: perVertex = 6; break;
        case 4: perVertex = 4; sized = true; break;
        case 5: perVertex = 4; break;
        case 6: case 7: perVertex = 8; sized = true; break;
        default:
            defaultLog << LogLevel::Error << "ERROR: STREAM " << id << LogEnd;
            // An unknown id stops the read with Partial; the streams before it are kept, and no
            // indices are read.
            return GeometryRead::Partial;
        }
        if (sized && elementSize != perVertex) {
            refuse("stream " + text(id) + " has element size " + text(elementSize) + ", expected " + text(perVertex));
            return GeometryRead::Refused;
        }
        // Checks the whole stream against the bytes left before reading it.
        if (!in.fits(vertexCount, perVertex) || !in.block(bytes, uint64_t(vertexCount) * perVertex)) {
            refuse("stream " + text(id) + " holds fewer than " + text(vertexCount) + " vertices");
            return GeometryRead::Refused;
        }
        switch (id) {
        case 0:
            for (size_t v = 0; v < n; ++v)
                mesh.positions()[v] = Vector3f(f32At(&bytes[v * 12]), f32At(&bytes[v * 12 + 4]), f32At(&bytes[v * 12 + 8]));
            break;
        case 1: readShortTriples(bytes, mesh.normals(), n); break;
        case 2: readShortTriples(bytes, mesh.tangents(), n); break;
        case 3: readShortTriples(bytes, mesh.bitangents(), n); break;
        case 4:
            for (size_t v = 0; v < n; ++v) {
                for (int c = 0; c < 4; ++c)
                    mesh.jointIds()[v][c] = static_cast<uint8_t>(bytes[v * 4 + c]);
            }
            break;
        case 5:
            for (size_t v = 0; v < n; ++v) {
                for (int c = 0; c < 4; ++c)
                    mesh.weights()[v][c] = static_cast<float>(static_cast<uint8_t>(bytes[v * 4 + c])) * byteScale;
            }
            break;
        case 6:
            for (size_t v = 0; v < n; ++v)
                mesh.texCoords()[v] = Vector2f(f32At(&bytes[v * 8]), f32At(&bytes[v * 8 + 4]));
            break;
        case 7:
            for (size_t v = 0; v < n; ++v)
                mesh.texCoords2()[v] = Vector2f(f32At(&bytes[v * 8]), f32At(&bytes[v * 8 + 4]));
            break;
        }
    }

    // Handedness of the tangent frame.
    for (size_t v = 0; v < mesh.positions().size(); ++v) {
        const Vector3f normal = mesh.normals()[v];
        const Vector3f tangent = mesh.tangents()[v].head<3>();
        const Vector3f bitangent = mesh.bitangents()[v].head<3>();
        // w becomes -1 when (normal × tangent) · bitangent is negative, otherwise 1; normal z,
        // tangent x and bitangent y give +1.
        mesh.tangents()[v].w() = normal.cross(tangent).dot(bitangent) < 0.0f ? -1.0f : 1.0f;
    }

    uint32_t indexCount = 0;
    if (!in.u32(indexCount)) {
        refuse("no index count");
        return GeometryRead::Refused;
    }
    if (!in.fits(indexCount, 4) || !in.block(bytes, uint64_t(indexCount) * 4)) {
        refuse("index count " + text(indexCount) + " does not fit the " + text(in.left()) + " bytes left");
        return GeometryRead::Refused;
    }
    mesh.indices().resize(indexCount);
    for (uint32_t i = 0; i < indexCount; ++i) {
        const uint32_t index = u32At(&bytes[size_t(i) * 4]);
        // Every index must name an existing vertex: index 5 with 5 vertices is refused.
        if (index >= vertexCount) {
            refuse("index " + text(i) + " is " + text(index) + ", not below the vertex count " + text(vertexCount));
            return GeometryRead::Refused;
        }
        mesh.indices()[i] = index;
    }

    uint32_t morphTargets = 0;
    if (!in.u32(morphTargets)) {
        refuse("no morph target count");
        return GeometryRead::Refused;
    }
    // Morph targets are not read; a non-zero count returns Partial with the indices already
    // stored.
    if (morphTargets != 0) {
        defaultLog << LogLevel::Error << "There are " << morphTargets << " Morph targets!" << LogEnd;
        return GeometryRead::Partial;
    }
    return GeometryRead::Complete;
}

GeometryRead readMeasured(std::istream& in, uint64_t left, MeshFormat& mesh)
{
    // Read into a copy, so that a refused file leaves the container as it was.
    MeshFormat read = mesh;
    Cursor cursor(in, left);
    const GeometryRead outcome = readGeometry(cursor, read);
    // Partial also replaces the mesh, so a read that stopped early keeps what it got.
    if (outcome != GeometryRead::Refused)
        mesh = std::move(read);
    return outcome;
}

void putU32(std::ostream& out, uint32_t value)
{
    // Least significant byte first, the order u32At reads.
    const char b[4] = {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff),
                       char((value >> 24) & 0xff)};
    out.write(b, 4);
}

void putF32(std::ostream& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putU32(out, bits);
}

// value x scale truncated toward zero, clamped to [low, high]; NaN gives 0.
long quantise(float value, float scale, long low, long high)
{
    const float scaled = value * scale;
    // NaN is the only value that is not equal to itself.
    if (!(scaled == scaled))
        return 0;
    if (scaled <= static_cast<float>(low))
        return low;
    if (scaled >= static_cast<float>(high))
        return high;
    // quantise(1.5, 32767, -32767, 32767) gives 32767, and quantise(-0.5, 32767, ...) gives -16383
    // by truncation.
    return static_cast<long>(scaled);
}

template <class Vec>
void putShortTriples(std::ostream& out, uint32_t id, const MeshFormat::Array<Vec>& from, size_t count)
{
    putU32(out, id);
    // Element size 6: three 16-bit values per vertex, with vertices past the array's end written
    // as zero.
    putU32(out, 6);
    for (size_t v = 0; v < count; ++v) {
        for (int c = 0; c < 3; ++c) {
            const float value = v < from.size() ? from[v][c] : 0.0f;
            // Going through int16 to uint16 keeps the two's-complement bits: -1 is written as
            // bytes FF FF.
            const auto q = static_cast<uint16_t>(static_cast<int16_t>(quantise(value, 32767.0f, -32767, 32767)));
            const char b[2] = {char(q & 0xff), char(q >> 8)};
            out.write(b, 2);
        }
    }
}

void putPairs(std::ostream& out, uint32_t id, const MeshFormat::Array<Vector2f>& from, size_t count)
{
    putU32(out, id);
    // Element size 8: two little-endian floats per vertex.
    putU32(out, 8);
    for (size_t v = 0; v < count; ++v) {
        const Vector2f value = v < from.size() ? from[v] : Vector2f::Zero();
        putF32(out, value.x());
        putF32(out, value.y());
    }
}

} // namespace

std::istream& readHordeGeometry(std::istream& in, MeshFormat& mesh, GeometryRead* result)
{
    defaultLog << LogLevel::Debug << "Loading Horde3d geo file." << LogEnd;
    uint64_t left = 0;
    GeometryRead outcome;
    if (measure(in, left)) {
        outcome = readMeasured(in, left, mesh);
    } else {
        // A stream that cannot tell its length is taken whole first.
        const std::string rest{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::istringstream copy(rest);
        // The in-memory copy can always be measured; its length is the number of bytes taken from
        // the original stream.
        outcome = readMeasured(copy, rest.size(), mesh);
    }
    // Only a refused read marks the caller's stream as failed; Partial leaves it good.
    if (outcome == GeometryRead::Refused)
        in.setstate(std::ios::failbit);
    if (result)
        *result = outcome;
    return in;
}

std::ostream& writeHordeGeometry(std::ostream& out, const MeshFormat& mesh)
{
    defaultLog << LogLevel::Debug << "Saving Horde3d geo file." << LogEnd;
    const uint32_t joints = static_cast<uint32_t>(mesh.jointCount());
    putU32(out, geometryVersion);
    putU32(out, joints);
    for (const Matrix4f& m : mesh.pose().matrices()) {
        for (int k = 0; k < 16; ++k)
            putF32(out, m.data()[k]);
    }

    const size_t n = mesh.vertexCount();
    // Six streams (positions, three frame streams, two texture-coordinate sets), or eight with
    // joint ids and weights.
    putU32(out, joints > 0 ? 8 : 6);
    putU32(out, static_cast<uint32_t>(n));

    putU32(out, 0);
    putU32(out, 12);
    for (const Vector3f& p : mesh.positions()) {
        putF32(out, p.x());
        putF32(out, p.y());
        putF32(out, p.z());
    }
    putShortTriples(out, 1, mesh.normals(), n);
    putShortTriples(out, 2, mesh.tangents(), n);
    putShortTriples(out, 3, mesh.bitangents(), n);

    if (joints > 0) {
        putU32(out, 4);
        putU32(out, 4);
        for (size_t v = 0; v < n; ++v) {
            const Vector4ub ids = v < mesh.jointIds().size() ? mesh.jointIds()[v] : Vector4ub::Zero();
            out.write(reinterpret_cast<const char*>(ids.data()), 4);
        }
        putU32(out, 5);
        putU32(out, 4);
        // Weight 0.5 is written as 127 by truncation.
        for (size_t v = 0; v < n; ++v) {
            const Vector4f w = v < mesh.weights().size() ? mesh.weights()[v] : Vector4f::Zero();
            for (int c = 0; c < 4; ++c)
                out.put(static_cast<char>(static_cast<uint8_t>(quantise(w[c], 255.0f, 0, 255))));
        }
    }

    putPairs(out, 6, mesh.texCoords(), n);
    putPairs(out, 7, mesh.texCoords2(), n);

    // Index count, then each index as four bytes.
    putU32(out, static_cast<uint32_t>(mesh.indexCount()));
    for (uint32_t index : mesh.indices())
        putU32(out, index);
    // Morph target count, always zero.
    putU32(out, 0);
    return out;
}

std::string geometryFileBytes(const MeshFormat& mesh)
{
    std::ostringstream out;
    // The tag goes first, because writeHordeGeometry starts at the version field.
    out.write(geometryFileTag, 4);
    writeHordeGeometry(out, mesh);
    return out.str();
}

} // namespace eng
