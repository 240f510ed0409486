/*
 * Keeps a scene light's colour, reach and cone, and copies them from its light resource whenever
 * one is set. It forwards per-frame setup and world transforms to its render data. lightProjection
 * builds the shadow projection from the field of view.
 */
#include "engine/render/Light.h"

#include "engine/Geometry.h"
#include "engine/Random.h"
#include "engine/render/LightResource.h"
#include "mod/gfx-gles/eng/LightRenderData.h"

namespace eng {

void lightProjection(float fieldOfView, Matrix4f& out)
{
    // This matrix leaves x and y unchanged and maps z to -z - 1, so z = -1 lands at 0.
    if (fieldOfView < 0.001f) {
        out = Matrix4f::Zero();
        out(0, 0) = 1.0f;
        out(1, 1) = 1.0f;
        out(2, 2) = -1.0f;
        out(2, 3) = -1.0f;
        out(3, 3) = 1.0f;
    } else if (fieldOfView < 180.0f) {
        out = perspectiveMatrix(fieldOfView * Radian::DegreeFactor, 1.0f, 1.0f, 3.0f);
    } else {
        out = Matrix4f::Identity();
    }
}

Light::Light(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), renderData(std::make_unique<LightRenderData>(this))
{
}

Light::~Light() = default;

void Light::setResource(std::shared_ptr<Resource> newResource)
{
    Component::setResource(newResource);
    renderData->onResourceChanged();
    // The fields change only when the new resource is a LightResource; otherwise they keep their
    // earlier values. Render data is told of the change before they are copied.
    if (const auto light = std::dynamic_pointer_cast<LightResource>(getResource())) {
        radius = light->radius;
        fieldOfView = light->fieldOfView;
        auxValue = light->auxValue;
        for (int i = 0; i < 4; ++i)
            colour[i] = light->colour[i];
    }
}

void Light::update(const float&)
{
    renderData->setUp();
}

void Light::propagateTransform(const Matrix4f& parentWorld)
{
    renderData->setWorldMatrix(parentWorld);
}

void Light::setColour(const float (&rgba)[4])
{
    for (int i = 0; i < 4; ++i)
        colour[i] = rgba[i];
}

bool Light::hasMaps() const
{
    const auto light = std::dynamic_pointer_cast<LightResource>(getResource());
    return light && light->mapCount > 0;
}

} // namespace eng
