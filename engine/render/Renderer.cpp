/*
 * Creates the renderer with a graphics part that points back at it. On each binding, it merges a
 * RendererResource's passes and flags into the renderer's own sets.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RendererResource.h"

namespace eng {

Renderer::Renderer(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName)
    , graphics(std::make_unique<RendererGraphicsImpl>(this))
{
}

Renderer::~Renderer() = default;

void Renderer::setResource(std::shared_ptr<Resource> newResource)
{
    Component::setResource(newResource);
    const auto material = std::dynamic_pointer_cast<RendererResource>(newResource);
    if (!material)
        return;
    // Set insertion drops duplicates, so rebinding the same material leaves both sets unchanged.
    passes.insert(material->passes.begin(), material->passes.end());
    defines.insert(material->flags.begin(), material->flags.end());
}

} // namespace eng
