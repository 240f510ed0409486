#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

// Inner node of the scene tree: owns an ordered list of child components, any of which may
// again be a group. Its placement is the local matrix of its first Transform child.
//
// Group record (little-endian): type byte 4, unsigned 32-bit child count, then each child's
// own record in child-list order (5 bytes for a plain kind, a nested group record for a
// group). There is no reserved field between the count and the first child.
class Group : public Component {
public:
    Group(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Group() override;

    static int staticType() { return static_cast<int>(ComponentType::Group); }
    static int staticResourceType() { return static_cast<int>(ResourceType::GroupResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void setResource(std::shared_ptr<Resource> newResource) override;
    void link(const ComponentList&) override {}
    void debugPrint(std::ostream& out, unsigned depth) const override;
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void read(std::istream& in, std::weak_ptr<ResourceManager> manager) override;
    void write(std::ostream& out) const override;
    void propagateTransform(const Matrix4f& parentWorld) override;
    void registerSelf() override;

    std::shared_ptr<Scene> getScene() const { return scene.lock(); }
    void setScene(std::weak_ptr<Scene> newScene) { scene = std::move(newScene); }

    std::shared_ptr<Component> getComponent(int typeId) const;
    // The first child with the kind's type id, as the kind; empty when there is none or it
    // is of another class.
    template <class T>
    std::shared_ptr<T> getComponent() const
    {
        return std::dynamic_pointer_cast<T>(getComponent(T::staticType()));
    }
    bool hasComponent(int typeId) const;
    int countComponents(int typeId) const;
    unsigned getComponentCount() const { return static_cast<unsigned>(children.size()); }
    const ComponentList& getChildren() const { return children; }
    void setPropagate(bool on) { propagate = on; }
    bool getPropagate() const { return propagate; }
    std::shared_ptr<Component> findComponent(int typeId) const;
    ComponentList getSamplers() const;

    std::shared_ptr<Component> addComponent(int typeId, const std::string& debugName);
    void requireComponent(int typeId);
    void removeComponent(const std::shared_ptr<Component>& component);
    void removeAllComponents();
    // Once every other SamplerName and Shader child has a loaded resource, links the first
    // Shader child with the group's samplers. Called by the kinds whose resource was applied.
    void relinkShaders(const Component* applied);

    // Appends without any other bookkeeping; the scene's adopt uses it.
    void appendChild(const std::shared_ptr<Component>& component) { children.push_back(component); }

    // Upper bound on nested group records read in one go; deeper records count as corrupt.
    static constexpr int maxReadDepth = 256;

private:
    struct ReadState;
    bool readRecord(std::istream& in, const std::weak_ptr<ResourceManager>& manager, ReadState& state);

    ComponentList children;
    bool propagate = true;
    std::weak_ptr<Scene> scene;
};

// Links the i-th Sampler of the list with its i-th SamplerName, for as many pairs as exist.
void pairSamplers(const ComponentList& components);

} // namespace eng
