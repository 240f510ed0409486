/*
 * Declares a rigid body resource that owns a dynamics part through a raw pointer. It answers a
 * fixed mass and inertia without reading its file.
 */
#pragma once
#include "engine/Math.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

class RigidBodyResource;

class RigidbodyResourceDynamicsImpl {
public:
    explicit RigidbodyResourceDynamicsImpl(RigidBodyResource* resource) : m_resource(resource) {}
    virtual ~RigidbodyResourceDynamicsImpl() = default;

private:
    RigidBodyResource* m_resource;
};

// A rigid body's settings; no file content is read.
class RigidBodyResource : public Resource {
public:
    explicit RigidBodyResource(const Path& path) : Resource(path), m_dynamics(new RigidbodyResourceDynamicsImpl(this)) {}
    ~RigidBodyResource() override { delete m_dynamics; }
    // Copying is deleted because a copy would share m_dynamics, and both destructors would delete
    // it.
    RigidBodyResource(const RigidBodyResource&) = delete;
    RigidBodyResource& operator=(const RigidBodyResource&) = delete;
    static int staticType() { return static_cast<int>(ResourceType::RigidBodyResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile&) override {}

    // Mass and inertia are constants, 1 and (1, 1, 1), whatever resource was loaded.
    float getMass() const { return 1.0f; }
    Vector3f getInertia() const { return Vector3f(1.0f, 1.0f, 1.0f); }

private:
    RigidbodyResourceDynamicsImpl* m_dynamics;
};

} // namespace eng
