/*
 * A table resource whose type id is ResourceType::TableResource. loadFile reads nothing from the
 * file, so entries() returns the map as constructed, which is empty.
 */
#pragma once
#include <map>
#include <string>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A table's resource; its file's content is not read.
class TableResource : public Resource {
public:
    explicit TableResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::TableResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile&) override {}

    const std::map<std::string, std::string>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string> m_entries;
};

} // namespace eng
