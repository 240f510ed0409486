#pragma once
// The hangar page of the projector (object type 4): a machine with three drums of part cards
// (weapon, body, engine) from which the player builds the next flight's plane, the plane's
// name, the part texts and prompts, and the mission panels of the shown parts.
//
// Controls: at the page level Fire opens the weapon row, Up launches (the page goes and the
// projector closes), Left goes back to the results page. In a part row Up and Down change the
// row, Left and Right turn its drum to the next available card, and Fire confirms the three
// cards as the next flight's parts; there is no cancel. The Pause key prints the launch counts
// of every build to standard output.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "game/framework/Statistics.h"
#include "game/screens/ProjectorPage.h"

namespace vo {

class MissionBlock;
class Text;

class CustomizeScreen : public ProjectorPage {
public:
    // Drums and rows. Categories follow the unlock mask's bytes: 0 weapon, 1 body, 2 engine.
    enum Row { PageLevel = 0, WeaponRow = 1, BodyRow = 2, EngineRow = 3 };
    // Card values: 0 random, 1..5 parts 0..4, 6 the sixth part (part index 5).
    static constexpr int kCardCount = 7;
    static constexpr int kSixthCard = 6;

    enum TextIndex {
        Title,
        LaunchPrompt,
        ResultsPrompt,
        PlaneName,
        PlaneNameLeft,
        PlaneNameRight,
        WeaponLine,
        BodyLine,
        EngineLine,
        RowName,
        RowDescription,
        ConfirmPrompt,
        TextCount
    };

    CustomizeScreen();
    ~CustomizeScreen() override;

    void onCreate() override;
    void step() override;
    void onDestroy() override;

    // Card `card` (0..6) of a category is available when bit 4 (card 0, random) or bit
    // card - 1 of the category's byte of the unlock mask is set.
    static bool isCardUnlocked(uint32_t unlockMask, int category, int card);
    // The frame of a drum card: the back (0) when it faces away, else locked (3, or 4 for the
    // sixth part), else chosen (2) or not (1).
    static int cardFrame(float facing, bool unlocked, int card, int chosen);
    // A choice can be confirmed when no drum or every drum shows the sixth part.
    static bool canConfirm(int weapon, int body, int engine);
    // The card of a stored part (255 random -> 0, part p -> p + 1) and back (byte arithmetic).
    static int8_t cardOfPart(uint8_t part) { return static_cast<int8_t>(static_cast<uint8_t>(part + 1)); }
    static uint8_t partOfCard(int8_t card) { return static_cast<uint8_t>(card - 1); }

    // Binds the panels to the active missions of the shown parts (random counts as part 5).
    void refreshMissionPanels();
    // Draws the seven cards of one drum through the shared card, icon and new-mark objects.
    void drawDrum(const std::shared_ptr<Object>& icons, float spin, float zoom, float radius, float angleStep,
                  int chosen, const eng::Vector2f& centre, const eng::Vector2f& viewSize, float offset, int category);
    // The launch count table on standard output.
    static void printLaunchTable();

    int getRow() const { return row; }
    // Weapon, body and engine cards.
    const std::array<int8_t, 3>& getValues() const { return values; }
    // Turn positions of the weapon, body and engine drums, in cards.
    const std::array<float, 3>& getSpin() const { return spin; }
    const std::shared_ptr<Text>& getText(int index) const { return texts[static_cast<size_t>(index)]; }
    std::shared_ptr<MissionBlock> getMissionPanel(int i) const;

    int pageOffset = -100;
    float jaw = 0.0f;

private:
    void stepPageNavigation();
    void stepRowControls();
    void stepPageControls();
    void showPlaneName();
    void showRowTexts();
    void showPartLines();
    // A part's name and description: the player data is read once per part while the page
    // is open, not every step the page shows them.
    const std::pair<std::string, std::string>& partText(int category, int index);
    void moveValue(int direction);
    void drawDrums(const eng::Vector2f& origin);
    void destroyParts();
    eng::Vector2f pageOrigin() const;

    int row = PageLevel;
    std::shared_ptr<Object> machineBottom, machineTop, rightScreen;
    std::array<std::shared_ptr<Text>, TextCount> texts;
    std::array<eng::Vector2f, TextCount> anchors;
    std::array<std::weak_ptr<MissionBlock>, 3> missionPanels;
    // Weapon, body, engine.
    std::array<int8_t, 3> values{{1, 1, 1}};
    std::array<float, 3> spin{{0.0f, 0.0f, 0.0f}};
    int frameCounter = 0;
    float layer = -23.0f;
    std::shared_ptr<Object> buttonPrompts, cards, drumChain;
    std::array<std::shared_ptr<Object>, 3> icons;
    std::shared_ptr<Object> newMark;
    std::array<float, 3> zoom{{0.0f, 0.0f, 0.0f}};
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> partTexts;
};

} // namespace vo
