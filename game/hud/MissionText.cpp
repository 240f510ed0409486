/*
 * Messages reach the view through show(): the room creates the banner, and onCreate claims the
 * next row from the shared stack offset and makes a main text with six outline copies. setMessage
 * then blanks them, and TypeAlarm fills them four characters at a time until the whole message is
 * shown, when BlinkAlarm takes over. EndAlarm destroys the banner 150 steps after creation, and
 * onDestroy gives its row back and destroys its texts. followView must run every step to keep the
 * icon and the texts on the view.
 */
#include "game/hud/MissionText.h"

#include <algorithm>

#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/hud/Text.h"

namespace vo {

namespace {


// The small font, in the "text" pass that Text treats as drawn over the world.
void setSmallFont(Text& text)
{
    text.setFont("gfx/shaders/font.shader", "gfx/fonts/fnts.fnt", "gfx/fonts/fnts_0.png", eng::Hash("text"));
}

} // namespace

float MissionText::stackOffset = 0.0f;

// One offset for each entry of lineTexts, in order; copies 3 to 5 are the ones one unit lower, and
// onCreate gives them a shadow.
const std::array<eng::Vector2f, 6> MissionText::lineOffsets = {
    eng::Vector2f(0.0f, -1.0f), eng::Vector2f(-1.0f, 0.0f), eng::Vector2f(1.0f, 0.0f),
    eng::Vector2f(-1.0f, 1.0f), eng::Vector2f(1.0f, 1.0f),  eng::Vector2f(0.0f, 1.0f),
};

MissionText::MissionText() : Object(ObjectType::MissionText) { batch = menuSpriteBatch; }

MissionText::~MissionText() = default;

// With no room nothing is made and null is returned; screenY adds whatever row the banner holds
// once create returns.
std::shared_ptr<MissionText> MissionText::show(const std::string& text, float x, float y, int kind)
{
    if (!currentRoom)
        return nullptr;
    std::shared_ptr<MissionText> shown = currentRoom->create<MissionText>(x, y);
    shown->kind = kind;
    shown->Object::setPosition(x + 12.0f, y);
    shown->screenX = x + 12.0f;
    // Example: show at (10, 8) for the third banner on screen (row 40) gives screenX 22 and
    // screenY 48.
    shown->screenY = y + shown->rowOffset;
    shown->setMessage(text, kind);
    return shown;
}

void MissionText::setPosition(float x, float y)
{
    Object::setPosition(x, y);
    screenX = x;
    screenY = y;
}

void MissionText::onCreate()
{
    // The 150 steps run from creation, whatever the typing has reached.
    setAlarm(EndAlarm, 150);
    // A room cleared without destroy events leaves the offset of its messages behind: the
    // stack starts again at the top when this is the only message.
    if (currentRoom && currentRoom->count(ObjectType::MissionText) <= 1)
        stackOffset = 0.0f;
    // Example: with two banners up the offset is 40, so this one takes row 40 and leaves 60 for
    // the next.
    rowOffset = stackOffset;
    stackOffset += 20.0f;
    if (!currentRoom)
        return;

    mainText = currentRoom->create<Text>(0.0f, 0.0f);
    setSmallFont(*mainText);
    mainText->shadowOffset = eng::Vector2f(0.0f, 1.0f);
    mainText->setColor(1);
    setSprite("minifaces");
    for (size_t i = 0; i < lineTexts.size(); ++i) {
        std::shared_ptr<Text> line = currentRoom->create<Text>(0.0f, 0.0f);
        if (i >= 3)
            line->addShadow();
        line->shadowOffset = eng::Vector2f(0.0f, 1.0f);
        setSmallFont(*line);
        line->setColor(1);
        // The lines are the message's outline: the light ring is the message's own.
        line->setLightRing(false);
        line->depth = 0.499995f;
        lineTexts[i] = line;
    }
}

void MissionText::setMessage(const std::string& text, int newKind)
{
    kind = newKind;
    message = text;
    // The texts restart from a single space, which the first TypeAlarm counts as one shown
    // character. Example: a 12-character message shows 5, then 9, then 12 characters, and the tick
    // after that starts the blink.
    if (mainText)
        mainText->setText(" ");
    for (const std::shared_ptr<Text>& line : lineTexts)
        if (line)
            line->setText(" ");
    // The sound plays only while the audio controller still exists.
    if (const std::shared_ptr<AudioController> sound = audio.lock())
        sound->play(Sound::Message, getPosition());
    setAlarm(TypeAlarm, 1);
}

void MissionText::onAlarm(int index)
{
    switch (index) {
    case TypeAlarm: {
        const size_t shown = mainText ? mainText->getText().size() : 0;
        if (shown == message.size()) {
            setAlarm(BlinkAlarm, 2);
            break;
        }
        const std::string typed = message.substr(0, std::min(shown + 4, message.size()));
        if (mainText)
            mainText->setText(typed);
        for (const std::shared_ptr<Text>& line : lineTexts)
            if (line)
                line->setText(typed);
        setAlarm(TypeAlarm, 1);
        break;
    }
    case BlinkAlarm:
        // blinkCount 0 to 3 gives colours 1, 7, 1, 7. The alarm re-arms while the count is at most
        // 2, so the blink stops after four ticks on colour 7.
        if (mainText)
            mainText->setColor(blinkCount % 2 != 0 ? 7 : 1);
        if (blinkCount > 2)
            break;
        setAlarm(BlinkAlarm, 2);
        ++blinkCount;
        break;
    case EndAlarm: destroy(); break;
    default: break;
    }
}

void MissionText::followView()
{
    if (!currentRoom)
        return;
    const eng::Vector2f origin = currentRoom->getViewOrigin();
    // The icon goes 12 left of and 4 below the text point; since show added 12, it lands at the x
    // that show was given.
    Object::setPosition(origin.x() + screenX - 16.0f + 4.0f, origin.y() + screenY + 4.0f);
    drawSprite(kind);
    const eng::Vector2f at(origin.x() + screenX, origin.y() + screenY);
    if (mainText)
        mainText->setPosition(at.x(), at.y());
    for (size_t i = 0; i < lineTexts.size(); ++i)
        if (lineTexts[i])
            lineTexts[i]->setPosition(at.x() + lineOffsets[i].x(), at.y() + lineOffsets[i].y());
}

void MissionText::onDestroy()
{
    // Returns one row to the stack; banners still showing keep their own rowOffset.
    stackOffset -= 20.0f;
    if (mainText)
        mainText->destroy();
    for (const std::shared_ptr<Text>& line : lineTexts)
        if (line)
            line->destroy();
}

} // namespace vo
