#pragma once
// The small enemy bullet (object type 12) of fighters, jets, aces, the blimp and the boat's
// gun. Its shooter makes it at (0, 0), then sets its velocity and its position. It flies
// straight, fades after 180 steps, is lost in the sea or above the ceiling, and hurts the
// player's plane when it comes close enough.
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class Player;

class EBullet : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmFade = 0, // the end of its flight
    };

    // Squared distance from the plane's centre below which the bullet hits (about 10.8 units),
    // unless the plane flies as the submarine, which any overlap hits.
    static constexpr float kHitDistanceSquared = 116.0f;
    static constexpr float kDamage = 6.0f;
    static constexpr int kHitStop = 4;
    static constexpr int kLifeSteps = 180;

    EBullet();

    void step() override;
    void onCreate() override;
    void onCollision(const std::shared_ptr<Object>& other, eng::Hash ownKey, eng::Hash otherKey) override;
    void onAlarm(int index) override;

    // The sprite frame of the next draw: 0 only in the first step.
    int frame = 0;
};

// The lead layer of the music loses a tenth: every hit on the plane does this.
void dampMusicLead();

// An enemy shot striking the plane at p: the damage, the camera shake, the hit sparks and
// sound, the hit-stop and the music's damped lead.
void strikePlane(Player& plane, const eng::Vector2f& p, float damage, float shake, int hitStop);

} // namespace vo
