#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// Binds an image to a shader sampler; never updated.
class Sampler : public Component {
public:
    Sampler(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::Sampler); }
    static int staticResourceType() { return static_cast<int>(ResourceType::SamplerResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }
};

} // namespace eng
