#pragma once
// The identity of every enemy kind in one table, one row a kind: its object type, its record,
// the name a spawn row calls it by, what its kills count as, its words in mission texts, how
// the player's shots and the laser test it, and how the spawner makes one. Everything that
// asks "which kind is this?" reads the rows; the rows themselves stand in
// game/enemies/EnemyKinds.cpp, beside the classes they make. A new kind is its class, one row,
// its record (game/framework/EnemyData.*) and its data.
#include <cstddef>
#include <memory>
#include <vector>

namespace vo {

class Object;
class Room;
struct EnemyData;
struct EnemyRecords;

// How a shot of the player that touches the kind's box decides that it hit.
enum class ShotTest {
    Box,    // the touch is the hit
    Centre, // the shot lies within PlayerProjectile::kFighterHitSquared of the kind's position
    Mask,   // the shot lies over a solid pixel of the kind's mask sprite
};

struct EnemyKind {
    int type;            // its ObjectType
    const char* section; // the section of its record in the enemies document
    const EnemyData& (*record)(const EnemyRecords& records); // the common head of its record
    const char* spawnName; // its name in a spawn row's "choose"; null for a kind no row names
    int killCategory;      // its kill category (Statistics) and kind of a mission, 1..10
    int killAchievement;   // the achievement its kill unlocks, or -1
    int statsRow;          // the kill row of the statistics page that counts it
    const char* singular;  // the words of mission texts: "kill an ace", "kill 3 aces"
    const char* plural;
    const char* article;
    ShotTest shot;
    const char* maskSprite; // the sprite whose mask a Mask test (shot or laser) reads
    float laserRadius;      // the laser hits it within this distance of the beam (not a Mask kind)
    int laserTurn;          // its place in the laser's test order, from 1; 0: the beam passes it
    // Makes one in the room at (0, 0), as the spawner sends it; null for a kind only another
    // enemy launches.
    std::shared_ptr<Object> (*create)(Room& room);
};

// The rows, for a range-for.
struct EnemyKindList {
    const EnemyKind* first;
    size_t count;
    const EnemyKind* begin() const { return first; }
    const EnemyKind* end() const { return first + count; }
    size_t size() const { return count; }
};

// Every kind, in object type order (the order of the room's lists a seeded run walks).
EnemyKindList enemyKinds();
// The object types of every kind, in table order.
std::vector<int> enemyTypes();
// The row of the object type, or null for a type that is no enemy.
const EnemyKind* findEnemyKind(int type);
// The row of the kill category, or null.
const EnemyKind* findEnemyKindByCategory(int category);

} // namespace vo
