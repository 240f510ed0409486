#pragma once
// Base of every enemy kind (object types 18 to 27): health, the object it attacks, the bomb
// flag, and the scoring of a kill when the room lets go of a dead enemy.
#include <cstdint>
#include <memory>

#include "game/framework/Object.h"

namespace vo {

class Enemy : public Object {
public:
    // Health 0, no target, not hit by a bomb.
    explicit Enemy(int type);
    // Scores the kill if no room has done so (an enemy that never lived in a room).
    ~Enemy() override;

    // Does nothing; every kind's create event calls it first.
    void onCreate() override;
    // Holds off a running game-over transition while enemies are still dying.
    void onDestroy() override;
    // Scores the kill when the enemy is dead and the room letting go of it is the current one.
    void onRelease(Room& from) override;

    // Replaces the stored target.
    virtual void setTarget(std::weak_ptr<Object> newTarget);

    // The points of a kill: the combo count, at most 20, times the kind's weight, truncated
    // toward zero (0 for a weight that gives no whole number of points).
    static int32_t killPoints(int32_t comboCount, float difficultyweight);
    // The spawn difficulty after a kill of a kind of that weight.
    static float raisedDifficulty(float difficulty, float difficultyweight);

    // Lowered by the player's shots; the enemy dies by its own rules at 0 or below.
    float health = 0.0f;
    // The object the enemy attacks (the player's plane in play).
    std::weak_ptr<Object> target;
    // 1 once the player's bomb hit the enemy; reported with the kill.
    uint8_t hitByBomb = 0;

private:
    // Runs at most once: the combo, the pop-up, the points, the statistics and the difficulty.
    void scoreKill();

    // Set once a room has let go of the enemy (scored or not): later releases score nothing.
    bool settled = false;
};

// The SFMT mode is on: the kinds that fire more in it ask this.
bool sfmtMode();

} // namespace vo
