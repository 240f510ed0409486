/*
 * Implements the HUD controller. `init` builds its texts in the current room and a speaker group
 * in the scene. `update` then picks one of three states each step: flying, which drives the score
 * and combo; the title with a waiting launch submarine, which shows prompts and lets fire switch
 * the play mode; or anything else, which hides everything. `addComboKill` restarts `comboTimer`,
 * `update` counts it down, and at zero `endCombo` banks `runScore`, which `updateScoreText` rolls
 * the displayed counter towards.
 */
#include "game/hud/BackController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/Speaker.h"
#include "engine/platform/StaticController.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/hud/ComboText.h"
#include "game/hud/MissionText.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/hud/TextBounds.h"
#include "game/player/Player.h"
#include "game/world/SpaceEdge.h"

namespace vo {

// Weak, so replacing the controller never keeps the old one alive.
std::weak_ptr<BackController> BackController::instance;

namespace {


// Save record byte 7: the second play mode may be chosen.
bool sfmtUnlocked() { return gameData && gameData->isSfmtUnlocked(); }

// Any nonzero tutorial setting counts as on; with no save data it is off.
bool tutorialOn() { return gameData && gameData->playTutorial() != 0; }

// Outline copies of the combo count, offsets from its right edge at the view's top right.
constexpr std::array<std::array<float, 2>, 5> kOutlineOffsets{
    {{{-40.0f, 39.0f}}, {{-41.0f, 40.0f}}, {{-39.0f, 40.0f}}, {{-41.0f, 43.0f}}, {{-39.0f, 43.0f}}}};

// An out-of-range index yields opaque white instead of reading past the palette.
eng::Vector4f paletteEntry(const Palette& palette, size_t index)
{
    return index < palette.size() ? palette[index] : eng::Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// The font name gives both files; for example, "fntm" becomes gfx/fonts/fntm.fnt and
// gfx/fonts/fntm_0.png.
std::shared_ptr<Text> makeText(Room& room, const std::string& shader, const std::string& font)
{
    std::shared_ptr<Text> text = room.create<Text>(0.0f, 0.0f);
    text->setFont(shader, "gfx/fonts/" + font + ".fnt", "gfx/fonts/" + font + "_0.png", eng::Hash("text"));
    return text;
}

// Accepts a null text so callers need not check before placing.
void place(const std::shared_ptr<Text>& text, float x, float y, float depth)
{
    if (!text)
        return;
    text->depth = depth;
    text->setPosition(x, y);
}

} // namespace

// Detaching the group takes the combo warning speaker out of the scene along with the controller.
BackController::~BackController()
{
    eng::logMessage(eng::LogLevel::Debug, "BackCont destructed.");
    for (const std::shared_ptr<Text>& prompt : {modeText, hangarPrompt, launchPrompt, optionsPrompt})
        if (prompt)
            prompt->destroy();
    if (std::shared_ptr<eng::Group> own = ownGroup.lock())
        own->detachFromParent();
    destroyLevelLine();
}

// The instance is published first. The texts are made only when a room is current, and the speaker
// group only when a scene exists, so either set may be absent.
void BackController::init()
{
    instance = weak_from_this();
    initialized = true;
    if (std::shared_ptr<Room> room = currentRoom) {
        for (size_t i = 0; i < comboTexts.size(); ++i) {
            const bool filled = i == 5;
            // Indices 0 to 5 use the extra-large font; index 6, the combo points, uses the medium
            // font and keeps its light ring.
            const bool large = i <= 5;
            comboTexts[i] = makeText(*room, filled ? "gfx/shaders/combofont.shader" : "gfx/shaders/font.shader",
                                     large ? "fntxl" : "fntm");
            // The copies before the filled count are its outline; the points below ring themselves.
            if (i < 5)
                comboTexts[i]->setLightRing(false);
        }
        scoreText = makeText(*room, "gfx/shaders/font.shader", "fntm");
        modeText = makeText(*room, "gfx/shaders/font.shader", "fntm");
        hangarPrompt = makeText(*room, "gfx/shaders/font.shader", "fntm");
        launchPrompt = makeText(*room, "gfx/shaders/font.shader", "fntm");
        optionsPrompt = makeText(*room, "gfx/shaders/font.shader", "fntm");

        writeModeText();
        hangarPrompt->setText("PRESS [DOWN] HANGAR");
        launchPrompt->setText("PRESS [UP] LAUNCH");
        optionsPrompt->setText("PRESS [O] OPTIONS");

        const eng::Vector2f origin = room->getViewOrigin();
        const eng::Vector2i& view = room->getViewSize();
        // Example: with the view origin at (0, 0) and a 600×400 view, x is 578 and y0 is 333. The
        // right-aligned prompts then sit at y 333, 348, 363 and 378 for mode, launch, hangar and
        // options.
        const float x = origin.x() + static_cast<float>(view.x()) - 10.0f - 12.0f;
        const float y0 = origin.y() + static_cast<float>(view.y()) - 55.0f - 12.0f;
        const std::array<std::shared_ptr<Text>, 4> prompts{{modeText, launchPrompt, hangarPrompt, optionsPrompt}};
        for (size_t i = 0; i < prompts.size(); ++i) {
            prompts[i]->setAlignment(ext::TextAlignment::Right | ext::TextAlignment::CenterY);
            prompts[i]->setColor(1);
            prompts[i]->setPosition(x, y0 + 15.0f * static_cast<float>(i));
        }
        // The prompts stay hidden until `update` sees the title state.
        showPrompts(false);
    }

    if (scene) {
        std::shared_ptr<eng::Group> own =
            scene->addComponent<eng::Group>(scene->getRootGroup(), "BackController destructWithMe");
        ownGroup = own;
        if (own) {
            std::shared_ptr<eng::Speaker> speaker = scene->addComponent<eng::Speaker>(own, "comboWarningSnd");
            comboWarningSpeaker = speaker;
            if (speaker) {
                speaker->loadResource(resourceManager, eng::Path("sfx/" + AudioController::soundName(Sound::ComboWarn) +
                                                                 ".wav"));
                speaker->setPositional(false);
            }
        }
    }
    // Reset so "NEW HIGHSCORE" can show once more in the new run.
    highScoreShown = false;
}

void BackController::update()
{
    ++updates;
    std::shared_ptr<Room> room = currentRoom;
    // The space band follows the view once per step, after the room's update.
    if (room) {
        const std::vector<std::weak_ptr<Object>> edges = room->getObjectsOfType(ObjectType::SpaceEdge);
        for (const std::weak_ptr<Object>& entry : edges)
            if (auto edge = std::dynamic_pointer_cast<SpaceEdge>(entry.lock()))
                edge->followCamera();
    }
    // The timer counts down every unpaused step, including during hit stop and with no combo open,
    // so it drops below zero. `endCombo` runs only on the step it reads exactly 0. For example, a
    // kill sets 150, and 150 unpaused steps later the combo closes.
    if (!paused)
        --comboTimer;
    const std::shared_ptr<Player> plane = player.lock();
    if (plane)
        updateScoreText();
    updateBars();

    if (plane) {
        showPrompts(false);
        if (statistics)
            statistics->setRunScore(runScore);
        if (comboTimer == 0)
            endCombo();
        if (levelLineExists())
            destroyLevelLine();
        if (room) {
            // Scans from the end for the last live player. Its name starts leaving once it fires,
            // a kill is counted in the previous block, or its health differs from the maximum.
            const std::vector<std::weak_ptr<Object>> planes = room->getObjectsOfType(ObjectType::Player);
            std::shared_ptr<Player> last;
            for (auto it = planes.rbegin(); it != planes.rend() && !last; ++it)
                last = std::dynamic_pointer_cast<Player>(it->lock());
            if (last && (last->fireHeld || (statistics && statistics->getBlock().prevNumKills > 0) ||
                         last->health != last->getBodyData().maxhealth))
                planeTextLeaving = true;
        }
    } else if (room && room->count(ObjectType::UVromer) > 0 && room->count(ObjectType::Screen) == 0) {
        // The launch submarine waits for the player.
        showPrompts(true);
        // With the tutorial on, the prompts just shown are hidden again and no level badges are
        // drawn.
        if (tutorialOn())
            showPrompts(false);
        else
            showLevelBadges();
        switchModeOnFire();
    } else {
        showPrompts(false);
        hideCombo();
        if (scoreText)
            scoreText->setVisible(false);
        scoreShown = false;
        if (levelLineExists())
            destroyLevelLine();
    }

    // The pause screen is stepped in every state, flying or not.
    pauseScreen.update();
    if (!tutorialOn())
        updatePlaneText();
}

void BackController::followView()
{
    if (!currentRoom)
        return;
    const std::vector<std::weak_ptr<Object>> messages = currentRoom->getObjectsOfType(ObjectType::MissionText);
    for (const std::weak_ptr<Object>& entry : messages)
        if (auto message = std::dynamic_pointer_cast<MissionText>(entry.lock()))
            message->followView();
}

void BackController::writeModeText()
{
    if (!modeText)
        return;
    // The prompt names the mode that fire switches to. While the mode is locked, the text is a
    // single space.
    if (sfmtUnlocked())
        modeText->setText(gameData->sfmt() != 0 ? "PRESS [X] NORMAL" : "PRESS [X] SFMT");
    else
        modeText->setText(" ");
}

void BackController::showPrompts(bool shown)
{
    for (const std::shared_ptr<Text>& prompt : {modeText, hangarPrompt, launchPrompt, optionsPrompt})
        if (prompt)
            prompt->setVisible(shown);
    promptsShown = shown;
}

void BackController::hideCombo()
{
    for (const std::shared_ptr<Text>& text : comboTexts)
        if (text)
            text->setVisible(false);
    comboShown = false;
}

void BackController::switchModeOnFire()
{
    // Fire counts as a key press, a joystick button press, or the fire axis rising past -0.4.
    bool pressed = false;
    if (std::shared_ptr<ext::StaticController> input = ext::StaticController::current.lock())
        pressed = input->wasKeyPressed(inputBindings.fire) || input->wasJoystickButtonPressed(inputBindings.fireButton) ||
                  input->axisRoseAbove(0, inputBindings.fireAxis, -0.4f);
    std::shared_ptr<Room> room = currentRoom;
    // Switching is blocked while an options screen or a mission-unlock message is in the room.
    if (pressed && room && room->count(ObjectType::Options) == 0 && room->count(ObjectType::MissionUnlockMsg) == 0 &&
        sfmtUnlocked()) {
        // Any nonzero mode becomes 0, and 0 becomes 1.
        gameData->sfmt() = gameData->sfmt() != 0 ? 0 : 1;
        if (std::shared_ptr<AudioController> sounds = audio.lock())
            sounds->play(Sound::Swap);
    }
    // The text is rewritten on every call, so it follows the save record even when nothing was
    // pressed.
    writeModeText();
}

// The line counts as existing while its first text is alive.
bool BackController::levelLineExists() const { return !levelTexts[0].expired(); }

void BackController::destroyLevelLine()
{
    if (!levelLineExists())
        return;
    if (std::shared_ptr<Object> badge = levelBadge.lock())
        badge->destroy();
    for (const std::weak_ptr<Text>& entry : levelTexts)
        if (std::shared_ptr<Text> text = entry.lock())
            text->destroy();
}

// The counter does not move yet: `bankedScore` catches up only when the combo closes.
void BackController::addScore(int32_t points)
{
    comboScore += points;
    runScore += points;
}

void BackController::addComboKill()
{
    comboCount += 1;
    comboTimer = comboTime;
    // A restarted timer is a new run-out, which warns again even when the kill came on the
    // very step of the last warning.
    comboWarned = false;
    // From the 20th kill on, every further kill plays the max sound, and the count reads "MAX!".
    if (comboCount >= 20)
        if (std::shared_ptr<Player> plane = player.lock())
            if (std::shared_ptr<AudioController> sounds = audio.lock())
                sounds->play(Sound::MaxCombo, plane->getPosition());
}

// Without a live plane there is no pop-up, sound or statistic, but the score is still banked and
// the combo reset. For example, with a run score of 1200 and a high score of 1000, the message
// shows once, and later combos in the same run stay silent.
void BackController::endCombo()
{
    if (std::shared_ptr<Player> plane = player.lock()) {
        const eng::Vector2f at = plane->getPosition();
        if (std::shared_ptr<Room> room = currentRoom)
            if (std::shared_ptr<ComboText> popup = room->create<ComboText>(at))
                popup->build("+" + std::to_string(comboScore), "gfx/fonts/fntmb");
        if (std::shared_ptr<AudioController> sounds = audio.lock())
            sounds->play(Sound::ComboDrop, at);
        if (statistics)
            statistics->recordCombo(comboScore);
    }
    bankedScore = runScore;
    const uint32_t best = statistics ? static_cast<uint32_t>(statistics->getBlock().highScore) : 0u;
    if (static_cast<uint32_t>(bankedScore) > best && !highScoreShown) {
        highScoreShown = true;
        MissionText::show("NEW HIGHSCORE", 35.0f, 61.0f, 0);
    }
    comboCount = 0;
    comboScore = 0;
}

// The counter moves in three speeds. From 0 towards 500 it jumps 0→111→222→233 and so on: +111
// while more than 300 behind, +11 while more than 30 behind, and +1 near the target. Each jump is
// checked against the target, so it never overshoots. A counter above the banked score snaps
// straight down.
void BackController::updateScoreText()
{
    if (displayedScore < bankedScore) {
        const int32_t d = displayedScore;
        displayedScore = d + 1;
        if (d + 1 < bankedScore - 30)
            displayedScore = d + 11;
        if (displayedScore < bankedScore - 300)
            displayedScore += 100;
    } else {
        displayedScore = bankedScore;
    }
    scoreShown = !player.expired();
    if (!scoreText)
        return;
    scoreText->setText(toZeroPaddedString(displayedScore, 6));
    scoreText->setColor(1);
    const eng::Vector2f origin = currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
    countersOrigin = origin;
    // The score sits 40 right of and 30 below the view's top-left corner.
    place(scoreText, origin.x() + 40.0f, origin.y() + 30.0f, 0.51f);
    scoreText->setVisible(scoreShown);
}

// Texts were placed relative to `countersOrigin`, so subtracting it and adding the given origin
// moves each box into the asked view. Only counters now shown are included, and texts of zero
// width are skipped.
std::vector<Rect> BackController::counterBoxes(const eng::Vector2f& viewOrigin) const
{
    std::vector<Rect> boxes;
    const auto add = [&](const std::shared_ptr<Text>& text) {
        if (!text)
            return;
        const Rect bounds = textBounds(text->getFontPath(), text->getText(), text->getAlignment());
        if (bounds.size().x() > 0.0f)
            boxes.push_back(bounds.translated(text->getPosition() - countersOrigin + viewOrigin));
    };
    if (scoreShown)
        add(scoreText);
    if (comboShown)
        for (const std::shared_ptr<Text>& text : comboTexts)
            add(text);
    return boxes;
}

void BackController::updateBars()
{
    // With no kills or no plane, the combo is hidden and nothing else is updated.
    if (comboCount <= 0 || player.expired()) {
        hideCombo();
        return;
    }
    const Palette& palette = getCurrentPalette();
    eng::Vector4f fill = paletteEntry(palette, 2);
    if (comboTimer < 30) {
        // The warning plays once on the step the timer reads 29. `comboWarned` rearms below 29,
        // since 29 cannot recur until a kill restarts the timer.
        if (comboTimer == 29) {
            std::shared_ptr<eng::Speaker> speaker = comboWarningSpeaker.lock();
            if (speaker && !comboWarned) {
                comboWarned = true;
                ++comboWarningsPlayed;
                const std::shared_ptr<AudioController> sounds = audio.lock();
                // Plays at the audio controller's volume, or silently when there is none.
                speaker->setVolume(sounds ? sounds->getVolume() : 0.0f);
                speaker->play();
            }
        } else if (comboTimer < 29) {
            comboWarned = false;
        }
        const int32_t phase = comboTimer % 6;
        // In the last 30 steps the fill alternates three steps of palette entry 7 and three of
        // entry 2; for example, 26 % 6 = 2 flashes and 29 % 6 = 5 does not.
        if (phase == 0 || phase == 1 || phase == 2)
            fill = paletteEntry(palette, 7);
    }
    comboShown = true;
    for (const std::shared_ptr<Text>& text : comboTexts)
        if (text)
            text->setVisible(true);

    const std::string count = comboCount >= 20 ? "MAX!" : "x" + std::to_string(comboCount);
    // Falls back to a 600-wide view at the origin when no room is current.
    const float width = currentRoom ? static_cast<float>(currentRoom->getViewSize().x()) : 600.0f;
    const eng::Vector2f origin = currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
    countersOrigin = origin;
    const float ox = origin.x();
    const float oy = origin.y();
    const uint8_t topRight = ext::TextAlignment::Right | ext::TextAlignment::Top;
    for (size_t i = 0; i < kOutlineOffsets.size(); ++i) {
        const std::shared_ptr<Text>& outline = comboTexts[i];
        if (!outline)
            continue;
        outline->setAlignment(topRight);
        outline->setText(count);
        outline->setColor(1);
        // Example: with a 600-wide view at origin (0, 0), outline 0 lands at (515, 39), and the
        // filled count at (515, 40) above it in depth 0.5105.
        place(outline, ox + width + kOutlineOffsets[i][0] - 45.0f, oy + kOutlineOffsets[i][1], 0.51f);
    }
    if (const std::shared_ptr<Text>& filled = comboTexts[5]) {
        filled->setAlignment(topRight);
        filled->setText(count);
        filled->setColor(3);
        place(filled, ox + width - 40.0f - 45.0f, oy + 40.0f, 0.5105f);
        if (const std::shared_ptr<eng::Group> group = filled->getGroup())
            if (const auto shader = group->getComponent<eng::Shader>()) {
                // The fill line falls linearly with the timer: 150 gives oy + 74, 75 gives oy +
                // 57, and 0 gives oy + 40, the count's top.
                const float barh = oy + 40.0f + 34.0f * static_cast<float>(comboTimer) / static_cast<float>(comboTime);
                shader->setUniform("barh", eng::Vector4f(barh, 1.0f, 1.0f, 1.0f));
                shader->setUniform("fillColor", fill);
            }
    }
    if (const std::shared_ptr<Text>& points = comboTexts[6]) {
        points->setAlignment(topRight);
        points->setText(toZeroPaddedString(comboScore, 6));
        points->setColor(1);
        // Above the count: the big font's digits reach two pixels over their line, so the points
        // stand high enough that none of their glyphs touches the count's outline.
        place(points, ox + width - 40.0f - 45.0f, oy + 23.0f, 0.5105f);
    }
}

} // namespace vo
