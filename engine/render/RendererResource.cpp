/*
 * Builds a material resource whose material data points back at it, then reads the file into that
 * data.
 */
#include "engine/render/RendererResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

RendererResource::RendererResource(const Path& path)
    : Resource(path)
    , passes{Hash(std::string())}
    , material(std::make_unique<MaterialData>(this))
{
}

void RendererResource::loadFile(CachedFile& file)
{
    readMaterial(file.stream(), *material, getPath().text());
}

} // namespace eng
