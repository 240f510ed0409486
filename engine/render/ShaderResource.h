#pragma once
#include <string>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A shader text file: sampler names, then named GLSL sections.
// Keeps the file's bytes as loaded for the kind's reader.
class ShaderResource : public Resource {
public:
    explicit ShaderResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::ShaderResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    const std::string& content() const { return m_content; }

private:
    std::string m_content;
};

} // namespace eng
