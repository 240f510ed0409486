#pragma once
// The tea break: the pause keys freeze the room under the caption "TEA BREAK", the three
// active missions and the level line; the presenter walks in after 450 paused steps, and fire
// held for 61 paused steps gives the flight up. The heads-up controller owns it and runs it
// once per step.
#include <array>
#include <cstdint>
#include <memory>

namespace vo {

class BackController;
class Character;
class MissionBlock;
class Text;

class PauseScreen {
public:
    explicit PauseScreen(BackController& hud) : hud(hud) {}
    ~PauseScreen();
    PauseScreen(const PauseScreen&) = delete;
    PauseScreen& operator=(const PauseScreen&) = delete;

    // Freezes the room and shows the caption, the three active missions and the level line.
    void pause();
    // Leaves the pause and closes its screen.
    void resume();
    // The caption's five copies and the level line; restarts the pause's step count.
    void showPauseText();
    // The pause keys, the paused step (drawing what the frozen room does not) and the presenter.
    void update();

    const std::array<std::weak_ptr<Text>, 5>& getPauseTexts() const { return pauseTexts; }
    const std::array<std::weak_ptr<MissionBlock>, 3>& getPausePanels() const { return pausePanels; }
    // The presenter who walks in after 450 paused steps.
    const std::shared_ptr<Character>& getPauseCharacter() const { return pauseCharacter; }

    uint32_t quitHoldSteps = 0;
    int32_t pauseSteps = 450;

private:
    void pausedStep();
    // Ends the flight from the pause: fire held for 61 paused steps.
    void abandonFlight();
    void close();

    BackController& hud;
    std::array<std::weak_ptr<Text>, 5> pauseTexts;
    std::shared_ptr<Character> pauseCharacter;
    std::array<std::weak_ptr<MissionBlock>, 3> pausePanels;
};

} // namespace vo
