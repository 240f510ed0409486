#pragma once
// A mission panel (object type 50): a frame with the mission's text, a progress bar, the icon
// of the part the mission belongs to and a skull counter. A completed mission plays a sound and
// flashes its frame. Draws into the menu sprite batch.
#include <array>
#include <memory>

#include "game/framework/Object.h"

namespace vo {

struct Mission;
class Text;

class MissionBlock : public Object {
public:
    // The panel's alarms.
    enum Alarm : int {
        FrameAlarm = 0,   // the frame's closing animation moves on
        CompleteAlarm = 1, // a completed mission's panel starts closing, with its sound
    };


    MissionBlock();
    // Takes the icon, the bar, the text and the skull counter along.
    ~MissionBlock() override;

    void step() override;
    void onCreate() override;
    // Closing the panel marks it destroyed; the launch submarine and the pause call it directly.
    void onDestroy() override { destroy(); }
    void onAlarm(int index) override;

    // Binds the panel to the record (not owned; the statistics keep the records) and builds its
    // parts; run again by the panel whenever the record's text changes.
    void setMission(Mission* record);
    Mission* getMission() const { return mission; }
    // Moves the panel and its parts; the room places new panels through this.
    void setPosition(float x, float y);

    // Three panels stacked 32 apart below the view's middle, bound to the statistics' active
    // missions (weapon, body, engine); the launch submarine and the pause show them.
    static std::array<std::shared_ptr<MissionBlock>, 3> showActiveMissions();

    // The skull counter's frame for a category's completed missions, the run of unlocked parts
    // from part 0 (at most 5) and the level; within the sprite's frames 0..frames - 1.
    static int skullFrameFor(int completed, int unlockedRun, int level, bool done, int frames);
    // Consecutive set bits of the mask from bit 0, at most 5.
    static int unlockedRun(uint8_t mask);

    std::weak_ptr<Text> descriptionText;
    std::shared_ptr<Object> icon;
    std::shared_ptr<Object> progressBar;
    std::shared_ptr<Object> skulls;
    int32_t skullFrame = 0;
    int32_t iconFrame = 0;
    int32_t frame = 0;
    bool completionSeen = false;

private:
    // A plain sprite holder of the menu batch.
    std::shared_ptr<Object> makePart(float x, float y);

    Mission* mission = nullptr;
};

} // namespace vo
