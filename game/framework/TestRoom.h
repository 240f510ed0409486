#pragma once
// The game room: current for the whole run after loading. Its pipeline, flights and drawing
// come with the game room itself; for now it keeps the scene the loading room made (making
// one when loading was cut short) and runs its objects.
#include "game/framework/Room.h"

namespace vo {

class TestRoom : public Room {
public:
    TestRoom();

    // Binds the room settings and starts the first flight.
    void enter() override;
    // Clears the objects and surfaces the launch submarine.
    void startGame() override;
    void afterStep() override {}
};

} // namespace vo
