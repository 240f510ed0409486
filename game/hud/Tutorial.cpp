/*
 * Runs the in-game training as a state machine over tutorialStep, which step advances from
 * controller input, player health and kill statistics. onCreate makes six instruction texts, five
 * outline copies in colour 1 and a face in colour 7; layoutTexts, run separately, types the
 * current instruction into all of them and pins them above the view's bottom edge. Every change of
 * step goes through enterStep, which restarts both counters. The texts are held weakly and
 * destroyed with the tutorial if they still exist.
 */
#include "game/hud/Tutorial.h"

#include <algorithm>

#include "engine/Hash.h"
#include "engine/Log.h"
#include "game/enemies/Boat.h"
#include "game/enemies/Fighter.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/MissionText.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/player/Player.h"

namespace vo {

// Copies 0-4 sit within two pixels of the face's (300, 0), forming its outline; copy 5 is the
// face.
const std::array<float, Tutorial::kStepCount> Tutorial::kOffsetX{{300.0f, 301.0f, 299.0f, 301.0f, 299.0f, 300.0f}};
const std::array<float, Tutorial::kStepCount> Tutorial::kOffsetY{{-1.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f}};

namespace {

// Index of the face copy among the texts.
constexpr size_t kFace = 5;

std::shared_ptr<SpawnCoordinator> findCoordinator()
{
    if (!currentRoom)
        return nullptr;
    return std::dynamic_pointer_cast<SpawnCoordinator>(currentRoom->findFirst(ObjectType::SpawnCoordinator));
}

} // namespace

Tutorial::Tutorial() : Object(ObjectType::Tutorial) {}

Tutorial::~Tutorial()
{
    for (const std::weak_ptr<Text>& entry : texts)
        if (std::shared_ptr<Text> text = entry.lock())
            text->destroy();
}

void Tutorial::onCreate()
{
    // Without a room no text is made, and layoutTexts then finds none to update.
    if (!currentRoom)
        return;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::shared_ptr<Text> text = currentRoom->create<Text>(0.0f, 0.0f);
        text->setFont("gfx/shaders/font.shader", "gfx/fonts/fntmb.fnt", "gfx/fonts/fntmb_0.png", eng::Hash("text"));
        text->setAlignment(ext::TextAlignment::CenterX | ext::TextAlignment::Bottom);
        if (i == kFace) {
            text->depth = 0.5505f;
            text->setColor(7);
        } else {
            // The outline around the face text: the light ring is the face's own.
            text->depth = 0.505f;
            text->setColor(1);
            text->setLightRing(false);
        }
        texts[i] = text;
    }
}

void Tutorial::layoutTexts()
{
    // A negative counter during the pause shows nothing, and substr clamps a count past the end,
    // so the whole text shows once typed. Example: typingCounter 5 in step 0 shows "PRESS".
    const size_t shown = static_cast<size_t>(std::max(typingCounter, 0));
    const std::string typed = currentText().substr(0, shown);
    const eng::Vector2f origin = currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
    const float height = currentRoom ? static_cast<float>(currentRoom->getViewSize().y()) : 0.0f;
    // Before the launch the text is lifted 170 from the view's bottom edge, afterwards 32; for a
    // view at y 0 with height 480, the face copy goes to 480 + 0 - 32 = 448.
    const float lift = tutorialStep == 0 ? kLaunchLift : kLift;
    for (size_t i = 0; i < texts.size(); ++i)
        if (std::shared_ptr<Text> text = texts[i].lock()) {
            text->setText(typed);
            text->setPosition(origin.x() + kOffsetX[i], origin.y() + height + kOffsetY[i] - lift);
        }
}

void Tutorial::enterStep(int32_t next)
{
    tutorialStep = next;
    stepCounter = 0;
    // Counting up from -10, the first character appears on the eleventh step after the change.
    typingCounter = kTypingDelay;
}

template <class T>
void Tutorial::spawnPractice(const char* kindName, const std::weak_ptr<Object>& target)
{
    if (!currentRoom)
        return;
    eng::logMessage(eng::LogLevel::Verbose, std::string("TUTORIAL: Spawning ") + kindName + " ");
    std::shared_ptr<T> enemy = currentRoom->create<T>(0.0f, 0.0f);
    enemy->setTarget(target);
}

void Tutorial::step()
{
    ++stepCounter;
    ++typingCounter;

    const std::shared_ptr<SpawnCoordinator> coordinator = findCoordinator();
    if (coordinator) {
        // Written on every step, so the coordinator's difficulty stays at 30 (60 in the repair
        // step) for as long as the tutorial runs.
        coordinator->difficulty = kHeldDifficulty;
        if (tutorialStep == 4)
            coordinator->difficulty = kRepairDifficulty;
    }

    const std::shared_ptr<Player> player =
        currentRoom ? std::dynamic_pointer_cast<Player>(currentRoom->findFirst(ObjectType::Player)) : nullptr;
    // The launch counts as done as soon as a player object exists; the first practice pair is
    // spawned and the rest of this step, input included, is skipped.
    if (player && tutorialStep == 0) {
        enterStep(1);
        spawnPractice<Fighter>("vo::ObjectType::Fighter", player);
        spawnPractice<Boat>("vo::ObjectType::Boat", player);
        return;
    }

    if (const std::shared_ptr<PlayerController> input = playerController) {
        const eng::Vector2f axes = *input->getAxes();
        switch (tutorialStep) {
        case 1:
            if (axes.x() < 0.0f)
                turnedLeft = true;
            if (axes.x() > 0.0f)
                turnedRight = true;
            // Both directions must have been seen at some point, and more than 120 steps spent in
            // this step.
            if (stepCounter > 120 && turnedLeft && turnedRight)
                enterStep(2);
            break;
        case 2: {
            if (input->isFireHeld())
                fired = true;
            // Progress needs a kill in the statistics block's prevNumKills count; without
            // statistics the count reads 0 and this step never ends.
            const int32_t kills = statistics ? statistics->getBlock().prevNumKills : 0;
            if (stepCounter > 120 && fired && kills > 0) {
                enterStep(3);
                spawnPractice<Fighter>("vo::ObjectType::Fighter", player);
            }
            break;
        }
        case 3:
            if (input->isUpReleased())
                ++thrustReleases;
            // At least four steps with up released, and the vertical axis not below zero at the
            // moment of the check.
            if (stepCounter > 150 && !(axes.y() < 0.0f) && thrustReleases >= 4)
                enterStep(4);
            break;
        case 4:
            if (!player)
                break;
            // damaged latches once health drops below maximum; the step ends only after health is
            // back to full with fire not held.
            if (player->health < player->getMaxHealth())
                damaged = 1;
            if (stepCounter > 150 && !input->isFireHeld() && player->health >= player->getMaxHealth() && damaged)
                enterStep(5);
            break;
        default:
            break;
        }
    }

    // Runs even without a player controller: after more than 180 farewell steps the difficulty is
    // left at 120, the playTutorial flag cleared, and the tutorial destroys itself.
    if (tutorialStep == kFarewell && stepCounter > 180) {
        if (coordinator)
            coordinator->difficulty = kFinalDifficulty;
        if (gameData)
            gameData->playTutorial() = 0;
        MissionText::show("TRAINING COMPLETE!", 35.0f, 61.0f, 1);
        destroy();
    }
}

} // namespace vo
