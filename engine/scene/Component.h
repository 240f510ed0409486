#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Path.h"
#include "engine/scene/Types.h"

namespace eng {

class Component;
class Group;
class Resource;
class ResourceManager;
class Scene;

// Weak component references ordered by their shared owner, as the scene keeps them per type.
using ComponentSet = std::set<std::weak_ptr<Component>, std::owner_less<std::weak_ptr<Component>>>;
using ComponentList = std::vector<std::shared_ptr<Component>>;

// The part of a component that holds its resource. A bound slave is in its resource's slave
// set, through which the resource re-applies itself after every load.
class ResourceSlave {
public:
    ResourceSlave() = default;
    ResourceSlave(const ResourceSlave&) = delete;
    ResourceSlave& operator=(const ResourceSlave&) = delete;
    virtual ~ResourceSlave();

    std::shared_ptr<Resource> getResource() const { return resource; }
    // Leaves the current resource's slave set, holds the new one (may be empty) and joins
    // its set.
    void attachTo(const std::shared_ptr<Resource>& newResource);

protected:
    std::shared_ptr<Resource> resource;
};

// Base of every scene element. Owned by shared pointers (its parent group's child list and
// any caller); the scene keeps weak references per type in an active and an inactive set.
class Component : public std::enable_shared_from_this<Component>, public ResourceSlave {
public:
    Component(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Component() override;

    virtual int getType() const = 0;
    virtual int getResourceType() const = 0;
    virtual void setResource(std::shared_ptr<Resource> newResource);
    virtual void link(const ComponentList& components) = 0;
    virtual void debugPrint(std::ostream& out, unsigned depth) const;
    virtual void writePayload(std::ostream& out) const;
    virtual void onActiveChanged(bool active) = 0;
    virtual void update(const float& step) = 0;
    // The 5-byte component record: type byte, then the bound resource's path hash.
    virtual void read(std::istream& in, std::weak_ptr<ResourceManager> manager);
    virtual void write(std::ostream& out) const;
    virtual void propagateTransform(const Matrix4f& parentWorld) = 0;
    virtual void registerSelf() = 0;

    std::shared_ptr<Group> getParent() const { return parent.lock(); }
    std::shared_ptr<Scene> getScene() const;
    bool isActive(const std::shared_ptr<Scene>& scene) const;
    const std::string& getDebugName() const { return debugName; }
    int hasDebugName() const;
    // A component another one made for itself (a light's volume, renderer and shader): it
    // lives in the group but is not written into group records, since its owner makes it
    // again after a read; written, every save and load would add another copy.
    bool isInternal() const { return internal; }
    void setInternal(bool on) { internal = on; }

    // Scene membership.
    void registerWithScene(int typeId);
    void setActive(bool active);
    void setParent(std::weak_ptr<Group> group);
    void detachFromParent();

    // Resources.
    void bind(const std::shared_ptr<Resource>& newResource);
    void loadResource(std::weak_ptr<ResourceManager> manager, const Path& path);
    void loadResourceByHash(std::weak_ptr<ResourceManager> manager, uint32_t hash);
    uint32_t getResourceHash() const;

    void linkWith(const std::shared_ptr<Component>& other);
    void copyFrom(std::weak_ptr<Component> source);
    // Local matrix of the Transform child of this group, or of the parent group; nullptr
    // when there is none.
    Matrix4f* getGroupMatrix();

    // The child of kind T of this group (of the parent group when this is not a group),
    // first adding one named "required created child" when there is none. Empty when there
    // is no live group or the kind can not be made.
    template <class T>
    std::shared_ptr<T> require()
    {
        return std::dynamic_pointer_cast<T>(requireChild(T::staticType()));
    }
    std::shared_ptr<Component> requireChild(int typeId);
    // The group itself for a group, else the group the component sits in.
    std::shared_ptr<Group> ownGroup();

protected:
    friend class Scene;
    void setParentLink(std::weak_ptr<Group> group) { parent = std::move(group); }

    std::weak_ptr<Group> parent;
    std::string debugName;
    bool internal = false;
};

} // namespace eng
