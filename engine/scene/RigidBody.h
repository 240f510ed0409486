#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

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
class RigidBody : public KindComponent<ComponentType::RigidBody, ResourceType::RigidBodyResource> {
public:
    RigidBody(std::weak_ptr<Group> parent, const std::string& debugName);

    bool getFlag() const { return flag; }
    void setReference(std::weak_ptr<Component> other) { reference = std::move(other); }
    void dropReference(const std::weak_ptr<Component>&) { reference.reset(); }

private:
    bool flag = false;
    std::weak_ptr<Component> reference;
    std::unique_ptr<RigidBodyDynamicsImpl> dynamics;
};

} // namespace eng
