#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Pose.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class Animation;

// The animation's graphics part: samples the bound clip.
class AnimationGraphicsImpl {
public:
    explicit AnimationGraphicsImpl(Animation* owner) : owner(owner) {}
    virtual ~AnimationGraphicsImpl() = default;

    Pose samplePose(float t) const;

private:
    Animation* owner;
};

// Binds an animation clip and answers the skeleton's pose at a time given in frames,
// blending the two frames around it; the last frame blends into the first.
class Animation : public KindComponent<ComponentType::Animation, ResourceType::AnimationResource> {
public:
    Animation(std::weak_ptr<Group> parent, const std::string& debugName);

    // The bound clip's frame count; 0 without one.
    uint32_t frameCount() const;
    // No joints without a clip or when the clip has no frames. Negative times wrap
    // backwards from the first frame; a time that is not finite answers the first frame.
    Pose samplePose(float t) const { return graphics->samplePose(t); }

private:
    std::unique_ptr<AnimationGraphicsImpl> graphics;
};

} // namespace eng
