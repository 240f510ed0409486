#include "mod/gfx-gles/eng/GlHelpers.h"

#include "engine/Log.h"

namespace eng {

std::string getGlString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    if (!text) {
        logMessage(LogLevel::Critical, "FAILED");
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(text));
}

} // namespace eng
