#pragma once
// The heads-up display and title-flow controller. It is not a game object: the application
// owns it, renews it for every run and updates it once per fixed step, after the room and the
// hit-stop countdown, also while paused or frozen. Through texts it creates in the room it
// shows the title prompts, the score counter, the combo and the level line; its pause screen
// runs the tea break.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/framework/Rect.h"
#include "game/hud/PauseScreen.h"

namespace eng {
class Group;
class Speaker;
} // namespace eng

namespace vo {

class Object;
class Player;
class Text;

class BackController : public std::enable_shared_from_this<BackController> {
public:
    BackController() = default;
    ~BackController();
    BackController(const BackController&) = delete;
    BackController& operator=(const BackController&) = delete;

    // The controller set up last; other code reaches it only through this. It never keeps a
    // replaced controller alive.
    static std::weak_ptr<BackController> instance;
    // Steps a combo stays open after its last kill.
    static constexpr int32_t comboTime = 150;

    // Publishes this controller as the instance and makes its texts and the combo warning
    // speaker. Must be held by a shared reference.
    void init();
    // Once per fixed step.
    void update();
    // Pins the mission texts to the view; called by the game room every update.
    static void followView();

    void setPlayer(std::weak_ptr<Player> plane) { player = std::move(plane); }
    void setParts(uint8_t body, uint8_t engine, uint8_t weapon) { flightParts = {body, engine, weapon}; }
    void setComboCount(int32_t count) { comboCount = count; }

    // Kill scoring, called by every enemy that dies: the points go to the run and the combo
    // at once; the counter shows them when the combo closes.
    void addScore(int32_t points);
    // One more kill in the combo; restarts the combo timer.
    void addComboKill();
    int32_t getComboCount() const { return comboCount; }
    // Closes the combo: its pop-up at the plane, the score banked, "NEW HIGHSCORE" once a run.
    void endCombo();

    // One step of the score counter towards the banked score.
    void updateScoreText();
    // The combo count, its timer fill and the combo's points.
    void updateBars();

    bool isInitialized() const { return initialized; }
    uint32_t updateCount() const { return updates; }
    // What the last update left on screen.
    bool arePromptsShown() const { return promptsShown; }
    bool isComboShown() const { return comboShown; }
    bool isScoreShown() const { return scoreShown; }
    // Where the counters shown now stand (the score counter, the combo's count and points) for
    // a view whose top-left corner is at the point: what pop-ups keep clear of.
    std::vector<Rect> counterBoxes(const eng::Vector2f& viewOrigin) const;

    // The tea break, run from the pause keys in update.
    PauseScreen& getPauseScreen() { return pauseScreen; }
    const PauseScreen& getPauseScreen() const { return pauseScreen; }
    // Makes the level line once and draws its badge; every step of the title and of the pause.
    void showLevelBadges();
    // One paused step of the level line: shown, and its texts and badge stepped by hand while
    // the room is frozen.
    void stepLevelLine();
    // Takes the controller's group (the combo warning speaker, the plane's name) out of the
    // scene: the flight was given up.
    void detachGroup();
    // "LEVEL " + level + " - " + score + "/" + target, or " - MAX!" once the target is reached.
    static std::string levelLineText(int level, uint32_t scoreToNextLevel);
    // How many characters of the line the progress lights (0 up to the whole line).
    static size_t levelLineLit(size_t length, int level, uint32_t scoreToNextLevel);
    // The badge's frame for a level, within the sprite's frames.
    static int levelBadgeFrame(int level, int frames);

    // The texts the controller draws with, for the screens that read them.
    const std::shared_ptr<Text>& getScoreText() const { return scoreText; }
    const std::array<std::shared_ptr<Text>, 7>& getComboTexts() const { return comboTexts; }
    const std::shared_ptr<Text>& getModeText() const { return modeText; }
    const std::shared_ptr<Text>& getLaunchPrompt() const { return launchPrompt; }
    const std::shared_ptr<Text>& getHangarPrompt() const { return hangarPrompt; }
    const std::shared_ptr<Text>& getOptionsPrompt() const { return optionsPrompt; }
    std::shared_ptr<eng::Speaker> getComboWarningSpeaker() const { return comboWarningSpeaker.lock(); }
    std::shared_ptr<eng::Group> getPlaneTextGroup() const { return planeTextGroup.lock(); }

    // The level line with its badge.
    std::weak_ptr<Object> levelBadge;
    std::array<std::weak_ptr<Text>, 7> levelTexts;

    // Body, engine and weapon of the current flight; 5, 5, 5 until the plane sets them.
    std::array<uint8_t, 3> flightParts{{5, 5, 5}};

    int32_t comboTimer = 0;
    int32_t comboCount = 0;
    int32_t comboScore = 0;
    int32_t displayedScore = 0;
    int32_t bankedScore = 0;
    int32_t runScore = 0;
    bool highScoreShown = false;
    bool comboWarned = false;
    // Times the combo warning was started, for the screens and tests that count it.
    uint32_t comboWarningsPlayed = 0;
    int32_t planeTextOffset = 30;
    bool planeTextLeaving = false;
    std::weak_ptr<Player> player;

private:
    // The title's play-mode prompt from the save record.
    void writeModeText();
    void showPrompts(bool shown);
    void hideCombo();
    // Fire on the title screen switches the play mode where it is unlocked.
    void switchModeOnFire();
    bool levelLineExists() const;
    void destroyLevelLine();
    // The plane's name rising at the bottom of the view while a flight starts.
    void updatePlaneText();

    std::shared_ptr<Text> scoreText;
    // 0-4 outline copies of the combo count, 5 the count filled by the timer, 6 the combo score.
    std::array<std::shared_ptr<Text>, 7> comboTexts;
    std::shared_ptr<Text> modeText;
    std::shared_ptr<Text> hangarPrompt;
    std::shared_ptr<Text> optionsPrompt;
    std::shared_ptr<Text> launchPrompt;
    std::weak_ptr<eng::Speaker> comboWarningSpeaker;
    std::weak_ptr<eng::Group> ownGroup;
    std::weak_ptr<eng::Group> planeTextGroup;

    PauseScreen pauseScreen{*this};
    bool initialized = false;
    uint32_t updates = 0;
    bool promptsShown = false;
    bool comboShown = false;
    bool scoreShown = false;
    // The view's top-left corner when the counters were last placed.
    eng::Vector2f countersOrigin{0.0f, 0.0f};
};

} // namespace vo
