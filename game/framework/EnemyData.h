#pragma once
// The tuning of the enemy kinds, one record per kind, read from "res/enemies.json" (normal
// mode) or "res/enemies_sfmt.json" (SFMT mode). Every key is read without a default: an absent
// key or section reads as 0, 0.0 or the empty text; integers drop their fraction.
#include <string>

#include <json/json.h>

namespace vo {

// The common head of every kind record.
struct EnemyData {
    std::string name;
    float difficultyweight = 0.0f;
    float health = 0.0f;
};

struct FighterData : EnemyData {
    std::string wingssprite;
    std::string bodysprite;
    float gravity = 0.0f;
    float friction = 0.0f;
    float constantforce = 0.0f;
    float initvelocity = 0.0f;
    float turnvariance = 0.0f;
    float environmentaldmg = 0.0f;
    float environmentalYforce = 0.0f;
    float minspeed = 0.0f;
    float maxspeed = 0.0f;
    float minspeedvariance = 0.0f;
    float maxspeedvariance = 0.0f;
    int fireInterval = 0;
    int fireintervalrand = 0;
    float minfiredist = 0.0f;
    float bulletspeed = 0.0f;
    float boostdstplayer = 0.0f;
    float boostdstspeed = 0.0f;
    float reaction = 0.0f;
    float reactionvariance = 0.0f;
    float airethinktimer = 0.0f;
    float airethinktimerrand = 0.0f;
    float reactionseaheightA = 0.0f;
    float reactionseaHeightB = 0.0f;
    float reactionspaceheightoffsetA = 0.0f;
    float reactionspaceheightoffsetB = 0.0f;
    float reactionchangeA = 0.0f;
    float reactionchangeB = 0.0f;
};

struct JetData : EnemyData {
    std::string wingssprite;
    std::string bodysprite;
    float gravity = 0.0f;
    float friction = 0.0f;
    float speed = 0.0f;
    float initvelocity = 0.0f;
    float maxvspeed = 0.0f;
    float vspeedthrottler = 0.0f;
    float constantplayerchaseforce = 0.0f;
    float turndistance = 0.0f;
    float turndistancerand = 0.0f;
    float fireinterval = 0.0f;
    float bulletspeed = 0.0f;
    float environmentaldmg = 0.0f;
    float environmentalYforce = 0.0f;
    float reactionseaheightA = 0.0f;
    float reactionseaheightB = 0.0f;
    float reactionspaceheightoffsetA = 0.0f;
    float reactionspaceheightoffsetB = 0.0f;
    float reactionchangeA = 0.0f;
    float reactionchangeB = 0.0f;
};

struct BoatData : EnemyData {
    std::string sprite;
    std::string spritegun;
    float initvelocity = 0.0f;
    float velocityvariance = 0.0f;
    int bulletspersalvo = 0;
    int firesalvotimer = 0;
    float firesalvotimerrand = 0.0f;
    float salvofirelimiterperboatmultiplier = 0.0f;
    int bulletfireinterval = 0;
    float bulletspeed = 0.0f;
    float gunrotationspeed = 0.0f;
};

struct BigBoatData : BoatData {};

struct BlimpData : EnemyData {
    std::string sprite;
    std::string spritegun;
    float initvelocity = 0.0f;
    float velocityvariance = 0.0f;
    int bulletspersalvo = 0;
    int firesalvotimer = 0;
    float firesalvotimerrand = 0.0f;
    float spawnCeilingOffset = 0.0f;
    int bulletfireinterval = 0;
    float bulletspeed = 0.0f;
    float gunrotationspeed = 0.0f;
    float spawnfallspeed = 0.0f;
    int fallnumframes = 0;
};

struct SubmarineData : EnemyData {
    std::string sprite;
    float initvelocity = 0.0f;
    int surfacetimer = 0;
    int bulletspersalvo = 0;
    int firesalvotimer = 0;
    int projectilefireinterval = 0;
};

struct AcemarineData : EnemyData {
    std::string sprite;
    std::string spritegun;
    float initvelocity = 0.0f;
    int surfacetimer = 0;
    int sinkingtimer = 0;
    float sinkingspeed = 0.0f;
    int bulletspersalvo = 0;
    int firesalvotimer = 0;
    int firstacelaunchinterval = 0;
    int acelaunchinterval = 0;
    int projectilefireinterval = 0;
};

struct MissileData : EnemyData {
    std::string sprite;
    float initvelocity = 0.0f;
    float gravity = 0.0f;
    int activationtimer = 0;
    float damageonhit = 0.0f;
};

struct AceData : EnemyData {
    std::string wingssprite;
    std::string bodysprite;
    float initvelocity = 0.0f;
    float gravity = 0.0f;
    float friction = 0.0f;
    float turnvariance = 0.0f;
    float turnspeedvariance = 0.0f;
    float reaction = 0.0f;
    float reactionvariance = 0.0f;
    float boostdstplayer = 0.0f;
    float boostdstspeed = 0.0f;
    float maxspeed = 0.0f;
    float environmentaldmg = 0.0f;
    float environmentalYforce = 0.0f;
    int bulletspersalvo = 0;
    float bulletspeed = 0.0f;
    int bulletfireinterval = 0;
    float maxspeedvariance = 0.0f;
    float airethinktimer = 0.0f;
    float airethinktimerrand = 0.0f;
};

// One gun turret of the enemies. Only name, bulletspeed and gunrotationspeed come from the
// file; each carrier fills the rest on its own copy.
struct ArtilleryData {
    std::string name;
    int projectileType = 0;
    bool leadTarget = false;
    bool trackTarget = false;
    bool trackWhenReady = false;
    float bulletspeed = 0.0f;
    float gunrotationspeed = 0.0f;
    float angleLimit = 0.0f;
};

// The records of one play mode, as the application holds them.
struct EnemyRecords {
    FighterData fighterData;
    JetData jetData;
    BoatData boatData;
    BigBoatData bigBoatData;
    BlimpData blimpData;
    SubmarineData submarineData;
    AcemarineData acemarineData;
    MissileData missileData;
    AceData aceData;
    AceData laserAceData;
    ArtilleryData blimpArtilleryData;

    // The common head of the record of an enemy kind's object type; an empty record for any
    // other type.
    EnemyData enemyDataOf(int type) const;
};

// Reads one key of one section of an enemies document, checking its JSON type first: an
// absent key reads as 0 or the empty text, a value of another type is logged with the file,
// the section and the key and reads the same.
class EnemyValueReader {
public:
    EnemyValueReader(const Json::Value& root, std::string path) : root(root), path(std::move(path)) {}

    std::string text(const std::string& section, const std::string& key) const;
    float number(const std::string& section, const std::string& key) const;
    int integer(const std::string& section, const std::string& key) const;
    // The section's object, or null (logged once per section and reader) when it is missing
    // or no object.
    const Json::Value& section(const std::string& name) const;

private:
    const Json::Value* value(const std::string& section, const std::string& key, bool (Json::Value::*is)() const,
                             const char* kind) const;

    const Json::Value& root;
    std::string path;
    mutable std::string reported;
};

// Replaces every record with the values of the document; `path` names the file in log lines.
// A root that is not an object is logged once and leaves every record empty.
void readEnemyRecords(const Json::Value& root, const std::string& path, EnemyRecords& records);
// Sets name, bulletspeed and gunrotationspeed of the gun record from the section.
void readArtilleryRecord(const EnemyValueReader& reader, ArtilleryData& record, const std::string& section);

} // namespace vo
