#pragma once
#include <string>

#include "engine/resources/ByteStream.h"

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A group record file, kept whole for the group that reads it. The file's bytes are taken
// over from the load, not copied.
class GroupResource : public Resource {
public:
    explicit GroupResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::GroupResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    std::istream& stream() { return m_stream; }
    const std::string& bytes() const { return m_stream.bytes(); }

private:
    ByteStream m_stream;
};

} // namespace eng
