#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/framework/Object.h"
#include "game/framework/Rect.h"
#include "game/hud/PopupPlacement.h"

namespace vo {

class Text;

// The points of one kill, shown where the enemy died (object type 28): rises one unit a step
// inside the view, turns from colour 7 to 1 after 2 steps, from the medium bold to the medium
// font after 10, blinks from step 120 and is gone after 150. The text stands whole inside the
// view, clear of the counters and of older pop-ups (PopupPlacement.h).
class ScoreText : public Object {
public:
    // The pop-up's alarms.
    enum Alarm : int {
        EndAlarm = 0,    // the pop-up is gone
        ShrinkAlarm = 1, // the points change to the medium font
        BlinkAlarm = 2,  // the points blink every 4 steps from here on
        ColourAlarm = 3, // the points take their resting colour
    };

    ScoreText();
    ~ScoreText() override;

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int index) override;

    // "0" is ignored; any other text is shown in the font "gfx/fonts/..." base given.
    void setText(const std::string& points, const std::string& fontBase);
    void setAnchor(float x, float y) { anchor = eng::Vector2f(x, y); }

    const eng::Vector2f& getAnchor() const { return anchor; }
    const std::shared_ptr<Text>& getLabel() const { return label; }
    bool isShown() const { return visible; }
    const PopupPlacement& getPlacement() const { return placement; }

private:
    std::string text;
    std::shared_ptr<Text> label;
    bool visible = true;
    eng::Vector2f anchor{0.0f, 0.0f};
    // The text's rectangle around its top-left corner, measured when the text or font changes.
    Rect bounds;
    PopupPlacement placement;
};

} // namespace vo
