#pragma once
#include <string>

#include "engine/Hash.h"

namespace eng {

// Names one GLSL program of a shader file: its vertex, fragment and geometry sections and the
// defines it is built with ("NAME|" per define). Identified by the hash of
// "|v:" vertex "|f:" fragment "|g:" geometry "|p:" defines.
class ProgramKey {
public:
    ProgramKey(const std::string& vertex, const std::string& fragment, const std::string& geometry,
               const std::string& defines);

    // The text the hash is taken of.
    static std::string joined(const std::string& vertex, const std::string& fragment,
                              const std::string& geometry, const std::string& defines);

    std::string vertex;
    std::string fragment;
    std::string geometry;
    std::string defines;
    Hash hash;
};

} // namespace eng
