/*
 * Keeps the game's persistent tally block and the run state around it. visitBlock walks the
 * block's fields in one fixed order for both Writer, which puts little-endian bytes into a buffer,
 * and Reader, which takes them from a stream, so encode and decode cannot drift apart. After a
 * decode, bringIntoRange clamps every value used as an index or bound. During play, kill, combo,
 * time and score calls add into counters through addCapped and pass mission events to the three
 * missions chosen by chooseActiveMissions. endGame books the run and runs checkLevelUp, which
 * queues UnlockEvents for popUnlockEvent to hand out one at a time.
 */
#include "game/framework/Statistics.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/resources/StreamRead.h"
#include "game/framework/Achievements.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/TextFormat.h"

namespace vo {

namespace {

// Walks the block's fields in stored order, so writing and reading share one layout.
template <class Block, class Visit>
void visitBlock(Block& b, Visit& v)
{
    v(b.previousScore);
    v(b.highScore);
    v(b.highScoreSFMT);
    v(b.numLaunches);
    v(b.scoreToNextLevel);
    v(b.lifetimeTotalEarnedScore);
    for (auto& part : b.selectedPlanePartBEW)
        v(part);
    for (auto& part : b.lastUsedPlanePartsBEW)
        v(part);
    v(b.currentLevel);
    // The block's reserved byte after currentLevel is not visited as a field: it is written as 0
    // and skipped on read, which brings unlockChecksum to offset 32.
    v.pad(1);
    v(b.unlockChecksum);
    v(b.bulletsFired);
    v(b.prevNumKills);
    v(b.prevNumCombos);
    v(b.prevComboHighScore);
    v(b.lifetimeComboHighScore);
    v(b.prevTimePlayed);
    v(b.lifetimeTimePlayed);
    for (auto& n : b.numEnemyKills)
        v(n);
    for (auto& n : b.lifetimeNumEnemyKills)
        v(n);
    for (auto& n : b.palettesUnlocked)
        v(n);
    for (auto& m : b.missions) {
        v(m.category);
        v(m.part);
        v(m.tier);
        // Mission::reserved is not stored. Its place is written as 0 and skipped on read, so a
        // decoded record keeps whatever reserved held before.
        v.pad(1);
        v(m.objective_);
        v(m.condition);
        v(m.target);
        v(m.enemyKind);
        v(m.done);
        // Three zero bytes after done on write, skipped on read.
        v.pad(3);
        v(m.progress);
        v(m.typesSeen);
        v(m.lastCombo);
        v(m.lastHealth);
    }
    for (auto& build : b.builds) {
        v(build.blimpKills);
        v(build.games);
        v(build.bestScore);
    }
    for (auto& flag : b.partUsed)
        v(flag);
}

struct Writer {
    uint8_t* out;
    size_t at = 0;
    // Writes the lowest byte first: 0x01020304 with count 4 gives 04 03 02 01. Nothing checks the
    // end of out, so the caller must supply room for every byte visitBlock writes.
    void bytes(uint32_t value, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            out[at++] = static_cast<uint8_t>(value >> (8 * i));
    }
    void operator()(uint8_t value) { bytes(value, 1); }
    // Signed values keep their two's-complement bits, so -1 is written as FF (or FF FF FF FF for
    // int32_t).
    void operator()(int8_t value) { bytes(static_cast<uint8_t>(value), 1); }
    void operator()(uint32_t value) { bytes(value, 4); }
    void operator()(int32_t value) { bytes(static_cast<uint32_t>(value), 4); }
    void operator()(float value)
    {
        uint32_t bits = 0;
        // memcpy copies the float's bit pattern without breaking aliasing rules; the bits are then
        // written like any uint32_t.
        std::memcpy(&bits, &value, 4);
        bytes(bits, 4);
    }
    void pad(size_t count) { bytes(0, count); }
};

struct Reader {
    std::istream& in;
    void operator()(uint8_t& value) { eng::readBytes(in, &value, 1); }
    void operator()(int8_t& value) { eng::readBytes(in, &value, 1); }
    void operator()(uint32_t& value) { eng::readU32(in, value); }
    void operator()(int32_t& value) { eng::readI32(in, value); }
    void operator()(float& value) { eng::readF32(in, value); }
    // Padding is skipped, not checked, so nonzero bytes there are accepted.
    void pad(size_t count) { in.ignore(static_cast<std::streamsize>(count)); }
};


// The amount added to a counter, stopping at the largest count the record can hold (a save
// record may carry any).
template <class Counter>
void addCapped(Counter& counter, int64_t amount = 1)
{
    // The sum is taken in int64_t, so it cannot overflow before the clamp. For example, an int32_t
    // at 2147483647 plus 1 stays at 2147483647, and a uint32_t never drops below 0 even when
    // amount is negative.
    constexpr int64_t kLargest = std::numeric_limits<Counter>::max();
    constexpr int64_t kSmallest = std::numeric_limits<Counter>::min();
    counter = static_cast<Counter>(std::clamp(static_cast<int64_t>(counter) + amount, kSmallest, kLargest));
}

// A part byte of a selection: 0..5 or random.
bool validSelection(uint8_t part)
{
    // kRandomPart (255) is the only value allowed above 5.
    return part < Statistics::kPartsPerCategory || part == Statistics::kRandomPart;
}

uint8_t& hangarFlag()
{
    static uint8_t none = 0;
    // Without gameData, reads and writes go to a function-local static byte that no record holds.
    return gameData ? gameData->record()[GameData::kUnlockedHangar] : none;
}

} // namespace

// ---- StatisticsBlock ----

void StatisticsBlock::encode(uint8_t* out) const
{
    // out must hold StatisticsBlock::kSize bytes.
    Writer writer{out};
    visitBlock(*this, writer);
}

void StatisticsBlock::decode(const uint8_t* in)
{
    // Copies exactly kSize bytes into a string stream, so in must hold that many; Reader then
    // visits the fields in the same order as encode.
    std::istringstream stream(std::string(reinterpret_cast<const char*>(in), kSize));
    Reader reader{stream};
    visitBlock(*this, reader);
}

// ---- Statistics ----

Statistics::Statistics()
{
    // The fallback records start closed (done = 1) with 255 markers until chooseActiveMissions
    // fills one for a slot.
    for (Mission& m : fallbackMissions) {
        m.category = m.part = m.tier = m.reserved = 255;
        m.objective_ = -1;
        m.done = 1;
    }
}

void Statistics::defineMission(size_t index, const Mission& mission)
{
    if (index >= block.missions.size())
        return;
    block.missions[index] = mission;
    // The same record is kept in freshMissions, so bringIntoRange can repair a damaged saved copy
    // of this slot.
    freshMissions[index] = mission;
}

bool Statistics::bringIntoRange()
{
    bool changed = false;
    // Assigns only when the value differs, so changed reports real repairs only.
    const auto fix = [&changed](auto& value, auto replacement) {
        if (value != replacement) {
            value = replacement;
            changed = true;
        }
    };
    // A selection may be random (255); a last-used part must be a real part from 0 to 5.
    for (uint8_t& part : block.selectedPlanePartBEW)
        if (!validSelection(part))
            fix(part, uint8_t{0});
    for (uint8_t& part : block.lastUsedPlanePartsBEW)
        if (part >= kPartsPerCategory)
            fix(part, uint8_t{0});
    // currentLevel ends up between 1 and kMaxLevel (10).
    if (block.currentLevel < 1)
        fix(block.currentLevel, int8_t{1});
    if (block.currentLevel > kMaxLevel)
        fix(block.currentLevel, static_cast<int8_t>(kMaxLevel));
    for (uint32_t& palettes : block.palettesUnlocked)
        if (palettes > 5)
            fix(palettes, 5u);
    for (uint8_t& flag : block.partUsed)
        if (flag > 1)
            fix(flag, uint8_t{1});
    for (size_t i = 0; i < block.missions.size(); ++i)
        changed = block.missions[i].bringIntoRange(freshMissions[i]) || changed;
    return changed;
}

void Statistics::addKill(int objectType, bool bomb)
{
    if (recordingDisabled)
        return;
    // Object types with no EnemyKind are logged and not counted at all.
    const EnemyKind* kind = findEnemyKind(objectType);
    if (!kind) {
        eng::logMessage(eng::LogLevel::Error, "Statistics::addKill unknown Enemy Type ");
        return;
    }
    addCategoryKill(kind->killCategory, bomb);
    if (kind->killAchievement >= 0)
        Achievements::instance()->unlock(kind->killAchievement);
}

void Statistics::addCategoryKill(int category, bool bomb)
{
    if (recordingDisabled)
        return;
    // The run's total grows for any category, but the per-category arrays only take categories 0
    // to 12.
    addCapped(block.prevNumKills);
    if (category >= 0 && category < StatisticsBlock::kKillCategories) {
        addCapped(block.numEnemyKills[static_cast<size_t>(category)]);
        addCapped(block.lifetimeNumEnemyKills[static_cast<size_t>(category)]);
    }
    // Unlock is asked again on every kill of these categories, not only the first.
    if (category == 6)
        Achievements::instance()->unlock(9);
    else if (category == 8)
        Achievements::instance()->unlock(10);
    // missionsDisabled stops only the mission event; the kill counters above are still booked.
    if (missionsDisabled)
        return;
    MissionEvent event;
    event.player = player;
    // The event carries the run score as it stood at the moment of the kill.
    event.score = block.previousScore;
    event.kill = 1;
    event.category = category;
    event.bomb = bomb ? 1 : 0;
    sendEvent(event);
}

void Statistics::sendEvent(const MissionEvent& event)
{
    // Before the first mission choice there is nobody to tell.
    for (size_t slot = 0; slot < activeMissions.size(); ++slot) {
        Mission* mission = activeMissions[slot];
        if (!mission)
            continue;
        // The observer sees each event before the mission handles it.
        if (missionEventObserver)
            missionEventObserver(static_cast<int>(slot), *mission, event);
        mission->onEvent(event);
    }
}

void Statistics::beginFlight()
{
    // Only the run counters are cleared; previousScore is reset in beginRun, and lifetime values
    // are kept.
    block.prevNumKills = 0;
    block.prevNumCombos = 0;
    block.prevComboHighScore = 0;
    block.prevTimePlayed = 0;
    block.numEnemyKills.fill(0);
    applySelectedParts();
}

void Statistics::applySelectedParts()
{
    for (size_t i = 0; i < 3; ++i)
        flightParts[i] = block.selectedPlanePartBEW[i] == kRandomPart ? 5 : block.selectedPlanePartBEW[i];
    for (size_t i = 0; i < 3; ++i) {
        uint8_t part = block.selectedPlanePartBEW[i];
        if (part == kRandomPart)
            part = static_cast<uint8_t>(rng().next() % 5u);
        block.lastUsedPlanePartsBEW[i] = part;
    }
}

void Statistics::markFlownParts()
{
    if (recordingDisabled)
        return;
    // partUsed holds the weapon at 0 to 7, the engine at 8 to 15 and the body at 16 to 23. The < 8
    // checks keep the indices inside its 32 entries.
    const uint8_t body = block.lastUsedPlanePartsBEW[0];
    const uint8_t engine = block.lastUsedPlanePartsBEW[1];
    const uint8_t weapon = block.lastUsedPlanePartsBEW[2];
    if (weapon < 8)
        block.partUsed[weapon] = 1;
    if (engine < 8)
        block.partUsed[8 + engine] = 1;
    if (body < 8)
        block.partUsed[16 + body] = 1;
    if (block.selectedPlanePartBEW[2] == kRandomPart)
        block.partUsed[6] = 1;
    if (block.selectedPlanePartBEW[1] == kRandomPart)
        block.partUsed[8 + 6] = 1;
    if (block.selectedPlanePartBEW[0] == kRandomPart)
        block.partUsed[16 + 6] = 1;
}

int Statistics::findActiveMission(int category, int part) const
{
    // A part above 5 (including a random part) has no mission.
    if (part > 5)
        return -1;
    int found = -1;
    int lowest = Mission::kActiveTierLimit;
    for (int i = 0; i < StatisticsBlock::kMissionCount; ++i) {
        const Mission& m = block.missions[static_cast<size_t>(i)];
        if (m.done || m.category != category || m.part != part)
            continue;
        // Strict < makes the lowest index win among missions of equal tier. Only tiers below
        // kActiveTierLimit count.
        if (m.tier < lowest) {
            lowest = m.tier;
            found = i;
        }
    }
    return found;
}

void Statistics::chooseActiveMissions(const uint8_t* parts)
{
    // Slots in event order: weapon, body, engine; parts come as body, engine, weapon.
    const uint8_t slotPart[3] = {parts[2], parts[0], parts[1]};
    const int slotCategory[3] = {0, 1, 2};
    static const char* const kNames[3] = {"wep", "bod", "eng"};
    for (size_t slot = 0; slot < 3; ++slot) {
        const int index = findActiveMission(slotCategory[slot], slotPart[slot]);
        if (index >= 0) {
            activeMissions[slot] = &block.missions[static_cast<size_t>(index)];
        } else {
            // Each slot has its own fallback record, so the three slots never share one pointer.
            Mission& fallback = fallbackMissions[slot];
            fallback.category = 0;
            fallback.part = slotPart[slot];
            fallback.tier = Mission::kVictoryTier;
            fallback.reserved = 0;
            activeMissions[slot] = &fallback;
        }
    }
    for (size_t slot = 0; slot < 3; ++slot) {
        // Every slot is non-null here, because the first loop always assigns one.
        const Mission& m = *activeMissions[slot];
        eng::logMessage(eng::LogLevel::Info, std::string("Active Mission: ") + kNames[slot] + " [" +
                                                 std::to_string(m.category) + "," + std::to_string(m.part) + "," +
                                                 std::to_string(m.tier) + "] " + m.describe());
    }
}

void Statistics::beginRun(const std::shared_ptr<Object>& plane)
{
    if (recordingDisabled)
        return;
    addCapped(block.numLaunches);
    block.previousScore = 0;
    // Only a weak reference to the plane is kept, and it is copied into each later event.
    player = plane;
    MissionEvent event;
    event.player = player;
    // The game-start event goes to whichever missions are active at this point.
    event.gameStart = 1;
    sendEvent(event);
}

void Statistics::notifyLaunch()
{
    if (recordingDisabled)
        return;
    MissionEvent event;
    // Sends an event with only the player set, as the launch signal.
    event.player = player;
    sendEvent(event);
}

void Statistics::notifyMiss()
{
    // This call does not check recordingDisabled.
    for (Mission* mission : activeMissions)
        if (mission)
            mission->notifyMiss();
}

void Statistics::recordCombo(int32_t value)
{
    if (recordingDisabled)
        return;
    addCapped(block.prevNumCombos);
    if (value > block.prevComboHighScore)
        block.prevComboHighScore = value;
    if (value > block.lifetimeComboHighScore)
        block.lifetimeComboHighScore = value;
}

int32_t Statistics::getKills(int category) const
{
    // A category outside 0 to 12 reads as 0.
    if (category < 0 || category >= StatisticsBlock::kKillCategories)
        return 0;
    return block.numEnemyKills[static_cast<size_t>(category)];
}

int32_t Statistics::getLifetimeKills() const
{
    int32_t sum = 0;
    for (int32_t n : block.lifetimeNumEnemyKills)
        addCapped(sum, n);
    return sum;
}

std::string Statistics::getLastTimeText() const
{
    return formatTime(static_cast<uint32_t>(block.prevTimePlayed));
}

std::string Statistics::getTotalTimeText() const
{
    return formatTime(block.lifetimeTimePlayed);
}

std::array<uint32_t, 4> Statistics::getBestBuild() const
{
    // Strict > keeps the lowest index among equal scores. With no score above 0, the result is {0,
    // 0, 0, 0}.
    uint32_t best = 0;
    size_t at = 0;
    for (size_t i = 0; i < block.builds.size(); ++i) {
        if (block.builds[i].bestScore > best) {
            best = block.builds[i].bestScore;
            at = i;
        }
    }
    // The index is split back into its parts: 83 = 1*64 + 2*8 + 3 gives {1, 2, 3, best}.
    return {{static_cast<uint32_t>(at >> 6), static_cast<uint32_t>((at >> 3) & 7), static_cast<uint32_t>(at & 7), best}};
}

UnlockEvent Statistics::popUnlockEvent()
{
    // An empty queue answers {0, 0, 0}, which UnlockEvent::isEmpty recognises.
    if (unlockEvents.empty())
        return UnlockEvent{};
    const UnlockEvent event = unlockEvents.front();
    unlockEvents.pop_front();
    return event;
}

int Statistics::countCompletedMissions(int category) const
{
    int count = 0;
    for (const Mission& m : block.missions)
        count += m.done && m.category == category;
    return count;
}

bool Statistics::isPartUnlocked(int category, int index) const
{
    if (category < 0 || category > 2 || index < 0 || index > 7)
        return false;
    // Category c uses bits 8c to 8c+7, so the default 0x00010101 marks part 0 of each of the three
    // categories.
    return (block.unlockChecksum >> (8 * category + index)) & 1u;
}

void Statistics::setUnlockBit(int category, int index)
{
    if (recordingDisabled || category < 0 || category > 2 || index < 0 || index > 7)
        return;
    block.unlockChecksum |= 1u << (8 * category + index);
}

void Statistics::raisePalettes(int category, int tier)
{
    if (category < 0 || category > 2)
        return;
    uint32_t& unlocked = block.palettesUnlocked[static_cast<size_t>(category)];
    // The count only rises: tier 2 makes it at least 3.
    if (unlocked <= static_cast<uint32_t>(tier))
        unlocked = static_cast<uint32_t>(tier + 1);
}

void Statistics::endGame()
{
    if (recordingDisabled)
        return;
    const uint32_t score = static_cast<uint32_t>(block.previousScore);
    // lifetimeTotalEarnedScore is an int32_t, so it stops at 2147483647.
    addCapped(block.lifetimeTotalEarnedScore, score);
    addCapped(block.scoreToNextLevel, score);
    // Levels are settled before the build record, so unlock events from this run are queued right
    // away.
    checkLevelUp();

    const auto& parts = block.lastUsedPlanePartsBEW;
    // Masking with 7 keeps the index within 0 to 511. For example, parts {1, 2, 3} give 64 + 16 +
    // 3 = 83.
    const size_t index = (parts[0] & 7u) * 64u + (parts[1] & 7u) * 8u + (parts[2] & 7u);
    BuildRecord& build = block.builds[index];
    if (score > build.bestScore)
        build.bestScore = score;
    // Adds the run's category-9 kills; a negative count adds nothing.
    addCapped(build.blimpKills, std::max(block.numEnemyKills[9], 0));
    addCapped(build.games);

    const bool sfmt = gameData && gameData->sfmt();
    int32_t& best = sfmt ? block.highScoreSFMT : block.highScore;
    // The comparison is >=, and the better score is uploaded each game, even when it was not
    // beaten.
    if (score >= static_cast<uint32_t>(best))
        best = static_cast<int32_t>(score);
    Achievements::instance()->uploadScore(best, sfmt ? 1 : 0);

    if (block.currentLevel >= kMaxLevel)
        Achievements::instance()->unlock(3);
}

void Statistics::tickPlayTime()
{
    if (!recordingDisabled)
        addCapped(block.lifetimeTimePlayed);
}

void Statistics::countTimePlayed()
{
    if (!recordingDisabled)
        addCapped(block.prevTimePlayed);
}

void Statistics::checkLevelUp()
{
    if (recordingDisabled)
        return;
    // One score can raise several levels. For example, at level 1 with 25000 banked: the target is
    // 4000, leaving 21000 at level 2; then 17000, leaving 4000 at level 3; the next target of
    // 30000 stops the loop.
    while (block.currentLevel < kMaxLevel && block.scoreToNextLevel >= getLevelTarget()) {
        eng::logMessage(eng::LogLevel::Info, "Level up from " + std::to_string(block.currentLevel));
        block.scoreToNextLevel -= getLevelTarget();
        ++block.currentLevel;
        const uint32_t target = getLevelTarget();
        eng::logMessage(eng::LogLevel::Info, "New target score " + std::to_string(target));
        queue(UnlockEvent::LevelUp, block.currentLevel, static_cast<int>(target));
    }

    const int level = block.currentLevel;
    const int skulls[3] = {countCompletedMissions(0), countCompletedMissions(1), countCompletedMissions(2)};

    for (int c = 0; c < 3; ++c) {
        // Thirty closed missions of a category unlock its part 5.
        if (skulls[c] >= 30 && !isPartUnlocked(c, 5)) {
            queue(UnlockEvent::Part, c, 5);
            setUnlockBit(c, 5);
        }
    }
    for (int c = 0; c < 3; ++c) {
        const int n = skulls[c] + level;
        for (int j = 0; j < 5; ++j) {
            uint32_t& unlocked = block.palettesUnlocked[static_cast<size_t>(c)];
            // Palette j opens when closed missions plus level reach 20 + 4j. For example, level 10
            // with 14 missions gives 24, which opens j = 0 and 1.
            if (n >= 20 + 4 * j && unlocked < static_cast<uint32_t>(j + 1)) {
                unlocked = static_cast<uint32_t>(j + 1);
                queue(UnlockEvent::Palette, c, j);
            }
        }
    }
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 8; ++k) {
            // Part k triggers once closed missions reach 4k - level, so k = 0 always triggers
            // while it is locked. Only parts below 5 get a bit and a Part event here.
            if (skulls[c] < 4 * k - level || isPartUnlocked(c, k))
                continue;
            uint8_t& hangar = hangarFlag();
            // The Hangar event is queued only once, the first time any part triggers.
            if (hangar == 0) {
                queue(UnlockEvent::Hangar, 0, 0);
                hangar = 1;
            }
            eng::logMessage(eng::LogLevel::Info, "New unlock trigger " + std::to_string(c) + ", " + std::to_string(k));
            if (k < 5) {
                queue(UnlockEvent::Part, c, k);
                setUnlockBit(c, k);
            }
            // Reaching part 4 also offers the random choice for that category.
            if (k == 4)
                queue(UnlockEvent::RandomChoice, c, 4);
        }
    }
}

void Statistics::unlockAll()
{
    // Queues 18 Part events; setUnlockBit still sets no bits while recording is disabled.
    block.currentLevel = kMaxLevel;
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < kPartsPerCategory; ++k) {
            hangarFlag() = 1;
            eng::logMessage(eng::LogLevel::Info, "New unlock trigger " + std::to_string(c) + ", " + std::to_string(k));
            queue(UnlockEvent::Part, c, k);
            setUnlockBit(c, k);
        }
    }
}

} // namespace vo
