/*
 * Shader file resource that owns its graphics part through a raw pointer. That part parses the
 * file and holds the sampler names.
 */
#include "engine/render/ShaderResource.h"

#include "engine/render/ShaderResourceGraphicsImpl.h"
#include "engine/resources/FileCache.h"

namespace eng {

ShaderResource::ShaderResource(const Path& path) : Resource(path), graphics(new ShaderResourceGraphicsImpl(this)) {}

ShaderResource::~ShaderResource()
{
    delete graphics;
}

void ShaderResource::setData(std::vector<uint8_t> bytes, std::shared_ptr<ResourceManager> manager)
{
    Resource::setData(std::move(bytes), std::move(manager));
}

void ShaderResource::loadFile(CachedFile& file)
{
    graphics->read(file.stream());
}

std::vector<std::string> ShaderResource::getSamplerNames() const
{
    // Returned by value, so each caller gets its own copy of the names.
    return graphics->samplerNames;
}

} // namespace eng
