#pragma once
// What the two ace kinds share (object types 22 and 23): free flight that boosts toward the
// target behind a flame and glides with the engine cut, spins now and then, shies away from
// the sea, is pushed back from above the ceiling, comes back into view when it strays, and
// ends in a big explosion. The kinds own the weapons (alarms 0 and 2) and set the turn factor
// before each step; the base owns alarms 1 (rethink) and 3 (boost and glide).
#include "game/enemies/Enemy.h"
#include "game/world/SeaCeilingContact.h"

namespace vo {

struct AceData;

class BaseAce : public Enemy {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmAttack = 0,  // the next attack: an ace's salvo, a laser ace's burst
        AlarmRethink = 1, // a new speed, thrust and spin
        AlarmShot = 2,    // the next shot of the attack: a salvo's bullet, a beam's step
        AlarmBoost = 3,   // the boost switches on or off
    };

    // Within this squared distance of the target the ace is near: only then do the sea and the
    // ceiling hurt it.
    static constexpr float kNearDistanceSquared = 122500.0f;
    // The base of the speed cap drawn at every rethink.
    static constexpr float kRethinkSpeed = 9.0f;
    // The target's own motion pulls the ace only while either component is larger than this.
    static constexpr float kRestingSpeed = 1e-5f;

    explicit BaseAce(int type);

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;

    // The record of this ace's own kind ("ace" or "laserace"; an empty one without an
    // application).
    const AceData& record() const;

    float maxSpeed = 0.0f;
    float thrust = 0.0f;
    // Degrees per boosting step of a spin; 0 when none.
    float spinRate = 0.0f;
    // 0 while boosting, 1 while gliding.
    float gliding = 0.0f;
    // The sea and the ceiling it met, and the drips and poofs they leave.
    SeaCeilingContact contact;
    // Multiplies every turn; the kind sets it before the base step.
    float turnFactor = 1.0f;
    float boostFrame = 0.0f;
    // For the kind: shots or beam steps left in the current burst.
    int burstLeft = 0;

protected:
    // The kind's weapons fire along this: the heading, or +x when it has vanished.
    eng::Vector2f nose() const;

private:
    void rethink(const AceData& data);
    void switchBoost(const AceData& data);
    void boost(const AceData& data, Object& aim, bool& near);
    void glide(const std::shared_ptr<Object>& aim);
    void setHeading(const eng::Vector2f& h);
    void halveAlarm(int index, bool keepRunning);
};

// Steps of an alarm from a count of the records: truncated toward zero, and kept within 1 and
// 1000000 so that a zero, negative or not-a-number value never stops a timeline for good.
int aceAlarmSteps(float count);

} // namespace vo
