/*
 * Keeps the scene tree's inner nodes: ordered child lists, queries over them, removal with scene
 * unregistration, world-matrix propagation, and the binary group record. A group takes its scene
 * from its parent at construction, and every child it makes goes through that scene's
 * addComponent. Reading first tries to find the stream's end, so an announced child count can be
 * capped to what the remaining bytes could hold. It then recurses through nested group records
 * under one shared ReadState, which tracks depth and lets each kind of message appear only once.
 */
#include "engine/scene/Group.h"

#include "engine/Log.h"
#include "engine/render/Shader.h"
#include "engine/resources/GroupResource.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <sstream>


namespace eng {

namespace {

// The whole group file a GroupResource keeps; nullptr for any other resource.
std::istream* groupResourceStream(Resource& resource)
{
    // Only a GroupResource supplies a stream; any other resource makes setResource bind it without
    // reading anything.
    if (GroupResource* group = dynamic_cast<GroupResource*>(&resource))
        return &group->stream();
    return nullptr;
}

// Smallest possible child record (type byte plus four bytes). Dividing the bytes left by it gives
// the most children that could still fit.
constexpr size_t componentRecordSize = 5;

// Little-endian: bytes {0x02, 0x01, 0x00, 0x00} give 2 + 1*256 = 258.
uint32_t readUint32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Mirror of readUint32: low byte first, so a written count reads back unchanged.
void writeUint32(std::ostream& out, uint32_t value)
{
    const char bytes[4] = {
        static_cast<char>(value & 0xff),
        static_cast<char>((value >> 8) & 0xff),
        static_cast<char>((value >> 16) & 0xff),
        static_cast<char>((value >> 24) & 0xff),
    };
    out.write(bytes, sizeof bytes);
}

} // namespace

// What one top-level read has seen so far: the end of the stream (when it can be found), the
// nesting depth, and which messages were already given, so that a bad record yields one
// message of each kind rather than one per child.
struct Group::ReadState {
    // -1 means the end could not be found (unseekable stream). Child counts are then not capped.
    std::streamoff end = -1;
    int depth = 0;
    bool errorLogged = false;
    bool badTypeLogged = false;
    bool zeroChildLogged = false;

    // Only the first error of a whole read is logged; later ones are dropped silently.
    void error(const std::string& text)
    {
        if (errorLogged)
            return;
        errorLogged = true;
        defaultLog << LogLevel::Error << text << LogEnd;
    }
};

// A group whose parent is already gone has no scene until setScene is called, and it can then make
// no children.
Group::Group(std::weak_ptr<Group> parentGroup, const std::string& name)
    : Component(parentGroup, name)
{
    if (std::shared_ptr<Group> locked = parentGroup.lock())
        scene = locked->scene;
}

// The children are unregistered while the scene pointer is still set. Resetting it first would
// skip the unregistering.
Group::~Group()
{
    removeAllComponents();
    scene.reset();
}

void Group::registerSelf()
{
    registerWithScene(staticType());
}

void Group::setResource(std::shared_ptr<Resource> newResource)
{
    // Captured before the base call replaces the resource, so the warning fires only when a bound
    // group is rebound while it has children.
    const bool wasBound = static_cast<bool>(resource);
    Component::setResource(newResource);
    if (wasBound && !children.empty())
        defaultLog << LogLevel::Warning << "Reloading Group, will cause problems." << LogEnd;
    if (!newResource)
        return;
    std::istream* stream = groupResourceStream(*newResource);
    if (!stream)
        return;
    // Clearing first lets a stream left at eof or fail by an earlier read seek again. The second
    // rewind leaves the resource's stream at its start for the next reader.
    stream->clear();
    stream->seekg(0);
    read(*stream, newResource->getManager());
    stream->clear();
    stream->seekg(0);
}

void Group::debugPrint(std::ostream& out, unsigned depth) const
{
    Component::debugPrint(out, depth);
    for (const std::shared_ptr<Component>& child : children)
        child->debugPrint(out, depth + 1);
}

void Group::write(std::ostream& out) const
{
    // The count written skips internal children, so it matches the number of records that follow.
    const char type = static_cast<char>(getType());
    out.write(&type, 1);
    uint32_t written = 0;
    for (const std::shared_ptr<Component>& child : children)
        written += child->isInternal() ? 0 : 1;
    writeUint32(out, written);
    for (const std::shared_ptr<Component>& child : children)
        if (!child->isInternal())
            child->write(out);
}

void Group::read(std::istream& in, std::weak_ptr<ResourceManager> manager)
{
    ReadState state;
    // tellg gives -1 on a stream that cannot report its position; state.end then stays -1.
    const std::streampos start = in.tellg();
    if (start != std::streampos(-1)) {
        in.seekg(0, std::ios::end);
        const std::streampos end = in.tellg();
        in.seekg(start);
        // If measuring the end failed, the flags are cleared so the read still proceeds, just
        // without a cap.
        if (end != std::streampos(-1) && in)
            state.end = static_cast<std::streamoff>(end);
        else
            in.clear();
    }
    readRecord(in, manager, state);
}

// Returns false on the first failure, and every caller up the recursion stops at once. Children
// already added stay in the tree.
bool Group::readRecord(std::istream& in, const std::weak_ptr<ResourceManager>& manager, ReadState& state)
{
    unsigned char header[5];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != static_cast<std::streamsize>(sizeof header)) {
        state.error("Group record truncated: the header needs 5 bytes.");
        return false;
    }
    // A wrong type byte is reported once, and reading goes on with bytes 1 to 4 taken as the
    // count.
    if (header[0] != staticType() && !state.badTypeLogged) {
        state.badTypeLogged = true;
        defaultLog << LogLevel::Critical
                   << "Something went wrong in deserializing the binary: Invalid peek performed before iteration!"
                   << LogEnd;
    }
    // Held in 64 bits so comparing with fits cannot overflow.
    uint64_t count = readUint32(header + 1);
    // Checked after the header is consumed, so the stream has moved past the rejected record's
    // header.
    if (state.depth >= maxReadDepth) {
        state.error("Group record corrupt: groups nested too deeply.");
        return false;
    }
    if (state.end >= 0) {
        const std::streampos here = in.tellg();
        // If the position cannot be read, nothing is assumed to be left and fits becomes 0.
        const std::streamoff left = here == std::streampos(-1) ? 0 : state.end - static_cast<std::streamoff>(here);
        const uint64_t fits = left > 0 ? static_cast<uint64_t>(left) / componentRecordSize : 0;
        // Example: 1000 children announced with 40 bytes left gives fits = 8. One error is logged
        // and reading continues with 8 children.
        if (count > fits) {
            std::ostringstream text;
            text << "Group record corrupt or truncated: " << count << " children announced, room for " << fits << ".";
            state.error(text.str());
            count = fits;
        }
    }
    std::shared_ptr<Scene> owner = scene.lock();
    // With no scene no child can be made, so the record counts as read only if it announced none.
    if (!owner)
        return count == 0;
    // Needs this group to be owned by a shared_ptr; the new children are parented to it.
    std::shared_ptr<Group> self = std::static_pointer_cast<Group>(weak_from_this().lock());
    for (uint64_t i = 0; i < count; ++i) {
        // The type byte is only peeked: the child's own record starts with it and consumes it.
        const int peeked = in.peek();
        if (peeked == std::char_traits<char>::eof()) {
            // Only failbit is dropped; eofbit stays set, so the stream still reports its end.
            in.clear(in.rdstate() & ~std::ios::failbit);
            state.error("Group record truncated: the stream ended before the last child.");
            return false;
        }
        const int childType = peeked & 0xff;
        // A zero type byte is reported once and is still handed to addComponent.
        if (childType == 0 && !state.zeroChildLogged) {
            state.zeroChildLogged = true;
            defaultLog << LogLevel::Critical
                       << "Something went wrong in deserializing the binary! Component Type was a group!" << LogEnd;
        }
        std::shared_ptr<Component> child =
            owner->addComponent(childType, self, "deserialized " + componentTypeName(childType));
        if (!child) {
            // No second message for type 0, since the critical message already covered it.
            if (childType != 0)
                state.error("Group record corrupt: no component kind for type " + std::to_string(childType) + ".");
            return false;
        }
        // Only children of the Group type recurse. The depth is raised just around the call, so
        // siblings are checked at the same depth. The child group locks its own scene, which it
        // copied from this group at construction.
        if (Group* childGroup = childType == staticType() ? dynamic_cast<Group*>(child.get()) : nullptr) {
            ++state.depth;
            const bool ok = childGroup->readRecord(in, manager, state);
            --state.depth;
            if (!ok)
                return false;
        } else {
            // A plain child reads its own record; a short read leaves the stream failed, which
            // ends the whole read.
            child->read(in, manager);
            if (!in) {
                state.error("Group record truncated: a child record is short.");
                return false;
            }
        }
    }
    return true;
}

void Group::propagateTransform(const Matrix4f& parentWorld)
{
    // Switching propagation off freezes the whole subtree: no descendant receives a new matrix.
    if (!propagate)
        return;
    Matrix4f world = parentWorld;
    // Only the first Transform child counts. Children receive parentWorld * local, or parentWorld
    // unchanged when there is no Transform.
    if (std::shared_ptr<Transform> transform = getComponent<Transform>())
        world = parentWorld * transform->getMatrix();
    for (const std::shared_ptr<Component>& child : children)
        child->propagateTransform(world);
}

std::shared_ptr<Component> Group::getComponent(int typeId) const
{
    // Direct children only, in list order; findComponent searches deeper.
    for (const std::shared_ptr<Component>& child : children)
        if (child->getType() == typeId)
            return child;
    return nullptr;
}

bool Group::hasComponent(int typeId) const
{
    return static_cast<bool>(getComponent(typeId));
}

int Group::countComponents(int typeId) const
{
    // Counts direct children only.
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [typeId](const std::shared_ptr<Component>& child) {
                                              return child->getType() == typeId;
                                          }));
}

std::shared_ptr<Component> Group::findComponent(int typeId) const
{
    // Depth first: a direct match wins before descending into that child, and an earlier child's
    // whole subtree is searched before later siblings.
    for (const std::shared_ptr<Component>& child : children) {
        if (child->getType() == typeId)
            return child;
        if (const Group* group = child->getType() == staticType() ? dynamic_cast<const Group*>(child.get()) : nullptr)
            if (std::shared_ptr<Component> found = group->findComponent(typeId))
                return found;
    }
    return nullptr;
}

ComponentList Group::getSamplers() const
{
    ComponentList samplers;
    // Direct Sampler children in list order. pairSamplers relies on that order.
    for (const std::shared_ptr<Component>& child : children)
        if (child->getType() == static_cast<int>(ComponentType::Sampler))
            samplers.push_back(child);
    return samplers;
}

std::shared_ptr<Component> Group::addComponent(int typeId, const std::string& name)
{
    // Without a live scene nothing is created and null is returned.
    std::shared_ptr<Scene> owner = scene.lock();
    if (!owner)
        return nullptr;
    return owner->addComponent(typeId, std::static_pointer_cast<Group>(weak_from_this().lock()), name);
}

void Group::requireComponent(int typeId)
{
    // Adds only when no direct child of the type exists, so repeated calls leave one.
    if (!hasComponent(typeId))
        addComponent(typeId, "Required component");
}

void Group::removeComponent(const std::shared_ptr<Component>& component)
{
    if (!component)
        return;
    // The scene drops the component from its sets before the group releases it. Every copy of the
    // pointer in the list is erased.
    if (std::shared_ptr<Scene> owner = scene.lock())
        owner->unregister(component);
    children.erase(std::remove(children.begin(), children.end(), component), children.end());
}

void Group::removeAllComponents()
{
    // Kept as weak pointers so that, after the clear, any child still alive must be held
    // elsewhere, and it is reported.
    std::vector<std::weak_ptr<Component>> copy(children.begin(), children.end());
    if (std::shared_ptr<Scene> owner = scene.lock())
        for (const std::weak_ptr<Component>& child : copy)
            owner->unregister(child);
    children.clear();
    for (const std::weak_ptr<Component>& child : copy) {
        if (std::shared_ptr<Component> survivor = child.lock())
            defaultLog << LogLevel::Warning << "Component of type " << componentTypeName(survivor->getType())
                       << ", debug name " << survivor->getDebugName() << " is not expired." << LogEnd;
    }
}

void Group::relinkShaders(const Component* applied)
{
    const int shaderType = static_cast<int>(ComponentType::Shader);
    const int samplerNameType = static_cast<int>(ComponentType::SamplerName);
    for (const std::shared_ptr<Component>& child : children) {
        // The component whose resource is being applied is skipped, so its own load state does not
        // hold up the link.
        if (child.get() == applied)
            continue;
        const int type = child->getType();
        if (type != shaderType && type != samplerNameType)
            continue;
        const std::shared_ptr<Resource> bound = child->getResource();
        // The first Shader or SamplerName child without a loaded resource stops everything; a
        // later call retries.
        if (!bound || !bound->isLoaded())
            return;
    }
    if (std::shared_ptr<Shader> shader = getComponent<Shader>())
        linkShaderSamplers(*shader);
}

void pairSamplers(const ComponentList& components)
{
    ComponentList samplers;
    ComponentList names;
    for (const std::shared_ptr<Component>& component : components) {
        if (!component)
            continue;
        if (component->getType() == static_cast<int>(ComponentType::Sampler))
            samplers.push_back(component);
        else if (component->getType() == static_cast<int>(ComponentType::SamplerName))
            names.push_back(component);
    }
    // Pairs by position: with 3 samplers and 2 names, samplers 0 and 1 are linked and the third is
    // left alone.
    for (size_t i = 0; i < samplers.size() && i < names.size(); ++i)
        samplers[i]->linkWith(names[i]);
}

} // namespace eng
