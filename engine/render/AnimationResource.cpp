/*
 * Loads an animation clip into a resource's payload from a cached file, putting the stream back
 * where it started.
 */
#include "engine/render/AnimationResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void loadAnimationResource(AnimationResourceData& data, std::istream& in)
{
    in.clear();
    const std::streampos at = in.tellg();
    data.format = HordeAnimationFormat();
    data.format.read(in, data.resource ? data.resource->getPath().toString() : std::string());
    // Clears the failure flags the read may have set, since a stream in a failed state would
    // ignore the seek back.
    in.clear();
    in.seekg(at);
}

void AnimationResource::loadFile(CachedFile& file)
{
    loadAnimationResource(*data, file.stream());
}

} // namespace eng
