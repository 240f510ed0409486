#pragma once
// The presenter at the left edge of the menus (object type 5): the General, the Scientist or
// the Lady. It slides in with its entry animation, loops its idle animation with pauses on the
// rest frame, and plays its exit animation and slides out before another type takes its place.
// Every frame is drawn with its shadow twin ("shd" in place of "spr") from the character sheet.
#include <string>

#include "game/framework/Object.h"

namespace vo {

class Character : public Object {
public:
    enum Type { General = 0, Scientist = 1, Lady = 2, None = 3 };
    enum State { Hidden = 0, Entering = 1, Idle = 2, Exiting = 3 };

    Character();
    // A character counted under another object type (the projector's presenter is a screen).
    explicit Character(int objectType);

    void onCreate() override;
    void step() override;
    void onDestroy() override { destroy(); }

    // Asks for a type: the shown character leaves first when the type differs. The first call
    // sets the names at once.
    void changeTo(int newType);
    // The idle, entry and exit names of the type; any other value is logged at Critical and
    // leaves the names as they were.
    void setCharType(int newType);
    // Frames of an animation by its base name; 1 for a name it does not know.
    static int frameCount(const std::string& name);
    // The shadow twin of a sprite name: its first three characters replaced by "shd".
    static std::string shadowName(const std::string& name);

    float frame = 0.0f;
    float slide = 1000.0f;
    std::string currentSprite;
    std::string exitSprite;
    std::string idleSprite;
    std::string entrySprite;
    int state = Hidden;
    uint8_t active = 0;
    uint8_t shadow = 1;
    int currentType = None;
    int requestedType = None;

private:
    void advance();
    void draw();
};

} // namespace vo
