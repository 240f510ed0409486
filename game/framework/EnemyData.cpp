#include "game/framework/EnemyData.h"

#include <climits>
#include <cmath>

#include "engine/Log.h"
#include "game/framework/EnemyKind.h"

namespace vo {

EnemyData EnemyRecords::enemyDataOf(int type) const
{
    const EnemyKind* kind = findEnemyKind(type);
    return kind ? kind->record(*this) : EnemyData();
}

const Json::Value& EnemyValueReader::section(const std::string& name) const
{
    if (root.isObject()) {
        const Json::Value* found = root.find(name.data(), name.data() + name.size());
        if (found && found->isObject())
            return *found;
    }
    const std::string tag = "\n" + name + "\n";
    if (reported.find(tag) == std::string::npos) {
        reported += tag;
        eng::logMessage(eng::LogLevel::Warning,
                        "Enemy records: " + path + " has no section \"" + name + "\"; its record stays empty");
    }
    return Json::Value::nullSingleton();
}

const Json::Value* EnemyValueReader::value(const std::string& sectionName, const std::string& key,
                                           bool (Json::Value::*is)() const, const char* kind) const
{
    const Json::Value& entries = section(sectionName);
    if (!entries.isObject())
        return nullptr;
    const Json::Value* found = entries.find(key.data(), key.data() + key.size());
    if (!found || found->isNull())
        return nullptr;
    if (!(found->*is)()) {
        eng::logMessage(eng::LogLevel::Error, "Bad value in " + path + " at \"" + sectionName + "\".\"" + key +
                                                  "\": not " + kind + "; it reads as empty");
        return nullptr;
    }
    return found;
}

std::string EnemyValueReader::text(const std::string& sectionName, const std::string& key) const
{
    const Json::Value* found = value(sectionName, key, &Json::Value::isString, "a text");
    return found ? found->asString() : std::string();
}

float EnemyValueReader::number(const std::string& sectionName, const std::string& key) const
{
    const Json::Value* found = value(sectionName, key, &Json::Value::isNumeric, "a number");
    return found ? static_cast<float>(found->asDouble()) : 0.0f;
}

int EnemyValueReader::integer(const std::string& sectionName, const std::string& key) const
{
    const Json::Value* found = value(sectionName, key, &Json::Value::isNumeric, "a number");
    if (!found)
        return 0;
    const double d = std::trunc(found->asDouble());
    if (!(d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX))) {
        eng::logMessage(eng::LogLevel::Error, "Bad value in " + path + " at \"" + sectionName + "\".\"" + key +
                                                  "\": outside the integers; it reads as 0");
        return 0;
    }
    return static_cast<int>(d);
}

namespace {

void readHead(const EnemyValueReader& r, const char* s, EnemyData& d)
{
    d.name = r.text(s, "name");
    d.difficultyweight = r.number(s, "difficultyweight");
    d.health = r.number(s, "health");
}

void readBoat(const EnemyValueReader& r, const char* s, BoatData& d)
{
    readHead(r, s, d);
    d.sprite = r.text(s, "sprite");
    d.spritegun = r.text(s, "spritegun");
    d.initvelocity = r.number(s, "initvelocity");
    d.velocityvariance = r.number(s, "velocityvariance");
    d.bulletspersalvo = r.integer(s, "bulletspersalvo");
    d.firesalvotimer = r.integer(s, "firesalvotimer");
    d.firesalvotimerrand = r.number(s, "firesalvotimerrand");
    d.salvofirelimiterperboatmultiplier = r.number(s, "salvofirelimiterperboatmultiplier");
    d.bulletfireinterval = r.integer(s, "bulletfireinterval");
    d.bulletspeed = r.number(s, "bulletspeed");
    d.gunrotationspeed = r.number(s, "gunrotationspeed");
}

void readAce(const EnemyValueReader& r, const char* s, AceData& d)
{
    readHead(r, s, d);
    d.wingssprite = r.text(s, "wingssprite");
    d.bodysprite = r.text(s, "bodysprite");
    d.initvelocity = r.number(s, "initvelocity");
    d.gravity = r.number(s, "gravity");
    d.friction = r.number(s, "friction");
    d.turnvariance = r.number(s, "turnvariance");
    d.turnspeedvariance = r.number(s, "turnspeedvariance");
    d.reaction = r.number(s, "reaction");
    d.reactionvariance = r.number(s, "reactionvariance");
    d.boostdstplayer = r.number(s, "boostdstplayer");
    d.boostdstspeed = r.number(s, "boostdstspeed");
    d.maxspeed = r.number(s, "maxspeed");
    d.environmentaldmg = r.number(s, "environmentaldmg");
    d.environmentalYforce = r.number(s, "environmentalYforce");
    d.bulletspersalvo = r.integer(s, "bulletspersalvo");
    d.bulletspeed = r.number(s, "bulletspeed");
    d.bulletfireinterval = r.integer(s, "bulletfireinterval");
    d.maxspeedvariance = r.number(s, "maxspeedvariance");
    d.airethinktimer = r.number(s, "airethinktimer");
    d.airethinktimerrand = r.number(s, "airethinktimerrand");
}

} // namespace

void readArtilleryRecord(const EnemyValueReader& r, ArtilleryData& record, const std::string& section)
{
    record.name = r.text(section, "name");
    record.bulletspeed = r.number(section, "bulletspeed");
    record.gunrotationspeed = r.number(section, "gunrotationspeed");
}

void readEnemyRecords(const Json::Value& root, const std::string& path, EnemyRecords& records)
{
    records = EnemyRecords();
    if (!root.isObject()) {
        eng::logMessage(eng::LogLevel::Warning,
                        "Enemy records: " + path + " holds no object; every enemy record stays empty");
        return;
    }
    const EnemyValueReader r(root, path);

    {
        const char* s = "fighter";
        FighterData& d = records.fighterData;
        readHead(r, s, d);
        d.wingssprite = r.text(s, "wingssprite");
        d.bodysprite = r.text(s, "bodysprite");
        d.gravity = r.number(s, "gravity");
        d.friction = r.number(s, "friction");
        d.constantforce = r.number(s, "constantforce");
        d.initvelocity = r.number(s, "initvelocity");
        d.turnvariance = r.number(s, "turnvariance");
        d.environmentaldmg = r.number(s, "environmentaldmg");
        d.environmentalYforce = r.number(s, "environmentalYforce");
        d.minspeed = r.number(s, "minspeed");
        d.maxspeed = r.number(s, "maxspeed");
        d.minspeedvariance = r.number(s, "minspeedvariance");
        d.maxspeedvariance = r.number(s, "maxspeedvariance");
        d.fireInterval = r.integer(s, "fireInterval");
        d.fireintervalrand = r.integer(s, "fireintervalrand");
        d.minfiredist = r.number(s, "minfiredist");
        d.bulletspeed = r.number(s, "bulletspeed");
        d.boostdstplayer = r.number(s, "boostdstplayer");
        d.boostdstspeed = r.number(s, "boostdstspeed");
        d.reaction = r.number(s, "reaction");
        d.reactionvariance = r.number(s, "reactionvariance");
        d.airethinktimer = r.number(s, "airethinktimer");
        d.airethinktimerrand = r.number(s, "airethinktimerrand");
        d.reactionseaheightA = r.number(s, "reactionseaheightA");
        d.reactionseaHeightB = r.number(s, "reactionseaHeightB");
        d.reactionspaceheightoffsetA = r.number(s, "reactionspaceheightoffsetA");
        d.reactionspaceheightoffsetB = r.number(s, "reactionspaceheightoffsetB");
        d.reactionchangeA = r.number(s, "reactionchangeA");
        d.reactionchangeB = r.number(s, "reactionchangeB");
    }
    {
        const char* s = "jet";
        JetData& d = records.jetData;
        readHead(r, s, d);
        d.wingssprite = r.text(s, "wingssprite");
        d.bodysprite = r.text(s, "bodysprite");
        d.gravity = r.number(s, "gravity");
        d.friction = r.number(s, "friction");
        d.speed = r.number(s, "speed");
        d.initvelocity = r.number(s, "initvelocity");
        d.maxvspeed = r.number(s, "maxvspeed");
        d.vspeedthrottler = r.number(s, "vspeedthrottler");
        d.constantplayerchaseforce = r.number(s, "constantplayerchaseforce");
        d.turndistance = r.number(s, "turndistance");
        d.turndistancerand = r.number(s, "turndistancerand");
        d.fireinterval = r.number(s, "fireinterval");
        d.bulletspeed = r.number(s, "bulletspeed");
        d.environmentaldmg = r.number(s, "environmentaldmg");
        d.environmentalYforce = r.number(s, "environmentalYforce");
        d.reactionseaheightA = r.number(s, "reactionseaheightA");
        d.reactionseaheightB = r.number(s, "reactionseaheightB");
        d.reactionspaceheightoffsetA = r.number(s, "reactionspaceheightoffsetA");
        d.reactionspaceheightoffsetB = r.number(s, "reactionspaceheightoffsetB");
        d.reactionchangeA = r.number(s, "reactionchangeA");
        d.reactionchangeB = r.number(s, "reactionchangeB");
    }
    readBoat(r, "boat", records.boatData);
    readBoat(r, "bigboat", records.bigBoatData);
    {
        const char* s = "submarine";
        SubmarineData& d = records.submarineData;
        readHead(r, s, d);
        d.sprite = r.text(s, "sprite");
        d.initvelocity = r.number(s, "initvelocity");
        d.surfacetimer = r.integer(s, "surfacetimer");
        d.bulletspersalvo = r.integer(s, "bulletspersalvo");
        d.firesalvotimer = r.integer(s, "firesalvotimer");
        d.projectilefireinterval = r.integer(s, "projectilefireinterval");
    }
    {
        const char* s = "acemarine";
        AcemarineData& d = records.acemarineData;
        readHead(r, s, d);
        d.sprite = r.text(s, "sprite");
        d.spritegun = r.text(s, "spritegun");
        d.initvelocity = r.number(s, "initvelocity");
        d.surfacetimer = r.integer(s, "surfacetimer");
        d.sinkingtimer = r.integer(s, "sinkingtimer");
        d.sinkingspeed = r.number(s, "sinkingspeed");
        d.bulletspersalvo = r.integer(s, "bulletspersalvo");
        d.firesalvotimer = r.integer(s, "firesalvotimer");
        d.firstacelaunchinterval = r.integer(s, "firstacelaunchinterval");
        d.acelaunchinterval = r.integer(s, "acelaunchinterval");
        d.projectilefireinterval = r.integer(s, "projectilefireinterval");
    }
    {
        const char* s = "missile";
        MissileData& d = records.missileData;
        readHead(r, s, d);
        d.sprite = r.text(s, "sprite");
        d.initvelocity = r.number(s, "initvelocity");
        d.gravity = r.number(s, "gravity");
        d.activationtimer = r.integer(s, "activationtimer");
        d.damageonhit = r.number(s, "damageonhit");
    }
    readAce(r, "ace", records.aceData);
    readAce(r, "laserace", records.laserAceData);
    {
        const char* s = "blimp";
        BlimpData& d = records.blimpData;
        readHead(r, s, d);
        d.sprite = r.text(s, "sprite");
        d.spritegun = r.text(s, "spritegun");
        d.initvelocity = r.number(s, "initvelocity");
        d.velocityvariance = r.number(s, "velocityvariance");
        d.bulletspersalvo = r.integer(s, "bulletspersalvo");
        d.firesalvotimer = r.integer(s, "firesalvotimer");
        d.firesalvotimerrand = r.number(s, "firesalvotimerrand");
        d.spawnCeilingOffset = r.number(s, "spawnCeilingOffset");
        d.bulletfireinterval = r.integer(s, "bulletfireinterval");
        d.bulletspeed = r.number(s, "bulletspeed");
        d.gunrotationspeed = r.number(s, "gunrotationspeed");
        d.spawnfallspeed = r.number(s, "spawnfallspeed");
        d.fallnumframes = r.integer(s, "fallnumframes");
    }
    readArtilleryRecord(r, records.blimpArtilleryData, "blimp_artillery");
}

} // namespace vo
