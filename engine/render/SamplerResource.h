#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/ImageFormat.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

class SamplerResourceData;

// An image file sampled by Sampler components: the decoded image and its OpenGL texture.
// Each load replaces the texture.
class SamplerResource : public Resource {
public:
    explicit SamplerResource(const Path& path);
    ~SamplerResource() override;
    static int staticType() { return static_cast<int>(ResourceType::SamplerResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    using Resource::setData;
    // Takes RGBA8 pixels of the given size from memory instead of the file: the resource keeps
    // its manager and forgets its file time (so reload leaves it alone), then its texture is
    // replaced by the pixels (the decoded image is left as it was). Too few bytes for the size
    // are refused with an Error and change no texture.
    void setData(const Vector2i& size, const std::string& pixels);

    // Lets go of the decoded image once the texture holds it (for images whose pixels nothing
    // reads back); getImage answers an empty image from then on, until the next load.
    void dropImage();
    // A copy of the decoded image, returned or filled into `out`.
    ImageFormat getImage() const;
    // The decoded image itself, for readers that only look at its pixels (no copy).
    const ImageFormat& image() const;
    void getImage(ImageFormat& out) const { out = getImage(); }
    SamplerResourceData& textureRecord() const { return *m_data; }

private:
    std::unique_ptr<SamplerResourceData> m_data;
};

} // namespace eng
