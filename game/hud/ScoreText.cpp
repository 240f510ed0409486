/*
 * onCreate arms the four alarms and makes the label, and setText measures the points for placement
 * and sets the label's font. Each step raises the anchor one unit, clamps it to the view, places
 * it through PopupPlacement and moves the label there. The alarms switch the font, blink, recolour
 * and end it.
 */
#include "game/hud/ScoreText.h"

#include "engine/Path.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/hud/Text.h"
#include "game/hud/TextBounds.h"
#include "game/hud/ViewClamp.h"

namespace vo {

ScoreText::ScoreText() : Object(ObjectType::ScoreText) {}

ScoreText::~ScoreText() { label.reset(); }

void ScoreText::onCreate()
{
    setAlarm(EndAlarm, 150);
    setAlarm(ShrinkAlarm, 10);
    setAlarm(BlinkAlarm, 120);
    setAlarm(ColourAlarm, 2);
    if (!currentRoom)
        return;
    label = currentRoom->create<Text>(0.0f, 0.0f);
    label->setFont("gfx/shaders/font.shader", "gfx/fonts/fntm.fnt", "gfx/fonts/fntm_0.png", eng::Hash("text"));
}

void ScoreText::setText(const std::string& points, const std::string& fontBase)
{
    // "0" leaves the text, bounds and label as they were.
    if (points == "0")
        return;
    text = points;
    const std::string fontPath = eng::Path(fontBase).toString() + ".fnt";
    bounds = textBounds(fontPath, points, ext::TextAlignment::Default);
    if (!label)
        return;
    label->setFont("gfx/shaders/font.shader", fontPath, fontBase + "_0.png", eng::Hash("text"));
    label->setText(points);
}

void ScoreText::step()
{
    // The anchor rises even when there is no room or label.
    anchor.y() -= 1.0f;
    if (!currentRoom || !label)
        return;
    const eng::Vector2f at = placement.place(
        clampToView(anchor, currentRoom->getViewOrigin(), currentRoom->getViewSize()), bounds, currentRoom.get());
    label->setVisible(visible);
    label->setPosition(at.x(), at.y());
}

void ScoreText::onAlarm(int index)
{
    switch (index) {
    case EndAlarm: destroy(); break;
    // Measures the bounds again, since the new font sets the rectangle that placement uses.
    case ShrinkAlarm: setText(text, "gfx/fonts/fntm"); break;
    case BlinkAlarm:
        // Re-arms itself every 3 steps; the flag reaches the label at the next step.
        setAlarm(BlinkAlarm, 3);
        visible = !visible;
        break;
    case ColourAlarm:
        if (label)
            label->setColor(1);
        break;
    default: break;
    }
}

void ScoreText::onDestroy()
{
    if (!label)
        return;
    // The label is hidden before it is destroyed, so it draws nothing on the way out.
    label->setVisible(false);
    label->destroy();
}

} // namespace vo
