#include "engine/render/ParticleEmitterResource.h"

#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"

namespace eng {

void ParticleEmitterResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    char tag[4] = {'1', '2', '3', '4'};
    if (!readTag(in, tag))
        return;
    // Each value is taken only when all four of its bytes are there; the texture sides only
    // when they are within range.
    int32_t w = width, h = height;
    if (readI32(in, components) && readI32(in, componentType) && readI32(in, w))
        readI32(in, h);
    if (w < 0 || w > kMaxSide || h < 0 || h > kMaxSide) {
        defaultLog << LogLevel::Warning << "Particle state size " << w << " x " << h << " is out of range, kept "
                   << width << " x " << height << ": " << getPath().toString() << LogEnd;
        return;
    }
    width = w;
    height = h;
}

} // namespace eng
