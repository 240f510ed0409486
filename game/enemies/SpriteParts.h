#pragma once
// The keys under which an enemy object holds the parts of its sprite that are drawn apart.
#include "engine/Hash.h"

namespace vo {

inline const eng::Hash kBodyPart("body");
inline const eng::Hash kWingsPart("wings");

} // namespace vo
