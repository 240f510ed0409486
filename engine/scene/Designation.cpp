#include "engine/scene/Designation.h"

#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

bool sameOwner(const std::weak_ptr<Group>& a, const std::weak_ptr<Group>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// Erases the map entry of the old key only while it still names the group this component
// designated: another component may have designated a different group under that key since.
template <class Map, class Key>
void eraseOwnEntry(Map& map, const Key& key, const std::weak_ptr<Group>& designated)
{
    auto found = map.find(key);
    if (found != map.end() && sameOwner(found->second, designated))
        map.erase(found);
}

} // namespace

DesignationIndex::DesignationIndex(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName)
{
}

void DesignationIndex::setIndex(int value)
{
    std::shared_ptr<Group> group = getParent();
    std::shared_ptr<Scene> scene = getScene();
    if (!group || !scene)
        return;
    auto& map = scene->groupIndexMap();
    if (indexSet)
        eraseOwnEntry(map, index, designated);
    indexSet = true;
    index = value;
    designated = group;
    map[value] = group;
}

DesignationString::DesignationString(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName)
{
}

void DesignationString::setDesignation(const std::string& name)
{
    std::shared_ptr<Group> group = getParent();
    std::shared_ptr<Scene> scene = getScene();
    if (!group || !scene)
        return;
    auto& map = scene->groupNameMap();
    if (designationSet)
        eraseOwnEntry(map, designation, designated);
    designationSet = true;
    designation = name;
    designated = group;
    map[name] = group;
}

} // namespace eng
