/*
 * Splits a program key's "|"-separated defines and builds the GLSL text placed before each
 * compiled section.
 */
#include "engine/render/ShaderPreamble.h"

#include "engine/Core.h"

namespace eng {

std::vector<std::string> splitShaderDefines(const std::string& defines)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < defines.size()) {
        // "A||B" gives A, an empty name, then B. "A|" stops after A because start reaches the end,
        // and an empty string gives no names.
        const size_t bar = defines.find('|', start);
        if (bar == std::string::npos) {
            names.push_back(defines.substr(start));
            break;
        }
        names.push_back(defines.substr(start, bar - start));
        start = bar + 1;
    }
    return names;
}

std::string makeShaderPreamble(const std::string& defines)
{
    const bool compatibility = Core::compatibilityMode();
    std::string preamble;
    // The GLSL_VERSION setting wins over compatibility mode, yet the fragment output define still
    // follows that mode. For example, "SKIN|FOG" outside compatibility mode gives "#version 130"
    // and two defines.
    if (Core::hasValue("GLSL_VERSION"))
        preamble = "#version " + std::to_string(Core::getValue("GLSL_VERSION")) + "\n";
    else if (compatibility)
        preamble = "#version 120\n#define COMPATIBILITY\n";
    else
        preamble = "#version 130\n";
    if (compatibility)
        preamble += "#define OUT_FragColor gl_FragColor\n";
    for (const std::string& name : splitShaderDefines(defines))
        preamble += "#define " + name + "\n";
    return preamble;
}

} // namespace eng
