/*
 * Holds the four section names that pick one shader program, plus the hash of their joined text.
 */
#include "engine/render/ProgramKey.h"

namespace eng {

ProgramKey::ProgramKey(const std::string& vertex, const std::string& fragment, const std::string& geometry,
                       const std::string& defines)
    : vertex(vertex), fragment(fragment), geometry(geometry), defines(defines),
      hash(joined(vertex, fragment, geometry, defines))
{
}

std::string ProgramKey::joined(const std::string& vertex, const std::string& fragment,
                               const std::string& geometry, const std::string& defines)
{
    // With vertex "a", fragment "b", geometry "c" and defines "X|", the text is
    // "|v:a|f:b|g:c|p:X|".
    return "|v:" + vertex + "|f:" + fragment + "|g:" + geometry + "|p:" + defines;
}

} // namespace eng
