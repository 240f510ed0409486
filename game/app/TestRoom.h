#pragma once
// The game room: current for the whole run after loading. It builds its pipeline and camera
// group into the loading room's scene, sets up the flights, and after every room update draws
// the five sprite batches and feeds the post-processing shader.
#include "game/framework/Object.h"
#include "game/framework/Room.h"

namespace vo {

class TestRoom : public Room {
public:
    TestRoom();

    // Binds the room settings, builds the camera group, game pipeline and post pass, then
    // plays the opening cutscene or starts the first flight.
    void enter() override;
    // Sets up a flight: a fresh back controller, the launch submarine, the clouds, the sea, the space edges and the
    // far clouds.
    void startGame() override;
    void afterStep() override;
    void afterUpdate() override;

    // Starts the opening cutscene on the first visit, otherwise the flight.
    void playIntroOnce();
    bool isIntroPending() const { return introPending; }

private:
    bool introPending = false;
};

// A small debugging object: jumps each step to a random point within 500 units of the origin.
class TestObject : public Object {
public:
    TestObject();
    void onCreate() override;
    void step() override;

    int32_t steps = 0;
};

} // namespace vo
