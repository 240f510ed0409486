/*
 * Parses a camera text file made of the word CAM and four numbers, storing them only when all five
 * tokens read.
 */
#include "engine/render/CameraResource.h"

#include <string>

#include "engine/Log.h"
#include "engine/resources/FileCache.h"

namespace eng {

void CameraResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    std::string word;
    float values[4];
    bool whole = (in >> word) && word == "CAM";
    for (int i = 0; whole && i < 4; ++i)
        whole = static_cast<bool>(in >> values[i]);
    // The numbers go to a local array first, so a wrong word or a missing number leaves the fields
    // and the read flag unchanged.
    if (!whole) {
        defaultLog << LogLevel::Warning << "Camera resource is invalid!" << LogEnd;
        defaultLog << LogLevel::Warning << "Refused camera file: " << getPath().toString() << LogEnd;
        return;
    }
    fovYDegrees = values[0];
    aspect = values[1];
    nearPlane = values[2];
    farPlane = values[3];
    m_read = true;
}

} // namespace eng
