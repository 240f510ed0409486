#pragma once
// The results page of the projector (object type 4): the last run's score and the best score
// of the selected play mode with the parts that earned them, the three active missions, the
// page headings with their arrow keys and the key prompts. Every unlock event the run queued is
// announced in a panel of its own, one per fire release, after the notice of a save that failed;
// while a panel is up the page takes no navigation. Up launches the next flight, Right opens the
// hangar (or bumps when it is locked), Left the statistics page, and a fire release with no panel
// switches the play mode once the second mode is unlocked.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/screens/ProjectorPage.h"

namespace eng {
class Group;
}

namespace vo {

class MissionBlock;
class MissionUnlockMsg;
class Text;

class ResultsScreen : public ProjectorPage {
public:
    ResultsScreen();
    ~ResultsScreen() override;

    void onCreate() override;
    void step() override;

    // The page slides in from this many pixels (the projector gives -100 or +100).
    void setEntryOffset(int offset) override { slideOffset = offset; }

    std::shared_ptr<MissionUnlockMsg> getMessage() const { return currentMessage.lock(); }
    std::shared_ptr<MissionBlock> getMissionPanel(int i) const;
    std::shared_ptr<eng::Group> getPageGroup() const { return pageGroup.lock(); }
    const std::shared_ptr<Text>& getModePrompt() const { return modePrompt; }
    const std::shared_ptr<Object>& getNewMarker() const { return newMarker; }

    // The page headings on their banner: built once each in its font ("gfx/fonts/..." base) and
    // palette colour, placed every step at the page origin plus `at` (their top-left corner).
    struct Heading {
        const char* group;
        const char* text;
        const char* font;
        int colour;
        eng::Vector2f at;
    };
    static const std::array<Heading, 3>& headings();
    // Where the banner behind the headings is drawn, from the page origin.
    static eng::Vector2f bannerOffset() { return eng::Vector2f(300.0f, 119.0f); }

    int slideOffset = 0;
    std::array<uint32_t, 4> bestBuild{{0, 0, 0, 0}};
    uint32_t blinkCounter = 0;

private:
    // A text group under the page's group, built by the text builder and parked off screen.
    std::shared_ptr<eng::Group> buildText(const std::string& name, const std::string& text, const std::string& font,
                                          int colour);
    // The notice of a failed save the player was not told of yet, else the next queued unlock
    // event, in a new panel; false when there is neither.
    bool showNextEvent();
    void buildBestScores();
    void placeScores(const eng::Vector2f& origin);
    void switchMode();

    std::shared_ptr<Object> keyIcons;
    std::shared_ptr<Object> headerPanel;
    std::array<std::weak_ptr<MissionBlock>, 3> missionPanels;
    std::weak_ptr<MissionUnlockMsg> currentMessage;
    std::shared_ptr<Object> bodyIcon, engineIcon, weaponIcon;
    std::shared_ptr<Object> newMarker;
    std::weak_ptr<eng::Group> pageGroup;
    // By the order of headings().
    std::array<std::weak_ptr<eng::Group>, 3> headingGroups;
    std::array<std::weak_ptr<eng::Group>, 2> lastLabel, lastValue, bestLabel, bestValue;
    std::shared_ptr<Text> launchPrompt, modePrompt, hangarPrompt, statsPrompt;
};

} // namespace vo
