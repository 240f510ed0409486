#pragma once
// The options menu of the title screen (object type 53): the view moves up into the sky, a
// title and a column of option rows with a highlight bar on the selected one, and the Scientist
// at the left edge. The rows change the palette, full screen, effect and music volumes and the
// bindings, replay a cutscene, start the credits, replay the tutorial or quit. Settings go
// straight into the save record and take effect at once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/framework/Object.h"

namespace vo {

class Character;
class Text;

class Options : public Object {
public:
    static constexpr int kEscapeKey = 47;
    static constexpr int kRowCount = 12;
    static constexpr int kPromptCount = 10;
    static constexpr int kPaletteRow = 1;
    static constexpr int kFullscreenRow = 3;
    static constexpr int kSfxRow = 4;
    static constexpr int kMusicRow = 5;
    static constexpr int kCustomizeRow = 6;
    static constexpr int kCutsceneRow = 8;
    static constexpr int kCreditsRow = 9;
    static constexpr int kTutorialRow = 10;
    static constexpr int kQuitRow = 11;
    // Steps between held-key repeats: the cursor, and left or right on a row.
    static constexpr int kCursorRepeat = 5;
    static constexpr int kChangeRepeat = 10;

    Options();
    // Takes its texts out and sends the presenter off.
    ~Options() override;

    void onCreate() override;
    void step() override;
    void onDestroy() override;
    void onAlarm(int) override {}

    // While customizing, each call takes the input for the binding being asked for and moves
    // to the next prompt (Escape skips any prompt; keys and buttons do nothing at an axis
    // prompt, axes nothing at the others, and neither does a key or pad button without an
    // engine code); otherwise they do nothing.
    void onKey(int key);
    void onJoystickButton(int button);
    void onJoystickAxis(int axis);

    // The row text and its three outline copies.
    void setRowText(int row, const std::string& text);
    const std::string& getRowText(int row) const;
    void refreshVolumeTexts();
    void refreshPaletteText();
    void refreshCustomizeText();

    // Row handlers; d is +1 for right, -1 for left and 0 for a fire release.
    void changePalette(int d);
    void toggleFullscreen(int d);
    void changeSfxVolume(int d);
    void changeMusicVolume(int d);
    void customizeControls(int d);
    void watchCutscene(int d);
    void watchCredits(int d);
    void replayTutorial(int d);
    void quitGame(int d);

    // The rules behind the rows, for any state.
    // Palette n (1..15) is unlocked once the unlock level of part category (n - 1) / 5 is at
    // least (n - 1) % 5 + 1; palette 0 always is.
    static bool isPaletteUnlocked(int palette, const std::array<uint32_t, 3>& levels);
    // The palette that left (d < 0) or right / fire (d >= 0) gives from `palette`, stepping
    // over locked ones; a palette number outside 0..15 is clamped first.
    static int nextPalette(int palette, int d, const std::array<uint32_t, 3>& levels);
    // The volume a row handler stores from the current value, updating the remembered value
    // the way a mute toggle returns to it.
    static int nextVolume(int current, int d, int& remembered);
    // The row the cursor lands on when moved up (dy < 0) or down from `cursor`.
    static int moveCursor(int cursor, int dy);
    // The binding prompt shown while customizing.
    static const char* promptText(int index);
    // The names of the cutscenes the menu offers.
    static const char* cutsceneName(int index);
    // The line of a row (its text stands 96 + 18 x line below the view's top); -1 for row 0
    // and the row that is not made.
    static int rowLine(int row);

    std::shared_ptr<Text> getRowTextObject(int row) const
    {
        return row >= 0 && row < kRowCount ? rowTexts[static_cast<size_t>(row)] : nullptr;
    }
    const std::shared_ptr<Text>& getBackHint() const { return backHint; }

    // The volumes a mute toggle returns to (-1 until the menu is first opened in the
    // process), and the presenter the menu shows; both outlive the menu.
    static int rememberedSfxVolume;
    static int rememberedMusicVolume;
    static std::weak_ptr<Character> presenter;

    int32_t repeatCounter = 0;
    int32_t cutsceneIndex = 0;
    // True while the menu waits for the key, button or axis of a binding.
    bool customizing = false;
    // The binding asked for while customizing, 0..9.
    int prompt = 0;
    int32_t cursor = 1;

private:
    void readInput();
    void runRow(int row, int d);
    // Moves to the next prompt, or ends customizing after the last one and writes the file.
    void nextPrompt();
    void writeCutsceneRow(bool markLocked);
    std::string fullscreenText() const;
    // Destroys the background lines, the highlight and the row texts with their outlines.
    void destroyMenuParts();

    std::weak_ptr<Object> backgroundLines;
    std::weak_ptr<Object> highlightBar;
    std::array<std::shared_ptr<Text>, kRowCount> rowTexts;
    std::array<std::shared_ptr<Text>, kRowCount * 3> outlineTexts;
    std::shared_ptr<Text> backHint;
};

} // namespace vo
