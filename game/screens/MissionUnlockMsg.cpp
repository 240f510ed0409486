/*
 * Builds and animates the full-screen unlock and dialog panel. onCreate places the frame relative
 * to the view origin and makes the prompt, the stipple lines and the wings. showEvent must follow
 * it, since it reads the frame's position and the prompt text: it picks the announcement line and
 * the heading for the event kind, then makes the six outline copies, the title, the hint texts and
 * the icon. TypeAlarm then types the line into every outline copy, after which BlinkAlarm flashes
 * the front copy. step draws the icon, the stipple, the wings beside the front copy and the frame.
 * The destructor plays a sound and removes every part once.
 */
#include "game/screens/MissionUnlockMsg.h"

#include <algorithm>
#include <cctype>

#include "engine/Hash.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/hud/TextBuilder.h"
#include "game/player/BodyData.h"
#include "game/player/EngineData.h"
#include "game/player/WeaponData.h"
#include "game/screens/ScreenKit.h"

namespace vo {

namespace {

constexpr uint8_t kCentred = ext::TextAlignment::CenterX | ext::TextAlignment::CenterY; // 18
constexpr uint8_t kCentredTop = ext::TextAlignment::CenterX | ext::TextAlignment::Top;  // 10
// Pixels a hint may take inside the panel's field before it goes on to a second line.
constexpr int kHintWidth = 216;
// A centred line of the medium font reaches 8.5 pixels above and below its middle (ink, ring and
// descenders), so lines of one hint stand 17 apart: the second line of a hint and of a dialog
// 17 under the first (at 95), the third clear of the prompt at 146, and a description's second
// line 17 under its first (at 110).
constexpr float kHintSecondLine = 112.0f;
constexpr float kHintThirdLine = 130.0f;
constexpr float kDescriptionSecondLine = 127.0f;

// The glyph description and the page image handed together to Text::setFont.
struct Font {
    const char* description;
    const char* page;
};
constexpr Font kFontM{"gfx/fonts/fntm.fnt", "gfx/fonts/fntm_0.png"};
constexpr Font kFontB{"gfx/fonts/fntb.fnt", "gfx/fonts/fntb_0.png"};
constexpr Font kFontMB{"gfx/fonts/fntmb.fnt", "gfx/fonts/fntmb_0.png"};

// The mission panels' part icons of a category (weapon, body, engine): frame b is part b, and
// the weapons' frame 5 also stands for the random choice of any category.
const char* const kPartIcons[3] = {"customize_weapons_mis", "customize_bodies_mis", "customize_engines_mis"};
constexpr int kRandomChoiceFrame = 5;

// Front copy first, then the dark copies around it. The line stands above the panel, clear of
// the results page's heading banner that the panel comes up over.
const eng::Vector2f kOutlineOffsets[6] = {{118.0f, -26.0f}, {118.0f, -27.0f}, {117.0f, -26.0f},
                                          {119.0f, -26.0f}, {117.0f, -24.0f}, {119.0f, -24.0f}};

// Any category outside 0..2 gives an empty name, so the line reads "new  unlocked!" with no word.
const char* categoryName(int category)
{
    switch (category) {
    case 0: return "weapon";
    case 1: return "body";
    case 2: return "engine";
    default: return "";
    }
}

// An empty name comes back without gameData or for a category outside 0..2; showEvent then loads
// no description for the part.
std::string unlockedPartName(int category, int index)
{
    if (!gameData)
        return std::string();
    switch (category) {
    case 0: return gameData->getWeaponName(index);
    case 1: return gameData->getBodyName(index);
    case 2: return gameData->getEngineName(index);
    default: return std::string();
    }
}

// The index is range-checked, so showEvent's 5 * a + b + 1 can't read past the table; for example,
// a = 1 and b = 2 give palette 8, and anything outside 0..kPaletteCount - 1 leaves the heading
// empty.
std::string paletteName(long long index)
{
    return index >= 0 && index < kPaletteCount ? paletteNames[static_cast<size_t>(index)] : std::string();
}

// Depth and sprite are set after the part is made at the point.
std::shared_ptr<Object> makePart(const std::weak_ptr<SpriteBatch>& batch, const eng::Vector2f& at, float depth,
                                 const char* sprite)
{
    std::shared_ptr<Object> part = ScreenKit::makeLoosePart(batch, at);
    part->depth = depth;
    part->setSprite(sprite);
    return part;
}

// Every text of the panel uses the font shader and the "menu" hash; only the font files differ.
void setFont(Text& text, const Font& font)
{
    text.setFont("gfx/shaders/font.shader", font.description, font.page, eng::Hash("menu"));
}

// A text of the panel: made in the current room at the point, its shadow (when asked for)
// made before anything else is set so that it follows the setters.
std::shared_ptr<Text> makeText(const eng::Vector2f& at, float depth, bool shadow, const Font& font, int colour,
                               const std::string& content, uint8_t alignment)
{
    // Without a room there is no text; every caller stores or checks the null before use.
    if (!currentRoom)
        return nullptr;
    std::shared_ptr<Text> text = currentRoom->create<Text>(at);
    text->depth = depth;
    if (shadow)
        text->addShadow();
    setFont(*text, font);
    text->setColor(colour);
    text->setText(content);
    text->setAlignment(alignment);
    return text;
}

} // namespace

// Each byte goes through unsigned char because std::toupper is undefined for negative values other
// than EOF.
std::string toUpperCase(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The frame itself draws into the menu batch.
MissionUnlockMsg::MissionUnlockMsg() : Object(ObjectType::MissionUnlockMsg) { batch = menuSpriteBatch; }

// The sound plays whenever the panel goes. The parts are removed here unless removeParts has
// already run.
MissionUnlockMsg::~MissionUnlockMsg()
{
    ScreenKit::playSound(Sound::ProjectorStart, eng::Vector2f(0.0f, 0.0f));
    removeParts();
}

void MissionUnlockMsg::removeParts()
{
    // The flag makes a second call do nothing.
    if (partsRemoved)
        return;
    partsRemoved = true;
    // The room takes the texts out in its next removal pass; hidden now, they are not drawn
    // in the frame between.
    const auto remove = [](std::shared_ptr<Text>& text) {
        if (!text)
            return;
        text->setVisible(false);
        text->destroy();
        // The shadow is a text of its own, so it is marked destroyed as well.
        if (const std::shared_ptr<Text>& shadow = text->getShadow())
            shadow->destroy();
    };
    for (std::shared_ptr<Text>& text : outlineTexts)
        remove(text);
    remove(hintText);
    remove(promptText);
    // The icon, wings and stipple are plain sprite holders, so dropping the pointer is enough.
    icon.reset();
    remove(hintLine2);
    remove(hintLine3);
    remove(titleText);
    wings.reset();
    stipple.reset();
    // The pointers are dropped only after every text has been hidden and marked.
    for (std::shared_ptr<Text>& text : outlineTexts)
        text.reset();
    hintText.reset();
    promptText.reset();
    hintLine2.reset();
    hintLine3.reset();
    titleText.reset();
}

void MissionUnlockMsg::onCreate()
{
    // The frame stands 180 right and 120 down from the view origin, or from 0,0 without a room.
    setSprite("unlock_mission_frame");
    depth = 0.95f;
    const eng::Vector2f origin = currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
    setPosition(origin.x() + 180.0f, origin.y() + 120.0f);
    const eng::Vector2f p = getPosition();
    // The prompt is centred 120 across and 146 down the frame; showEvent blanks it when no prompt
    // is asked for.
    promptText = makeText(p + eng::Vector2f(120.0f, 146.0f), 0.951f, true, kFontM, 5, "PRESS [X]", kCentred);
    // One frame of the stipple lines is stretched 1200 times across at the view origin.
    stipple = makePart(menuSpriteBatch, origin, 0.9495f, "stiplle_lines");
    stipple->setScale(1200.0f, 1.0f);
    // The wings start at 0,0; step moves them beside the front copy on every frame.
    wings = makePart(menuSpriteBatch, eng::Vector2f(0.0f, 0.0f), 0.951f, "menu_wings");
}

void MissionUnlockMsg::showEvent(UnlockEvent event, const std::string& title, const std::string& line1,
                                 const std::string& line2, const std::string& line3, bool prompt)
{
    const eng::Vector2f p = getPosition();
    // a and b depend on the kind: the level and the points for a level-up, the category and the
    // part for a part, and the category and palette step for a palette.
    const int a = event.index;
    const int b = event.value;

    std::string line;
    std::string heading;
    switch (event.kind) {
    case UnlockEvent::LevelUp:
        line = "level up!";
        heading = "LEVEL " + std::to_string(a) + "!";
        break;
    case UnlockEvent::Part:
        line = std::string("new ") + categoryName(a) + " unlocked!";
        // A category outside 0..2 shows the heading "IMPOSSIBLE" instead of a part name.
        heading = a >= 0 && a <= 2 ? unlockedPartName(a, b) : std::string("IMPOSSIBLE");
        break;
    case UnlockEvent::PlayMode:
        line = "new mode unlocked!";
        heading = "MODE UNLOCKED";
        break;
    case UnlockEvent::Hangar:
        line = "HANGAR UNLOCKED";
        heading = "HANGAR";
        break;
    case UnlockEvent::Palette:
        line = "new color palette";
        // Palettes run 1..5 per category, so a = 2 and b = 4 give palette 15, matching
        // Options::isPaletteUnlocked.
        heading = paletteName(5LL * a + b + 1);
        break;
    case UnlockEvent::RandomChoice:
        line = std::string("new ") + categoryName(a) + " mode";
        heading = a >= 0 && a <= 2 ? std::string("random ") + categoryName(a) : std::string();
        break;
    // The free dialog has no announcement line: messageText stays empty, the first TypeAlarm goes
    // straight to the popup and blink, and step draws no wings.
    case UnlockEvent::FreeDialog: heading = title; break;
    default: break;
    }

    // Typing begins five steps after the panel is filled.
    setAlarm(TypeAlarm, 5);
    messageText = toUpperCase(line);
    typedLength = 0;
    blinkCount = 0;

    for (size_t i = 0; i < outlineTexts.size(); ++i) {
        outlineTexts[i] = makeText(p + kOutlineOffsets[i], 0.9505f, false, kFontMB, 1, "", kCentred);
        // The front copy sits above the others at depth 0.9995 in colour 7; the five copies around
        // it stay dark in colour 1.
        if (outlineTexts[i] && i == 0) {
            outlineTexts[i]->depth = 0.9995f;
            outlineTexts[i]->setColor(7);
        }
    }
    // The title hangs from its top edge, 15 below the frame's top, while the other texts are
    // centred on their point.
    titleText = makeText(p + eng::Vector2f(119.0f, 15.0f), 0.9515f, true, kFontB, 7, toUpperCase(heading), kCentredTop);
    hintText = makeText(p + eng::Vector2f(120.0f, 120.0f), 0.9515f, true, kFontM, 5, "", kCentred);
    // sfmt_unlock is the default picture; the kinds below change it or drop it.
    icon = makePart(batch, p + eng::Vector2f(120.0f, 74.0f), 0.951f, "sfmt_unlock");

    // A single hint text is moved and refilled, rather than a new one being made.
    const auto hint = [&](float y, const std::string& text) {
        if (hintText) {
            hintText->setPosition(p.x() + 120.0f, p.y() + y);
            hintText->setText(text);
        }
    };
    // Each call makes a new text, in the medium font and colour 5 unless told otherwise.
    const auto extraLine = [&](float y, const std::string& text, const Font& font = kFontM, int colour = 5) {
        return makeText(p + eng::Vector2f(120.0f, y), 0.9515f, true, font, colour, text, kCentred);
    };
    // A part's description wider than the frame goes on in a second line under the first.
    const auto partHint = [&](const std::string& text) {
        // Wrapping uses the medium font at 216 pixels; without a textBuilder the whole description
        // stays on the first line.
        const std::string lines =
            textBuilder ? ext::TextBuilder::wrap(textBuilder->font(resourceManager, kFontM.description), text, kHintWidth)
                        : text;
        const size_t cut = lines.find('\n');
        hint(110.0f, lines.substr(0, cut));
        if (cut == std::string::npos)
            return;
        std::string rest = lines.substr(cut + 1);
        // The rest of the wrapped lines are joined into one, so a description never takes more
        // than two lines.
        std::replace(rest.begin(), rest.end(), '\n', ' ');
        hintLine2 = extraLine(kDescriptionSecondLine, rest);
    };
    // The hangar and palette panels show no picture.
    const auto dropIcon = [this] {
        icon->destroy();
        icon.reset();
    };
    switch (event.kind) {
    case UnlockEvent::LevelUp:
        icon->setSprite("level_badges");
        // Level badges start at level 1: level 3 shows frame 2.
        iconFrame = a - 1;
        hint(95.0f, "score a total of " + std::to_string(b) + " points");
        hintLine2 = extraLine(kHintSecondLine, "to get to the next level");
        break;
    case UnlockEvent::Part: {
        iconFrame = b;
        // A part without a name has no record to describe it.
        const bool named = !heading.empty();
        // The hint is cleared first, so a part outside the three categories shows none.
        hint(110.0f, "");
        if (a >= 0 && a <= 2) {
            // The description comes from the data record loaded by the part's name for its
            // category.
            partHint(!named ? "" : a == 0 ? loadWeaponData(heading).descr
                                 : a == 1 ? loadBodyData(heading).descr
                                          : loadEngineData(heading).descr);
            icon->setSprite(kPartIcons[a]);
        }
        break;
    }
    case UnlockEvent::PlayMode:
        icon->setSprite("sfmt_unlock");
        iconFrame = 0;
        hint(120.0f, "play this when the kids are in bed");
        // "SFMT" is set in the bold medium font, in colour 7.
        hintLine2 = extraLine(92.1f, "SFMT", kFontMB, 7);
        break;
    case UnlockEvent::Hangar:
        iconFrame = b;
        hint(95.0f, "Beat missions and level up");
        hintLine2 = extraLine(kHintSecondLine, "to gain glorious SKULLS.");
        hintLine3 = extraLine(kHintThirdLine, "SKULLS unlock new parts.");
        dropIcon();
        break;
    case UnlockEvent::Palette:
        iconFrame = 0;
        hint(110.0f, "select it from the options menu");
        dropIcon();
        break;
    case UnlockEvent::RandomChoice:
        iconFrame = kRandomChoiceFrame;
        hint(110.0f, "select it from the hangar");
        icon->setSprite(kPartIcons[0]);
        break;
    case UnlockEvent::FreeDialog:
        // The save icon sits 5 pixels higher than the default icon position of 74.
        icon->setPosition(p.x() + 120.0f, p.y() + 69.0f);
        icon->setSprite("save_icon");
        iconFrame = 0;
        hint(95.0f, line1);
        hintLine2 = extraLine(kHintSecondLine, line2);
        hintLine3 = extraLine(kHintThirdLine, line3);
        break;
    default: break;
    }

    // The prompt made in onCreate always reads "PRESS [X]"; here it is kept or blanked.
    if (promptText)
        promptText->setText(prompt ? "PRESS [X]" : "");
}

void MissionUnlockMsg::onAlarm(int index)
{
    std::shared_ptr<Text>& front = outlineTexts[0];
    switch (index) {
    case TypeAlarm:
        // Two characters per step: "LEVEL UP!" (9 characters) shows 2, 4, 6, 8 and then 9
        // characters, and the next firing plays the popup and starts the blink.
        if (typedLength >= messageText.size()) {
            ScreenKit::playSound(Sound::Popup, getPosition());
            setAlarm(BlinkAlarm, 2);
            break;
        }
        typedLength = std::min(typedLength + 2, messageText.size());
        for (const std::shared_ptr<Text>& text : outlineTexts)
            if (text)
                text->setText(messageText.substr(0, typedLength));
        setAlarm(TypeAlarm, 1);
        break;
    case BlinkAlarm:
        if (front)
            front->setColor(blinkCount % 2 != 0 ? 7 : 1);
        if (blinkCount < 9) {
            setAlarm(BlinkAlarm, 2);
            ++blinkCount;
        }
        break;
    default: break;
    }
}

void MissionUnlockMsg::step()
{
    if (icon)
        icon->drawSprite(iconFrame);
    if (stipple)
        stipple->drawSprite(0);
    const std::shared_ptr<Text>& front = outlineTexts[0];
    if (!messageText.empty() && front && wings) {
        // The wings stand half the front copy's width plus 9 from its middle: a copy 100 wide puts
        // them 59 to each side, frame 0 on the left and frame 1 on the right.
        const float w = static_cast<float>(front->getSize().x()) * 0.5f + 9.0f;
        const eng::Vector2f at = front->getPosition();
        wings->setPosition(at.x() - w, at.y());
        wings->drawSprite(0);
        wings->setPosition(at.x() + w, at.y());
        wings->drawSprite(1);
    }
    // The frame is drawn after the icon, stipple and wings.
    drawSprite(0);
}

// The panel is only marked here; its parts go in the destructor.
void MissionUnlockMsg::onDestroy() { destroy(); }

} // namespace vo
