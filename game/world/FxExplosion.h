#pragma once
// An explosion effect (object type 2) set up from a named entry of the explosion table: it
// plays its animation one frame per step, scatters its sub-sprites in its first step, splashes
// below the sea line, may spawn further explosions while it plays and when it ends, shakes the
// camera and sets a close plane on fire.
//
// Make it through the room at the wanted point, then call setup with the entry name; a velocity
// may be set before or after.
#include <memory>
#include <string>

#include "engine/Hash.h"
#include "game/framework/FxDefinitions.h"
#include "game/framework/Object.h"

namespace vo {

class FxExplosion : public Object {
public:
    // Squared distance below which a colliding explosion sets the plane on fire, and the burn.
    static constexpr float kBurnDistanceSquared = 625.0f;
    static constexpr int kBurnSteps = 15;

    FxExplosion();
    ~FxExplosion() override;

    void setup(const std::string& name);
    void step() override;
    void onCollision(const std::shared_ptr<Object>& other, eng::Hash ownKey, eng::Hash otherKey) override;

    eng::Hash nameHash = eng::Hash("");
    int frame = 0;
    bool fresh = false;
    FxExplosionData definition;

private:
    bool countedBig = false;
};

// The table setup reads: the application's explosion definitions, or a table of this file's
// own while no application exists.
FxExplosionTable& explosionTable();

// Creates an explosion through the current room at the point and sets it up from the entry;
// empty when there is no current room.
std::shared_ptr<FxExplosion> createExplosion(const eng::Vector2f& point, const std::string& name);

} // namespace vo
