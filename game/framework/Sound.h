#pragma once
// The game's sound effects by name: the ids the effects controller plays, in the order of its
// file table (the file is "sfx/" + the controller's sound name + ".wav").
#include <cstdint>

namespace vo {

namespace Sound {
enum Value : int32_t {
    Invalid = 0,
    AceSpawn = 1,
    AceSpawnFar = 2,
    Add1 = 3,
    Add2 = 4,
    Add3 = 5,
    BoatDie = 6,
    Boost = 7,
    Bullet = 8,
    Cannon = 9,
    CannonExplosion = 10,
    CannonFail = 11,
    CannonReload = 12,
    ComboDrop = 13,
    Deny = 14,
    EnemyBullet = 15,
    EnemyBullet2 = 16,
    EnemyBullet2Far = 17,
    EnemyBulletFar = 18,
    Explosion = 19,
    GunEngine = 20,
    Hangar = 21,
    Heal = 22,
    Healed = 23,
    Hit1 = 24,
    Hit2 = 25,
    Hit3 = 26,
    Hit4 = 27,
    JetDie = 28,
    Laser = 29,
    Launch = 30,
    MaxCombo = 31,
    MissileEmpty = 32,
    Missile = 33,
    MissileSpawn = 34,
    MissileSpawnFar = 35,
    Move = 36,
    Nuke = 37,
    PlaneDie = 38,
    PlayerDie = 39,
    PlayerHit = 40,
    Projector = 41,
    ProjectorStart = 42,
    Sfmt = 43,
    SplashLarge = 44,
    SplashMedium = 45,
    Spread = 46,
    Swap = 47,
    Popup = 48,
    WaterBoost = 49,
    Unboost = 50,
    Message = 51,
    ComboWarn = 52,
    Last = ComboWarn,
};
} // namespace Sound

} // namespace vo
