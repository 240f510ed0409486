#include "game/hud/BackController.h"

#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/player/SpaceEdge.h"
#include "game/screens/MissionText.h"

namespace vo {

std::weak_ptr<BackController> BackController::instance;

BackController::~BackController() = default;

void BackController::init()
{
    instance = weak_from_this();
    initialized = true;
}

void BackController::update()
{
    ++updates;
    // The space band follows the view once per step, after the room's update.
    if (currentRoom) {
        const std::vector<std::weak_ptr<Object>> edges = currentRoom->getObjectsOfType(ObjectType::SpaceEdge);
        for (const std::weak_ptr<Object>& entry : edges)
            if (auto edge = std::dynamic_pointer_cast<SpaceEdge>(entry.lock()))
                edge->followCamera();
    }
}

void BackController::followView()
{
    if (!currentRoom)
        return;
    const std::vector<std::weak_ptr<Object>> messages = currentRoom->getObjectsOfType(ObjectType::MissionText);
    for (const std::weak_ptr<Object>& entry : messages)
        if (auto message = std::dynamic_pointer_cast<MissionText>(entry.lock()))
            message->followView();
}

} // namespace vo
