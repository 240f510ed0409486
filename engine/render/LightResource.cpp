#include "engine/render/LightResource.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"

namespace eng {

namespace {

// Reads the text form's values in order; stops at the first one missing, leaving it and
// those after it unchanged.
void readText(std::istream& in, LightResource& light)
{
    float* floats[6] = {&light.colour[0], &light.colour[1], &light.colour[2], &light.colour[3],
                        &light.radius, &light.fieldOfView};
    for (float* f : floats) {
        float v;
        if (!(in >> v))
            return;
        *f = v;
    }
    uint32_t w, h;
    if (!(in >> w))
        return;
    if (!(in >> h))
        h = light.shadowHeight;
    light.takeShadowSize(w, h);
}

} // namespace

void LightResource::takeShadowSize(uint32_t width, uint32_t height)
{
    if (width > kMaxShadowSize || height > kMaxShadowSize) {
        defaultLog << LogLevel::Warning << "Light shadow size " << width << " x " << height << " is beyond "
                   << kMaxShadowSize << ", kept " << shadowWidth << " x " << shadowHeight << ": "
                   << getPath().toString() << LogEnd;
        return;
    }
    shadowWidth = width;
    shadowHeight = height;
}

void LightResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    // A file too short for its tag is taken as a binary one that ends at once: nothing is
    // read, the messages still tell what the light holds.
    char tag[4] = {0, 0, 0, 0};
    if (readTag(in, tag) && std::memcmp(tag, "TEXT", 4) == 0) {
        readText(in, *this);
        return;
    }

    float values[6];
    int got = 0;
    while (got < 6 && readF32(in, values[got]))
        ++got;
    if (defaultLog) {
        for (int i = 0; i < got; ++i)
            defaultLog->appendFloat(values[i]).appendText(" ");
        defaultLog->endMessage();
    }
    float* fields[6] = {&colour[0], &colour[1], &colour[2], &colour[3], &radius, &fieldOfView};
    for (int i = 0; i < got; ++i)
        *fields[i] = values[i];
    uint32_t w = shadowWidth, h = shadowHeight;
    bool whole = false;
    if (got == 6 && readU32(in, mapCount) && readU32(in, w)) {
        whole = readU32(in, h);
        takeShadowSize(w, h);
    }
    if (whole) {
        char unused[4];
        if (readBytes(in, unused, 4))
            readF32(in, auxValue);
    }
    defaultLog << "Light props: R:" << colour[0] << ",G:" << colour[1] << ",B:" << colour[2] << LogEnd;
    defaultLog << "Light props: Radius" << radius << ", fieldOfView:" << fieldOfView << LogEnd;
    defaultLog << "Map count: " << mapCount << LogEnd;
    defaultLog << LogLevel::Info << "Light reloading." << LogEnd;
}

} // namespace eng
