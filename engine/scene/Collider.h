#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class Collider;

struct ColliderRecord {
    Collider* owner = nullptr;
};

// Collider shell: holds data and detects nothing.
class Collider : public Component {
public:
    Collider(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::Collider); }
    static int staticResourceType() { return static_cast<int>(ResourceType::ColliderResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }
private:
    std::unique_ptr<ColliderRecord> record;
};

} // namespace eng
