/*
 * Keeps a Table's text entries; takeEntries copies a map in and then clears the source, which
 * empties entries when both are the same map.
 */
#include "engine/scene/Table.h"

namespace eng {

Table::Table(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName)
{
}

void Table::takeEntries(std::map<std::string, std::string>& source)
{
    if (&source != &entries)
        entries = source;
    source.clear();
}

} // namespace eng
