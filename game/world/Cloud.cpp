/*
 * A near cloud picks a random frame, height, x and horizontal speed from the global random stream
 * when made. Each step, if it has fallen more than 800 units outside either side of the view, it
 * is given a new frame, height and speed and placed beyond the opposite edge, then drawn.
 */
#include "game/world/Cloud.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"

namespace vo {

Cloud::Cloud() : Object(ObjectType::Cloud) {}

void Cloud::onCreate()
{
    setSprite("clouds");
    depth = 0.495f;
    // Frame 0..5 of the six "clouds" frames.
    frame = static_cast<int>(random->next() % 6);
    // Heights lie between -100 and -1500.
    const float y = random->nextUnit() * -1400.0f - 100.0f;
    // The first x is within 800 of world x 0, not of the view.
    const float x = random->nextSigned() * 800.0f;
    setPosition(x, y);
    velocity = eng::Vector2f(random->nextSigned() * 1.5f, 0.0f);
}

void Cloud::step()
{
    if (currentRoom) {
        const eng::Vector2f origin = currentRoom->getViewOrigin();
        const float width = static_cast<float>(currentRoom->getViewSize().x());
        // A cloud left more than 800 behind is put about 500 ± 300 past the right edge, with a new
        // speed of at most 1 unit a step.
        if (origin.x() - 800.0f > getPosition().x()) {
            velocity.x() = random->nextSigned();
            frame = static_cast<int>(random->next() % 6);
            const float y = random->nextUnit() * -1400.0f - 100.0f;
            const float x = origin.x() + width + 500.0f + random->nextSigned() * 300.0f;
            setPosition(x, y);
        }
        // A cloud more than 800 past the right edge is put about 500 left of the view origin, with
        // only a small random spread of 30.
        if (getPosition().x() > origin.x() + width + 800.0f) {
            velocity.x() = random->nextSigned();
            frame = static_cast<int>(random->next() % 6);
            const float y = random->nextUnit() * -1400.0f - 100.0f;
            const float x = origin.x() - 500.0f - random->nextSigned() * 30.0f;
            setPosition(x, y);
        }
    }
    drawSprite(frame);
}

} // namespace vo
