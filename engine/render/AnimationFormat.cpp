/*
 * Reads an animation file into per-bone tracks of local transform matrices and answers the pose of
 * any frame from them. read first clears the clip, checks the tag, version and counts, and checks
 * that the remaining bytes can hold the announced bones before anything is reserved. It then
 * decodes each bone's name, optional flag and frame records into matrices. The members are set
 * only at the end, so a refused file leaves the empty clip that clear made.
 */
#include "engine/render/AnimationFormat.h"

#include <cmath>
#include <cstring>

#include <Eigen/Geometry>

#include "engine/Log.h"
#include "engine/resources/StreamRead.h"

namespace eng {

namespace {

constexpr size_t kNameBytes = 256;
// One record is ten 32-bit floats: quaternion x, y, z and w, a translation, then a scale.
constexpr size_t kFrameRecordBytes = 40;

// Bytes from the read position to the end; the position is kept.
uint64_t remainingBytes(std::istream& in)
{
    const std::streampos at = in.tellg();
    // A stream whose position cannot be read reports nothing left, so any bone with a nonzero size
    // is refused.
    if (at < 0)
        return 0;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(at);
    return end > at ? static_cast<uint64_t>(end - at) : 0;
}

void refuse(const std::string& why, const std::string& fileName)
{
    defaultLog << LogLevel::Error << "Animation file refused, " << why << ": " << fileName << LogEnd;
}

} // namespace

Pose AnimationFormat::getFrame(uint32_t index) const
{
    if (frames == 0)
        return Pose();
    // A track holding one matrix serves every frame; the modulo makes index frames wrap to frame
    // 0.
    const uint32_t frame = index % frames;
    Pose pose(tracks.size());
    for (size_t b = 0; b < tracks.size(); ++b)
        pose.setJoint(b, tracks[b].size() == 1 ? tracks[b][0] : tracks[b][frame]);
    return pose;
}

void AnimationFormat::clear()
{
    frames = 0;
    jointNames.clear();
    tracks.clear();
}

std::istream& HordeAnimationFormat::read(std::istream& in, const std::string& fileName)
{
    // Cleared first so that every early return leaves no joints and zero frames.
    clear();
    defaultLog << "Stream loading AnimationResource file." << LogEnd;
    char tag[4] = {0, 0, 0, 0};
    const bool haveTag = readTag(in, tag);
    if (!haveTag || std::memcmp(tag, "H3DA", 4) != 0) {
        defaultLog << LogLevel::Error << "Horde AnimationResource header mismatch: "
                   << std::string(tag, haveTag ? 4 : 0) << LogEnd;
        return in;
    }
    uint32_t version = 0, boneCount = 0, frameCount = 0;
    if (!readU32(in, version)) {
        refuse("it ends in its header", fileName);
        return in;
    }
    // Any other version is only logged; reading goes on, and only version 3 has the per-bone flag.
    if (version != 2 && version != 3)
        defaultLog << LogLevel::Error << "Horde AnimationResource version mismatch: " << version << LogEnd;
    if (!readU32(in, boneCount) || !readU32(in, frameCount)) {
        refuse("it ends in its header", fileName);
        return in;
    }
    defaultLog << "# Bones: " << boneCount << ", # frames: " << frameCount << LogEnd;
    // The limit is logged only; the bones are still read.
    if (boneCount > 256)
        defaultLog << LogLevel::Error << "More than 256 bones is NOT SUPPORTED at this point!" << LogEnd;

    // Every bone takes its name, its flag and at least one frame record (when there are
    // frames); a count the remaining bytes cannot hold is refused before anything is made.
    const bool flagged = version == 3;
    const uint64_t left = remainingBytes(in);
    const uint64_t leastPerBone = kNameBytes + (flagged ? 1 : 0) + (frameCount > 0 ? kFrameRecordBytes : 0);
    // The product is taken in 64 bits so a huge count cannot overflow. Example: version 3 with 10
    // frames needs 256 + 1 + 40 = 297 bytes per bone, so 3 bones need 891.
    if (uint64_t(boneCount) * leastPerBone > left) {
        refuse("its bones do not fit in it", fileName);
        return in;
    }

    std::vector<std::string> names;
    std::vector<Pose::Matrices> boneTracks;
    names.reserve(boneCount);
    boneTracks.reserve(boneCount);
    for (uint32_t b = 0; b < boneCount; ++b) {
        char field[kNameBytes];
        if (!readBytes(in, field, kNameBytes)) {
            refuse("it ends in a bone name", fileName);
            return in;
        }
        // A field without a zero byte gives all of its bytes.
        const void* zero = std::memchr(field, 0, kNameBytes);
        // Example: a name field whose fourth byte is zero gives a three-character name.
        const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - field) : kNameBytes;
        std::string name(field, length);
        defaultLog << "Loading bone " << name << LogEnd;
        names.push_back(std::move(name));

        bool compressed = false;
        if (flagged) {
            uint8_t flag = 0;
            if (!readBytes(in, &flag, 1)) {
                refuse("it ends in a bone record", fileName);
                return in;
            }
            compressed = flag != 0;
        }
        // A nonzero flag means one record stands for all frames; with no frames nothing is read.
        const uint32_t records = frameCount == 0 ? 0 : (compressed ? 1 : frameCount);
        // Checked per bone because compressed bones make the up-front estimate only a lower bound.
        if (uint64_t(records) * kFrameRecordBytes > remainingBytes(in)) {
            refuse("the frames of bone " + names.back() + " do not fit in it", fileName);
            return in;
        }
        Pose::Matrices track;
        track.reserve(records);
        for (uint32_t f = 0; f < records; ++f) {
            float v[10];
            for (float& x : v) {
                if (!readF32(in, x)) {
                    refuse("it ends in a frame record", fileName);
                    return in;
                }
            }
            const float* s = v + 7;
            // Scale is only reported; it is left out of the matrix.
            if (std::fabs(s[0] - 1.0f) > 1e-5f || std::fabs(s[1] - 1.0f) > 1e-5f || std::fabs(s[2] - 1.0f) > 1e-5f) {
                defaultLog << s[0] << " " << s[1] << " " << s[2] << LogEnd;
                defaultLog << LogLevel::Error << "Scaling in joints is not supported." << LogEnd;
            }
            // Eigen's quaternion constructor takes w first, so v[3] is w and v[0] to v[2] are x, y
            // and z.
            const Quaternionf q(v[3], v[0], v[1], v[2]);
            const float x = q.x(), y = q.y(), z = q.z(), w = q.w();
            Matrix4f m = Matrix4f::Identity();
            m(0, 0) = 1 - 2 * (y * y + z * z);
            m(0, 1) = 2 * (x * y - z * w);
            m(0, 2) = 2 * (x * z + y * w);
            m(1, 0) = 2 * (x * y + z * w);
            m(1, 1) = 1 - 2 * (x * x + z * z);
            m(1, 2) = 2 * (y * z - x * w);
            m(2, 0) = 2 * (x * z - y * w);
            m(2, 1) = 2 * (y * z + x * w);
            m(2, 2) = 1 - 2 * (x * x + y * y);
            // The translation goes into the last column, making a rotation-then-translation
            // transform.
            m(0, 3) = v[4];
            m(1, 3) = v[5];
            m(2, 3) = v[6];
            track.push_back(m);
            if (compressed && b + 1 == boneCount) {
                defaultLog << "Result: " << LogEnd;
                defaultLog << m << LogEnd;
            }
        }
        boneTracks.push_back(std::move(track));
    }
    // Reached only when every bone was read whole.
    frames = frameCount;
    jointNames = std::move(names);
    tracks = std::move(boneTracks);
    return in;
}

} // namespace eng
