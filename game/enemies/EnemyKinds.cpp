#include "game/framework/EnemyKind.h"

#include "game/enemies/Ace.h"
#include "game/enemies/Acemarine.h"
#include "game/enemies/BigBoat.h"
#include "game/enemies/Blimp.h"
#include "game/enemies/Boat.h"
#include "game/enemies/Fighter.h"
#include "game/enemies/Jet.h"
#include "game/enemies/LaserAce.h"
#include "game/enemies/Submarine.h"
#include "game/framework/EnemyData.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"

namespace vo {

namespace {

template <class Kind>
std::shared_ptr<Object> make(Room& room)
{
    return room.create<Kind>(0.0f, 0.0f);
}

template <class Record, Record EnemyRecords::*member>
const EnemyData& head(const EnemyRecords& records)
{
    return records.*member;
}

namespace T = ObjectType;
using R = EnemyRecords;
constexpr ShotTest Box = ShotTest::Box;
constexpr ShotTest Centre = ShotTest::Centre;
constexpr ShotTest Mask = ShotTest::Mask;

// The kill rows of the statistics page, top to bottom.
enum StatsRow { FighterRow, BoatRow, JetRow, BattleshipRow, AceRow, SubmarineRow, MissileRow, BlimpRow };

// Kill categories: 1 fighter, 2 boat, 3 battleship, 4 jet, 5 ace, 6 laser ace, 7 submarine,
// 8 submarine boss, 9 blimp, 10 missile (0 is any enemy).
const EnemyKind kKinds[] = {
    // type, section, record, spawn name, kill category, kill achievement, statistics row,
    // mission words, shot test, mask sprite, laser radius, laser turn, make
    {T::Fighter, "fighter", head<FighterData, &R::fighterData>, "Fighter", 1, -1, FighterRow,
     "fighter", "fighters", "a", Centre, nullptr, 12.0f, 1, make<Fighter>},
    {T::Jet, "jet", head<JetData, &R::jetData>, "Jet", 4, -1, JetRow,
     "jet", "jets", "a", Box, nullptr, 14.0f, 3, make<Jet>},
    {T::Boat, "boat", head<BoatData, &R::boatData>, "Boat", 2, -1, BoatRow,
     "boat", "boats", "a", Box, nullptr, 30.0f, 4, make<Boat>},
    {T::Blimp, "blimp", head<BlimpData, &R::blimpData>, "Blimp", 9, 0, BlimpRow,
     "blimp", "blimps", "a", Mask, "blimp", 0.0f, 6, make<Blimp>},
    {T::Ace, "ace", head<AceData, &R::aceData>, "Ace", 5, 5, AceRow,
     "ace", "aces", "an", Box, nullptr, 16.0f, 2, make<Ace>},
    // The spawner sends laser aces in place of aces; the laser passes them.
    {T::LaserAce, "laserace", head<AceData, &R::laserAceData>, nullptr, 6, 9, AceRow,
     "-CLASSIFIED no. 1-", "-CLASSIFIED no. 1-", "a", Box, nullptr, 0.0f, 0, make<LaserAce>},
    {T::BigBoat, "bigboat", head<BigBoatData, &R::bigBoatData>, "BigBoat", 3, 4, BattleshipRow,
     "battleship", "battleships", "a", Mask, "big_boat", 0.0f, 7, make<BigBoat>},
    {T::Submarine, "submarine", head<SubmarineData, &R::submarineData>, "Submarine", 7, 6, SubmarineRow,
     "submarine", "submarines", "a", Mask, "submarine", 0.0f, 8, make<Submarine>},
    // Launched by submarines only.
    {T::Missile, "missile", head<MissileData, &R::missileData>, nullptr, 10, -1, MissileRow,
     "missile", "missiles", "a", Box, nullptr, 30.0f, 5, nullptr},
    {T::AceMarine, "acemarine", head<AcemarineData, &R::acemarineData>, "Acemarine", 8, 10, SubmarineRow,
     "-CLASSIFIED no. 2-", "-CLASSIFIED no. 2-", "a", Mask, "acemarine", 0.0f, 9, make<Acemarine>},
};

} // namespace

EnemyKindList enemyKinds()
{
    return {kKinds, sizeof(kKinds) / sizeof(kKinds[0])};
}

std::vector<int> enemyTypes()
{
    std::vector<int> types;
    for (const EnemyKind& kind : kKinds)
        types.push_back(kind.type);
    return types;
}

const EnemyKind* findEnemyKind(int type)
{
    for (const EnemyKind& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

const EnemyKind* findEnemyKindByCategory(int category)
{
    for (const EnemyKind& kind : kKinds)
        if (kind.killCategory == category)
            return &kind;
    return nullptr;
}

} // namespace vo
