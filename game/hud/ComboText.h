#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/framework/Object.h"
#include "game/framework/Rect.h"
#include "game/hud/PopupPlacement.h"

namespace eng {
class Group;
}

namespace vo {

// "+" and the points of a finished combo at the player (object type 29). Built straight
// through the text builder in a group of its own whose bottom-right corner sits on the
// clamped anchor; otherwise it lives like the score pop-up, ten steps shorter, and like it
// stands whole inside the view, clear of the counters and of older pop-ups.
class ComboText : public Object {
public:
    // The pop-up's alarms.
    enum Alarm : int {
        EndAlarm = 0,    // the pop-up is gone
        ShrinkAlarm = 1, // the points change to the medium font
        BlinkAlarm = 2,  // the points blink every 4 steps from here on
        ColourAlarm = 3, // the points take their resting colour
    };

    ComboText();
    ~ComboText() override;

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;

    void setAnchor(float x, float y) { anchor = eng::Vector2f(x, y); }
    // Builds the text in the font "gfx/fonts/..." base given, emptying the group first.
    void build(const std::string& points, const std::string& fontBase);

    const eng::Vector2f& getAnchor() const { return anchor; }
    const eng::Vector2f& getOffset() const { return offset; }
    std::shared_ptr<eng::Group> getGroup() const { return group.lock(); }
    int getColor() const { return colorIndex; }
    bool isShown() const { return visible; }
    const PopupPlacement& getPlacement() const { return placement; }
    // What the last build laid out: the text and its font ("gfx/fonts/..." base).
    const std::string& getText() const { return text; }
    const std::string& getFontBase() const { return fontBase; }

private:
    void place();

    std::string text;
    std::string fontBase;
    bool visible = true;
    std::weak_ptr<eng::Group> group;
    int colorIndex = 7;
    eng::Vector2f offset{0.0f, 0.0f};
    eng::Vector2f anchor{0.0f, 0.0f};
    // The text's rectangle around the point its bottom-right corner hangs from.
    Rect bounds;
    PopupPlacement placement;
};

} // namespace vo
