#pragma once
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A perspective read from a text file: "CAM", then the vertical half-angle in degrees, the
// aspect, the near and the far distance. Binding a camera to it changes nothing; the values
// reach a camera only through Camera::applyResource.
class CameraResource : public Resource {
public:
    explicit CameraResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::CameraResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    // True once a file gave all four numbers.
    bool hasPerspective() const { return m_read; }

    float aspect = 0.0f;
    float fovYDegrees = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;

private:
    bool m_read = false;
};

} // namespace eng
