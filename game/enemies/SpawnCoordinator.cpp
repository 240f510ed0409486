/*
 * Runs the per-run enemy spawner. Each AlarmCheck calls check(), which weighs the live enemies
 * into a threat, maybe picks and spawns one enemy, then raises the difficulty. The class counters
 * are shared statics that weighEnemies refreshes and chooseEnemyType reads, so a check must weigh
 * before it chooses. Settings come from a test seam or the game content, with a static empty
 * fallback.
 */
#include "game/enemies/SpawnCoordinator.h"

#include <vector>
#include <string>
#include <utility>

#include "engine/Convert.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/enemies/Enemy.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameContent.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpawnSettings.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/MissionText.h"
#include "game/player/Player.h"
#include "game/world/Effects.h"

namespace vo {

uint32_t SpawnCoordinator::boatCount = 0;
uint32_t SpawnCoordinator::blimpCount = 0;
uint32_t SpawnCoordinator::aceCount = 0;
uint32_t SpawnCoordinator::totalCount = 0;

namespace {

// The lifetime kills of the kind.
int lifetimeKills(int type)
{
    // 0 when there are no statistics or the type has no kind; otherwise the kill tally of the
    // kind's kill category, which several types may share.
    const EnemyKind* kind = findEnemyKind(type);
    return statistics && kind ? statistics->getBlock().lifetimeNumEnemyKills[static_cast<size_t>(kind->killCategory)]
                              : 0;
}

} // namespace

SpawnCoordinator::SpawnCoordinator() : Object(ObjectType::SpawnCoordinator)
{
    // A new coordinator starts the caps from zero, even though the counters are shared by the
    // class.
    boatCount = 0;
    blimpCount = 0;
    aceCount = 0;
    totalCount = 0;
}

const SpawnSettings& SpawnCoordinator::settings() const
{
    // A function-local static, so the returned reference stays valid when neither a test nor the
    // game content supplies settings.
    static const SpawnSettings none;
    if (ownSettings)
        return *ownSettings;
    return gameContent ? gameContent->getSpawnSettings() : none;
}

void SpawnCoordinator::onCreate()
{
    // The first check comes after the long wait interval; the difficulty starts from the settings
    // in use at creation.
    setAlarm(AlarmCheck, kWaitInterval);
    difficulty = settings().initialDifficulty;
}

void SpawnCoordinator::onAlarm(int index)
{
    if (index == AlarmCheck)
        check();
}

void SpawnCoordinator::check()
{
    // The run is over: idle until the room is cleared.
    if (std::shared_ptr<Player> plane = std::dynamic_pointer_cast<Player>(target.lock()))
        if (plane->health <= 0.0f)
            return;

    // Weighing runs even when the tutorial then holds back, so the caps' counters stay current.
    const float threat = weighEnemies();

    // The tutorial holds the enemies back once the player has a combo going.
    std::shared_ptr<BackController> back = BackController::instance.lock();
    // This return skips both spawning and the difficulty rise for this check.
    if (gameData && gameData->playTutorial() != 0 && back && back->getComboCount() > 5) {
        setAlarm(AlarmCheck, kWaitInterval);
        return;
    }

    // Equal values still spawn. The short interval is kept even when chooseEnemyType returns 0.
    if (difficulty >= threat) {
        setAlarm(AlarmCheck, kSpawnInterval);
        if (const int type = chooseEnemyType())
            spawn(type);
    } else {
        setAlarm(AlarmCheck, kWaitInterval);
    }

    // With no target left, the difficulty climbs a flat 0.75 per check. Otherwise every entry
    // whose max still exceeds the current difficulty adds its amount, in order and against the
    // updated value. Example: at 9.8 with two entries {max 10, add 0.5}, the first lifts it to
    // 10.3 and the second is then skipped.
    if (!targetLives()) {
        difficulty += 0.75f;
    } else {
        for (const DifficultyIncrease& increase : settings().increaseDifficulty)
            if (increase.max > difficulty)
                difficulty += increase.add;
    }
}

float SpawnCoordinator::weighEnemies()
{
    // totalCount is never reset here: it adds up the live enemies of every check since the
    // coordinator was made, so the boat cap, a share of it, loosens as a run goes on.
    std::vector<uint32_t> counts(enemyKinds().size());
    // Without a room the threat is 0 and the counters keep their previous values.
    float threat = 0.0f;
    if (!currentRoom)
        return threat;
    Room& room = *currentRoom;
    size_t row = 0;
    for (const EnemyKind& kind : enemyKinds()) {
        // The record is copied once per kind. When there is no game content, the default record's
        // weight applies.
        const EnemyData record = gameContent ? gameContent->getEnemyData(kind.type) : EnemyData();
        for (const std::weak_ptr<Object>& entry : room.getObjectsOfType(kind.type)) {
            std::shared_ptr<Object> object = entry.lock();
            // References to objects already gone are neither counted nor weighed.
            if (!object)
                continue;
            ++totalCount;
            ++counts[row];
            const Enemy* enemy = dynamic_cast<const Enemy*>(object.get());
            // A record without health would divide by 0; such a kind weighs its full weight.
            const float share = enemy && record.health > 0.0f ? enemy->health / record.health : 1.0f;
            // An enemy weighs between 40% and 100% of its kind's weight according to its remaining
            // health. Example: half health with weight 10 gives (0.5 × 0.6 + 0.4) × 10 = 7.
            threat += (share * 0.6f + 0.4f) * record.difficultyweight;
        }
        ++row;
    }
    auto count = [&](int type) {
        // The index is the found entry's offset in enemyKinds(), so each type counted here must
        // have an entry in that table.
        return counts[static_cast<size_t>(findEnemyKind(type) - enemyKinds().begin())];
    };
    boatCount = count(ObjectType::Boat) + count(ObjectType::BigBoat);
    // Blimps already falling as BlimpDie objects still count toward the blimp cap.
    blimpCount = count(ObjectType::Blimp) + static_cast<uint32_t>(room.count(ObjectType::BlimpDie));
    aceCount = count(ObjectType::Ace);
    return threat;
}

const SpawnRow* SpawnCoordinator::findSpawnRow(const SpawnSettings& settings, float difficulty)
{
    const SpawnRow* chosen = nullptr;
    for (const SpawnRow& row : settings.spawnlist)
        if (row.difficulty < difficulty && (!chosen || row.difficulty >= chosen->difficulty))
            chosen = &row;
    return chosen;
}

int SpawnCoordinator::chooseEnemyType()
{
    const SpawnSettings& s = settings();
    const SpawnRow* row = nullptr;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // The difficulty does not change between draws, so every draw uses the same row; only the
        // kind drawn from it varies.
        row = findSpawnRow(s, difficulty);
        if (!row) {
            // std::exchange returns the old flag and sets it, so only the first bad row of this
            // coordinator is logged.
            if (std::exchange(reportedBadRow, 1) == 0)
                eng::defaultLog << eng::LogLevel::Error << "SpawnCoordinator: no spawn row lies below difficulty "
                                << eng::toString(difficulty) << "; nothing sent (said once)" << eng::LogEnd;
            return 0;
        }
        if (row->choose.empty()) {
            if (std::exchange(reportedBadRow, 1) == 0)
                eng::defaultLog << eng::LogLevel::Error << "SpawnCoordinator: the spawn row of difficulty "
                                << eng::toString(row->difficulty) << " has no kinds; nothing sent (said once)"
                                << eng::LogEnd;
            return 0;
        }
        // Each kind is drawn with a chance equal to its share of the row's entries, so listing a
        // kind twice doubles its chance.
        const int k = row->choose[rng().next() % static_cast<uint32_t>(row->choose.size())];
        // The boat cap is a share of the accumulated totalCount. Example: totalCount 40 with a
        // share of 0.25 allows 10 boats, so an eleventh draws again.
        if ((k == ObjectType::Boat || k == ObjectType::BigBoat) &&
            static_cast<float>(boatCount) > static_cast<float>(totalCount) * s.maxPercentageBoats)
            continue;
        if (k == ObjectType::Ace) {
            // The ace and blimp caps scale with the difficulty itself. Only a kind that passes its
            // cap is ever upgraded.
            if (static_cast<float>(aceCount) > s.maxNumAcePerDifficultyPerc * difficulty)
                continue;
            return rng().nextUnit() < s.AceToLaserAceChance ? ObjectType::LaserAce : ObjectType::Ace;
        }
        if (k == ObjectType::Blimp) {
            if (static_cast<float>(blimpCount) > s.maxNumBlimpsPerDifficultyPerc * difficulty)
                continue;
            return k;
        }
        if (k == ObjectType::Submarine) {
            // A submarine becomes an AceMarine only once the lifetime submarine kills exceed the
            // minimum, and then only by chance.
            if (static_cast<float>(lifetimeKills(ObjectType::Submarine)) > s.minNumSubmarineKillsForAceMarine &&
                rng().nextUnit() < s.submarineToAceMarineChance)
                return ObjectType::AceMarine;
            return k;
        }
        return k;
    }
    // Reached only after at least one draw, so row is not null here.
    eng::defaultLog << eng::LogLevel::Error << "SpawnCoordinator: " << kMaxDraws
                    << " draws from the spawn row of difficulty " << eng::toString(row->difficulty)
                    << " all met a cap; nothing sent" << eng::LogEnd;
    return 0;
}

void SpawnCoordinator::spawnOne(const EnemyKind& kind)
{
    // Only an Enemy gets the target; an object of another class is made but left without one.
    if (std::shared_ptr<Enemy> enemy = std::dynamic_pointer_cast<Enemy>(kind.create(*currentRoom)))
        enemy->setTarget(target);
}

void SpawnCoordinator::spawn(int type)
{
    if (!currentRoom)
        return;
    const EnemyKind* kind = findEnemyKind(type);
    if (!kind || !kind->create) {
        eng::defaultLog << eng::LogLevel::Error << "SpawnCoordinator did not recognised ObjectType " << type
                        << eng::LogEnd;
        return;
    }
    // One LaserAce decision spawns two of them. The warning appears once per coordinator and only
    // while the target lives.
    if (type == ObjectType::LaserAce) {
        eng::defaultLog << eng::LogLevel::Verbose << "SpawnCoordinator: Spawning " << objectTypeName(type) << " 2x"
                        << eng::LogEnd;
        if (!laserAceWarned && targetLives()) {
            MissionText::show("HEADS UP! SOMETHING WEIRD COMING YOUR WAY.", 35.0f, 61.0f, 2);
            laserAceWarned = 1;
        }
        spawnOne(*kind);
        spawnOne(*kind);
        return;
    }
    // Said at the decision, whether or not the credits then hold a blimp back.
    eng::defaultLog << eng::LogLevel::Verbose << "SpawnCoordinator: Spawning " << objectTypeName(type) << " "
                    << eng::LogEnd;
    if (type == ObjectType::Blimp) {
        // Credits are detected by any Credits object in the room.
        const bool credits = currentRoom->count(ObjectType::Credits) > 0;
        // The blimp warning is skipped during the credits and is not shown again once seen.
        if (!blimpWarned && !credits && targetLives()) {
            MissionText::show("THAT... THING! IT'S FILLING UP THE ENTIRE RADAR!", 35.0f, 61.0f, 2);
            blimpWarned = 1;
        }
        // During the credits, blimps come only for a player who has shot one down before.
        if (credits && lifetimeKills(ObjectType::Blimp) <= 0)
            return;
    }
    spawnOne(*kind);
}

} // namespace vo
