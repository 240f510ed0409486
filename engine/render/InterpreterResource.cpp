/*
 * Reads a script resource's text up to its first zero byte, then clears the stream's flags and
 * seeks back so the stream stays usable.
 */
#include "engine/render/InterpreterResource.h"

#include <string>

#include "engine/resources/FileCache.h"

namespace eng {

void readScriptText(std::istream& in)
{
    in.clear();
    const std::streampos at = in.tellg();
    std::string text;
    std::getline(in, text, '\0');
    in.clear();
    in.seekg(at);
}

void InterpreterResource::loadFile(CachedFile& file)
{
    readScriptText(file.stream());
}

} // namespace eng
