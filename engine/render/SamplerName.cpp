/*
 * Sampler-name component. Rebinding makes the parent group relink its shaders, and linking from
 * this side is handed over to the Sampler. A bound resource's name takes precedence over a name
 * set directly.
 */
#include "engine/render/SamplerName.h"

#include "engine/Log.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerNameResource.h"
#include "engine/scene/Group.h"

namespace eng {

void SamplerName::setResource(std::shared_ptr<Resource> newResource)
{
    Component::setResource(newResource);
    if (std::shared_ptr<Group> group = getParent())
        group->relinkShaders(this);
}

void SamplerName::link(const ComponentList& components)
{
    defaultLog << LogLevel::Warning << "Linking Sampler and Sampler name wrong way round (inefficient)" << LogEnd;
    if (components.empty())
        return;
    if (auto sampler = std::dynamic_pointer_cast<Sampler>(components.front()))
        sampler->link(ComponentList{shared_from_this()});
}

std::string SamplerName::getName() const
{
    if (auto named = std::dynamic_pointer_cast<SamplerNameResource>(getResource()))
        return named->getName();
    return m_name;
}

} // namespace eng
