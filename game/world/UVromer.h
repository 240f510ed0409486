#pragma once
// The launch submarine (object type 35): it rises under the sea line and waits there with the
// mission panels; up launches the run (plane, spawner, background traffic, camera), down opens
// the hangar, the "Cancel" key closes the program. After a launch it sinks and goes.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"
#include "game/framework/IdleState.h"

namespace vo {

class UVromer : public Object, public IdleState {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmRemove = 0, // gone after the launch
        AlarmRisen = 1,  // the rise ends: the mission panels show
        AlarmMusic = 2,  // the title music starts when none plays
    };

    static constexpr float kStartY = 90.0f;
    static constexpr float kRiseSpeed = -3.36f;
    static constexpr int kRiseSteps = 25;
    static constexpr float kSinkSpeed = 0.5f;
    static constexpr int kRemoveAfterLaunch = 92;

    UVromer();
    ~UVromer() override;

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;

    // Waiting for the player: not launched, at rest, and no screen, options menu or credits.
    bool isIdle() const override;
    // Starts a run: closes the panels and makes the plane, the spawner, the background
    // traffic and the camera.
    void launch();
    // Makes the run's layered music.
    void startMusic();

    bool launched = false;
    std::array<std::weak_ptr<Object>, 3> missionPanels;

private:
    void closePanels();
};

} // namespace vo
