#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

class TableResource;

// A map of text to text hanging in a group. Binding it to a TableResource changes nothing
// in its entries.
class Table : public Component {
public:
    Table(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::Table); }
    static int staticResourceType() { return static_cast<int>(ResourceType::TableResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void link(const ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override;

    bool hasKey(const std::string& key) const { return entries.count(key) != 0; }
    const std::map<std::string, std::string>& getEntries() const { return entries; }
    // Replaces the entries with a copy of the given ones and empties the source.
    void takeEntries(std::map<std::string, std::string>& source);

private:
    std::map<std::string, std::string> entries;
};

} // namespace eng
