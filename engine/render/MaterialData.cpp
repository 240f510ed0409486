/*
 * Parses a material file from a stream. The whole stream is read into a MaterialCursor, whose
 * reads fail instead of running past the end. readMaterial walks it as a four-byte tag, then
 * either one pass line or a little-endian record of version, 16 value bytes, named flags and named
 * four-float uniforms. Passes and flags go to the owning RendererResource, values and uniforms to
 * the MaterialData, and everything read before a failure is kept.
 */
#include "engine/render/MaterialData.h"

#include <cstring>
#include <iterator>

#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/render/RendererResource.h"
#include "engine/resources/ResourceManager.h"

namespace eng {

namespace {

// The file's bytes with a read position that knows how many remain.
class MaterialCursor {
public:
    explicit MaterialCursor(std::string data) : bytes(std::move(data)) {}

    size_t left() const { return bytes.size() - pos; }

    bool take(void* out, size_t count)
    {
        // Nothing is copied and the position stays put when too few bytes remain.
        if (count > left())
            return false;
        std::memcpy(out, bytes.data() + pos, count);
        pos += count;
        return true;
    }

    bool u32(uint32_t& value)
    {
        uint8_t b[4];
        if (!take(b, 4))
            return false;
        // Little-endian: the bytes 01 02 03 04 give 0x04030201.
        value = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
        return true;
    }

    bool f32(float& value)
    {
        uint32_t u = 0;
        if (!u32(u))
            return false;
        // The float takes the word's bit pattern unchanged.
        std::memcpy(&value, &u, 4);
        return true;
    }

    // Bytes up to a zero byte, which is consumed; false when no zero byte remains.
    bool name(std::string& out)
    {
        const size_t end = bytes.find('\0', pos);
        if (end == std::string::npos)
            return false;
        out.assign(bytes, pos, end - pos);
        pos = end + 1;
        return true;
    }

    // Bytes up to a line feed (consumed) or the end.
    std::string line()
    {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string out(bytes, pos, end - pos);
        // Without a line feed the position stops at the end, so later reads find nothing.
        pos = end < bytes.size() ? end + 1 : end;
        return out;
    }

private:
    std::string bytes;
    size_t pos = 0;
};

void refuse(const std::string& fileName, const std::string& what)
{
    defaultLog << LogLevel::Error << "Material file " << fileName << ": " << what << LogEnd;
}

// Smallest record of a uniform: an empty name's zero byte and four floats.
constexpr size_t kMinUniformSize = 17;

} // namespace

void readMaterial(std::istream& in, MaterialData& material, const std::string& fileName)
{
    MaterialCursor file{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    // With no owner, pass and flag names are read but dropped.
    RendererResource* owner = material.resource;

    char tag[4];
    const bool hasTag = file.take(tag, 4);
    defaultLog << LogLevel::Warning << "Renderer resources are a work in progress!" << LogEnd;
    if (!hasTag) {
        refuse(fileName, "too short for its tag; nothing read");
        return;
    }

    if (std::memcmp(tag, "TEXT", 4) == 0) {
        std::string pass = file.line();
        // The pass name is hashed after trimming, so surrounding spaces do not change it.
        trim(pass);
        if (owner)
            owner->passes.insert(Hash(pass));
        return;
    }
    // A wrong tag is only logged, and the bytes are still read as a MATE record; the version below
    // is handled the same way.
    if (std::memcmp(tag, "MATE", 4) != 0)
        defaultLog << LogLevel::Error << "Header is " << std::string(tag, 4) << ", expected MATE" << LogEnd;

    uint32_t version = 0;
    if (!file.u32(version)) {
        refuse(fileName, "ends before its version; nothing more read");
        return;
    }
    if (version != 1)
        defaultLog << LogLevel::Error << "Version is " << version << ", expected 1" << LogEnd;

    std::array<uint8_t, 16> values;
    if (!file.take(values.data(), values.size())) {
        refuse(fileName, "ends before its 16 material values; nothing more read");
        return;
    }
    // Values are stored before the later checks, so a file cut off further on still changes them.
    material.values = values;

    uint32_t flagCount = 0;
    if (!file.u32(flagCount)) {
        refuse(fileName, "ends before its flag count; nothing more read");
        return;
    }
    defaultLog << "Flag count is " << flagCount << LogEnd;
    // Every flag name takes at least its zero byte.
    if (flagCount > file.left()) {
        refuse(fileName, "flag count " + std::to_string(flagCount) + " does not fit the " +
                             std::to_string(file.left()) + " bytes left; nothing more read");
        return;
    }
    for (uint32_t i = 0; i < flagCount; ++i) {
        std::string flag;
        if (!file.name(flag)) {
            refuse(fileName, "flag " + std::to_string(i) + " has no end; nothing more read");
            return;
        }
        if (owner)
            owner->flags.insert(flag);
    }

    uint32_t uniformCount = 0;
    if (!file.u32(uniformCount)) {
        refuse(fileName, "ends before its uniform count; nothing more read");
        return;
    }
    defaultLog << "Uniform count is " << uniformCount << LogEnd;
    // Example: 40 bytes left allow at most 2 uniforms, since 40 / 17 is 2; this bounds the loop
    // before anything is inserted into the map.
    if (uniformCount > file.left() / kMinUniformSize) {
        refuse(fileName, "uniform count " + std::to_string(uniformCount) + " does not fit the " +
                             std::to_string(file.left()) + " bytes left; nothing more read");
        return;
    }
    for (uint32_t i = 0; i < uniformCount; ++i) {
        std::string name;
        Vector4f value;
        if (!file.name(name) || !file.f32(value.x()) || !file.f32(value.y()) || !file.f32(value.z()) ||
            !file.f32(value.w())) {
            refuse(fileName, "uniform " + std::to_string(i) + " is cut off; nothing more read");
            return;
        }
        // A repeated name replaces the earlier value.
        material.uniforms[name] = value;
    }
}

} // namespace eng
