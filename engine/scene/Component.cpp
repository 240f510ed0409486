/*
 * Shared behaviour of scene components: binding to a resource through its slave set, the 5-byte
 * record, and moving between the scene's per-type active and inactive sets. A record names its
 * resource by hash; the manager turns the hash back into a path, and loadResource then fetches the
 * resource and binds it. copyFrom round-trips the source's record through a string stream. The
 * helpers that work on a group go through ownGroup, which is the component itself for a group and
 * its parent otherwise.
 */
#include "engine/scene/Component.h"

#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <sstream>

namespace eng {

ResourceSlave::~ResourceSlave()
{
    // The component part has already left its resource's slave set; only the reference is
    // dropped here.
    resource.reset();
}

void ResourceSlave::attachTo(const std::shared_ptr<Resource>& newResource)
{
    // A slave that is not part of a Component still holds the reference but joins no slave set.
    Component* self = dynamic_cast<Component*>(this);
    // The old resource is left first, so its slave set no longer lists this component.
    if (resource && self)
        resource->removeSlave(self);
    resource = newResource;
    if (resource && self)
        resource->addSlave(self);
}

Component::Component(std::weak_ptr<Group> parentGroup, const std::string& name)
    : parent(std::move(parentGroup))
    , debugName(name)
{
}

Component::~Component()
{
    parent.reset();
    // Leaves the resource's slave set, so the set keeps no pointer to the destroyed component.
    attachTo(nullptr);
}

void Component::setResource(std::shared_ptr<Resource> newResource)
{
    attachTo(newResource);
}

void Component::debugPrint(std::ostream& out, unsigned depth) const
{
    for (unsigned level = 0; level < depth; ++level)
        out << "--";
    out << componentTypeName(getType()) << " : " << debugName << std::endl;
}

void Component::writePayload(std::ostream&) const {}

void Component::read(std::istream& in, std::weak_ptr<ResourceManager> manager)
{
    unsigned char bytes[5];
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    if (in.gcount() != static_cast<std::streamsize>(sizeof bytes))
        return; // a short record binds nothing; the group reader reports it
    // Byte 0 is the type byte that write stores, and it is ignored here. Bytes 1 to 4 are the hash
    // with the low byte first: 78 56 34 12 gives 0x12345678.
    const uint32_t hash = static_cast<uint32_t>(bytes[1]) | static_cast<uint32_t>(bytes[2]) << 8 |
                          static_cast<uint32_t>(bytes[3]) << 16 | static_cast<uint32_t>(bytes[4]) << 24;
    loadResourceByHash(manager, hash);
}

void Component::write(std::ostream& out) const
{
    const uint32_t hash = getResourceHash();
    const char bytes[5] = {
        static_cast<char>(getType() & 0xff),
        static_cast<char>(hash & 0xff),
        static_cast<char>((hash >> 8) & 0xff),
        static_cast<char>((hash >> 16) & 0xff),
        static_cast<char>((hash >> 24) & 0xff),
    };
    out.write(bytes, sizeof bytes);
}

std::shared_ptr<Scene> Component::getScene() const
{
    std::shared_ptr<Group> group = parent.lock();
    return group ? group->getScene() : nullptr;
}

bool Component::isActive(const std::shared_ptr<Scene>& scene) const
{
    if (!scene)
        return false;
    const ComponentSet* active = scene->getActiveSet(getType());
    // The cast gives a weak_ptr<Component>, the set's key type; on a const object, weak_from_this
    // would give a pointer to const.
    return active && active->count(const_cast<Component*>(this)->weak_from_this()) != 0;
}

int Component::hasDebugName() const
{
    // compare gives 0 when the name is exactly "UNSPECIFIED", so a nonzero result means a name was
    // given.
    return debugName.compare("UNSPECIFIED");
}

void Component::registerWithScene(int typeId)
{
    std::shared_ptr<Scene> scene = getScene();
    if (!scene)
        return;
    ComponentSet* active = scene->getActiveSet(typeId);
    if (!active)
        return;
    // A component is in at most one of the two sets of its type.
    if (ComponentSet* inactive = scene->getInactiveSet(typeId))
        inactive->erase(weak_from_this());
    active->insert(weak_from_this());
}

void Component::setActive(bool active)
{
    std::shared_ptr<Scene> scene = getScene();
    std::weak_ptr<Component> self = weak_from_this();
    // A component not yet owned by a shared pointer has no weak reference to store in a set.
    if (!scene || self.expired())
        return;
    const int typeId = getType();
    ComponentSet* activeSet = scene->getActiveSet(typeId);
    ComponentSet* inactiveSet = scene->getInactiveSet(typeId);
    if (!activeSet || !inactiveSet)
        return;
    // Nothing to do when already in the set asked for. A component in neither set (after a
    // detach) is put into the one asked for, inactive included.
    const bool alreadyThere = active ? activeSet->count(self) != 0 : inactiveSet->count(self) != 0;
    if (alreadyThere)
        return;
    if (active) {
        inactiveSet->erase(self);
        activeSet->insert(self);
    } else {
        activeSet->erase(self);
        inactiveSet->insert(self);
    }
    // Called only after the component has actually moved between sets.
    onActiveChanged(active);
}

void Component::setParent(std::weak_ptr<Group> group)
{
    std::shared_ptr<Group> target = group.lock();
    if (!target)
        return;
    std::shared_ptr<Component> self = weak_from_this().lock();
    if (!self)
        return;
    // The scene performs the move. Without a scene, or when the target group is gone, the
    // component stays where it is.
    if (std::shared_ptr<Scene> scene = target->getScene())
        scene->adopt(target, self);
}

void Component::detachFromParent()
{
    std::shared_ptr<Group> group = parent.lock();
    if (!group)
        return;
    // Keeps this component alive while its parent lets go of it.
    std::shared_ptr<Component> self = weak_from_this().lock();
    if (!self)
        return;
    std::shared_ptr<Scene> scene = group->getScene();
    group->removeComponent(self);
    // The component stays in the scene under the root group; without a scene its parent link
    // becomes empty.
    parent = scene ? scene->getRootGroup() : nullptr;
}

void Component::bind(const std::shared_ptr<Resource>& newResource)
{
    attachTo(newResource);
    // setResource runs again only for a loaded resource, so an override reached through bind sees
    // only loaded resources.
    if (newResource && newResource->isLoaded())
        setResource(newResource);
}

void Component::loadResource(std::weak_ptr<ResourceManager> manager, const Path& path)
{
    std::shared_ptr<ResourceManager> locked = manager.lock();
    // An empty path (an unknown hash in a record) names no file, even though the data root
    // itself exists.
    if (!locked || !path.hasText() || !locked->exists(path))
        return;
    // When the manager gives no resource, the current binding stays as it was.
    if (std::shared_ptr<Resource> found = locked->getResource(path, getResourceType()))
        bind(found);
}

void Component::loadResourceByHash(std::weak_ptr<ResourceManager> manager, uint32_t hash)
{
    std::shared_ptr<ResourceManager> locked = manager.lock();
    if (!locked)
        return;
    loadResource(manager, locked->unhash(hash));
}

uint32_t Component::getResourceHash() const
{
    // 0 when unbound, which write then stores as the hash.
    return resource ? resource->getHash() : 0u;
}

void Component::linkWith(const std::shared_ptr<Component>& other)
{
    link(ComponentList{other});
}

void Component::copyFrom(std::weak_ptr<Component> source)
{
    std::shared_ptr<Component> from = source.lock();
    if (!from)
        return;
    // Binding first gives access to the resource's manager; the record read below then binds again
    // by hash.
    setResource(from->getResource());
    std::stringstream record;
    from->write(record);
    record.seekg(0);
    std::weak_ptr<ResourceManager> manager;
    if (resource)
        manager = resource->getManager();
    read(record, manager);
}

std::shared_ptr<Group> Component::ownGroup()
{
    // Type comparison, so a group answers with itself rather than with its parent.
    if (getType() == Group::staticType())
        return std::dynamic_pointer_cast<Group>(weak_from_this().lock());
    return parent.lock();
}

Matrix4f* Component::getGroupMatrix()
{
    std::shared_ptr<Group> group = ownGroup();
    if (!group)
        return nullptr;
    std::shared_ptr<Transform> transform = group->getComponent<Transform>();
    // The pointer points into the Transform component and stays valid only while that component
    // lives.
    return transform ? &transform->localMatrix() : nullptr;
}

std::shared_ptr<Component> Component::requireChild(int typeId)
{
    std::shared_ptr<Group> group = ownGroup();
    if (!group)
        return nullptr;
    if (std::shared_ptr<Component> found = group->getComponent(typeId))
        return found;
    // May be empty when the kind can not be made.
    return group->addComponent(typeId, "required created child");
}

} // namespace eng
