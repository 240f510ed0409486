#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Registers its parent group in the scene under a number. The designation components are
// never bound to a resource: setResource ignores what it is given.
class DesignationIndex : public KindComponent<ComponentType::DesignationIndex, ResourceType::DesignationIndexResource> {
public:
    DesignationIndex(std::weak_ptr<Group> parent, const std::string& debugName);

    void setResource(std::shared_ptr<Resource>) override {}

    void setIndex(int value);
    bool hasIndex() const { return indexSet; }
    int getIndex() const { return index; }

private:
    int index = 0;
    bool indexSet = false;
    std::weak_ptr<Group> designated; // the group the scene's entry was set to
};

// Registers its parent group in the scene under a name; the last designation of a name wins.
class DesignationString : public KindComponent<ComponentType::DesignationString, ResourceType::DesignationStringResource> {
public:
    DesignationString(std::weak_ptr<Group> parent, const std::string& debugName);

    void setResource(std::shared_ptr<Resource>) override {}

    void setDesignation(const std::string& name);
    std::string getDesignation() const { return designation; }
    bool hasDesignation() const { return designationSet; }

private:
    std::string designation;
    bool designationSet = false;
    std::weak_ptr<Group> designated;
};

} // namespace eng
