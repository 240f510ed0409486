#pragma once
#include <string>

#include "engine/resources/FileCache.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A resource kind whose reader is not written yet: it keeps the file's bytes as loaded.
template <ResourceType Kind>
class ContentResource : public Resource {
public:
    explicit ContentResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(Kind); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override { m_content = file.takeContents(); }

    const std::string& content() const { return m_content; }

private:
    std::string m_content;
};

} // namespace eng
