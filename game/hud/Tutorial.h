#pragma once
// The in-game training (object type 42), made by the launch submarine while the save record's
// playTutorial flag is set. It leads the player through six steps, each with an instruction
// typed out at the bottom of the view: launch, turn both ways, fire and kill, let go of thrust,
// get damaged and repair, and a farewell. Meanwhile it holds the spawn coordinator's difficulty
// down and sends its own practice enemies; at the end it clears the flag, says
// "TRAINING COMPLETE!" and goes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/framework/Object.h"

namespace vo {

class Text;

class Tutorial : public Object {
public:
    static constexpr int kStepCount = 6;
    // The last tutorial step, the farewell.
    static constexpr int kFarewell = 5;
    // Steps of typing pause after every change of tutorial step.
    static constexpr int32_t kTypingDelay = -10;

    // Spawn difficulty held during the tutorial, in the repair step, and left at its end.
    static constexpr float kHeldDifficulty = 30.0f;
    static constexpr float kRepairDifficulty = 60.0f;
    static constexpr float kFinalDifficulty = 120.0f;

    // Instruction placement, per text copy: x from the view's left edge, y from its bottom edge
    // less the lift; copies 0-4 are the outline, copy 5 the face.
    static const std::array<float, kStepCount> kOffsetX;
    static const std::array<float, kStepCount> kOffsetY;
    static constexpr float kLaunchLift = 170.0f;
    static constexpr float kLift = 32.0f;

    Tutorial();
    // Takes the instruction texts that still exist with it.
    ~Tutorial() override;

    // Makes the six copies of the instruction text.
    void onCreate() override;
    void step() override;

    // Types the current instruction out (one more character per step after the pause) and pins
    // its copies to the bottom of the view; run by the game room after every update.
    void layoutTexts();

    // The instruction of the current tutorial step.
    const std::string& currentText() const { return stepTexts[static_cast<size_t>(tutorialStep)]; }
    const std::array<std::weak_ptr<Text>, kStepCount>& getTexts() const { return texts; }

    // Steps spent in the current tutorial step.
    int32_t stepCounter = 0;
    // 0 (waiting for the launch) to 5 (farewell).
    int32_t tutorialStep = 0;
    const std::array<std::string, kStepCount> stepTexts{{
        "PRESS [UP] TO VROM",
        "USE THE ARROW KEYS TO TURN",
        "PRESS [X] TO FIRE",
        "LET GO OF [UP] TO STALL",
        "STOP FIRING TO REPAIR WHEN DAMAGED",
        "GOOD LUCK, VROMER",
    }};
    bool turnedLeft = false;
    bool turnedRight = false;
    bool fired = false;
    // Steps on which the thrust was let go, in the stall step.
    int32_t thrustReleases = 0;
    int32_t damaged = 0;
    // Characters of the instruction shown, once above 0.
    int32_t typingCounter = kTypingDelay;

private:
    // Moves on to the tutorial step: its step counter and typing start again.
    void enterStep(int32_t next);
    // A practice enemy of the kind, made the way the spawn coordinator makes it and aimed at the
    // player's plane.
    template <class T>
    void spawnPractice(const char* kindName, const std::weak_ptr<Object>& target);

    std::array<std::weak_ptr<Text>, kStepCount> texts;
};

} // namespace vo
