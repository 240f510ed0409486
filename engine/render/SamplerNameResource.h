#pragma once
#include <string>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// The sampler uniform name a SamplerName component gives its sampler: the file's first line.
class SamplerNameResource : public Resource {
public:
    explicit SamplerNameResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::SamplerNameResource); }
    void setData(std::vector<uint8_t>, std::shared_ptr<ResourceManager>) override {}
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
};

} // namespace eng
