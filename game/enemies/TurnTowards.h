#pragma once
// Turning helpers shared by the enemies that aim or steer: the gun turrets and the aces.
#include "engine/Math.h"

namespace vo {

// Turns the direction `from` toward the direction `to` by at most maxStep degrees, the shorter
// way round, and returns the unit vector of the new direction. Neither input needs to be of
// length 1; a vanished vector counts as pointing along +x.
eng::Vector2f turnTowards(const eng::Vector2f& from, const eng::Vector2f& to, float maxStep);

// Heads or tails from the shared generator: a fresh signed draw above 0.
bool coinFlip();

} // namespace vo
