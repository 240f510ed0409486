/*
 * Computes a skinner's joint matrices. The local pose from the graphics part is made global
 * through the skeleton resource and then multiplied by an inverse bind pose. The overload without
 * an argument takes that inverse bind pose from the group's Model.
 */
#include "engine/render/Skinner.h"

#include "engine/Log.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnerResource.h"
#include "engine/scene/Group.h"

namespace eng {

Skinner::Skinner(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), graphics(std::make_unique<SkinnerGraphicsImpl>(this))
{
}

void Skinner::updateSkinning(const Pose& inverseBindPose)
{
    const Pose local = graphics->getPose();
    // Without a skeleton resource the local pose is used unchanged, and the Warning is logged on
    // each call.
    if (!std::dynamic_pointer_cast<SkinnerResource>(getResource())) {
        defaultLog << LogLevel::Warning << "skinner has no resource" << LogEnd;
        skinning = local;
        return;
    }
    Pose global = local;
    // The skinner is passed on as a shared pointer obtained through weak_from_this. If no
    // shared_ptr owns it, lock gives null.
    global.inflate(std::static_pointer_cast<Skinner>(weak_from_this().lock()));
    skinning = global.multiply(inverseBindPose);
}

void Skinner::updateSkinning()
{
    const auto group = getParent();
    const auto model = group ? group->getComponent<Model>() : nullptr;
    // A missing group or Model gives a default Pose as the inverse bind pose.
    updateSkinning(model ? model->getInverseBindPose() : Pose());
}

} // namespace eng
