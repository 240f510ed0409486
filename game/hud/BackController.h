#pragma once
// The heads-up display and title-flow controller. It is not a game object: the application
// owns it and updates it once per fixed step, also while paused or frozen. The texts, combo,
// score and pause screens come with the HUD; this holds the fields and calls the rest of the
// program already uses.
#include <array>
#include <cstdint>
#include <memory>

namespace vo {

class Player;

class BackController : public std::enable_shared_from_this<BackController> {
public:
    BackController() = default;
    ~BackController();
    BackController(const BackController&) = delete;
    BackController& operator=(const BackController&) = delete;

    // The controller set up last; other code reaches it only through this.
    static std::weak_ptr<BackController> instance;

    // Publishes this controller as the instance. Must be held by a shared reference.
    void init();
    // Once per fixed step.
    void update();
    // Pins the mission texts to the view; called by the game room every update.
    static void followView();

    void setPlayer(std::weak_ptr<Player> plane) { player = std::move(plane); }
    void setParts(uint8_t body, uint8_t engine, uint8_t weapon) { flightParts = {body, engine, weapon}; }
    void setComboCount(int32_t count) { comboCount = count; }

    bool isInitialized() const { return initialized; }
    uint32_t updateCount() const { return updates; }

    // Body, engine and weapon of the current flight; 5, 5, 5 until the plane sets them.
    std::array<uint8_t, 3> flightParts{{5, 5, 5}};
    int32_t comboCount = 0;
    std::weak_ptr<Player> player;

private:
    bool initialized = false;
    uint32_t updates = 0;
};

} // namespace vo
