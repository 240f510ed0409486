#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// A drawn mesh: keeps the world matrix its group passes down.
class Model : public Component {
public:
    Model(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::Model); }
    static int staticResourceType() { return static_cast<int>(ResourceType::ModelResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f& parentWorld) override { world = parentWorld; }
    void registerSelf() override { registerWithScene(staticType()); }
    Matrix4f getWorldMatrix() const { return world; }

private:
    Matrix4f world = Matrix4f::Identity();
};

} // namespace eng
