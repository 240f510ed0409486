/*
 * Draws the band of space clouds at the ceiling for the current view. onCreate makes a companion
 * blank object, and followCamera places and draws three layers: a drifting copy, a tile-fixed copy
 * and the stretched blank above it. The destructor destroys the blank with the band.
 */
#include "game/world/SpaceEdge.h"

#include <cmath>

#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"

namespace vo {

namespace {

// The stretched blank above the band: an object with nothing of its own.
class SpaceBlank : public Object {
public:
    SpaceBlank() : Object(ObjectType::Generic) {}
};

} // namespace

SpaceEdge::SpaceEdge() : Object(ObjectType::SpaceEdge) {}

SpaceEdge::~SpaceEdge()
{
    if (blank)
        blank->destroy();
    blank.reset();
}

void SpaceEdge::onCreate()
{
    setSprite("space_clouds");
    depth = 0.505f;
    if (currentRoom) {
        blank = currentRoom->create<SpaceBlank>(getPosition());
        if (blank) {
            blank->setSprite("space_clouds_blank");
            blank->depth = 0.505f;
        }
    }
}

void SpaceEdge::followCamera()
{
    const eng::Vector2f origin = currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
    // tile is the view's x rounded down to a multiple of 600; for example, 1450 gives 1200.
    const float tile = 600.0f * std::floor(origin.x() * (1.0f / 600.0f));

    // The drifting copy moves at half speed within its tile; for example, x 1450 gives 1200 + 125
    // = 1325. It rises slightly as the view descends, at 0.025 of the view's y.
    setPosition(tile + (origin.x() - tile) * 0.5f + offsetX, -1300.0f - origin.y() * 0.025f - 30.0f);
    depth = 0.49f;
    if (!paused)
        drawSprite(2);

    // The tile-fixed copy sits 300 into the tile, at a fixed height.
    setPosition(tile + 300.0f + offsetX, -1320.0f);
    depth = 0.505f;
    if (!paused)
        drawSprite(0);

    if (blank) {
        // The blank follows the position set last, that of the fixed copy, and is stretched 400
        // times in height.
        blank->setPosition(getPosition().x(), getPosition().y());
        blank->setScale(1.0f, 400.0f);
        if (!paused)
            blank->drawSprite(0);
    }
}

} // namespace vo
