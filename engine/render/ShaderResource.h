#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

class ShaderResourceGraphicsImpl;

// A shader text file under "gfx/shaders/": sampler names on its first line, then named GLSL
// sections that the shader passes are built from.
class ShaderResource : public Resource {
public:
    explicit ShaderResource(const Path& path);
    ~ShaderResource() override;
    ShaderResource(const ShaderResource&) = delete;
    ShaderResource& operator=(const ShaderResource&) = delete;

    static int staticType() { return static_cast<int>(ResourceType::ShaderResource); }
    void setData(std::vector<uint8_t> bytes, std::shared_ptr<ResourceManager> manager) override;
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    std::vector<std::string> getSamplerNames() const;
    ShaderResourceGraphicsImpl* getGraphics() const { return graphics; }

private:
    ShaderResourceGraphicsImpl* graphics;
};

} // namespace eng
