#pragma once
#include <sstream>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A group record file, kept whole for the group that reads it.
class GroupResource : public Resource {
public:
    explicit GroupResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::GroupResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    std::stringstream& stream() { return m_stream; }

private:
    std::stringstream m_stream;
};

} // namespace eng
