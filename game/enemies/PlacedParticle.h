#pragma once
// A particle set up by entry name and then placed: unlike createParticle, the position and the
// velocity given are the ones it starts with, whatever motion its entry adds.
#include <memory>
#include <string>

#include "engine/Math.h"

namespace vo {

class FxParticle;

// Empty when there is no current room.
std::shared_ptr<FxParticle> placeParticle(const std::string& name, const eng::Vector2f& at,
                                          const eng::Vector2f& velocity);
// The same keeping the velocity of the entry.
std::shared_ptr<FxParticle> placeParticle(const std::string& name, const eng::Vector2f& at);

} // namespace vo
