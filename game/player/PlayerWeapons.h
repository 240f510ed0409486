#pragma once
// The plane's weapon block: a table from weapon name to the step that fires it, then the extra
// shots of the bomb body and the gun engine that come beside any weapon.
#include <string>

namespace vo {

class Player;
class Room;
struct BodyData;
struct EngineData;
struct WeaponData;

class PlayerWeapons {
public:
    // One step of a weapon with the plane's held input.
    using Fire = void (*)(Player& plane, Room& room, const WeaponData& weapon);

    // The fire step of a weapon name; null for a name without one (the submarine weapon drives
    // its own volleys, an unknown name fires nothing).
    static Fire find(const std::string& name);

    // One step of the weapon block: the weapon by its name, then the bomb body and the gun
    // engine. Nothing without a room.
    static void fire(Player& plane, const WeaponData& weapon, const BodyData& body, const EngineData& engine);
};

} // namespace vo
