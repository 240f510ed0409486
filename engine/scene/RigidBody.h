#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class RigidBody;

class RigidBodyDynamicsImpl {
public:
    explicit RigidBodyDynamicsImpl(RigidBody* owner) : owner(owner) {}
    virtual ~RigidBodyDynamicsImpl() = default;
    RigidBody* getOwner() const { return owner; }

private:
    RigidBody* owner;
};

// Rigid-body shell: holds data and simulates nothing.
class RigidBody : public Component {
public:
    RigidBody(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::RigidBody); }
    static int staticResourceType() { return static_cast<int>(ResourceType::RigidBodyResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override { registerWithScene(staticType()); }
    bool getFlag() const { return flag; }
    void setReference(std::weak_ptr<Component> other) { reference = std::move(other); }
    void dropReference(const std::weak_ptr<Component>&) { reference.reset(); }

private:
    bool flag = false;
    std::weak_ptr<Component> reference;
    std::unique_ptr<RigidBodyDynamicsImpl> dynamics;
};

} // namespace eng
