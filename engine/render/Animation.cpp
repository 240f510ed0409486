/*
 * Samples a pose from the clip resource bound to an Animation, turning a time in frames into a
 * frame index and a blend fraction.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/render/AnimationResource.h"

namespace eng {

Animation::Animation(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), graphics(std::make_unique<AnimationGraphicsImpl>(this))
{
}

uint32_t Animation::frameCount() const
{
    const auto clip = std::dynamic_pointer_cast<AnimationResource>(getResource());
    return clip ? clip->frameCount() : 0;
}

Pose AnimationGraphicsImpl::samplePose(float t) const
{
    const auto clip = std::dynamic_pointer_cast<AnimationResource>(owner->getResource());
    if (!clip || clip->frameCount() == 0)
        return Pose();
    const uint32_t count = clip->frameCount();
    uint32_t index = 0;
    float frac = 0.0f;
    // The upper bound keeps the float within the int64 range, so the conversion is defined;
    // getFrame reduces the index modulo the frame count. Example: t 2.25 gives index 2 and
    // fraction 0.25.
    if (t >= 0.0f && t < 9.2e18f) {
        const int64_t whole = static_cast<int64_t>(t);
        index = static_cast<uint32_t>(whole);
        frac = t - static_cast<float>(whole);
    } else if (t < 0.0f && std::isfinite(t)) {
        // Example with 4 frames: t -0.5 gives below -1, fmod -1, wrapped 3, fraction 0.5, blending
        // frame 3 into frame 0.
        const double below = std::floor(static_cast<double>(t));
        const double wrapped = std::fmod(below, static_cast<double>(count)) + count;
        index = static_cast<uint32_t>(static_cast<uint64_t>(wrapped) % count);
        frac = static_cast<float>(static_cast<double>(t) - below);
    }
    const Pose a = clip->getFrame(index);
    const Pose b = clip->getFrame(index + 1);
    return a.interpolate(b, frac);
}

} // namespace eng
