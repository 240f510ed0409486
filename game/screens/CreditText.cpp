/*
 * Builds one rising credits line from six Text objects: onCreate makes them, setText picks bold or
 * plain styling, and buildTexts places each text at its kLayers offset. step then moves the object
 * and all six texts up one unit together. The texts are held in the array and destroyed with the
 * object; every method skips empty slots, which stay empty when there was no room at creation.
 */
#include "game/screens/CreditText.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/screens/Credits.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

struct Layer {
    eng::Vector2f offset;
    float depth;
};

// Five dark copies form the outline and drop shadow; the last is the line itself.
const Layer kLayers[CreditText::kTextCount] = {
    {{-1.0f, -1.0f}, 0.5f}, {{1.0f, -1.0f}, 0.5f}, {{-1.0f, 2.0f}, 0.5f},
    {{1.0f, 2.0f}, 0.5f},   {{0.0f, 2.0f}, 0.5f},  {{0.0f, 0.0f}, 0.5005f},
};

} // namespace

CreditText::~CreditText()
{
    for (const std::shared_ptr<Text>& text : texts)
        if (text)
            text->destroy();
}

bool CreditText::isHeading(const std::string& line)
{
    // Any line without lower-case letters counts, so an empty line or one of only digits and
    // punctuation is a heading too.
    return line == toUpperCase(line);
}

void CreditText::onCreate()
{
    // The object is lowered before the texts exist, so all six start at the new position;
    // buildTexts later adds the layer offsets.
    const eng::Vector2f p = getPosition() + eng::Vector2f(0.0f, 10.0f);
    setPosition(p.x(), p.y());
    if (!currentRoom)
        return;
    for (std::shared_ptr<Text>& text : texts) {
        text = currentRoom->create<Text>(p);
        text->setCutoff(1);
    }
}

void CreditText::setText(const std::string& newLine)
{
    line = newLine;
    if (isHeading(line))
        buildTexts("fntb", 3, line);
    else
        buildTexts("fntm", 7, line);
}

void CreditText::buildTexts(const std::string& fontName, int colour, const std::string& shown)
{
    const eng::Vector2f p = getPosition();
    for (int i = 0; i < kTextCount; ++i) {
        const std::shared_ptr<Text>& text = texts[static_cast<size_t>(i)];
        if (!text)
            continue;
        const Layer& layer = kLayers[i];
        text->setFont("gfx/shaders/font.shader", "gfx/fonts/" + fontName + ".fnt", "gfx/fonts/" + fontName + "_0.png",
                      eng::Hash("menu"));
        text->setText(shown);
        text->depth = layer.depth;
        text->setPosition(p.x() + layer.offset.x(), p.y() + layer.offset.y());
        // Only the last layer takes the chosen colour; the five outline and shadow copies use
        // colour 1.
        text->setColor(i == kTextCount - 1 ? colour : 1);
        text->setAlignment(ext::TextAlignment::CenterX | ext::TextAlignment::Bottom);
    }
}

void CreditText::step()
{
    eng::Vector2f p = getPosition() - eng::Vector2f(0.0f, 1.0f);
    setPosition(p.x(), p.y());
    for (int i = 0; i < kTextCount; ++i)
        if (const std::shared_ptr<Text>& text = texts[static_cast<size_t>(i)])
            text->setPosition(p.x() + kLayers[i].offset.x(), p.y() + kLayers[i].offset.y());

    // Width and height come from the first outline copy, which carries the same string and font as
    // the line.
    const float width = texts[0] ? static_cast<float>(texts[0]->getSize().x()) : 0.0f;
    const float height = texts[0] ? static_cast<float>(texts[0]->getSize().y()) : 0.0f;
    // Once above y = 0, about one step in seven throws a splash at y = 0 within one text width
    // either side; one in six of those is the medium splash.
    if (p.y() < 0.0f && rng().next() % 7 == 0) {
        const float x = p.x() + rng().nextSigned() * width;
        createParticle(eng::Vector2f(x, 0.0f), rng().next() % 6 == 5 ? "splashM" : "splashS");
    }
    // reach is 60 to 99, so drips fall only while the line is less than that far above 0; at y =
    // -70 that needs a reach of 71 or more, and then one time in three.
    const float reach = static_cast<float>(rng().next() % 40 + 60);
    if (reach > -p.y() && rng().next() % 3 == 0 && p.y() < 0.0f) {
        const float x = p.x() + rng().nextSigned() * width;
        createParticle(eng::Vector2f(x, p.y()), "drip");
    }
    // With bottom alignment the texts are wholly above the view's top, with two units to spare,
    // before the line is destroyed.
    if (currentRoom && p.y() < currentRoom->getViewOrigin().y() - height - 2.0f)
        destroy();
}

} // namespace vo
