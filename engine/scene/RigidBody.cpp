/*
 * Builds the rigid-body shell with a do-nothing dynamics back end pointing back at it.
 */
#include "engine/scene/RigidBody.h"

namespace eng {

RigidBody::RigidBody(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName)
{
    dynamics = std::make_unique<RigidBodyDynamicsImpl>(this);
}

} // namespace eng
