/*
 * Builds the bytes of H3DA animation files and skeleton files, with every number little-endian.
 * u32 writes the low byte first, and f32 passes a float's bit pattern through u32. h3da writes the
 * tag, version, bone count and frame count, then for each bone a 256-byte name field, a flag byte
 * in version 3 only, and each record's ten floats in the order q, t, s. Records go out as given,
 * unchecked against the frame count.
 */
#pragma once
// Builders of animation and skeleton files for the tests and the fuzz seeds.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace animfiles {

// Low byte first: 0x01020304 gives the bytes 04 03 02 01.
inline std::string u32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

inline std::string f32(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u32(u);
}

// Rotation quaternion (x, y, z, w), translation, scale.
struct FrameRecord {
    float q[4] = {0, 0, 0, 1};
    float t[3] = {0, 0, 0};
    float s[3] = {1, 1, 1};
};

inline FrameRecord moved(float x, float y, float z)
{
    FrameRecord r;
    r.t[0] = x;
    r.t[1] = y;
    r.t[2] = z;
    return r;
}

struct Bone {
    std::string name;
    bool compressed = false;
    std::vector<FrameRecord> records;
};

inline std::string nameField(const std::string& name)
{
    std::string field = name.substr(0, 256);
    // A name of 256 or more characters is cut and keeps no zero byte; a shorter one is padded with
    // zeros.
    field.resize(256, '\0');
    return field;
}

inline std::string h3da(uint32_t version, uint32_t frames, const std::vector<Bone>& bones)
{
    std::string s = "H3DA" + u32(version) + u32(static_cast<uint32_t>(bones.size())) + u32(frames);
    for (const Bone& b : bones) {
        s += nameField(b.name);
        if (version == 3)
            s += static_cast<char>(b.compressed ? 1 : 0);
        for (const FrameRecord& r : b.records) {
            for (float v : r.q)
                s += f32(v);
            for (float v : r.t)
                s += f32(v);
            for (float v : r.s)
                s += f32(v);
        }
    }
    return s;
}

inline std::string skeleton(const std::vector<std::pair<int32_t, std::string>>& joints)
{
    std::string s;
    for (const auto& j : joints)
        s += u32(static_cast<uint32_t>(j.first)) + j.second + std::string(1, '\0');
    return s;
}

} // namespace animfiles
