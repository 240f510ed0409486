#pragma once
// The run's camera (object type 15): every step it moves the room's view toward a point ahead
// of the plane, leaning toward nearby threats, drama markers and the nearest big explosion,
// pushed ahead while boosting and jittered by `shake`.
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace eng {
class Group;
}

namespace vo {

class CameraBehaviour : public Object {
public:
    static constexpr float kMaxShake = 40.0f;

    CameraBehaviour();

    void step() override;
    void onCreate() override;

    void setPlayer(std::weak_ptr<Object> plane) { player = std::move(plane); }
    void setCameraGroup(std::weak_ptr<eng::Group> group) { cameraGroup = std::move(group); }

    std::weak_ptr<Object> player;
    std::weak_ptr<eng::Group> cameraGroup;
    eng::Vector2f leadOffset{0.0f, 0.0f};
    eng::Vector2f threatOffset{0.0f, 0.0f};
    eng::Vector2f focusOrigin{0.0f, 0.0f};
    float boostLead = 0.0f;
    // Added to by hits, wrecks and explosions; the camera alone lowers it.
    float shake = 0.0f;
};

// A focus marker (object type 48) left by a big kill: the camera leans toward it, and five
// steps later it adds 5 hit-stop steps and goes. Without a plane it goes at once.
class DramaCamera : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmHitStop = 0, // the hit-stop starts
    };

    static constexpr int kDelay = 5;
    static constexpr int kHitStop = 5;

    DramaCamera() : Object(ObjectType::DramaCamera) {}

    void onCreate() override;
    void onAlarm(int index) override;
};

} // namespace vo
