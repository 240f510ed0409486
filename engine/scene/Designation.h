#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// Registers its parent group in the scene under a number. The designation components are
// never bound to a resource: setResource ignores what it is given.
class DesignationIndex : public Component {
public:
    DesignationIndex(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::DesignationIndex); }
    static int staticResourceType() { return static_cast<int>(ResourceType::DesignationIndexResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void setResource(std::shared_ptr<Resource>) override {}
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override;

    void setIndex(int value);
    bool hasIndex() const { return indexSet; }
    int getIndex() const { return index; }

private:
    int index = 0;
    bool indexSet = false;
    std::weak_ptr<Group> designated; // the group the scene's entry was set to
};

// Registers its parent group in the scene under a name; the last designation of a name wins.
class DesignationString : public Component {
public:
    DesignationString(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::DesignationString); }
    static int staticResourceType() { return static_cast<int>(ResourceType::DesignationStringResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void setResource(std::shared_ptr<Resource>) override {}
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override;

    void setDesignation(const std::string& name);
    std::string getDesignation() const { return designation; }
    bool hasDesignation() const { return designationSet; }

private:
    std::string designation;
    bool designationSet = false;
    std::weak_ptr<Group> designated;
};

} // namespace eng
