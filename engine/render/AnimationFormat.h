#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/render/Pose.h"

namespace eng {

// An animation clip in memory: per bone its name and its local transform at every frame.
// A bone whose transform never changes keeps one matrix for all frames, so the memory a clip
// takes follows the bytes its file holds.
class AnimationFormat {
public:
    virtual ~AnimationFormat() = default;

    uint32_t frameCount() const { return frames; }
    size_t boneCount() const { return jointNames.size(); }
    // The pose of frame (index modulo the frame count); no joints when the clip has no
    // frames.
    Pose getFrame(uint32_t index) const;
    std::vector<std::string> getJointNames() const { return jointNames; }

protected:
    void clear();

    uint32_t frames = 0;
    std::vector<std::string> jointNames;
    // Per bone: one matrix (held for every frame) or one per frame.
    std::vector<Pose::Matrices> tracks;
};

// The animation files of the geometry format (tag "H3DA", versions 2 and 3).
class HordeAnimationFormat : public AnimationFormat {
public:
    // Fills the clip from the stream. A wrong tag, or a file that ends early or announces
    // more bones or frames than it can hold, leaves the clip empty (logged, naming the file).
    std::istream& read(std::istream& in, const std::string& fileName = std::string());
};

} // namespace eng
