#pragma once
// Fighters made the way the spawner makes them, for tests that run before one exists or that
// want a fight of their own: through the current room at (0, 0), so that the fighter places
// itself beside the view, then aimed at the room's plane.
#include <memory>

#include "game/enemies/Fighter.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/ObjectType.h"

namespace testenv {

// A new fighter after the room's create event, aimed at the plane (or at nothing while no
// plane lives); empty without a current room.
inline std::shared_ptr<vo::Fighter> spawnFighter()
{
    if (!vo::currentRoom)
        return nullptr;
    std::shared_ptr<vo::Fighter> fighter = vo::currentRoom->create<vo::Fighter>(0.0f, 0.0f);
    fighter->setTarget(std::weak_ptr<vo::Object>(vo::currentRoom->findFirst(vo::ObjectType::Player)));
    return fighter;
}

} // namespace testenv
