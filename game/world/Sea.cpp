/*
 * Draws the ocean line sprite, at double width, at y = 0 under the camera group's x each step.
 */
#include "game/world/Sea.h"

#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"

namespace vo {

Sea::Sea() : Object(ObjectType::Sea) {}

void Sea::onCreate()
{
    setSprite("ocean_line");
    setScale(2.0f, 1.0f);
    depth = 0.505f;
}

void Sea::step()
{
    // With no camera group alive, the line stays where it was last placed.
    if (std::shared_ptr<eng::Group> group = cameraGroup.lock())
        setPosition(eng::getPosition(group).x(), 0.0f);
    drawSprite(0);
}

} // namespace vo
