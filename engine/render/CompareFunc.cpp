#include "engine/render/CompareFunc.h"

#include "engine/Log.h"

namespace eng {

namespace {

const char* const kNames[] = {
    "Default", "LessOrEqual", "GreaterOrEqual", "Less", "Greater", "Equal", "NotEqual", "Always", "Never",
};
constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

// GL_NEVER 0x0200, GL_LESS 0x0201, GL_EQUAL 0x0202, GL_LEQUAL 0x0203, GL_GREATER 0x0204,
// GL_NOTEQUAL 0x0205, GL_GEQUAL 0x0206, GL_ALWAYS 0x0207, in the order of the names above.
const uint32_t kGlFunctions[] = {0, 0x0203, 0x0206, 0x0201, 0x0204, 0x0202, 0x0205, 0x0207, 0x0200};

} // namespace

std::string CompareFunc::toString(int value)
{
    if (value >= 0 && value < kCount)
        return kNames[value];
    defaultLog << LogLevel::Error << "Cannot cast CompareFuncValue to string: " << value << LogEnd;
    return kNames[Default];
}

CompareFunc CompareFunc::fromString(const std::string& text)
{
    for (int i = 0; i < kCount; ++i) {
        if (text == kNames[i])
            return CompareFunc(static_cast<Value>(i));
    }
    defaultLog << LogLevel::Error << "Cannot parse \"" << text << "\" as CompareFuncValue!" << LogEnd;
    return CompareFunc(Default);
}

uint32_t CompareFunc::glDepthFunction(int value)
{
    return value >= 0 && value < kCount ? kGlFunctions[value] : 0u;
}

} // namespace eng
