#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationFormat.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

class AnimationResource;

struct AnimationResourceData {
    explicit AnimationResourceData(AnimationResource* owner) : resource(owner) {}
    AnimationResource* resource;
    HordeAnimationFormat format;
};

// Reads the clip from the stream into the payload (replacing what it held) and leaves the
// stream where it was.
void loadAnimationResource(AnimationResourceData& data, std::istream& in);

// An animation clip read from a geometry-format animation file.
class AnimationResource : public Resource {
public:
    explicit AnimationResource(const Path& path) : Resource(path), data(std::make_unique<AnimationResourceData>(this)) {}
    static int staticType() { return static_cast<int>(ResourceType::AnimationResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    const AnimationFormat& getFormat() const { return data->format; }
    uint32_t frameCount() const { return data->format.frameCount(); }
    Pose getFrame(uint32_t index) const { return data->format.getFrame(index); }
    std::vector<std::string> getJointNames() const { return data->format.getJointNames(); }

private:
    std::unique_ptr<AnimationResourceData> data;
};

} // namespace eng
