#pragma once
#include <cstdint>
#include <string>

namespace vo {

// The kind of a game object. The room buckets objects by it and collision masks select
// partners by it, so every value lies in 0..54; 0, 3 and 32 belong to no class.
namespace ObjectType {
enum Value : int32_t {
    Generic = 1,
    FxExplosion = 2,
    Screen = 4,
    Character = 5,
    Player = 6,
    Cloud = 7,
    Credits = 8,
    CreditsImg = 9,
    CreditText = 10,
    Bullet = 11,
    EBullet = 12,
    Sea = 13,
    SpaceEdge = 14,
    CameraBehaviour = 15,
    ArtilleryGun = 16,
    ArtilleryBullet = 17,
    Fighter = 18,
    Jet = 19,
    Boat = 20,
    Blimp = 21,
    Ace = 22,
    LaserAce = 23,
    BigBoat = 24,
    Submarine = 25,
    Missile = 26,
    AceMarine = 27,
    ScoreText = 28,
    ComboText = 29,
    HomingMissile = 30,
    Bomb = 31,
    Plasma = 33,
    Music = 34,
    UVromer = 35,
    Laser = 36,
    SpreadBullet = 37,
    AceLaser = 38,
    LaserDeath = 39,
    JetCrash = 40,
    MissionText = 41,
    Tutorial = 42,
    SplashScreen = 43,
    LoadingScreen = 44,
    SpawnCoordinator = 45,
    BecomeGameOver = 46,
    GameOver = 47,
    DramaCamera = 48,
    Cutscenes = 49,
    MissionBlock = 50,
    NukeExplosion = 51,
    BlimpDie = 52,
    Options = 53,
    MissionUnlockMsg = 54,
};

// Number of kinds the room keeps lists for (0..54).
constexpr int Count = 55;

inline bool isValid(int type) { return type >= 0 && type < Count; }
// Whether the type is an enemy kind: a row of the enemy kind table (EnemyKind.h), wherever
// its number lies.
bool isEnemy(int type);
} // namespace ObjectType

// "vo::ObjectType::Fighter" for 18 and so on; the unused values and values outside 0..54
// give "vo::ObjectType(" + number + ")".
std::string objectTypeName(int type);

} // namespace vo
