/*
 * Sets up a 600 by 400 room. On entry it takes StartRoom's scene, loads the settings when a scene
 * and resource manager exist, and clears the room before placing a UVromer at the origin.
 */
#include "game/framework/TestRoom.h"

#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/StartRoom.h"
#include "game/player/UVromer.h"

namespace vo {

TestRoom::TestRoom()
{
    setViewSize(600, 400);
}

void TestRoom::enter()
{
    cameraTransform = StartRoom::buildScene();
    if (scene && resourceManager)
        loadSettings();
    startGame();
}

void TestRoom::startGame()
{
    beginClear();
    destroyAll();
    update();
    create<UVromer>(eng::Vector2f(0.0f, 0.0f));
}

} // namespace vo
