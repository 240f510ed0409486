#pragma once
// Float colours (components 0 to 1): RGB and HSV conversion, extreme components, and the name
// of the nearest colour in a built-in table of named colours.
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace eng {

// (hue 0-1, saturation, value, alpha); alpha is copied.
Vector4f rgbToHsv(const Vector4f& rgba);
Vector4f hsvToRgb(const Vector4f& hsva);
float minComponent(const Vector3f& rgb);
float maxComponent(const Vector3f& rgb);

struct NamedColour {
    uint32_t value; // 0xRRGGBB
    const char* name;
};
// The table's rows, in strictly ascending order of value.
int colourNameCount();
const NamedColour& namedColour(int row);
// Components become bytes (x 255, truncated, low 8 bits); the first of equally near rows wins.
std::string nearestColourName(const Vector3f& rgb);

} // namespace eng
