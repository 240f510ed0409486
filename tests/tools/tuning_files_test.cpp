// The tuning files as the build ships them (res/*.json): each parses the way the game reads
// it, holds every key its readers ask for with a value of the right kind (an absent key reads
// silently as 0), names only sprites the game sheet has, keeps the counts the game relies on,
// and is tuned so that a run starts gently and grows hard.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace {

// The game reads its tuning files with comments allowed.
Json::Value readJson(const std::string& relative, std::string* errors)
{
    Json::Value root;
    std::ifstream in(testenv::builtDataDir() + "/" + relative, std::ios::binary);
    if (!in) {
        *errors = "missing";
        return root;
    }
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    if (!Json::parseFromStream(builder, in, &root, errors))
        return Json::Value();
    return root;
}

const char* const tuningFiles[] = {
    "res/global.json",       "res/enemies.json",          "res/enemies_sfmt.json",
    "res/parallax.json",     "res/spawncoordinator.json", "res/spawncoordinator_sfmt.json",
    "res/projectiles.json",
};

class TuningFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* file : tuningFiles) {
            std::string errors;
            files[file] = readJson(file, &errors);
            parseErrors[file] = errors;
        }
        std::string errors;
        player = readJson("res/player.json", &errors);
        const Json::Value sheet = readJson("gfx/sprites.json", &errors);
        for (const Json::Value& sprite : sheet["sprites"])
            sheetNames.insert(sprite["name"].asString());
    }
    static const Json::Value& file(const std::string& name) { return files[name]; }

    static std::map<std::string, Json::Value> files;
    static std::map<std::string, std::string> parseErrors;
    static Json::Value player;
    static std::set<std::string> sheetNames;
};

std::map<std::string, Json::Value> TuningFiles::files;
std::map<std::string, std::string> TuningFiles::parseErrors;
Json::Value TuningFiles::player;
std::set<std::string> TuningFiles::sheetNames;

TEST_F(TuningFiles, EachFileParsesAsAnObject)
{
    for (const char* name : tuningFiles) {
        SCOPED_TRACE(name);
        EXPECT_EQ("", parseErrors[name]);
        EXPECT_TRUE(file(name).isObject());
    }
}

// ---------------------------------------------------------------------------------------------
// The keys each reader asks for, with the kind of value it converts them to.

enum class Type { Text, Float, Int, Array, Object };

const char* typeName(Type t)
{
    switch (t) {
    case Type::Text: return "text";
    case Type::Float: return "number";
    case Type::Int: return "whole number";
    case Type::Array: return "array";
    case Type::Object: return "object";
    }
    return "?";
}

bool hasType(const Json::Value& v, Type t)
{
    switch (t) {
    case Type::Text: return v.isString();
    case Type::Float: return v.isNumeric() && !v.isBool();
    case Type::Int: return v.isInt() && !v.isBool(); // a fraction would be truncated
    case Type::Array: return v.isArray();
    case Type::Object: return v.isObject();
    }
    return false;
}

struct Key {
    const char* name;
    Type type;
};

struct Section {
    const char* name;
    std::vector<Key> keys;
};

const std::vector<Key> commonEnemyKeys = {
    {"name", Type::Text}, {"difficultyweight", Type::Float}, {"health", Type::Float}};

const std::vector<Key> boatKeys = {
    {"sprite", Type::Text},           {"spritegun", Type::Text},
    {"initvelocity", Type::Float},    {"velocityvariance", Type::Float},
    {"bulletspersalvo", Type::Int},   {"firesalvotimer", Type::Int},
    {"firesalvotimerrand", Type::Float}, {"salvofirelimiterperboatmultiplier", Type::Float},
    {"bulletfireinterval", Type::Int}, {"bulletspeed", Type::Float},
    {"gunrotationspeed", Type::Float}};

const std::vector<Key> aceKeys = {
    {"wingssprite", Type::Text},       {"bodysprite", Type::Text},
    {"initvelocity", Type::Float},     {"gravity", Type::Float},
    {"friction", Type::Float},         {"turnvariance", Type::Float},
    {"turnspeedvariance", Type::Float}, {"reaction", Type::Float},
    {"reactionvariance", Type::Float}, {"boostdstplayer", Type::Float},
    {"boostdstspeed", Type::Float},    {"maxspeed", Type::Float},
    {"environmentaldmg", Type::Float}, {"environmentalYforce", Type::Float},
    {"bulletspersalvo", Type::Int},    {"bulletspeed", Type::Float},
    {"bulletfireinterval", Type::Int}, {"maxspeedvariance", Type::Float},
    {"airethinktimer", Type::Float},   {"airethinktimerrand", Type::Float}};

const std::vector<Key> artilleryKeys = {
    {"name", Type::Text}, {"bulletspeed", Type::Float}, {"gunrotationspeed", Type::Float}};

// The enemy sections; the key spellings differ between kinds on purpose (the fighter's
// "fireInterval" and "reactionseaHeightB" against the jet's "fireinterval" and
// "reactionseaheightB").
const std::vector<Section> enemySections = {
    {"fighter",
     {{"wingssprite", Type::Text},       {"bodysprite", Type::Text},
      {"gravity", Type::Float},          {"friction", Type::Float},
      {"constantforce", Type::Float},    {"initvelocity", Type::Float},
      {"turnvariance", Type::Float},     {"environmentaldmg", Type::Float},
      {"environmentalYforce", Type::Float}, {"minspeed", Type::Float},
      {"maxspeed", Type::Float},         {"minspeedvariance", Type::Float},
      {"maxspeedvariance", Type::Float}, {"fireInterval", Type::Int},
      {"fireintervalrand", Type::Int},   {"minfiredist", Type::Float},
      {"bulletspeed", Type::Float},      {"boostdstplayer", Type::Float},
      {"boostdstspeed", Type::Float},    {"reaction", Type::Float},
      {"reactionvariance", Type::Float}, {"airethinktimer", Type::Float},
      {"airethinktimerrand", Type::Float}, {"reactionseaheightA", Type::Float},
      {"reactionseaHeightB", Type::Float}, {"reactionspaceheightoffsetA", Type::Float},
      {"reactionspaceheightoffsetB", Type::Float}, {"reactionchangeA", Type::Float},
      {"reactionchangeB", Type::Float}}},
    {"jet",
     {{"wingssprite", Type::Text},       {"bodysprite", Type::Text},
      {"gravity", Type::Float},          {"friction", Type::Float},
      {"speed", Type::Float},            {"initvelocity", Type::Float},
      {"maxvspeed", Type::Float},        {"vspeedthrottler", Type::Float},
      {"constantplayerchaseforce", Type::Float}, {"turndistance", Type::Float},
      {"turndistancerand", Type::Float}, {"fireinterval", Type::Float},
      {"bulletspeed", Type::Float},      {"environmentaldmg", Type::Float},
      {"environmentalYforce", Type::Float}, {"reactionseaheightA", Type::Float},
      {"reactionseaheightB", Type::Float}, {"reactionspaceheightoffsetA", Type::Float},
      {"reactionspaceheightoffsetB", Type::Float}, {"reactionchangeA", Type::Float},
      {"reactionchangeB", Type::Float}}},
    {"boat", boatKeys},
    {"bigboat", boatKeys},
    {"blimp",
     {{"sprite", Type::Text},            {"spritegun", Type::Text},
      {"initvelocity", Type::Float},     {"velocityvariance", Type::Float},
      {"bulletspersalvo", Type::Int},    {"firesalvotimer", Type::Int},
      {"firesalvotimerrand", Type::Float}, {"spawnCeilingOffset", Type::Float},
      {"bulletfireinterval", Type::Int}, {"bulletspeed", Type::Float},
      {"gunrotationspeed", Type::Float}, {"spawnfallspeed", Type::Float},
      {"fallnumframes", Type::Int}}},
    {"submarine",
     {{"sprite", Type::Text}, {"initvelocity", Type::Float}, {"surfacetimer", Type::Int},
      {"bulletspersalvo", Type::Int}, {"firesalvotimer", Type::Int},
      {"projectilefireinterval", Type::Int}}},
    {"acemarine",
     {{"sprite", Type::Text},            {"spritegun", Type::Text},
      {"initvelocity", Type::Float},     {"surfacetimer", Type::Int},
      {"sinkingtimer", Type::Int},       {"sinkingspeed", Type::Float},
      {"bulletspersalvo", Type::Int},    {"firesalvotimer", Type::Int},
      {"firstacelaunchinterval", Type::Int}, {"acelaunchinterval", Type::Int},
      {"projectilefireinterval", Type::Int}}},
    {"missile",
     {{"sprite", Type::Text}, {"initvelocity", Type::Float}, {"gravity", Type::Float},
      {"activationtimer", Type::Int}, {"damageonhit", Type::Float}}},
    {"ace", aceKeys},
    {"laserace", aceKeys},
};

const std::vector<Key> spawnKeys = {
    {"initialDifficulty", Type::Float},
    {"maxPercentageBoats", Type::Float},
    {"maxNumAcePerDifficultyPerc", Type::Float},
    {"maxNumBlimpsPerDifficultyPerc", Type::Float},
    {"AceToLaserAceChance", Type::Float},
    {"minNumSubmarineKillsForAceMarine", Type::Float},
    {"submarineToAceMarineChance", Type::Float},
    {"increaseDifficulty", Type::Array},
    {"spawnlist", Type::Array}};

// Checks that `v` holds every key of `keys` with the right kind of value, and (when `closed`)
// nothing else: a key no reader asks for is tuning that does nothing, usually a misspelling.
void expectKeys(const Json::Value& v, const std::vector<Key>& keys, const std::string& where,
                bool closed = true)
{
    ASSERT_TRUE(v.isObject()) << where << " is not an object";
    std::set<std::string> known;
    for (const Key& k : keys) {
        known.insert(k.name);
        if (!v.isMember(k.name)) {
            ADD_FAILURE() << where << ": missing \"" << k.name << "\" (reads as 0)";
            continue;
        }
        EXPECT_TRUE(hasType(v[k.name], k.type))
            << where << ": \"" << k.name << "\" should be a " << typeName(k.type) << ", is "
            << v[k.name].toStyledString();
    }
    if (!closed)
        return;
    for (const std::string& member : v.getMemberNames()) {
        EXPECT_TRUE(known.count(member)) << where << ": \"" << member << "\" is read by nobody";
    }
}

const char* const enemyFiles[] = {"res/enemies.json", "res/enemies_sfmt.json"};
const char* const spawnFiles[] = {"res/spawncoordinator.json", "res/spawncoordinator_sfmt.json"};

TEST_F(TuningFiles, EnemyRecordsHoldEveryKeyTheirKindReads)
{
    for (const char* name : enemyFiles) {
        const Json::Value& root = file(name);
        for (const Section& s : enemySections) {
            std::vector<Key> keys = commonEnemyKeys;
            keys.insert(keys.end(), s.keys.begin(), s.keys.end());
            expectKeys(root[s.name], keys, std::string(name) + " " + s.name);
        }
        expectKeys(root["blimp_artillery"], artilleryKeys, std::string(name) + " blimp_artillery");
        expectKeys(root["boat_artillery"], artilleryKeys, std::string(name) + " boat_artillery");
    }
}

TEST_F(TuningFiles, SpawnAndParallaxSettingsHoldEveryKeyTheirReadersRead)
{
    for (const char* name : spawnFiles) {
        const Json::Value& root = file(name);
        expectKeys(root, spawnKeys, name);
        for (const Json::Value& step : root["increaseDifficulty"])
            expectKeys(step, {{"add", Type::Float}, {"max", Type::Float}},
                       std::string(name) + " increaseDifficulty");
        for (const Json::Value& row : root["spawnlist"])
            expectKeys(row, {{"difficulty", Type::Float}, {"choose", Type::Array}},
                       std::string(name) + " spawnlist");
    }
    const Json::Value& parallax = file("res/parallax.json");
    expectKeys(parallax, {{"timer0", Type::Float}, {"timer0subtrmult", Type::Float},
                          {"stages", Type::Array}},
               "parallax");
    for (const Json::Value& stage : parallax["stages"])
        expectKeys(stage, {{"stage", Type::Int}, {"minimumDifficulty", Type::Int},
                           {"timerID", Type::Int}, {"timer", Type::Int}, {"spawn", Type::Array}},
                   "parallax stage");
}

TEST_F(TuningFiles, GameDataHoldsMissionsPartNamesAndPlaneNames)
{
    const Json::Value& root = file("res/global.json");
    expectKeys(root, {{"missions", Type::Array}, {"customizetypes", Type::Object},
                      {"planenames", Type::Array}},
               "global", false);
    for (const Json::Value& m : root["missions"]) {
        expectKeys(m, {{"objective", Type::Int}, {"condition", Type::Int},
                       {"component", Type::Array}, {"val", Type::Array}},
                   "mission");
        ASSERT_EQ(3u, m["component"].size()) << m.toStyledString();
        ASSERT_EQ(2u, m["val"].size()) << m.toStyledString();
        for (const Json::Value& n : m["component"])
            EXPECT_TRUE(n.isInt()) << m.toStyledString();
        for (const Json::Value& n : m["val"])
            EXPECT_TRUE(n.isInt()) << m.toStyledString();
    }
    for (const Json::Value& p : root["planenames"])
        expectKeys(p, {{"name", Type::Text}, {"engine", Type::Int}, {"body", Type::Int},
                       {"weapon", Type::Int}},
                   "plane name");
}

// ---------------------------------------------------------------------------------------------
// Sprites.

// Every text value under a key naming a sprite, with where it was found.
void collectSprites(const Json::Value& v, const std::string& where,
                    std::vector<std::pair<std::string, std::string>>& out)
{
    if (!v.isObject())
        return;
    for (const std::string& key : v.getMemberNames()) {
        const Json::Value& child = v[key];
        if (child.isString() && key.find("sprite") != std::string::npos)
            out.emplace_back(child.asString(), where + "." + key);
        else
            collectSprites(child, where + "." + key, out);
    }
}

TEST_F(TuningFiles, EverySpriteNamedIsOnTheGameSheet)
{
    ASSERT_FALSE(sheetNames.empty()) << "no sprites in the built gfx/sprites.json";
    std::vector<std::pair<std::string, std::string>> named;
    for (const char* name : {"res/enemies.json", "res/enemies_sfmt.json", "res/projectiles.json"})
        collectSprites(file(name), name, named);
    EXPECT_GE(named.size(), 40u);
    for (const auto& [sprite, where] : named)
        EXPECT_TRUE(sheetNames.count(sprite)) << where << " names \"" << sprite
                                               << "\", which the game sheet does not have";
}

TEST_F(TuningFiles, LargeKindsDrawTheSpritesTheirHitsAreTestedAgainst)
{
    // The player's shots and beam test these kinds against the pixels of fixed sprite names;
    // a record drawing another sprite would be hit where it is not drawn.
    const std::pair<const char*, const char*> pixelTested[] = {
        {"bigboat", "big_boat"}, {"submarine", "submarine"}, {"acemarine", "acemarine"},
        {"blimp", "blimp"}};
    for (const char* name : enemyFiles)
        for (const auto& [section, sprite] : pixelTested)
            EXPECT_EQ(sprite, file(name)[section]["sprite"].asString()) << name << " " << section;
}

// ---------------------------------------------------------------------------------------------
// Part names, plane names and missions.

const std::pair<const char*, const char*> partCategories[] = {
    {"weapon", "weapons"}, {"body", "bodyparts"}, {"engine", "engines"}};

TEST_F(TuningFiles, SixPartsOfEachKindNameTheirRecordsWithMatchingIds)
{
    const Json::Value& types = file("res/global.json")["customizetypes"];
    ASSERT_TRUE(player.isObject()) << "res/player.json did not parse";
    for (const auto& [category, section] : partCategories) {
        SCOPED_TRACE(category);
        const Json::Value& parts = types[category];
        ASSERT_EQ(6u, parts.size());
        std::set<int> indexes;
        for (const std::string& name : parts.getMemberNames()) {
            const int index = parts[name].asInt();
            indexes.insert(index);
            // The plane is built from the player file's entry of this name; a name it does not
            // hold silently gives the defaults, and the entry's id drives the part's behaviour.
            const Json::Value& entry = player[section][name];
            EXPECT_TRUE(entry.isObject()) << "\"" << name << "\" is not an entry of " << section;
            const Json::Value& id =
                entry.isMember("id") ? entry["id"] : player[section]["original"]["id"];
            EXPECT_EQ(index, id.asInt()) << "\"" << name << "\"";
        }
        EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5}), indexes);
    }
}

TEST_F(TuningFiles, EveryPartCombinationHasOnePlaneName)
{
    std::set<int> seen;
    for (const Json::Value& p : file("res/global.json")["planenames"]) {
        const int e = p["engine"].asInt(), b = p["body"].asInt(), w = p["weapon"].asInt();
        ASSERT_TRUE(e >= 0 && e < 6 && b >= 0 && b < 6 && w >= 0 && w < 6) << p.toStyledString();
        EXPECT_FALSE(p["name"].asString().empty()) << p.toStyledString();
        // Only the first record of a combination is ever shown.
        EXPECT_TRUE(seen.insert(b | e << 8 | w << 16).second) << "named twice: " << p.toStyledString();
    }
    EXPECT_EQ(216u, seen.size());
}

struct Mission {
    int objective, condition, category, part, tier, target, kind;
};

std::vector<Mission> missionsOf(const Json::Value& root)
{
    std::vector<Mission> out;
    for (const Json::Value& m : root["missions"])
        out.push_back({m["objective"].asInt(), m["condition"].asInt(), m["component"][0].asInt(),
                       m["component"][1].asInt(), m["component"][2].asInt(), m["val"][0].asInt(),
                       m["val"][1].asInt()});
    return out;
}

TEST_F(TuningFiles, NinetyMissionsSixForEachOfTheFifteenParts)
{
    const std::vector<Mission> missions = missionsOf(file("res/global.json"));
    ASSERT_EQ(90u, missions.size());
    std::map<std::pair<int, int>, std::vector<int>> tiers;
    for (const Mission& m : missions) {
        ASSERT_TRUE(m.category >= 0 && m.category <= 2 && m.part >= 0 && m.part <= 4)
            << "category " << m.category << " part " << m.part;
        tiers[{m.category, m.part}].push_back(m.tier);
    }
    ASSERT_EQ(15u, tiers.size());
    for (const auto& [part, list] : tiers) {
        SCOPED_TRACE("category " + std::to_string(part.first) + " part " +
                     std::to_string(part.second));
        EXPECT_EQ(6u, list.size());
        // A tier of 10 or more is never made active; tier 4 belongs to the second play mode.
        // Each part needs missions of both modes, and its normal ones in a clear order.
        std::vector<int> normal;
        int second = 0;
        for (int t : list) {
            EXPECT_LT(t, 10);
            if (t == 4)
                ++second;
            else
                normal.push_back(t);
        }
        EXPECT_GE(second, 1);
        EXPECT_GE(normal.size(), 1u);
        EXPECT_TRUE(std::is_sorted(normal.begin(), normal.end()) &&
                    std::adjacent_find(normal.begin(), normal.end()) == normal.end())
            << "normal tiers not strictly rising";
        for (int t : normal)
            EXPECT_LT(t, 4) << "a normal mission after the second mode's would wait behind it";
    }
}

TEST_F(TuningFiles, EveryMissionCanBeCompleted)
{
    for (const Mission& m : missionsOf(file("res/global.json"))) {
        SCOPED_TRACE("objective " + std::to_string(m.objective) + " condition " +
                     std::to_string(m.condition) + " target " + std::to_string(m.target) +
                     " kind " + std::to_string(m.kind));
        EXPECT_TRUE(m.objective >= 0 && m.objective <= 7);
        EXPECT_TRUE(m.condition >= 0 && m.condition <= 13);
        EXPECT_NE(10, m.condition) << "the timed condition is never met";
        EXPECT_TRUE(m.kind >= 0 && m.kind <= 10) << "kinds 11 and 12 are never counted";
        EXPECT_GT(m.target, 0);
        if (m.objective == 6) {
            EXPECT_EQ(9, m.kind) << "only blimps can be encountered";
        }
        if (m.objective == 4) {
            EXPECT_LE(m.target, 20) << "a combo stops counting at MAX!";
        }
        if (m.objective == 3) {
            EXPECT_LE(m.target, 11) << "only the start and ten kinds can be seen";
        }
        if (m.objective == 7) {
            EXPECT_NE(0, m.kind) << "a row of one kind needs the kind";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Spawning: a run starts gently and grows hard.

const std::map<std::string, std::string> spawnKinds = {
    {"Fighter", "fighter"}, {"Jet", "jet"},             {"Boat", "boat"},
    {"Blimp", "blimp"},     {"Ace", "ace"},             {"BigBoat", "bigboat"},
    {"Submarine", "submarine"}, {"Acemarine", "acemarine"}};
// Kinds the coordinator draws without a cap; a row needs one, or a draw that meets only
// capped kinds is repeated for ever.
const std::set<std::string> uncappedKinds = {"Fighter", "Jet", "Submarine", "Acemarine"};

TEST_F(TuningFiles, SpawnListsStartGentlyAndGrowHard)
{
    for (size_t mode = 0; mode < 2; ++mode) {
        const char* name = spawnFiles[mode];
        SCOPED_TRACE(name);
        const Json::Value& spawn = file(name);
        const Json::Value& enemies = file(enemyFiles[mode]);
        const double initial = spawn["initialDifficulty"].asDouble();
        const Json::Value& rows = spawn["spawnlist"];
        ASSERT_GE(rows.size(), 2u);

        // A row is reached once the difficulty is strictly above its threshold: the first must
        // be reached from the start.
        EXPECT_LT(rows[0]["difficulty"].asDouble(), initial);

        double previousThreshold = -1, previousHeaviest = 0;
        std::set<std::string> introduced;
        for (const Json::Value& row : rows) {
            const double threshold = row["difficulty"].asDouble();
            SCOPED_TRACE("row " + std::to_string(threshold));
            EXPECT_GT(threshold, previousThreshold) << "rows out of order";
            ASSERT_FALSE(row["choose"].empty());
            bool uncapped = false;
            double heaviest = 0;
            for (const Json::Value& kind : row["choose"]) {
                const std::string k = kind.asString();
                ASSERT_TRUE(spawnKinds.count(k)) << "unknown kind \"" << k << "\"";
                uncapped |= uncappedKinds.count(k) > 0;
                const double weight = enemies[spawnKinds.at(k)]["difficultyweight"].asDouble();
                heaviest = std::max(heaviest, weight);
                // A kind enters only where the difficulty can carry it: the kinds of the first
                // row from the start, every later one no earlier than its own weight.
                if (introduced.insert(k).second) {
                    if (&row == &rows[0]) {
                        EXPECT_LE(weight, initial) << k << " in the opening row";
                    } else {
                        EXPECT_GE(threshold, weight) << k << " enters too early";
                    }
                }
            }
            EXPECT_TRUE(uncapped) << "every kind of the row is capped";
            EXPECT_GE(heaviest, previousHeaviest) << "the heaviest kind went lighter";
            previousThreshold = threshold;
            previousHeaviest = heaviest;
        }
        for (const char* heavy : {"Ace", "BigBoat", "Blimp"})
            EXPECT_TRUE(introduced.count(heavy)) << heavy << " is never sent";

        // The difficulty keeps rising by itself until past the last row.
        double ceiling = 0;
        for (const Json::Value& step : spawn["increaseDifficulty"]) {
            EXPECT_GT(step["add"].asDouble(), 0);
            ceiling = std::max(ceiling, step["max"].asDouble());
        }
        EXPECT_GT(ceiling, previousThreshold);

        for (const char* chance : {"AceToLaserAceChance", "submarineToAceMarineChance",
                                   "maxPercentageBoats"}) {
            EXPECT_GT(spawn[chance].asDouble(), 0) << chance;
            EXPECT_LE(spawn[chance].asDouble(), 1) << chance;
        }
        EXPECT_GT(spawn["maxNumAcePerDifficultyPerc"].asDouble(), 0);
        EXPECT_GT(spawn["maxNumBlimpsPerDifficultyPerc"].asDouble(), 0);
    }
    // The second play mode is the harder one from its first second.
    EXPECT_GT(file(spawnFiles[1])["initialDifficulty"].asDouble(),
              file(spawnFiles[0])["initialDifficulty"].asDouble());
}

// Seconds until the spawn difficulty passes `threshold` for a player who shoots down one
// enemy of `weight` every `stepsPerKill` steps (30 steps a second). The coordinator checks
// every 40 steps while the live enemies outweigh the difficulty, which is the usual state;
// each check applies the rises whose cap is above the difficulty, and each kill adds a sixth
// of its weight plus 3, and 3 more below 240.
double secondsToPass(const Json::Value& spawn, double threshold, double weight, int stepsPerKill)
{
    double difficulty = spawn["initialDifficulty"].asDouble();
    for (int step = 1; step <= 30 * 60 * 30; ++step) {
        if (step % 40 == 0)
            for (const Json::Value& rise : spawn["increaseDifficulty"])
                if (rise["max"].asDouble() > difficulty)
                    difficulty += rise["add"].asDouble();
        if (step % stepsPerKill == 0) {
            difficulty += weight / 6 + 3;
            if (difficulty < 240)
                difficulty += 3;
        }
        if (difficulty > threshold)
            return step / 30.0;
    }
    return 1e9;
}

TEST_F(TuningFiles, TheOpeningLastsAndTheHardestRowsAreReached)
{
    for (size_t mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(spawnFiles[mode]);
        const Json::Value& spawn = file(spawnFiles[mode]);
        const double fighter = file(enemyFiles[mode])["fighter"]["difficultyweight"].asDouble();
        const Json::Value& rows = spawn["spawnlist"];
        ASSERT_FALSE(rows.empty());
        // A steady player, a fighter every three seconds, meets every row within ten minutes.
        const double last = rows[rows.size() - 1]["difficulty"].asDouble();
        EXPECT_LT(secondsToPass(spawn, last, fighter, 90), 600.0);
        if (mode == 1)
            continue;
        // In the normal mode even a quick player, a fighter every two seconds, has half a
        // minute before the first ace, battleship or blimp can come.
        double heavy = 1e9;
        for (const Json::Value& row : rows)
            for (const Json::Value& kind : row["choose"])
                if (kind.asString() == "Ace" || kind.asString() == "BigBoat" ||
                    kind.asString() == "Blimp")
                    heavy = std::min(heavy, row["difficulty"].asDouble());
        EXPECT_GE(secondsToPass(spawn, heavy, fighter, 60), 30.0);
    }
}

TEST_F(TuningFiles, EveryKindLivesScoresAndReachesThePlayer)
{
    for (const char* name : enemyFiles) {
        SCOPED_TRACE(name);
        const Json::Value& e = file(name);
        for (const Section& s : enemySections) {
            EXPECT_GT(e[s.name]["health"].asDouble(), 0) << s.name << " dies at once";
            EXPECT_GT(e[s.name]["difficultyweight"].asDouble(), 0) << s.name << " scores nothing";
        }
        // An unarmed missile is all but indestructible and burns out after 600 steps.
        EXPECT_LT(e["missile"]["activationtimer"].asInt(), 600);
        // Submarines rise from y = 40 for their surface time: they must break the surface
        // (a hull under water is out of the player's reach) and not leap into the sky.
        for (const char* sub : {"submarine", "acemarine"}) {
            const double y = 40 + e[sub]["initvelocity"].asDouble() * e[sub]["surfacetimer"].asInt();
            EXPECT_LE(y, 5) << sub << " stays under water";
            EXPECT_GE(y, -30) << sub << " rises out of the sea";
        }
        EXPECT_GT(e["acemarine"]["sinkingspeed"].asDouble(), 0) << "the boss dives down";
        // The blimp drops in from the space level and settles in the sky.
        const Json::Value& blimp = e["blimp"];
        const double settle = -1300 + blimp["spawnCeilingOffset"].asDouble() +
                              blimp["spawnfallspeed"].asDouble() * blimp["fallnumframes"].asInt();
        EXPECT_GT(settle, -1250) << "the blimp settles in space";
        EXPECT_LT(settle, -300) << "the blimp settles at the sea";
        EXPECT_LE(e["fighter"]["minspeed"].asDouble(), e["fighter"]["maxspeed"].asDouble());
    }
}

TEST_F(TuningFiles, ParallaxStagesRiseWithDifficultyAndNameKnownTraffic)
{
    const std::set<std::string> traffic = {"bgBoat", "bgBoatr", "bgJet", "bgSub", "bgBlimp",
                                           "bgBlimpr"};
    int previousStage = 0, previousDifficulty = -1;
    const Json::Value& stages = file("res/parallax.json")["stages"];
    ASSERT_FALSE(stages.empty());
    for (const Json::Value& stage : stages) {
        EXPECT_GT(stage["stage"].asInt(), previousStage);
        EXPECT_GE(stage["minimumDifficulty"].asInt(), previousDifficulty);
        for (const Json::Value& spawn : stage["spawn"])
            EXPECT_TRUE(traffic.count(spawn.asString())) << spawn.asString();
        previousStage = stage["stage"].asInt();
        previousDifficulty = stage["minimumDifficulty"].asInt();
    }
}

} // namespace
