#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class Text;

// A message line pinned to the top-left of the view (object type 41): a face icon and a text
// that types itself out four characters a step, blinks and goes after 150 steps. Messages
// stack downward 20 units apart; each keeps the row it took.
class MissionText : public Object {
public:
    // The banner's alarms.
    enum Alarm : int {
        EndAlarm = 0,   // the banner is gone
        BlinkAlarm = 1, // the typed message blinks, four times
        TypeAlarm = 2,  // four more characters are typed
    };

    MissionText();
    ~MissionText() override;

    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int index) override;

    // The one way the game puts a message on screen: at (x, y) on the view, the face icon frame
    // `kind` (0 new high score, 1 mission completed).
    static std::shared_ptr<MissionText> show(const std::string& text, float x, float y, int kind);

    // Placing by the room's factory stores the screen position.
    void setPosition(float x, float y);
    void setMessage(const std::string& text, int kind);
    // Places the message on the view and draws its icon; every step, also while paused.
    void followView();

    // The row offset the next message takes.
    static float stackOffset;

    int kind = 2;
    int blinkCount = 0;
    std::string message;
    std::shared_ptr<Text> mainText;
    std::array<std::shared_ptr<Text>, 6> lineTexts;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float rowOffset = 0.0f;

    static const std::array<eng::Vector2f, 6> lineOffsets;
};

} // namespace vo
