#pragma once
// The director of the far background traffic (object type 1), one per run. The traffic comes
// with the parallax scenery; this is the object the launch makes.
#include "game/framework/Object.h"

namespace vo {

class BGParallax : public Object {
public:
    BGParallax() : Object(ObjectType::Generic) {}
};

} // namespace vo
