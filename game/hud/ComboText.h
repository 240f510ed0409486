#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace eng {
class Group;
}

namespace vo {

// "+" and the points of a finished combo at the player (object type 29). Built straight
// through the text builder in a group of its own whose bottom-right corner sits on the
// clamped anchor; otherwise it lives like the score pop-up, ten steps shorter.
class ComboText : public Object {
public:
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

private:
    void place();

    std::string text;
    bool visible = true;
    std::weak_ptr<eng::Group> group;
    int colorIndex = 7;
    eng::Vector2f offset{0.0f, 0.0f};
    eng::Vector2f anchor{0.0f, 0.0f};
};

} // namespace vo
