/*
 * Keeps the player's save record and the content of res/global.json. The constructor sets default
 * settings, makes the statistics and reads missions, part names and plane names. load reads a
 * whole record into scratch, takeRecord brings it into range and, when it was repaired, the old
 * file is kept aside; save first rebuilds the record with recordBytes, then replaces the file
 * through SaveFileImpl. m_saveError, m_blockedEntry, m_saveFailureUntold and m_unloadedInPlace
 * carry what save, canSave and setAsideSave learn about failures to the accessors that report
 * them.
 */
#include "game/framework/GameData.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iostream>

#include <json/json.h>

#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Path.h"
#include "engine/Random.h"
#include "engine/resources/StreamRead.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/SaveFileImpl.h"
#include "game/framework/Statistics.h"

namespace vo {

namespace {

const char* const kGlobalFile = "res/global.json";
// Indexed by part category (0 body, 1 engine, 2 weapon), as in partNames and lookupPartName.
const char* const kPartKinds[3] = {"body", "engine", "weapon"};
// Part indexes a name may hold; larger values are not parts.
constexpr int kMaxPartIndex = 63;

// What res/global.json gets wrong is gathered and logged once.
struct GlobalProblems {
    std::string text;
    // Each message is appended once, joined with "; "; a message already found inside the text,
    // even as part of a longer one, is dropped.
    void add(const std::string& what)
    {
        if (text.find(what) == std::string::npos)
            text += (text.empty() ? "" : "; ") + what;
    }
};

// An int member through the library's conversion; a value that does not convert reads 0 and
// is reported.
int intOf(const Json::Value& value, GlobalProblems& problems, const char* where)
{
    // Under the library's rules a null value converts and reads 0, so a missing member or element
    // gives 0 without a report; a text such as "5" does not convert and is reported, and a real
    // number in range is truncated.
    if (value.isConvertibleTo(Json::intValue))
        return value.asInt();
    problems.add(std::string("a value of ") + where + " is no number");
    return 0;
}

const Json::Value& member(const Json::Value& object, const char* key)
{
    // The check keeps the const operator[] off non-objects and gives the shared null value
    // instead; a missing key also reads null.
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

const Json::Value& element(const Json::Value& array, unsigned i)
{
    // A non-array or an index past the end reads null, which intOf turns into 0.
    return array.isArray() && i < array.size() ? array[i] : Json::Value::nullSingleton();
}

} // namespace

GameData::GameData(std::shared_ptr<eng::ResourceManager> resources) : m_resources(resources)
{
    // Defaults before any load: intro and tutorial on, both volumes at 100; every other setting
    // byte starts at 0.
    m_record[kPlayIntro] = 1;
    m_record[kPlayTutorial] = 1;
    m_record[kBgmVolume] = 100;
    m_record[kSfxVolume] = 100;
    std::shared_ptr<JsonPropertyTreeResource> tree = loadJsonTree(resources, kGlobalFile);
    globalTree = tree;
    // The statistics must exist before readGlobal, which defines the missions in them.
    statistics = std::make_shared<Statistics>();
    // Without a resource manager nothing is read, so there are no missions, part names or plane
    // names.
    if (resources)
        readGlobal(tree);
}

GameData::~GameData() = default;

void GameData::readGlobal(const std::shared_ptr<JsonPropertyTreeResource>& tree)
{
    GlobalProblems problems;
    const Json::Value& root = tree ? tree->getRoot() : Json::Value::nullSingleton();
    // The file counts only when it is an object holding at least one of the three sections;
    // otherwise one warning is logged and nothing is read.
    if (!root.isObject() || (!root.isMember("missions") && !root.isMember("customizetypes") && !root.isMember("planenames"))) {
        eng::logMessage(eng::LogLevel::Warning, std::string("Game data: ") + kGlobalFile +
                                                    " is missing or holds no game data; no missions, part names or plane names");
        return;
    }

    const Json::Value& missions = root["missions"];
    if (!missions.isNull() && !missions.isArray())
        problems.add("\"missions\" is no array");
    if (missions.isArray()) {
        // Entries past the first 90 are reported once and ignored.
        if (missions.size() > static_cast<unsigned>(kMissionTableSize))
            problems.add("\"missions\" holds " + std::to_string(missions.size()) + " entries, only the first " +
                         std::to_string(kMissionTableSize) + " are kept");
        // Slot i of the mission table takes entry i; a non-object entry is skipped, so
        // defineMission is not called for its slot.
        for (unsigned i = 0; i < missions.size() && i < static_cast<unsigned>(kMissionTableSize); ++i) {
            const Json::Value& entry = missions[i];
            if (!entry.isObject()) {
                problems.add("a mission is no object");
                continue;
            }
            const Json::Value& component = member(entry, "component");
            const Json::Value& val = member(entry, "val");
            Mission m;
            // The uint8_t casts keep the low byte, so 300 in "component" becomes 44.
            m.category = static_cast<uint8_t>(intOf(element(component, 0), problems, "\"component\""));
            m.part = static_cast<uint8_t>(intOf(element(component, 1), problems, "\"component\""));
            m.tier = static_cast<uint8_t>(intOf(element(component, 2), problems, "\"component\""));
            m.objective_ = intOf(member(entry, "objective"), problems, "\"objective\"");
            m.condition = intOf(member(entry, "condition"), problems, "\"condition\"");
            m.target = intOf(element(val, 0), problems, "\"val\"");
            m.enemyKind = intOf(element(val, 1), problems, "\"val\"");
            // A mission with unknown values is reported but still defined with the values as read.
            const std::string unknown = m.unknownValues();
            if (!unknown.empty())
                problems.add("mission " + std::to_string(i) + " holds " + unknown +
                             ", which no mission knows (kept as it is)");
            statistics->defineMission(i, m);
        }
    }

    const Json::Value& types = root["customizetypes"];
    if (!types.isNull() && !types.isObject())
        problems.add("\"customizetypes\" is no object");
    // A category whose section is not an object keeps the names it already had; only an object
    // clears and refills them.
    for (int c = 0; c < 3; ++c) {
        const Json::Value& kind = member(types, kPartKinds[c]);
        if (!kind.isObject())
            continue;
        std::vector<std::string>& names = partNames[static_cast<size_t>(c)];
        names.clear();
        // Member names come in key order, so the first name of an index is kept.
        for (const std::string& name : kind.getMemberNames()) {
            const int index = intOf(kind[name], problems, "\"customizetypes\"");
            // Only indexes 0..63 are kept; a name at index 10 with none below it grows the vector
            // to 11 entries and leaves indexes 0..9 as empty names.
            if (index < 0 || index > kMaxPartIndex) {
                problems.add("a part index is out of range");
                continue;
            }
            if (names.size() <= static_cast<size_t>(index))
                names.resize(static_cast<size_t>(index) + 1);
            if (names[static_cast<size_t>(index)].empty())
                names[static_cast<size_t>(index)] = name;
        }
    }

    const Json::Value& planes = root["planenames"];
    if (!planes.isNull() && !planes.isArray())
        problems.add("\"planenames\" is no array");
    if (planes.isArray()) {
        // Plane names are appended, never cleared. A missing "name" gives an empty name and the
        // entry is still kept, while a name that is not text drops the entry.
        for (const Json::Value& entry : planes) {
            if (!entry.isObject()) {
                problems.add("a plane name is no object");
                continue;
            }
            PlaneName plane;
            const Json::Value& name = entry["name"];
            if (name.isString()) {
                plane.name = name.asString();
            } else if (!name.isNull()) {
                problems.add("a plane's \"name\" is no text");
                continue;
            }
            // As with missions, only the low byte of each part index is kept.
            plane.body = static_cast<uint8_t>(intOf(entry["body"], problems, "\"planenames\""));
            plane.engine = static_cast<uint8_t>(intOf(entry["engine"], problems, "\"planenames\""));
            plane.weapon = static_cast<uint8_t>(intOf(entry["weapon"], problems, "\"planenames\""));
            planeNames.push_back(plane);
        }
    }
    // Everything gathered is logged as one warning.
    if (!problems.text.empty())
        eng::logMessage(eng::LogLevel::Warning, std::string("Game data: ") + kGlobalFile + ": " + problems.text);
}

std::string GameData::saveFolder()
{
    return eng::File::userDirectory(saveFolderName).toString();
}

std::string GameData::savePath()
{
    return eng::Path(saveFolder()).joinString(saveFileName).toString();
}

std::array<uint8_t, GameData::kRecordSize> GameData::recordBytes() const
{
    std::array<uint8_t, kRecordSize> bytes = m_record;
    // Bytes 21..23, between the eleven cutscene flags at 10..20 and the block at 24, are always
    // written as 0.
    for (size_t i = kCutsceneIsPlayed + kCutsceneCount; i < kBlockOffset; ++i)
        bytes[i] = 0;
    // Without statistics the block keeps whatever m_record held.
    if (statistics)
        statistics->encodeBlock(bytes.data() + kBlockOffset);
    return bytes;
}

int GameData::save(int)
{
    eng::defaultLog << "---SAVING---" << eng::LogEnd;
    // The record is rebuilt first, so m_record holds the encoded statistics even when the write
    // then fails.
    m_record = recordBytes();
    eng::File::createDirectory(eng::Path(saveFolder()));
    // A file that could not be loaded is never replaced: it must be moved aside first.
    if (m_unloadedInPlace && setAsideSave().empty())
        return SaveFailed;
    // The early return above is taken when setAsideSave fails again, and that call itself marks
    // the failure as untold. Here, replace fills m_saveError and m_blockedEntry on failure, and
    // the untold flag follows the result, so a save that works clears an earlier failure.
    const bool saved = SaveFileImpl::replace(savePath(), m_record.data(), m_record.size(), &m_saveError, &m_blockedEntry);
    m_saveFailureUntold = !saved;
    return saved ? Saved : SaveFailed;
}

bool GameData::canSave()
{
    // Makes the folder first, as save does, so the check writes where the save would.
    eng::File::createDirectory(eng::Path(saveFolder()));
    // A file that could not be moved aside fails every save; its reason is kept already.
    if (m_unloadedInPlace)
        return false;
    // Unlike save, a failed check leaves m_saveFailureUntold as it is.
    return SaveFileImpl::tryWrite(savePath(), kRecordSize, &m_saveError, &m_blockedEntry);
}

bool GameData::isOutOfSpace() const
{
    // An exhausted quota counts the same as a full disk; any other error number, or 0, answers
    // false.
    return m_saveError == ENOSPC || m_saveError == EDQUOT;
}

bool GameData::takeSaveFailure()
{
    // Reads and clears in one call, so only one caller is told of each failure.
    const bool untold = m_saveFailureUntold;
    m_saveFailureUntold = false;
    return untold;
}

bool GameData::takeRecord(const uint8_t* bytes)
{
    bool changed = false;
    // Only the 24 settings bytes are copied; the block is taken through the statistics below.
    std::copy(bytes, bytes + kBlockOffset, m_record.begin());
    for (size_t i = kCutsceneIsPlayed + kCutsceneCount; i < kBlockOffset; ++i)
        m_record[i] = 0;
    // A volume above 100, such as 250, is set to 100 and counts as a change; clearing bytes 21..23
    // does not count as one.
    for (size_t volume : {kBgmVolume, kSfxVolume}) {
        if (m_record[volume] > 100) {
            m_record[volume] = 100;
            changed = true;
        }
    }
    // A palette id outside 0..kPaletteCount-1, such as -3 read from byte 0xFD, becomes 0.
    if (lastColorPaletteID() < 0 || lastColorPaletteID() >= kPaletteCount) {
        lastColorPaletteID() = 0;
        changed = true;
    }
    if (!statistics)
        statistics = std::make_shared<Statistics>();
    // The block is decoded from the stored bytes, brought into range and encoded back into
    // m_record, so the record holds the repaired block. bringIntoRange stands left of the || so
    // that it always runs.
    statistics->decodeBlock(bytes + kBlockOffset);
    changed = statistics->bringIntoRange() || changed;
    statistics->encodeBlock(m_record.data() + kBlockOffset);
    return changed;
}

int GameData::load()
{
    eng::defaultLog << "---LOADING---" << eng::LogEnd;
    // The repair state describes only this load, so it is reset before any early return.
    m_repaired = false;
    m_keptOriginal.clear();
    eng::File::createDirectory(eng::Path(saveFolder()));
    const std::string path = savePath();
    const eng::File file{eng::Path(path)};
    // A named pipe there would wait for a writer: only a regular file is opened.
    if (file.exists() && !SaveFileImpl::isRegularFile(path)) {
        eng::logMessage(eng::LogLevel::Warning, "Save file is not a regular file, not read: " + path);
        return LoadFailed;
    }
    std::ifstream stream;
    // A file that exists but can not be opened fails without a message; a missing one is logged at
    // info level.
    if (!file.exists() || !file.openRead(stream)) {
        if (!file.exists())
            eng::logMessage(eng::LogLevel::Info, "No save file: " + path);
        return LoadFailed;
    }
    // Read whole before anything is taken: a short file leaves every setting as it was.
    std::array<uint8_t, kRecordSize> scratch{};
    if (!eng::readBytes(stream, scratch.data(), scratch.size())) {
        eng::logMessage(eng::LogLevel::Warning, "Save file is shorter than " + std::to_string(kRecordSize) +
                                                    " bytes, not loaded: " + path);
        return LoadFailed;
    }
    // From here the settings change; on every earlier failure the scratch array left them
    // untouched.
    m_repaired = takeRecord(scratch.data());
    if (m_repaired) {
        eng::logMessage(eng::LogLevel::Warning, "Save file held values out of range, brought into range: " + path);
        // The next save replaces the file: what it held is kept first.
        stream.close();
        // keepAside answers an empty name when it could not keep the bytes; the load still counts
        // as done.
        m_keptOriginal = SaveFileImpl::keepAside(path);
        if (!m_keptOriginal.empty())
            eng::logMessage(eng::LogLevel::Warning, "Save file as it was before the repair is kept as " + m_keptOriginal);
    }
    const Palette palette = getCurrentPalette();
    // Index 5 of the current palette becomes the background colour only when the palette holds
    // more than five colours.
    if (palette.size() > 5)
        backgroundColour = palette[5];
    return Loaded;
}

int GameData::saveExists()
{
    eng::File::createDirectory(eng::Path(saveFolder()));
    // Only existence is checked, so an entry that is not a regular file also answers Exists.
    return eng::File(eng::Path(savePath())).exists() ? Exists : Missing;
}

std::string GameData::setAsideSave()
{
    const std::string path = savePath();
    int error = 0;
    const std::string kept = SaveFileImpl::setAside(path, &error);
    // Until it is moved, saving would replace it: that counts as a failed save.
    m_unloadedInPlace = kept.empty();
    // On failure the system's error is kept, no blocked entry is named and the failure waits to be
    // told, as for a failed save.
    if (kept.empty()) {
        m_saveError = error;
        m_blockedEntry.clear();
        m_saveFailureUntold = true;
        return kept;
    }
    eng::logMessage(eng::LogLevel::Warning, "Save file could not be loaded and is kept as " + kept +
                                                "; a new save file takes its place: " + path);
    return kept;
}

std::string GameData::lookupPartName(int category, int index) const
{
    // A category outside 0..2, or one with no names, gives the empty name.
    if (category < 0 || category > 2)
        return std::string();
    const std::vector<std::string>& names = partNames[static_cast<size_t>(category)];
    if (names.empty())
        return std::string();
    if (index == -1)
        index = random ? static_cast<int>(random->next() % names.size()) : 0;
    // Any other negative or too large index gives the empty name.
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return std::string();
    return names[static_cast<size_t>(index)];
}

PlaneName GameData::getPlaneName(int engine, int body, int weapon) const
{
    PlaneName wanted;
    // The casts keep the low byte, so 256 matches a stored 0. The arguments come engine first, but
    // key() packs body, engine and weapon.
    wanted.body = static_cast<uint8_t>(body);
    wanted.engine = static_cast<uint8_t>(engine);
    wanted.weapon = static_cast<uint8_t>(weapon);
    // When several planes share the key, the first one in file order is answered.
    for (const PlaneName& plane : planeNames)
        if (plane.key() == wanted.key())
            return plane;
    // The unknown answer carries parts 0, not the ones asked for.
    PlaneName unknown;
    unknown.name = "???";
    return unknown;
}

void GameData::printReport() const
{
    std::ostream& out = std::cout;
    // Each value prints as its name, a space and the number on a line of its own.
    const auto line = [&](const std::string& name, long long value) { out << name << " " << value << "\n"; };
    out << "------------------REPORT BEGIN------------------\n";
    const char* const settings[] = {"unlockedHangar", "isLoadedFromFile", "playIntro", "playTutorial", "bgmVolume",
                                    "sfxVolume",      "unlockedSfmt",     "SFMT",      "lastColorPaletteID"};
    const size_t offsets[] = {kUnlockedHangar, kIsLoadedFromFile, kPlayIntro, kPlayTutorial, kBgmVolume,
                              kSfxVolume,      kUnlockedSfmt,     kSfmt,      kLastColorPaletteID};
    for (size_t i = 0; i < 9; ++i)
        line(settings[i], i == 8 ? static_cast<int8_t>(m_record[offsets[i]]) : m_record[offsets[i]]);
    for (int i = 0; i < kCutsceneCount; ++i)
        line("cutsceneIsPlayed " + std::to_string(i), m_record[kCutsceneIsPlayed + size_t(i)]);
    if (statistics) {
        const StatisticsBlock& b = statistics->getBlock();
        line("previousScore", b.previousScore);
        line("highScore", b.highScore);
        line("highScoreSFMT", b.highScoreSFMT);
        line("numLaunches", b.numLaunches);
        line("scoreToNextLevel", b.scoreToNextLevel);
        line("lifetimeTotalEarnedScore", b.lifetimeTotalEarnedScore);
        out << "selectedPlanePartBEW\n";
        for (uint8_t p : b.selectedPlanePartBEW)
            out << int(p) << "\n";
        out << "lastUsedPlanePartsBEW\n";
        for (uint8_t p : b.lastUsedPlanePartsBEW)
            out << int(p) << "\n";
        line("currentLevel", b.currentLevel);
        line("unlockChecksum", b.unlockChecksum);
        line("bulletsFired", b.bulletsFired);
        line("prevNumKills", b.prevNumKills);
        line("prevNumCombos", b.prevNumCombos);
        line("prevComboHighScore", b.prevComboHighScore);
        line("lifetimeComboHighScore", b.lifetimeComboHighScore);
        line("prevTimePlayed", b.prevTimePlayed);
        line("lifetimeTimePlayed", b.lifetimeTimePlayed);
        for (int32_t n : b.numEnemyKills)
            line("numEnemyKills", n);
        for (int32_t n : b.lifetimeNumEnemyKills)
            line("lifetimeNumEnemyKills", n);
        for (uint8_t n : b.partUsed)
            line("partUsed", n);
    }
    out << "------------------REPORT END------------------" << std::endl;
}

} // namespace vo
