#include "game/framework/TestRoom.h"

#include "engine/scene/Transform.h"
#include "game/framework/StartRoom.h"

namespace vo {

TestRoom::TestRoom()
{
    setViewSize(600, 400);
}

void TestRoom::enter()
{
    cameraTransform = StartRoom::buildScene();
}

} // namespace vo
