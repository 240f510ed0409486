#pragma once
// The end of a run. The plane's destroy event makes a BecomeGameOver (object type 46); while
// the action goes on (enemies dying, a nuke exploding, the player pressing flight controls
// shortly after the death) its countdown is held off, then it ends the run in the statistics
// and opens the projector, or during the tutorial starts the next flight at once. The GameOver
// (object type 47) it makes logs the launch counts of the plane combinations and, two steps
// later, plays the first-time milestone cutscenes of the run and grants their achievements.
#include <cstdint>

#include "game/framework/Object.h"

namespace vo {

class BecomeGameOver : public Object {
public:
    // Its one alarm: the run ends (postponed while flight keys are pressed early).
    enum Alarm : int { EndRunAlarm = 0 };

    static constexpr int kDelay = 20;
    static constexpr int kPostponeBelow = 5;
    static constexpr int kPostponeTo = 15;
    // Flight controls pressed later than this many steps after the death no longer hold the
    // end off, so a held or hammered button cannot keep the run going for ever.
    static constexpr int kInputWindow = 300;

    BecomeGameOver();

    void step() override;
    void onDestroy() override;
    void onAlarm(int index) override;
    // Holds the end off while things still happen: alarm 0 with fewer than 5 steps left
    // (compared as unsigned, so a fired alarm counts as far away) is set to 15.
    void postpone();
    // A flight control (Fire, Up, Left, Right; key or pad button) was pressed this step.
    static bool flightControlPressed();

    // Steps since the death.
    int age = 0;
};

class GameOver : public Object {
public:
    // Its one alarm: the milestones are checked.
    enum Alarm : int { MilestonesAlarm = 0 };

    static constexpr int kMilestoneDelay = 2;
    static constexpr int kAchievementSeenItAll = 11;

    GameOver() : Object(ObjectType::GameOver) {}

    void onCreate() override;
    void onAlarm(int index) override;
    // Each milestone in turn: once its cutscene was played only its achievement is granted
    // again; otherwise, when the run reached it, its flag is set and its cutscene plays.
    void checkMilestones();
    // Queues the cutscene on the room's cutscene object (made when there is none).
    static void playCutscene(int scene);
};

} // namespace vo
