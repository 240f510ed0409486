#pragma once
// The full-screen announcement panel (object type 54): a frame, a big title, an announcement
// line that types itself out two characters a step and then blinks, an icon, up to three hint
// lines and an optional "PRESS [X]" prompt. The results page shows one per queued unlock event;
// the start-up sequence shows its save-file dialogs with the free dialog kind and its own
// texts. The panel reads no input: its owner dismisses it by marking it destroyed, and the
// panel takes all its parts with it when the room lets go of it.
#include <array>
#include <memory>
#include <string>

#include "game/framework/Object.h"
#include "game/framework/Statistics.h"

namespace vo {

class Text;

// A copy of the string with every byte passed through the C library's toupper.
std::string toUpperCase(const std::string& text);

class MissionUnlockMsg : public Object {
public:
    // The message's alarms.
    enum Alarm : int {
        BlinkAlarm = 0, // the typed line blinks, ten times
        TypeAlarm = 1,  // two more characters are typed
    };

    MissionUnlockMsg();
    ~MissionUnlockMsg() override;

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int index) override;

    // Fills the panel for the event; called once, right after creation. The title and the
    // three lines are used by the free dialog kind only; the prompt flag adds "PRESS [X]".
    void showEvent(UnlockEvent event, const std::string& title, const std::string& line1, const std::string& line2,
                   const std::string& line3, bool prompt);

    // The announcement line: index 0 is the front copy, 1-5 the dark outline copies.
    std::array<std::shared_ptr<Text>, 6> outlineTexts;
    std::shared_ptr<Text> titleText;
    std::shared_ptr<Text> hintText;
    std::shared_ptr<Text> hintLine2;
    std::shared_ptr<Text> hintLine3;
    std::shared_ptr<Text> promptText;
    // Plain sprite holders drawn by this panel alone (not objects of the room).
    std::shared_ptr<Object> icon;
    std::shared_ptr<Object> stipple;
    std::shared_ptr<Object> wings;
    // The upper-case announcement line, and how much of it the outline copies show.
    std::string messageText;
    size_t typedLength = 0;
    int blinkCount = 0;
    int iconFrame = 0;

private:
    // Every part marked destroyed and hidden at once; runs once.
    void removeParts();
    bool partsRemoved = false;
};

} // namespace vo
