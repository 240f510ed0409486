#include "engine/render/SamplerResource.h"

#include <utility>

#include "mod/gfx-gles/eng/SamplerResourceData.h"

namespace eng {

SamplerResource::SamplerResource(const Path& path) : Resource(path), m_data(std::make_unique<SamplerResourceData>()) {}

SamplerResource::~SamplerResource() = default;

void SamplerResource::loadFile(CachedFile& file)
{
    loadImage(*m_data, file);
}

void SamplerResource::setData(const Vector2i& size, const std::string& pixels)
{
    Resource::setData({}, getManager());
    m_data->uploadRgba8(size, pixels);
}

void SamplerResource::dropImage()
{
    // Swapped out rather than assigned, so that the pixels' storage goes with the old image.
    ImageFormat empty(m_data->image.getFormat());
    std::swap(m_data->image, empty);
}

ImageFormat SamplerResource::getImage() const
{
    return m_data->image;
}

const ImageFormat& SamplerResource::image() const
{
    return m_data->image;
}

} // namespace eng
