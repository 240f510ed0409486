#pragma once
// The rectangle a text's glyphs cover (ink with its ring), measured with the shared text
// builder's font the way the builder lays the text out: relative to the point the text is placed
// at. Empty without a text builder, for an empty text or a font that draws nothing.
#include <cstdint>
#include <string>

#include "game/framework/Rect.h"

namespace vo {

Rect textBounds(const std::string& fontPath, const std::string& text, uint8_t alignment);

} // namespace vo
