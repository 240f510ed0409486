#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

class Collider;

struct ColliderRecord {
    Collider* owner = nullptr;
};

// Collider shell: holds data and detects nothing.
class Collider : public KindComponent<ComponentType::Collider, ResourceType::ColliderResource> {
public:
    Collider(std::weak_ptr<Group> parent, const std::string& debugName);

private:
    std::unique_ptr<ColliderRecord> record;
};

} // namespace eng
