/*
 * Runs the pause on behalf of the heads-up controller, which calls update once per step. A pause
 * key toggles between pause and resume while the player lives. Every paused step, pausedStep moves
 * and steps the captions, panels and presenter by hand and then flushes the character and menu
 * batches. pauseSteps counts paused steps from 0, as set by showPauseText, and the presenter comes
 * on at 450; outside the pause it is held at 450. quitHoldSteps counts unbroken paused steps with
 * fire held.
 */
#include "game/hud/PauseScreen.h"

#include <string>

#include "engine/platform/InputEvent.h"
#include "engine/platform/StaticController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/KeyCodes.h"
#include "game/framework/Music.h"
#include "game/framework/ObjectType.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/player/Player.h"
#include "game/screens/Character.h"
#include "game/screens/MissionBlock.h"

namespace vo {

namespace {

// Also the value pauseSteps rests at outside a pause.
constexpr int32_t kCharacterStep = 450;
// The hold must exceed this, so the flight ends on the 61st unbroken paused step with fire held.
constexpr uint32_t kQuitHoldSteps = 60;
// The health the player is given when the flight is given up.
constexpr float kAbandonedHealth = -10.0f;
// The presenter of the tea break.
constexpr int kPausePresenter = Character::Lady;

// The caption's copies: the centre one first, then the four outline copies around it.
constexpr std::array<std::array<float, 2>, 5> kCaptionOffsets{
    {{{300.0f, 200.0f}}, {{300.0f, 199.0f}}, {{299.0f, 200.0f}}, {{301.0f, 200.0f}}, {{300.0f, 201.0f}}}};

// With no game data, the tutorial counts as not playing.
bool tutorialPlays() { return gameData && gameData->playTutorial() != 0; }

eng::Vector2f viewOrigin()
{
    return currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
}

void setMusicPaused(bool paused)
{
    if (std::shared_ptr<Music> tune = music.lock())
        tune->setPaused(paused);
}

// Empties the batch after drawing, so the next step queues its sprites afresh.
void drawAndClear(const std::shared_ptr<SpriteBatch>& batch)
{
    if (!batch)
        return;
    batch->draw();
    batch->clear();
}

} // namespace

PauseScreen::~PauseScreen()
{
    if (pauseCharacter)
        pauseCharacter->destroy();
}

void PauseScreen::pause()
{
    // The panels are held weakly, so any destroyed elsewhere are skipped by later loops.
    const std::array<std::shared_ptr<MissionBlock>, 3> panels = MissionBlock::showActiveMissions();
    for (size_t i = 0; i < panels.size(); ++i)
        pausePanels[i] = panels[i];
    // With missions disabled, the panels are moved down to y 500 rather than removed.
    if (statistics && statistics->missionsDisabled)
        for (const std::weak_ptr<MissionBlock>& entry : pausePanels)
            if (std::shared_ptr<MissionBlock> panel = entry.lock())
                panel->setPosition(0.0f, 500.0f);
    setMusicPaused(true);
    // showPauseText also sets pauseSteps to 0, which starts the presenter's count.
    showPauseText();
    paused = true;
}

void PauseScreen::close()
{
    for (const std::weak_ptr<Text>& entry : pauseTexts)
        if (std::shared_ptr<Text> text = entry.lock())
            text->destroy();
    if (pauseCharacter)
        pauseCharacter->state = Character::Exiting;
    // Parks the count at 450; update keeps it there until the next pause resets it.
    pauseSteps = kCharacterStep;
    for (const std::weak_ptr<MissionBlock>& entry : pausePanels)
        if (std::shared_ptr<MissionBlock> panel = entry.lock())
            panel->onDestroy();
}

void PauseScreen::resume()
{
    setMusicPaused(false);
    paused = false;
    close();
}

void PauseScreen::showPauseText()
{
    pauseSteps = 0;
    hud.showLevelBadges();
    std::shared_ptr<Room> room = currentRoom;
    // The old copy in each slot is destroyed first, so pausing again leaves no stray captions;
    // without a room the slots stay empty.
    for (size_t i = 0; i < pauseTexts.size(); ++i) {
        if (std::shared_ptr<Text> old = pauseTexts[i].lock())
            old->destroy();
        pauseTexts[i].reset();
        if (!room)
            continue;
        std::shared_ptr<Text> text = room->create<Text>(0.0f, 0.0f);
        text->addShadow();
        text->setMenuFont("fntb");
        text->setText("TEA BREAK");
        text->setAlignment(ext::TextAlignment::CenterX | ext::TextAlignment::CenterY);
        text->setColor(1);
        text->depth = 0.5155f;
        pauseTexts[i] = text;
    }
    // The first copy is the centre one: it moves slightly in front of the four outline copies and
    // takes colour 7, while they keep colour 1.
    if (std::shared_ptr<Text> centre = pauseTexts[0].lock()) {
        centre->depth = 0.51555f;
        centre->setColor(7);
    }
}

void PauseScreen::update()
{
    bool asked = false;
    // P and Escape pause whatever the bindings say.
    if (std::shared_ptr<ext::StaticController> input = ext::StaticController::current.lock())
        asked = input->wasKeyPressed(letterKey('P')) || input->wasKeyPressed(eng::Key::Escape) ||
                input->wasJoystickButtonPressed(inputBindings.pauseButton) ||
                input->wasJoystickButtonPressed(inputBindings.cancelButton);
    const std::shared_ptr<Player> plane = hud.player.lock();
    // With no input controller nothing is asked, and a destroyed player can neither pause nor
    // resume.
    if (asked && plane && !plane->destroyed) {
        if (paused)
            resume();
        else
            pause();
    }

    if (paused) {
        pausedStep();
    } else {
        if (pauseCharacter)
            pauseCharacter->state = Character::Exiting;
        pauseSteps = kCharacterStep;
    }

    // paused is read again here, so a flight abandoned inside pausedStep stops the count at once.
    // After pause() the first paused step counts 1, and the presenter comes on the step the count
    // equals 450 exactly.
    if (paused) {
        ++pauseSteps;
        if (pauseSteps == kCharacterStep) {
            // The presenter is created once, kept across pauses, and changeTo sets who it shows
            // each time.
            if (!pauseCharacter && currentRoom)
                pauseCharacter = currentRoom->create<Character>(0.0f, 0.0f);
            if (pauseCharacter)
                pauseCharacter->changeTo(kPausePresenter);
        }
    }
}

void PauseScreen::pausedStep()
{
    if (!tutorialPlays())
        hud.stepLevelLine();

    // Letting go of fire resets the count, so only an unbroken hold gives the flight up.
    if (playerController && playerController->isFireHeld()) {
        ++quitHoldSteps;
        if (quitHoldSteps > kQuitHoldSteps)
            abandonFlight();
    } else {
        quitHoldSteps = 0;
    }

    const eng::Vector2f origin = viewOrigin();
    for (size_t i = 0; i < pauseTexts.size(); ++i)
        if (std::shared_ptr<Text> text = pauseTexts[i].lock()) {
            // The captions are placed from the view origin each step, so they follow the view.
            text->setPosition(origin.x() + kCaptionOffsets[i][0], origin.y() + kCaptionOffsets[i][1]);
            text->step();
        }
    for (const std::weak_ptr<MissionBlock>& entry : pausePanels)
        if (std::shared_ptr<MissionBlock> panel = entry.lock())
            if (!panel->destroyed)
                panel->step();
    if (pauseCharacter)
        pauseCharacter->step();

    // The character batch is flushed before the menu batch.
    drawAndClear(characterSpriteBatch);
    hud.planeTextOffset = 0;
    drawAndClear(menuSpriteBatch);
}

void PauseScreen::abandonFlight()
{
    // The player is looked up in the room rather than through the heads-up controller's reference.
    if (currentRoom)
        if (auto plane = std::dynamic_pointer_cast<Player>(currentRoom->findFirst(ObjectType::Player)))
            plane->health = kAbandonedHealth;
    paused = false;
    setMusicPaused(false);
    close();
    hud.detachGroup();
}

} // namespace vo
