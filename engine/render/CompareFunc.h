#pragma once
#include <cstdint>
#include <string>

namespace eng {

// A depth comparison, as pipeline commands and renderers name it. Default leaves the depth
// function as it is.
class CompareFunc {
public:
    enum Value : int32_t {
        Default = 0,
        LessOrEqual = 1,
        GreaterOrEqual = 2,
        Less = 3,
        Greater = 4,
        Equal = 5,
        NotEqual = 6,
        Always = 7,
        Never = 8,
    };

    CompareFunc(Value v = Default) : value(v) {}
    operator Value() const { return value; }

    // The name of 0-8; any other value logs an Error and gives "Default".
    static std::string toString(int value);
    // The value whose name equals the text exactly (case matters); otherwise an Error and
    // Default.
    static CompareFunc fromString(const std::string& text);
    // The OpenGL depth function (GL_LEQUAL ... GL_NEVER); 0 for Default and for any value
    // outside the list, meaning "leave the depth function alone".
    static uint32_t glDepthFunction(int value);

    Value value;
};

} // namespace eng
