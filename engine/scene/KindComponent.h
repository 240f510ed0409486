#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Types.h"

namespace eng {

// The answers a component kind gives unless it overrides them: its two type ids, no links,
// no per-step work, nothing to pass down, and registering joins the scene's sets.
template <ComponentType Kind, ResourceType ResourceKind>
class KindComponent : public Component {
public:
    KindComponent(std::weak_ptr<Group> parent, const std::string& debugName)
        : Component(std::move(parent), debugName)
    {
    }

    static int staticType() { return static_cast<int>(Kind); }
    static int staticResourceType() { return static_cast<int>(ResourceKind); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }
};

// A kind that keeps the world matrix its group passes down.
template <ComponentType Kind, ResourceType ResourceKind>
class PlacedKindComponent : public KindComponent<Kind, ResourceKind> {
public:
    using KindComponent<Kind, ResourceKind>::KindComponent;

    void propagateTransform(const Matrix4f& parentWorld) override { world = parentWorld; }
    Matrix4f getWorldMatrix() const { return world; }

private:
    Matrix4f world = Matrix4f::Identity();
};

} // namespace eng
