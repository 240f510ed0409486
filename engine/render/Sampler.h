#pragma once
#include <memory>
#include <string>

#include "engine/render/ImageFormat.h"
#include "engine/render/SamplerSettings.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class SamplerGraphicsImpl;
class SamplerName;
class Texture;

// How an image reaches a shader: bound to a sampler resource (the image and its texture),
// linked with at most one SamplerName (the shader uniform it feeds) and one Texture (the
// settings applied when it is bound). Both links are weak. Never updated.
class Sampler : public KindComponent<ComponentType::Sampler, ResourceType::SamplerResource> {
public:
    Sampler(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Sampler() override;

    // Only the first element counts: a SamplerName becomes the sampler name, a Texture the
    // texture. Any other kind is logged at Warning and changes nothing.
    void link(const ComponentList& components) override;

    // The linked sampler name's name while it exists; empty otherwise.
    std::string getSamplerName() const;
    std::shared_ptr<SamplerName> getSamplerNameComponent() const { return m_samplerName.lock(); }
    std::shared_ptr<Texture> getTexture() const { return m_texture.lock(); }
    // The linked texture's settings while it exists, else the defaults.
    SamplerSettings getSettings() const;
    // A copy of the resource's image; an empty image without a sampler resource.
    ImageFormat getImage() const;

    SamplerGraphicsImpl& graphics() const { return *m_graphics; }

private:
    std::unique_ptr<SamplerGraphicsImpl> m_graphics;
    std::weak_ptr<SamplerName> m_samplerName;
    std::weak_ptr<Texture> m_texture;
};

} // namespace eng
