#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

class TableResource;

// A map of text to text hanging in a group. Binding it to a TableResource changes nothing
// in its entries.
class Table : public KindComponent<ComponentType::Table, ResourceType::TableResource> {
public:
    Table(std::weak_ptr<Group> parent, const std::string& debugName);


    bool hasKey(const std::string& key) const { return entries.count(key) != 0; }
    const std::map<std::string, std::string>& getEntries() const { return entries; }
    // Replaces the entries with a copy of the given ones and empties the source.
    void takeEntries(std::map<std::string, std::string>& source);

private:
    std::map<std::string, std::string> entries;
};

} // namespace eng
