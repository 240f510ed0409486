#pragma once
// The submarine boss (object type 27): rises out of the sea inside the view with two deck guns
// that sweep their aim from the horizontal up to the vertical and back, firing shells; once
// surfaced it launches its aces one after another, then dives and is gone unscored. Killed, it
// bursts into a dozen explosions. Alarm 0 surfaces it, 1 launches an ace (then starts the dive),
// 2 ends the dive, 3 fires a gun salvo.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "game/enemies/Enemy.h"

namespace vo {

class ArtilleryGun;

class Acemarine : public Enemy {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmSurfaced = 0, // the rise ends
        AlarmLaunch = 1,   // the next ace, or the dive
        AlarmEscape = 2,   // gone under: an escape
        AlarmSalvo = 3,    // the next salvo of the guns
    };

    // Steps from the last ace to the dive.
    static constexpr int kDiveDelay = 120;
    // Degrees the guns' elevation moves per salvo, and its end.
    static constexpr float kSweepStep = 3.0f;
    static constexpr int kSweepTop = 90;
    static constexpr int kLeftGun = 0;
    static constexpr int kRightGun = 1;

    Acemarine();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;
    // The boss's target, handed to both guns as well.
    void setTarget(std::weak_ptr<Object> newTarget) override;

    // The left gun, then the right gun, and where they stand on the deck.
    std::array<std::weak_ptr<ArtilleryGun>, 2> guns;
    std::array<eng::Vector2f, 2> gunMounts{eng::Vector2f(-74.0f, -16.0f), eng::Vector2f(74.0f, -16.0f)};
    int acesLeft = 0;
    // Elevation of both guns, degrees.
    float gunAngle = 0.0f;
    // +1 while the guns rise, -1 while they fall.
    float gunSweep = 0.0f;

private:
    void launchAce();
    void salvo();
    void placeGuns();
};

} // namespace vo
