/*
 * Maps object type numbers to two facts: whether a type is an enemy, answered by the enemy kind
 * table, and a printable name for logs, taken from a table indexed by the type.
 */
#include "game/framework/ObjectType.h"

#include <array>

#include "game/framework/EnemyKind.h"

namespace vo {

bool ObjectType::isEnemy(int type)
{
    // Any type with a row in the enemy kind table counts, so the answer does not depend on where
    // the number lies in 0..54.
    return findEnemyKind(type) != nullptr;
}

std::string objectTypeName(int type)
{
    // One entry per type 0..54 in enum order. The null entries are the three values 0, 3 and 32,
    // which have no name, so they print in the numbered form.
    static const std::array<const char*, ObjectType::Count> names = {{
        nullptr, "Generic", "FxExplosion", nullptr, "Screen", "Character", "Player", "Cloud", "Credits",
        "CreditsImg", "CreditText", "Bullet", "EBullet", "Sea", "SpaceEdge", "CameraBehaviour", "ArtilleryGun",
        "ArtilleryBullet", "Fighter", "Jet", "Boat", "Blimp", "Ace", "LaserAce", "BigBoat", "Submarine",
        "Missile", "AceMarine", "ScoreText", "ComboText", "HomingMissile", "Bomb", nullptr, "Plasma", "Music",
        "UVromer", "Laser", "SpreadBullet", "AceLaser", "LaserDeath", "JetCrash", "MissionText", "Tutorial",
        "SplashScreen", "LoadingScreen", "SpawnCoordinator", "BecomeGameOver", "GameOver", "DramaCamera",
        "Cutscenes", "MissionBlock", "NukeExplosion", "BlimpDie", "Options", "MissionUnlockMsg",
    }};
    // isValid is checked before indexing. For example, 18 gives "vo::ObjectType::Fighter", while
    // 32 and 60 give "vo::ObjectType(32)" and "vo::ObjectType(60)".
    if (ObjectType::isValid(type) && names[static_cast<size_t>(type)])
        return std::string("vo::ObjectType::") + names[static_cast<size_t>(type)];
    return "vo::ObjectType(" + std::to_string(type) + ")";
}

} // namespace vo
