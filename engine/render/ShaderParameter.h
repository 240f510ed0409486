#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A uniform value set on a shader by name and sent at every draw.
struct ShaderParameter {
    enum Kind : int32_t { Float4 = 0, Int = 1, Float4Array = 2 };

    Vector4f value = Vector4f::Zero();
    int32_t intValue = 0;
    std::string name;
    int32_t kind = Float4;
    std::vector<Vector4f> array;
};

} // namespace eng
