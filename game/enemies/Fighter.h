#pragma once
// The common propeller fighter (object type 18): comes in from beside the view, chases its
// target with a steering force, keeps its speed between limits it re-rolls on every think,
// shies away from the sea and the space ceiling, sometimes swerves, fires enemy bullets along
// its heading, jumps back into play when it falls far behind the view, and dies in a medium
// explosion. Its tuning is the "fighter" record of the enemies file, read afresh each time.
#include "game/enemies/Enemy.h"
#include "game/world/SeaCeilingContact.h"

namespace vo {

struct FighterData;

class Fighter : public Enemy {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmFire = 0,   // the next shot
        AlarmThink = 1,  // a new speed, reaction and turn
        AlarmWobble = 3, // a new height offset
    };

    // Within this squared distance of its target the fighter is close: only then do the sea
    // and the ceiling hurt it.
    static constexpr float kCloseDistanceSquared = 122500.0f;
    // The target's own motion pulls the fighter only while it is longer than this.
    static constexpr float kRestingSpeed = 1e-5f;

    Fighter();

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    // 0 fires, 1 thinks, 3 re-draws the height wobble.
    void onAlarm(int index) override;

    float heightWobble = 0.0f;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float reaction = 0.0f;
    // Degrees added to the bearing of the target; 0 most of the time.
    float turnOffset = 0.0f;
    // The sea and the ceiling it met, and the drips and poofs they leave.
    SeaCeilingContact contact;

private:
    void fire(const FighterData& record);
    void think(const FighterData& record);
};

// The fighter record of the active play mode (an empty record without an application).
const FighterData& fighterRecord();

// Steps from a record value used as an alarm count: at least 1 (a smaller, or not-a-number,
// value would stop the alarm for good; logged once per key) and at most 1000000.
int recordSteps(float value, const char* key);

} // namespace vo
