#pragma once
#include <string>
#include <vector>

namespace eng {

// The define names of a program key's defines text: pieces between "|" in order, empty
// pieces kept, no piece after a final "|".
std::vector<std::string> splitShaderDefines(const std::string& defines);

// What goes before every section a program is compiled from: the version line (the core's
// "GLSL_VERSION" setting when present, else 120 with COMPATIBILITY in compatibility mode,
// else 130), the compatibility stand-in for the fragment output, and one "#define" per name.
std::string makeShaderPreamble(const std::string& defines);

} // namespace eng
