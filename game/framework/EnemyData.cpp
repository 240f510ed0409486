/*
 * Reads the enemy kinds' tuning from a parsed JSON document into an EnemyRecords, one section per
 * record. readEnemyRecords resets every record, then for each section walks a table that binds
 * keys to members, the shared head first and the kind's own keys after. Each binding reads through
 * one EnemyValueReader, which finds the section, checks the value's JSON type and logs any fault
 * with the file, the section and the key. A faulty or absent value reads as 0, 0.0 or the empty
 * text, so every listed member is assigned. enemyDataOf hands back a kind's head through the kind
 * table's record accessor.
 */
#include "game/framework/EnemyData.h"

#include <climits>
#include <cmath>

#include "engine/Log.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/JsonPropertyTree.h"

namespace vo {

EnemyData EnemyRecords::enemyDataOf(int type) const
{
    // The row's accessor yields the EnemyData base of the kind's record, which is copied out. A
    // type with no row gets a default EnemyData: empty name, zero weight and zero health.
    const EnemyKind* kind = findEnemyKind(type);
    return kind ? kind->record(*this) : EnemyData();
}

const Json::Value& EnemyValueReader::section(const std::string& name) const
{
    const Json::Value& found = jsonMember(root, name);
    if (found.isObject())
        return found;
    // The name is wrapped in newlines so one section's tag never matches inside another's:
    // "\nboat\n" is no part of "\nbigboat\n". Every key of a record asks for its section, so
    // without this a missing section would warn once per key instead of once per reader.
    const std::string tag = "\n" + name + "\n";
    if (reported.find(tag) == std::string::npos) {
        reported += tag;
        eng::logMessage(eng::LogLevel::Warning,
                        "Enemy records: " + path + " has no section \"" + name + "\"; its record stays empty");
    }
    // A missing section and a non-object one both end here, and callers test isObject on the
    // result rather than a pointer.
    return Json::Value::nullSingleton();
}

const Json::Value* EnemyValueReader::value(const std::string& sectionName, const std::string& key,
                                           bool (Json::Value::*is)() const, const char* kind) const
{
    const Json::Value& entries = section(sectionName);
    // section() has already logged this section's fault, so its keys add no further lines.
    if (!entries.isObject())
        return nullptr;
    const Json::Value* found = &jsonMember(entries, key);
    // A null member reads as empty with no log line; only a value of the wrong JSON type is
    // reported.
    if (found->isNull())
        return nullptr;
    // `is` is a member-function pointer such as &Json::Value::isString, so one lookup serves text,
    // number and integer alike.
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
    // The double is narrowed to float; a value that fails isNumeric never reaches asDouble.
    return found ? static_cast<float>(found->asDouble()) : 0.0f;
}

int EnemyValueReader::integer(const std::string& sectionName, const std::string& key) const
{
    const Json::Value* found = value(sectionName, key, &Json::Value::isNumeric, "a number");
    if (!found)
        return 0;
    // trunc drops the fraction toward zero: 2.9 reads as 2, -2.9 as -2.
    const double d = std::trunc(found->asDouble());
    // The range test is negated so NaN, which fails every comparison, is refused as well. 3e9 is
    // above INT_MAX (2147483647), so it logs and reads as 0 instead of overflowing the cast.
    if (!(d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX))) {
        eng::logMessage(eng::LogLevel::Error, "Bad value in " + path + " at \"" + sectionName + "\".\"" + key +
                                                  "\": outside the integers; it reads as 0");
        return 0;
    }
    return static_cast<int>(d);
}

namespace {

// One key of a record and the member it fills; the member's type chooses the reading: a text,
// a number, or an integer (fraction dropped).
template <class Record>
struct RecordField {
    const char* key;
    std::string Record::*text = nullptr;
    float Record::*number = nullptr;
    int Record::*integer = nullptr;

    // The overload picks the pointer by the member's type, so each field holds exactly one
    // non-null pointer and the other two stay null.
    RecordField(const char* key, std::string Record::*member) : key(key), text(member) {}
    RecordField(const char* key, float Record::*member) : key(key), number(member) {}
    RecordField(const char* key, int Record::*member) : key(key), integer(member) {}
};

template <class Record, size_t N>
void readFields(const EnemyValueReader& r, const std::string& section, Record& record,
                const RecordField<Record> (&fields)[N])
{
    for (const RecordField<Record>& field : fields) {
        // The first non-null pointer chooses the reading. A field with neither a text nor a number
        // pointer is an integer one, which every constructor ensures.
        if (field.text)
            record.*field.text = r.text(section, field.key);
        else if (field.number)
            record.*field.number = r.number(section, field.key);
        else
            record.*field.integer = r.integer(section, field.key);
    }
}

// The keys of each record, in the order they are read (and their faults logged). Every record
// starts with the common head.
const RecordField<EnemyData> kHeadFields[] = {
    {"name", &EnemyData::name}, {"difficultyweight", &EnemyData::difficultyweight}, {"health", &EnemyData::health},
};

// Each kind table lists only the kind's own keys; readRecord supplies the head from kHeadFields.
const RecordField<FighterData> kFighterFields[] = {
    {"wingssprite", &FighterData::wingssprite}, {"bodysprite", &FighterData::bodysprite},
    {"gravity", &FighterData::gravity}, {"friction", &FighterData::friction},
    {"constantforce", &FighterData::constantforce}, {"initvelocity", &FighterData::initvelocity},
    {"turnvariance", &FighterData::turnvariance}, {"environmentaldmg", &FighterData::environmentaldmg},
    {"environmentalYforce", &FighterData::environmentalYforce}, {"minspeed", &FighterData::minspeed},
    {"maxspeed", &FighterData::maxspeed}, {"minspeedvariance", &FighterData::minspeedvariance},
    {"maxspeedvariance", &FighterData::maxspeedvariance}, {"fireInterval", &FighterData::fireInterval},
    {"fireintervalrand", &FighterData::fireintervalrand}, {"minfiredist", &FighterData::minfiredist},
    {"bulletspeed", &FighterData::bulletspeed}, {"boostdstplayer", &FighterData::boostdstplayer},
    {"boostdstspeed", &FighterData::boostdstspeed}, {"reaction", &FighterData::reaction},
    {"reactionvariance", &FighterData::reactionvariance}, {"airethinktimer", &FighterData::airethinktimer},
    {"airethinktimerrand", &FighterData::airethinktimerrand},
    {"reactionseaheightA", &FighterData::reactionseaheightA},
    {"reactionseaHeightB", &FighterData::reactionseaHeightB},
    {"reactionspaceheightoffsetA", &FighterData::reactionspaceheightoffsetA},
    {"reactionspaceheightoffsetB", &FighterData::reactionspaceheightoffsetB},
    {"reactionchangeA", &FighterData::reactionchangeA}, {"reactionchangeB", &FighterData::reactionchangeB},
};

const RecordField<JetData> kJetFields[] = {
    {"wingssprite", &JetData::wingssprite}, {"bodysprite", &JetData::bodysprite}, {"gravity", &JetData::gravity},
    {"friction", &JetData::friction}, {"speed", &JetData::speed}, {"initvelocity", &JetData::initvelocity},
    {"maxvspeed", &JetData::maxvspeed}, {"vspeedthrottler", &JetData::vspeedthrottler},
    {"constantplayerchaseforce", &JetData::constantplayerchaseforce}, {"turndistance", &JetData::turndistance},
    {"turndistancerand", &JetData::turndistancerand}, {"fireinterval", &JetData::fireinterval},
    {"bulletspeed", &JetData::bulletspeed}, {"environmentaldmg", &JetData::environmentaldmg},
    {"environmentalYforce", &JetData::environmentalYforce}, {"reactionseaheightA", &JetData::reactionseaheightA},
    {"reactionseaheightB", &JetData::reactionseaheightB},
    {"reactionspaceheightoffsetA", &JetData::reactionspaceheightoffsetA},
    {"reactionspaceheightoffsetB", &JetData::reactionspaceheightoffsetB},
    {"reactionchangeA", &JetData::reactionchangeA}, {"reactionchangeB", &JetData::reactionchangeB},
};

// Serves both the boat and the bigboat sections, since BigBoatData adds no members to BoatData.
const RecordField<BoatData> kBoatFields[] = {
    {"sprite", &BoatData::sprite}, {"spritegun", &BoatData::spritegun}, {"initvelocity", &BoatData::initvelocity},
    {"velocityvariance", &BoatData::velocityvariance}, {"bulletspersalvo", &BoatData::bulletspersalvo},
    {"firesalvotimer", &BoatData::firesalvotimer}, {"firesalvotimerrand", &BoatData::firesalvotimerrand},
    {"salvofirelimiterperboatmultiplier", &BoatData::salvofirelimiterperboatmultiplier},
    {"bulletfireinterval", &BoatData::bulletfireinterval}, {"bulletspeed", &BoatData::bulletspeed},
    {"gunrotationspeed", &BoatData::gunrotationspeed},
};

const RecordField<BlimpData> kBlimpFields[] = {
    {"sprite", &BlimpData::sprite}, {"spritegun", &BlimpData::spritegun}, {"initvelocity", &BlimpData::initvelocity},
    {"velocityvariance", &BlimpData::velocityvariance}, {"bulletspersalvo", &BlimpData::bulletspersalvo},
    {"firesalvotimer", &BlimpData::firesalvotimer}, {"firesalvotimerrand", &BlimpData::firesalvotimerrand},
    {"spawnCeilingOffset", &BlimpData::spawnCeilingOffset}, {"bulletfireinterval", &BlimpData::bulletfireinterval},
    {"bulletspeed", &BlimpData::bulletspeed}, {"gunrotationspeed", &BlimpData::gunrotationspeed},
    {"spawnfallspeed", &BlimpData::spawnfallspeed}, {"fallnumframes", &BlimpData::fallnumframes},
};

const RecordField<SubmarineData> kSubmarineFields[] = {
    {"sprite", &SubmarineData::sprite}, {"initvelocity", &SubmarineData::initvelocity},
    {"surfacetimer", &SubmarineData::surfacetimer}, {"bulletspersalvo", &SubmarineData::bulletspersalvo},
    {"firesalvotimer", &SubmarineData::firesalvotimer},
    {"projectilefireinterval", &SubmarineData::projectilefireinterval},
};

const RecordField<AcemarineData> kAcemarineFields[] = {
    {"sprite", &AcemarineData::sprite}, {"spritegun", &AcemarineData::spritegun},
    {"initvelocity", &AcemarineData::initvelocity}, {"surfacetimer", &AcemarineData::surfacetimer},
    {"sinkingtimer", &AcemarineData::sinkingtimer}, {"sinkingspeed", &AcemarineData::sinkingspeed},
    {"bulletspersalvo", &AcemarineData::bulletspersalvo}, {"firesalvotimer", &AcemarineData::firesalvotimer},
    {"firstacelaunchinterval", &AcemarineData::firstacelaunchinterval},
    {"acelaunchinterval", &AcemarineData::acelaunchinterval},
    {"projectilefireinterval", &AcemarineData::projectilefireinterval},
};

const RecordField<MissileData> kMissileFields[] = {
    {"sprite", &MissileData::sprite}, {"initvelocity", &MissileData::initvelocity},
    {"gravity", &MissileData::gravity}, {"activationtimer", &MissileData::activationtimer},
    {"damageonhit", &MissileData::damageonhit},
};

// Shared by the ace and laserace sections, both read into AceData.
const RecordField<AceData> kAceFields[] = {
    {"wingssprite", &AceData::wingssprite}, {"bodysprite", &AceData::bodysprite},
    {"initvelocity", &AceData::initvelocity}, {"gravity", &AceData::gravity}, {"friction", &AceData::friction},
    {"turnvariance", &AceData::turnvariance}, {"turnspeedvariance", &AceData::turnspeedvariance},
    {"reaction", &AceData::reaction}, {"reactionvariance", &AceData::reactionvariance},
    {"boostdstplayer", &AceData::boostdstplayer}, {"boostdstspeed", &AceData::boostdstspeed},
    {"maxspeed", &AceData::maxspeed}, {"environmentaldmg", &AceData::environmentaldmg},
    {"environmentalYforce", &AceData::environmentalYforce}, {"bulletspersalvo", &AceData::bulletspersalvo},
    {"bulletspeed", &AceData::bulletspeed}, {"bulletfireinterval", &AceData::bulletfireinterval},
    {"maxspeedvariance", &AceData::maxspeedvariance}, {"airethinktimer", &AceData::airethinktimer},
    {"airethinktimerrand", &AceData::airethinktimerrand},
};

// ArtilleryData has no EnemyData base, so its name is one of its own keys and it is read without
// the head.
const RecordField<ArtilleryData> kArtilleryFields[] = {
    {"name", &ArtilleryData::name}, {"bulletspeed", &ArtilleryData::bulletspeed},
    {"gunrotationspeed", &ArtilleryData::gunrotationspeed},
};

template <class Record, size_t N>
void readRecord(const EnemyValueReader& r, const char* section, Record& record, const RecordField<Record> (&fields)[N])
{
    // EnemyData is named explicitly. Deduction would take Record as the derived type from `record`
    // and as EnemyData from kHeadFields, and fail. Naming it binds `record` to its EnemyData base.
    readFields<EnemyData>(r, section, record, kHeadFields);
    // The kind's keys come after the head's, so their faults are logged after the head's.
    readFields(r, section, record, fields);
}

} // namespace

void readArtilleryRecord(const EnemyValueReader& r, ArtilleryData& record, const std::string& section)
{
    // Only the three keys of kArtilleryFields are assigned; the other members keep whatever the
    // record held.
    readFields(r, section, record, kArtilleryFields);
}

void readEnemyRecords(const Json::Value& root, const std::string& path, EnemyRecords& records)
{
    // Resetting first leaves nothing of an earlier read. A non-object root returns with every
    // record at its defaults, and the artillery members that the file does not hold return to
    // their defaults too.
    records = EnemyRecords();
    if (!root.isObject()) {
        eng::logMessage(eng::LogLevel::Warning,
                        "Enemy records: " + path + " holds no object; every enemy record stays empty");
        return;
    }
    // One reader serves every section, so each missing section is warned about once per call. It
    // holds root by reference, and root outlives it here.
    const EnemyValueReader r(root, path);
    readRecord(r, "fighter", records.fighterData, kFighterFields);
    readRecord(r, "jet", records.jetData, kJetFields);
    // BoatData is named so that the bigboat record binds to its BoatData base and the boat table
    // applies; for the boat record itself it changes nothing.
    readRecord<BoatData>(r, "boat", records.boatData, kBoatFields);
    readRecord<BoatData>(r, "bigboat", records.bigBoatData, kBoatFields);
    readRecord(r, "submarine", records.submarineData, kSubmarineFields);
    readRecord(r, "acemarine", records.acemarineData, kAcemarineFields);
    readRecord(r, "missile", records.missileData, kMissileFields);
    readRecord(r, "ace", records.aceData, kAceFields);
    readRecord(r, "laserace", records.laserAceData, kAceFields);
    readRecord(r, "blimp", records.blimpData, kBlimpFields);
    // The blimp's gun is read from its own section, with no head fields.
    readArtilleryRecord(r, records.blimpArtilleryData, "blimp_artillery");
}

} // namespace vo
