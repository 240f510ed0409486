/*
 * Builds a collider that owns a record pointing back at the collider itself.
 */
#include "engine/scene/Collider.h"

namespace eng {

Collider::Collider(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName)
{
    record = std::make_unique<ColliderRecord>();
    record->owner = this;
}

} // namespace eng
