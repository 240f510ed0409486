#pragma once
#include <memory>
#include <string>

#include "engine/render/Pose.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class Skinner;

// The skinner's graphics part: the local pose it was last given.
class SkinnerGraphicsImpl {
public:
    explicit SkinnerGraphicsImpl(Skinner* owner) : owner(owner) {}
    virtual ~SkinnerGraphicsImpl() = default;

    Skinner* getOwner() const { return owner; }
    const Pose& getPose() const { return pose; }
    void setPose(const Pose& newPose) { pose = newPose; }

private:
    Skinner* owner;
    Pose pose;
};

// Gives a skinned model its joint matrices: the local pose made global through the
// skeleton, times the model's inverse bind matrices.
class Skinner : public KindComponent<ComponentType::Skinner, ResourceType::SkinnerResource> {
public:
    Skinner(std::weak_ptr<Group> parent, const std::string& debugName);

    // Computes the skinning matrices from the current local pose and the given inverse bind
    // pose (the Model's of this group). Without a skeleton the local pose passes through.
    void updateSkinning(const Pose& inverseBindPose);
    // The same with the inverse bind pose of the Model in this skinner's group (none without
    // a Model); the render pipeline calls it once per frame.
    void updateSkinning();
    Pose getSkinningPose() const { return skinning; }

    Pose getCurrentPose() const { return graphics->getPose(); }
    void setCurrentPose(const Pose& pose) { graphics->setPose(pose); }

private:
    Pose skinning;
    std::unique_ptr<SkinnerGraphicsImpl> graphics;
};

} // namespace eng
