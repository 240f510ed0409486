// The enemy kind table and everything that reads it: the rows are unique and complete, each
// row's record is read from its section, and every kind (and nothing else, wherever its
// number lies) is hit by the player's shots and the laser, counted when killed and made by
// the spawner as its own type.
#include <cmath>
#include <set>
#include <string>

#include <json/json.h>

#include "CombatFixture.h"
#include "game/enemies/Enemy.h"
#include "game/framework/Achievements.h"
#include "game/framework/EnemyData.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/Mission.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Statistics.h"
#include "game/player/Bullet.h"
#include "game/player/Laser.h"
#include "game/player/PlayerProjectile.h"
#include "game/screens/StatsScreen.h"

namespace {

using combattest::CombatTest;
namespace T = vo::ObjectType;

// Checks the enemy kind table from vo::enemyKinds() against every reader of it. The table test
// walks the rows once, using sets to catch a repeated type, section, spawn name, kill category or
// laser turn, and bounding each index by the limit of the mission, statistics, achievement or
// stats-page array it selects. The records test writes a synthetic JSON root with one section per
// row and reads it back. The CombatTest-based tests build each kind in a fresh room and check
// bullet hits, the laser and kill counting. They also check that every non-kind type number is
// refused and that the spawner builds each kind as its own type.
std::string named(const vo::EnemyKind& kind)
{
    return vo::objectTypeName(kind.type);
}

// A null pointer counts as missing, just as an empty string does.
bool filled(const char* text)
{
    return text && *text;
}

TEST(EnemyKindTable, RowsAreUniqueAndComplete)
{
    std::set<int> types, categories, turns;
    std::set<std::string> sections, spawnNames;
    std::set<int> rows;
    // Starting at -1 makes the first row's type at least 0, and the strict ordering below rejects
    // a repeated type too.
    int lastType = -1;
    for (const vo::EnemyKind& kind : vo::enemyKinds()) {
        SCOPED_TRACE(named(kind));
        EXPECT_TRUE(T::isValid(kind.type)) << "the room keeps no list for " << kind.type;
        EXPECT_NE(vo::objectTypeName(kind.type).find("::"), std::string::npos) << "a type without a name";
        EXPECT_GT(kind.type, lastType) << "rows stand in object type order";
        lastType = kind.type;
        EXPECT_TRUE(types.insert(kind.type).second) << "type twice";
        // Compares addresses, so the lookup must return the table row itself.
        EXPECT_TRUE(vo::findEnemyKind(kind.type) == &kind);

        EXPECT_TRUE(filled(kind.section) && sections.insert(kind.section).second) << "section missing or twice";
        EXPECT_TRUE(kind.record != nullptr);
        // The spawn name is optional; only rows that have one must keep it unique and supply a
        // create function.
        if (kind.spawnName)
            EXPECT_TRUE(spawnNames.insert(kind.spawnName).second) << kind.spawnName << " twice";
        if (kind.spawnName)
            EXPECT_TRUE(kind.create != nullptr) << "a row names it, the spawner can not make it";

        // Category 0 belongs to no kind, and each category must index both the mission counters
        // and the statistics kill counters.
        EXPECT_GE(kind.killCategory, 1);
        EXPECT_LT(kind.killCategory, vo::Mission::kKindCount);
        EXPECT_LT(kind.killCategory, vo::StatisticsBlock::kKillCategories);
        EXPECT_TRUE(categories.insert(kind.killCategory).second) << "category twice";
        EXPECT_TRUE(vo::findEnemyKindByCategory(kind.killCategory) == &kind);
        EXPECT_GE(kind.killAchievement, -1);
        EXPECT_LT(kind.killAchievement, vo::Achievements::kCount);
        EXPECT_GE(kind.statsRow, 0);
        EXPECT_LT(kind.statsRow, vo::StatsScreen::kKillRows);
        rows.insert(kind.statsRow);
        EXPECT_TRUE(filled(kind.singular) && filled(kind.plural) && filled(kind.article));

        // A mask kind is hit through its sprite's pixel mask; any other kind with a laser turn
        // needs a positive radius for the beam to touch it.
        if (kind.shot == vo::ShotTest::Mask)
            EXPECT_TRUE(filled(kind.maskSprite)) << "a mask test without a sprite";
        else
            EXPECT_TRUE(kind.laserTurn == 0 || kind.laserRadius > 0.0f) << "the laser would never reach it";
        if (kind.laserTurn != 0)
            EXPECT_TRUE(turns.insert(kind.laserTurn).second) << "laser turn twice";
    }
    EXPECT_EQ(types.size(), vo::enemyKinds().size());
    // The set accepts repeats, so kinds may share a stats row, but each of the kKillRows rows must
    // belong to at least one kind.
    EXPECT_EQ(rows.size(), size_t(vo::StatsScreen::kKillRows)) << "a row of the statistics page counts no kind";
    // A std::set iterates in ascending order, so enemyTypes() must list exactly the row types,
    // sorted.
    EXPECT_EQ(std::vector<int>(types.begin(), types.end()), vo::enemyTypes());
}

class EnemyKindRecords : public testenv::LoggedCoreTest {};

TEST_F(EnemyKindRecords, EachRowsRecordIsReadFromItsSection)
{
    Json::Value root(Json::objectValue);
    float health = 1.0f;
    for (const vo::EnemyKind& kind : vo::enemyKinds()) {
        root[kind.section]["name"] = kind.section;
        // Each section gets its own health, 1, 2, 3 and so on, so a record read from the wrong
        // section fails on both name and health.
        root[kind.section]["health"] = health++;
    }
    vo::EnemyRecords records;
    vo::readEnemyRecords(root, "res/enemies.json", records);
    health = 1.0f;
    for (const vo::EnemyKind& kind : vo::enemyKinds()) {
        SCOPED_TRACE(named(kind));
        const vo::EnemyData head = records.enemyDataOf(kind.type);
        EXPECT_EQ(kind.section, head.name) << "the record is not the one read from its section";
        EXPECT_EQ(health++, head.health);
    }
    EXPECT_EQ(countLines("Warning: "), 0) << capturedText();
}

class EnemyKinds : public CombatTest {
protected:
    // An enemy of the kind at `at` in a 20 x 20 box, fully solid for a mask kind.
    std::shared_ptr<combattest::TestEnemy> enemyOf(const vo::EnemyKind& kind, eng::Vector2f at, float health = 10.0f)
    {
        // A 20 by 20 solid mask covers the whole default bounds of -10 to 10, so any point inside
        // the enemy is solid.
        if (kind.shot == vo::ShotTest::Mask) {
            const std::vector<std::string> solid(20, std::string(20, '#'));
            addMaskedSprite(kind.maskSprite, solid);
        }
        return enemy(kind.type, at, health);
    }
};

TEST_F(EnemyKinds, EveryKindIsHitByShotsAndTheLaserAndItsKillsCount)
{
    // The one kind the beam passes on purpose.
    const std::set<int> laserPasses{T::LaserAce};
    // Kept only to read the collision mask; the local shared_ptr keeps it alive after freshRoom
    // drops the room.
    auto shot = room->create<vo::Bullet>(eng::Vector2f(0.0f, 0.0f));
    for (const vo::EnemyKind& kind : vo::enemyKinds()) {
        SCOPED_TRACE(named(kind));
        EXPECT_TRUE(T::isEnemy(kind.type));
        EXPECT_TRUE(shot->collisionMask.test(size_t(kind.type))) << "the shots never meet it";

        freshRoom();
        auto target = enemyOf(kind, eng::Vector2f(0.0f, -100.0f));
        EXPECT_TRUE(vo::asEnemy(target) != nullptr);
        EXPECT_EQ(1u, vo::getAllEnemies().count(target));
        auto bullet = room->create<vo::Bullet>(eng::Vector2f(0.0f, -100.0f));
        EXPECT_TRUE(bullet->hitEnemy(target)) << "a shot at its centre misses";
        EXPECT_FLOAT_EQ(10.0f - bullet->damage, target->health);

        freshRoom();
        auto inLine = enemyOf(kind, eng::Vector2f(300.0f, -100.0f));
        // The beam starts at (0, -100) and runs along +x, so it passes through the enemy at (300,
        // -100). From 10 health, one point of beam damage leaves 9.
        room->create<vo::Laser>(eng::Vector2f(0.0f, 0.0f))->traceBeam(eng::Vector2f(0.0f, -100.0f), eng::Vector2f(1.0f, 0.0f));
        EXPECT_FLOAT_EQ(laserPasses.count(kind.type) ? 10.0f : 9.0f, inLine->health) << "the beam through it";

        // The reference sees the block after addKill, so each kill must raise its category count
        // and prevNumKills by exactly one.
        const vo::StatisticsBlock& block = vo::statistics->getBlock();
        const int32_t before = block.numEnemyKills[size_t(kind.killCategory)];
        const int32_t all = block.prevNumKills;
        vo::statistics->addKill(kind.type, false);
        EXPECT_EQ(before + 1, block.numEnemyKills[size_t(kind.killCategory)]);
        EXPECT_EQ(all + 1, block.prevNumKills);
    }
    EXPECT_EQ(countLines("Error: Statistics::addKill unknown Enemy Type"), 0) << capturedText();
}

TEST_F(EnemyKinds, NoOtherTypeIsAnEnemyWhereverItsNumberLies)
{
    auto shot = room->create<vo::Bullet>(eng::Vector2f(0.0f, 0.0f));
    int others = 0;
    // Runs from one below the first valid type to one past the last, which is Count + 2 numbers in
    // all.
    for (int type = -1; type <= T::Count; ++type) {
        if (vo::findEnemyKind(type))
            continue;
        SCOPED_TRACE(vo::objectTypeName(type));
        ++others;
        EXPECT_FALSE(T::isEnemy(type));
        // The room keeps no list for an invalid type, so such a type is checked only through
        // isEnemy.
        if (!T::isValid(type))
            continue;
        EXPECT_FALSE(shot->collisionMask.test(size_t(type)));
        // This is a real Enemy subclass carrying a non-kind type, so it must be refused by its
        // type and not by its class.
        auto impostor = enemy(type, eng::Vector2f(0.0f, 0.0f));
        EXPECT_TRUE(vo::asEnemy(impostor) == nullptr) << "an Enemy object of a type that is no kind";
        EXPECT_EQ(0u, vo::getAllEnemies().count(impostor));
        EXPECT_FALSE(shot->hitEnemy(impostor));
    }
    // For example, with Count = 40 and 10 kinds, 42 numbers minus 10 kinds leaves 32 other types.
    EXPECT_EQ(others, T::Count + 2 - int(vo::enemyKinds().size()));
    // ScoreText, the next type after the kinds, and the shots of the enemies are no kinds.
    for (int type : {int(T::ScoreText), int(T::EBullet), int(T::ArtilleryBullet), int(T::Player)})
        EXPECT_FALSE(T::isEnemy(type)) << vo::objectTypeName(type);
    // The loop above never called addKill, so this one call must produce exactly one error line.
    vo::statistics->addKill(T::ScoreText, false);
    EXPECT_EQ(countLines("Error: Statistics::addKill unknown Enemy Type "), 1);
}

TEST_F(EnemyKinds, TheSpawnerMakesEachKindAsItsOwnType)
{
    for (const vo::EnemyKind& kind : vo::enemyKinds()) {
        if (!kind.create)
            continue;
        SCOPED_TRACE(named(kind));
        freshRoom();
        std::shared_ptr<vo::Object> made = kind.create(*room);
        ASSERT_TRUE(made != nullptr);
        EXPECT_EQ(kind.type, made->type);
        EXPECT_TRUE(std::dynamic_pointer_cast<vo::Enemy>(made) != nullptr);
    }
}

} // namespace
