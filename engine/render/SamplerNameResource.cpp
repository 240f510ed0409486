/*
 * Reads the sampler name as the file's first line, without its newline.
 */
#include "engine/render/SamplerNameResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void SamplerNameResource::loadFile(CachedFile& file)
{
    std::string line;
    std::getline(file.stream(), line);
    m_name = line;
}

} // namespace eng
