#pragma once
// A mission panel (object type 50): description, progress bar and icon of one mission
// record. The texts and the bar come with the screens.
#include "game/framework/Object.h"

namespace vo {

struct Mission;

class MissionBlock : public Object {
public:
    MissionBlock() : Object(50) {}

    // Binds the panel to the record (not owned; the statistics keep the records).
    void setMission(Mission* record) { mission = record; }
    Mission* getMission() const { return mission; }
    // Moves the panel and its parts; the room places new panels through this.
    void setPosition(float x, float y) { Object::setPosition(x, y); }
    // Closing the panel marks it destroyed; the launch submarine calls it directly.
    void onDestroy() override { destroy(); }

private:
    Mission* mission = nullptr;
};

} // namespace vo
