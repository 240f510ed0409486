/*
 * Runs the end of a run through two objects. BecomeGameOver counts its one alarm down, pushing it
 * back while flight controls are pressed early, then makes a GameOver and destroys itself; its
 * destroy handler closes the statistics and either restarts the tutorial flight or opens the
 * projector. GameOver checks the launch counts of the part combinations when it is created. When
 * its own alarm fires it destroys itself and walks the milestone table, granting achievements and
 * queuing cutscenes.
 */
#include "game/hud/BecomeGameOver.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/platform/StaticController.h"
#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"
#include "game/framework/Achievements.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/Projector.h"

namespace vo {

namespace {

constexpr int kParts = 5;

// One table row ties a reach condition to the flag that marks it as seen, the cutscene it plays
// and the achievements it grants.
struct Milestone {
    int killCategory; // -1: decided by the save and the unlock mask
    int playedFlag;   // cutscene flag 1..6 (save byte 10 + flag)
    int cutscene;
    int achievement;
    int alsoAchievement; // -1: none
};

// In the order they are checked.
constexpr Milestone kMilestones[] = {
    {3, 2, 2, 4, -1},  // big boat
    {5, 3, 3, 5, -1},  // ace
    {7, 4, 4, 6, -1},  // submarine
    {9, 5, 5, 0, -1},  // blimp
    {-1, 1, 1, 7, -1}, // first part
    {-1, 6, 6, 1, 7},  // all parts
};

// The milestone whose cutscene also unlocks the sfmt play mode the first time it plays.
constexpr int kBlimpCutscene = 5;

// Rows with a kill category need at least one kill in it. Cutscene 1 needs the hangar unlocked,
// and any other row needs all parts unlocked. A missing statistics or game-data object counts as
// not reached.
bool reached(const Milestone& m)
{
    if (m.killCategory >= 0)
        return statistics && statistics->getKills(m.killCategory) > 0;
    if (m.cutscene == 1)
        return gameData && gameData->isHangarUnlocked();
    return statistics && statistics->isAllPartsUnlocked();
}

void grant(int id) { Achievements::instance()->unlock(id); }

} // namespace

BecomeGameOver::BecomeGameOver() : Object(ObjectType::BecomeGameOver)
{
    setAlarm(EndRunAlarm, kDelay);
}

bool BecomeGameOver::flightControlPressed()
{
    std::shared_ptr<ext::StaticController> input = ext::StaticController::current.lock();
    if (!input)
        return false;
    for (int key : {inputBindings.fire, inputBindings.up, inputBindings.left, inputBindings.right})
        if (input->wasKeyPressed(key))
            return true;
    for (int button : {inputBindings.fireButton, inputBindings.upButton, inputBindings.leftButton,
                       inputBindings.rightButton})
        if (input->wasJoystickButtonPressed(button))
            return true;
    return false;
}

void BecomeGameOver::step()
{
    if (age < kInputWindow && flightControlPressed())
        postpone();
    ++age;
}

// With 4 steps left the alarm goes back to 15, but with 6 left it is unchanged, so each early
// press near the end adds at most about 11 steps. Without a running alarm nothing happens.
void BecomeGameOver::postpone()
{
    int steps = 0;
    if (!getAlarm(EndRunAlarm, steps))
        return;
    if (static_cast<uint32_t>(steps) < static_cast<uint32_t>(kPostponeBelow))
        setAlarm(EndRunAlarm, kPostponeTo);
}

// The GameOver is made before destroy, so it exists when onDestroy opens the projector or restarts
// the tutorial.
void BecomeGameOver::onAlarm(int index)
{
    if (index != EndRunAlarm)
        return;
    if (currentRoom)
        currentRoom->create<GameOver>(0.0f, 0.0f);
    destroy();
}

// The statistics end the game first. In the tutorial the room is cleared and restarted and the
// camera group reset to the origin, so no projector is made.
void BecomeGameOver::onDestroy()
{
    if (statistics)
        statistics->endGame();
    if (!currentRoom)
        return;
    if (gameData && gameData->playTutorial()) {
        currentRoom->beginClear();
        currentRoom->destroyAll();
        currentRoom->startGame();
        if (std::shared_ptr<eng::Group> group = cameraGroup.lock())
            eng::setPosition(group, eng::Vector3f(0.0f, 0.0f, 0.0f));
        return;
    }
    currentRoom->create<Projector>(0.0f, 0.0f);
}

// The alarm is set before the statistics check, so the milestones are still checked without
// statistics.
void GameOver::onCreate()
{
    setAlarm(MilestonesAlarm, kMilestoneDelay);
    if (!statistics)
        return;
    const StatisticsBlock& block = statistics->getBlock();
    for (int body = 0; body < kParts; ++body)
        for (int engine = 0; engine < kParts; ++engine)
            for (int weapon = 0; weapon < kParts; ++weapon) {
                // Each part takes three bits: body 2, engine 1, weapon 4 gives 128 + 8 + 4 = 140.
                // The first combination never launched stops the scan without the achievement, so
                // all 125 must have at least one launch.
                const int index = body * 64 + engine * 8 + weapon;
                const uint32_t games = block.builds[static_cast<size_t>(index)].games;
                eng::logMessage(eng::LogLevel::Info,
                                "Combination: " + std::to_string(index) + " launched: " + std::to_string(games));
                if (games == 0)
                    return;
            }
    grant(kAchievementSeenItAll);
}

void GameOver::onAlarm(int index)
{
    if (index != MilestonesAlarm)
        return;
    // checkMilestones still runs to its end within this call after destroy.
    destroy();
    checkMilestones();
}

void GameOver::checkMilestones()
{
    if (!gameData)
        return;
    for (const Milestone& m : kMilestones) {
        // An already seen milestone re-grants its achievements on every game over.
        if (gameData->isCutscenePlayed(m.playedFlag)) {
            grant(m.achievement);
            if (m.alsoAchievement >= 0)
                grant(m.alsoAchievement);
            continue;
        }
        if (!reached(m))
            continue;
        // A newly reached milestone gets no achievement in this pass; the grant follows on a later
        // check, once the flag reads as played.
        gameData->setCutscenePlayed(m.playedFlag);
        if (m.cutscene == kBlimpCutscene && !gameData->isSfmtUnlocked()) {
            gameData->unlockSfmt();
            if (statistics)
                statistics->queueUnlockEvent(UnlockEvent{UnlockEvent::PlayMode, 0, 0});
        }
        // Several cutscenes can queue in one pass, in table order.
        playCutscene(m.cutscene);
    }
}

void GameOver::playCutscene(int scene)
{
    if (!currentRoom)
        return;
    // An existing cutscene object is reused, so queued scenes share one player.
    std::shared_ptr<Cutscenes> cutscenes = std::dynamic_pointer_cast<Cutscenes>(currentRoom->findFirst(ObjectType::Cutscenes));
    if (!cutscenes)
        cutscenes = currentRoom->create<Cutscenes>(0.0f, 0.0f);
    cutscenes->play(scene);
}

} // namespace vo
