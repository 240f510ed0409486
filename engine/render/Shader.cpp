/*
 * Shader component that forwards binding, linking and uniform values to its GLES graphics part. A
 * binding updates the base first, then the graphics part, then asks the parent group to relink
 * shaders. linkShaderSamplers pairs the file's sampler names with the group's samplers by name and
 * hands the ordered list to link.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/render/Sampler.h"
#include "engine/render/ShaderParameter.h"
#include "engine/render/ShaderResource.h"
#include "engine/scene/Group.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"

namespace eng {

Shader::Shader(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), graphicsPart(new ShaderGraphicsImpl(this))
{
}

Shader::~Shader() = default;

void Shader::setResource(std::shared_ptr<Resource> newResource)
{
    // The base binding comes first, so getResource, and with it getSamplerNames, already answers
    // the new file for the steps after it.
    Component::setResource(newResource);
    graphicsPart->resourceChanged(newResource);
    if (std::shared_ptr<Group> group = getParent())
        group->relinkShaders(this);
}

void Shader::link(const ComponentList& components)
{
    graphicsPart->link(components);
}

void Shader::setUniform(const std::string& name, const Vector4f& value)
{
    ShaderParameter parameter;
    parameter.value = value;
    parameter.name = name;
    parameter.kind = ShaderParameter::Float4;
    // Parameters are keyed by the hash of the name, and the name itself also travels inside the
    // parameter.
    graphicsPart->setParameter(Hash(name), std::move(parameter));
}

void Shader::setUniform(const std::string& name, int value)
{
    ShaderParameter parameter;
    parameter.intValue = value;
    parameter.name = name;
    parameter.kind = ShaderParameter::Int;
    graphicsPart->setParameter(Hash(name), std::move(parameter));
}

void Shader::setUniformArray(const std::string& name, const std::vector<Vector4f>& values)
{
    ShaderParameter parameter;
    parameter.name = name;
    parameter.kind = ShaderParameter::Float4Array;
    parameter.array = values;
    graphicsPart->setParameter(Hash(name), std::move(parameter));
}

std::vector<std::string> Shader::getSamplerNames() const
{
    const std::shared_ptr<ShaderResource> file = std::dynamic_pointer_cast<ShaderResource>(getResource());
    return file ? file->getSamplerNames() : std::vector<std::string>();
}

void linkShaderSamplers(Shader& shader)
{
    const std::vector<std::string> names = shader.getSamplerNames();
    const std::shared_ptr<Group> group = shader.getParent();
    if (!group)
        return;
    const ComponentList samplers = group->getSamplers();
    if (samplers.empty())
        return;

    std::map<std::string, std::shared_ptr<Component>> byName;
    for (const std::shared_ptr<Component>& component : samplers) {
        const std::shared_ptr<Sampler> sampler = std::dynamic_pointer_cast<Sampler>(component);
        // A component that is not a Sampler goes under the empty name. Of two samplers giving the
        // same name, the later one in the list wins.
        byName[sampler ? sampler->getSamplerName() : std::string()] = component;
    }

    ComponentList taken;
    // The list follows the file's order with one entry per name. For example, names "diffuse" and
    // "normal" with only "diffuse" given produce the diffuse sampler, then the group's first
    // sampler.
    for (const std::string& name : names) {
        const auto found = byName.find(name);
        if (found != byName.end()) {
            defaultLog << LogLevel::Info << "Found sampler " << name << LogEnd;
            taken.push_back(found->second);
        } else {
            taken.push_back(samplers.front());
        }
    }
    // A file with no sampler names still links, with an empty list.
    shader.link(taken);
}

} // namespace eng
