#pragma once
#include <GL/glew.h>

#include <string>

namespace eng {

// glGetString copied into a string. A missing string is logged and read as empty.
std::string getGlString(GLenum name);

} // namespace eng
