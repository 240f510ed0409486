#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class RigidBody;

// The physics back end's side of a rigid body: no world to join, so every operation does
// nothing and every query answers zero.
class RigidBodyDynamicsImpl {
public:
    explicit RigidBodyDynamicsImpl(RigidBody* owner) : owner(owner) {}
    virtual ~RigidBodyDynamicsImpl() = default;
    RigidBody* getOwner() const { return owner; }

    void addToWorld() {}
    void removeFromWorld() {}
    void syncTransform() {}
    float getSpeed() const { return 0.0f; }
    Vector3f getLinearVelocity() const { return Vector3f::Zero(); }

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
    bool hasReference() const { return !reference.expired(); }
    RigidBodyDynamicsImpl& getDynamics() const { return *dynamics; }

    // Nothing is simulated: the operations do nothing, the queries answer zero.
    void applyForce(const Vector3f&) {}
    void applyImpulse(const Vector3f&) {}
    void applyTorque(const Vector3f&) {}
    void setLinearVelocity(const Vector3f&) {}
    void setAngularVelocity(const Vector3f&) {}
    void setMass(float) {}
    void setKinematic(bool) {}
    float getMass() const { return 0.0f; }
    float getSpeed() const { return 0.0f; }
    Vector3f getLinearVelocity() const { return Vector3f::Zero(); }
    Vector3f getAngularVelocity() const { return Vector3f::Zero(); }

private:
    bool flag = false;
    std::weak_ptr<Component> reference;
    std::unique_ptr<RigidBodyDynamicsImpl> dynamics;
};

} // namespace eng
