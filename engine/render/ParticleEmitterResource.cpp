#include "engine/render/ParticleEmitterResource.h"

#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"

namespace eng {

void ParticleEmitterResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    char tag[4] = {'1', '2', '3', '4'};
    if (!readTag(in, tag))
        return;
    // Each value is taken only when all four of its bytes are there.
    if (readI32(in, components) && readI32(in, componentType) && readI32(in, width))
        readI32(in, height);
}

} // namespace eng
