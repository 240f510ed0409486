/*
 * Implements the pixel stream component as a thin front over its graphics part, which is created
 * with it and holds the format, size and pixel data. Every query forwards unchanged, so bounds and
 * sampling rules are whatever that part applies.
 */
#include "engine/render/PixelStream.h"

#include "engine/render/PixelStreamGraphicsImpl.h"

namespace eng {

PixelStream::PixelStream(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), graphicsPart(std::make_unique<PixelStreamGraphicsImpl>(this))
{
}

PixelStream::~PixelStream() = default;

PixelFormat PixelStream::getFormat() const { return graphicsPart->getFormat(); }
std::array<int32_t, 2> PixelStream::getSize() const { return graphicsPart->getSize(); }
std::string PixelStream::getPixels() const { return graphicsPart->getPixels(); }
float PixelStream::getFloat(int x, int y) const { return graphicsPart->getFloat(x, y); }
std::array<uint8_t, 4> PixelStream::getPixel(int x, int y) const { return graphicsPart->getPixel(x, y); }
float PixelStream::getFloatAt(float u, float v) const { return graphicsPart->getFloatAt(u, v); }
std::array<uint8_t, 4> PixelStream::getPixelAt(float u, float v) const { return graphicsPart->getPixelAt(u, v); }

} // namespace eng
