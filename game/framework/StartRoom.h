#pragma once
// The loading room: current while content loads. Its scene, drawing pipeline and menu batch
// come with the loading room itself; for now it makes the scene with its camera group and
// the loading screen, and draws nothing.
#include "game/framework/Room.h"

namespace vo {

class StartRoom : public Room {
public:
    StartRoom();

    void enter() override;
    void afterStep() override {}

    // Makes the program-wide scene (when there is none) with a "cameraGroup" group holding a
    // Transform and a camera, and publishes the group and the camera. Answers the group's
    // Transform.
    static std::shared_ptr<eng::Transform> buildScene();
};

} // namespace vo
