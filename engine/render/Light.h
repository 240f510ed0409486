#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

class LightRenderData;

// The projection a light sees its shadow through, chosen by its field of view (degrees):
// below 0.001 directional (a fixed orthographic box), below 180 a spot (perspective of that
// half angle, aspect 1, near 1, far 3), otherwise a point light, whose projection is the
// identity.
void lightProjection(float fieldOfView, Matrix4f& out);

// A light: colour, reach and cone, with render data that draws its volume in the pass
// "light" and keeps a shadow map when the light file gives it a size.
class Light : public KindComponent<ComponentType::Light, ResourceType::LightResource> {
public:
    Light(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Light() override;

    void setResource(std::shared_ptr<Resource> newResource) override;
    void update(const float& step) override;
    void propagateTransform(const Matrix4f& parentWorld) override;

    const float* getColour() const { return colour; }
    void setColour(const float (&rgba)[4]);
    float getRadius() const { return radius; }
    void setRadius(float value) { radius = value; }
    float getFieldOfView() const { return fieldOfView; }
    void setFieldOfView(float degrees) { fieldOfView = degrees; }
    float getAuxValue() const { return auxValue; }
    void setAuxValue(float value) { auxValue = value; }
    // True when the light has a resource whose map count is above 0.
    bool hasMaps() const;

    LightRenderData& getRenderData() const { return *renderData; }

private:
    std::unique_ptr<LightRenderData> renderData;
    float colour[4] = {0, 0, 0, 0};
    float radius = 0.0f;
    float fieldOfView = 0.0f;
    float auxValue = 0.0f;
};

} // namespace eng
