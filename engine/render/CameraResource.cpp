#include "engine/render/CameraResource.h"

#include <string>

#include "engine/Log.h"
#include "engine/resources/FileCache.h"

namespace eng {

void CameraResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    std::string word;
    in >> word;
    if (word != "CAM") {
        defaultLog << LogLevel::Warning << "Camera resource is invalid!" << LogEnd;
        return;
    }
    float values[4];
    for (float& v : values) {
        if (!(in >> v)) {
            defaultLog << LogLevel::Warning << "Camera resource is invalid!" << LogEnd;
            return;
        }
    }
    fovYDegrees = values[0];
    aspect = values[1];
    nearPlane = values[2];
    farPlane = values[3];
}

} // namespace eng
