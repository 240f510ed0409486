// The announcement panel on the real menu atlas: what each kind of unlock event shows (line,
// title, hints, icon), the free dialog's own texts, the line typed two characters a step and
// then blinking, what the panel draws, and a dismissed panel taking every part with it.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/hud/Text.h"
#include "game/hud/TextBuilder.h"
#include "engine/resources/ResourceManager.h"
#include "game/screens/MeasuringFonts.h"
#include "game/screens/MissionPanelFixture.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/framework/Sound.h"

namespace {


// Part records with the descriptions the new-part panels show.
const char* kPartsJson = R"({
  "engines": { "original": { "descr": "A trusty propeller." }, "jet": { "descr": "Fast and hungry." },
               "twin": { "descr": "Two propellers, one on each wing: they pull hard in a steep climb." } },
  "bodyparts": { "original": { "descr": "A plain airframe." }, "armor": { "descr": "Plated all over." },
                 "light": { "descr": "Paper thin and very quick." } },
  "weapons": { "original": { "descr": "Twin machine guns." }, "laser": { "descr": "A beam." } }
})";

// Fixture on the mission panel fixture: before each test it installs a parsed part tree, the part
// name lists and renamed palettes as globals. Its helpers make a panel, read texts and sound
// counts, and name the menu sprite an icon holds.
class UnlockMessageTest : public paneltest::MissionPanelTest {
protected:
    void SetUp() override
    {
        MissionPanelTest::SetUp();
        // The resource is parsed from the inline JSON, not read from the path. The ASSERT ends
        // SetUp, and so the test, if parsing fails.
        parts = std::make_shared<vo::JsonPropertyTreeResource>(eng::Path("res/player.json"));
        ASSERT_TRUE(parts->parse(kPartsJson, "res/player.json"));
        // Panels look up part descriptions through this global, so the tree must be in place
        // before any panel is shown.
        vo::playerDataTree = parts;
        // The lists hold body, engine and weapon names in that order. The rows below resolve event
        // {1, 1, 2} to "light" and {1, 2, 1} to "jet".
        vo::gameData->partNames = {{{"original", "armor", "light"}, {"original", "jet", "twin"}, {"original", "laser"}}};
        // The loop below overwrites a global array, so the original names are kept for TearDown.
        savedNames = vo::paletteNames;
        // Each palette gets a plain numbered name, so the palette row can expect the upper-cased
        // form "PALETTE NUMBER 8".
        for (size_t i = 0; i < vo::paletteNames.size(); ++i)
            vo::paletteNames[i] = "palette number " + std::to_string(i);
    }
    void TearDown() override
    {
        // Restored before the base teardown, so later tests see the original palette names.
        vo::paletteNames = savedNames;
        MissionPanelTest::TearDown();
    }

    // Creates a panel at the room's origin and fills it in one call. The table rows pass only the
    // event, while the free-dialog test supplies a title, three lines and the prompt flag.
    std::shared_ptr<vo::MissionUnlockMsg> show(vo::UnlockEvent event, const std::string& title = "",
                                               const std::string& l1 = "", const std::string& l2 = "",
                                               const std::string& l3 = "", bool prompt = true)
    {
        auto panel = room->create<vo::MissionUnlockMsg>(0.0f, 0.0f);
        panel->showEvent(event, title, l1, l2, l3, prompt);
        return panel;
    }
    // A missing text reads as "(none)", so rows can compare absent and present texts as strings.
    static std::string textOf(const std::shared_ptr<vo::Text>& text) { return text ? text->getText() : "(none)"; }
    // What a text shows: a built empty text holds a single space.
    static std::string shown(const std::shared_ptr<vo::Text>& text)
    {
        // Maps the single-space placeholder to an empty string, so an untyped line has length 0 in
        // the typing test.
        return text->getText() == " " ? std::string() : text->getText();
    }
    // Reads the fake sound player's counter for one sound id; the id indexes the counter array.
    unsigned plays(int id) const { return sounds->playCounts[static_cast<size_t>(id)]; }
    // The panel's corner: the view's origin plus (180, 120).
    eng::Vector2f corner() const { return room->getViewOrigin() + eng::Vector2f(180.0f, 120.0f); }
    // Which of the panel's pictures an icon shows.
    std::string pictureOf(const vo::Object& icon) const
    {
        // Compares the icon's sprite pointer with each named sprite of the menu sheet and returns
        // the first match.
        for (const char* name : {"level_badges", "sfmt_unlock", "save_icon", "customize_weapons_mis",
                                 "customize_bodies_mis", "customize_engines_mis"})
            if (icon.getSprite() == vo::menuSpriteBatch->getSheet()->getSprite(name))
                return name;
        // The fallback tells an icon with an unlisted sprite apart from one with none.
        return icon.getSprite() ? "another sprite" : "no sprite";
    }

    std::shared_ptr<vo::JsonPropertyTreeResource> parts;
    // Sized by the palette count, so the restore in TearDown copies back every name.
    std::array<std::string, vo::kPaletteCount> savedNames;
};

TEST_F(UnlockMessageTest, EachKindShowsItsLineTitleHintsAndIcon)
{
    struct Row {
        const char* what;
        vo::UnlockEvent event;
        const char* line;  // the upper-case announcement line
        const char* title; // as shown
        const char* hint;
        const char* hint2; // nullptr: no such text
        const char* hint3;
        const char* icon; // nullptr: no icon
        int iconFrame;
    };
    // Each event is three numbers, and the first picks the kind. Category 7 has no name, so its
    // line keeps a double space and its hint is empty. Kind 9 has no entry, so every text stays
    // empty.
    const Row rows[] = {
        {"level up", {0, 5, 56000}, "LEVEL UP!", "LEVEL 5!", "score a total of 56000 points",
         "to get to the next level", nullptr, "level_badges", 4},
        {"new weapon", {1, 0, 1}, "NEW WEAPON UNLOCKED!", "LASER", "A beam.", nullptr, nullptr,
         "customize_weapons_mis", 1},
        {"new body", {1, 1, 2}, "NEW BODY UNLOCKED!", "LIGHT", "Paper thin and very quick.", nullptr, nullptr,
         "customize_bodies_mis", 2},
        {"new engine", {1, 2, 1}, "NEW ENGINE UNLOCKED!", "JET", "Fast and hungry.", nullptr, nullptr,
         "customize_engines_mis", 1},
        {"a part category that does not exist", {1, 7, 3}, "NEW  UNLOCKED!", "IMPOSSIBLE", "", nullptr, nullptr,
         "sfmt_unlock", 3},
        {"new play mode", {2, 0, 0}, "NEW MODE UNLOCKED!", "MODE UNLOCKED", "play this when the kids are in bed", "SFMT",
         nullptr, "sfmt_unlock", 0},
        {"hangar", {3, 0, 0}, "HANGAR UNLOCKED", "HANGAR", "Beat missions and level up", "to gain glorious SKULLS.",
         "SKULLS unlock new parts.", nullptr, 0},
        {"colour palette", {4, 1, 2}, "NEW COLOR PALETTE", "PALETTE NUMBER 8", "select it from the options menu", nullptr,
         nullptr, nullptr, 0},
        {"random engine", {5, 2, 4}, "NEW ENGINE MODE", "RANDOM ENGINE", "select it from the hangar", nullptr, nullptr,
         "customize_weapons_mis", 5},
        {"random weapon", {5, 0, 4}, "NEW WEAPON MODE", "RANDOM WEAPON", "select it from the hangar", nullptr, nullptr,
         "customize_weapons_mis", 5},
        {"a kind outside the table", {9, 1, 1}, "", "", "", nullptr, nullptr, "sfmt_unlock", 0},
    };
    // Each row gets a fresh panel. The destroy and two steps at the end clear the panel and its
    // texts before the next row, since removal only happens during a room step.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto panel = show(row.event);
        EXPECT_EQ(panel->messageText, row.line);
        EXPECT_EQ(textOf(panel->titleText), row.title);
        EXPECT_EQ(textOf(panel->hintText), row.hint);
        EXPECT_EQ(textOf(panel->hintLine2), row.hint2 ? row.hint2 : "(none)");
        EXPECT_EQ(textOf(panel->hintLine3), row.hint3 ? row.hint3 : "(none)");
        // The helper's prompt flag defaults to true, so every kind shows the prompt.
        EXPECT_EQ(textOf(panel->promptText), "PRESS [X]");
        if (row.icon) {
            ASSERT_TRUE(panel->icon);
            EXPECT_EQ(pictureOf(*panel->icon), row.icon);
            EXPECT_EQ(panel->iconFrame, row.iconFrame);
        } else {
            EXPECT_FALSE(panel->icon) << "no picture";
        }
        // Every outline copy starts empty and all six stand in the same font.
        for (const auto& copy : panel->outlineTexts) {
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->getText(), "");
            EXPECT_EQ(copy->getFontPath(), "gfx/fonts/fntmb.fnt");
        }
        panel->destroy();
        stepOnce();
        stepOnce();
    }
    // Checked once, after every kind has been shown and dismissed.
    EXPECT_EQ(spriteProblems(), 0) << capturedText();
}

TEST_F(UnlockMessageTest, ADescriptionWiderThanTheFrameGoesOnInASecondLine)
{
    const std::string descr = "Two propellers, one on each wing: they pull hard in a steep climb.";
    // The game's fonts measure the line.
    const auto savedBuilder = vo::textBuilder;
    // The measuring builder gives texts their real widths in the game's fonts. Without it the
    // split point and the width check below would not match the game.
    vo::textBuilder = screenstest::measuringBuilder(vo::resourceManager);
    // Event {1, 2, 2} is the engine "twin", whose description is the long one.
    auto panel = show({1, 2, 2});
    ASSERT_TRUE(panel->hintText && panel->hintLine2);
    // Joining the two lines with one space rebuilds the description, so the split falls on a space
    // and drops it.
    EXPECT_EQ(panel->hintText->getText() + " " + panel->hintLine2->getText(), descr);
    EXPECT_EQ(panel->hintText->getPosition(), corner() + eng::Vector2f(120.0f, 110.0f));
    // The second line sits 17 units below the first, at the same x.
    EXPECT_EQ(panel->hintLine2->getPosition(), corner() + eng::Vector2f(120.0f, 127.0f));
    stepOnce();
    for (const auto& line : {panel->hintText, panel->hintLine2})
        EXPECT_LE(line->getSize().x(), 216u) << "\"" << line->getText() << "\" inside the frame";
    vo::textBuilder = savedBuilder;
}

TEST_F(UnlockMessageTest, TheFreeDialogShowsItsOwnTextsTheSaveIconAndThePromptWhenAsked)
{
    for (const bool prompt : {true, false}) {
        SCOPED_TRACE(prompt ? "with prompt" : "without prompt");
        // The hint lines include a leading space and mixed case, to show they are kept exactly as
        // given while only the title is upper-cased.
        auto panel = show({10, 0, 0}, "Loaded save file", "save file loaded successfully", " Second line", "third LINE",
                          prompt);
        const eng::Vector2f p = corner();
        EXPECT_EQ(panel->getPosition(), p);
        EXPECT_EQ(panel->messageText, "");
        EXPECT_EQ(textOf(panel->titleText), "LOADED SAVE FILE");
        EXPECT_EQ(textOf(panel->hintText), "save file loaded successfully");
        EXPECT_EQ(textOf(panel->hintLine2), " Second line");
        EXPECT_EQ(textOf(panel->hintLine3), "third LINE");
        // Without the prompt flag the prompt text still exists but is empty.
        EXPECT_EQ(textOf(panel->promptText), prompt ? "PRESS [X]" : "");
        ASSERT_TRUE(panel->icon);
        EXPECT_EQ(pictureOf(*panel->icon), "save_icon");
        // Every part is centred 120 to the right of the corner, except the title at 119, stacked
        // downward.
        EXPECT_EQ(panel->icon->getPosition(), p + eng::Vector2f(120.0f, 69.0f));
        EXPECT_EQ(panel->hintText->getPosition(), p + eng::Vector2f(120.0f, 95.0f));
        EXPECT_EQ(panel->hintLine2->getPosition(), p + eng::Vector2f(120.0f, 112.0f));
        EXPECT_EQ(panel->hintLine3->getPosition(), p + eng::Vector2f(120.0f, 130.0f));
        EXPECT_EQ(panel->titleText->getPosition(), p + eng::Vector2f(119.0f, 15.0f));
        EXPECT_EQ(panel->promptText->getPosition(), p + eng::Vector2f(120.0f, 146.0f));

        // Its empty line is "typed" at once: the sound comes with the first typing alarm.
        const unsigned before = plays(vo::Sound::Popup);
        int steps = 0;
        // The cap of 20 steps stops the loop if the sound never plays; the count is then checked
        // against 6.
        while (plays(vo::Sound::Popup) == before && steps < 20) {
            stepOnce();
            ++steps;
        }
        EXPECT_EQ(steps, 6) << "the typing alarm fires in the sixth step after the panel is filled";
        EXPECT_EQ(plays(vo::Sound::Popup), before + 1);
        // Destroy and two steps clear this panel before the other prompt setting is tried.
        panel->destroy();
        stepOnce();
        stepOnce();
    }
}

TEST_F(UnlockMessageTest, TheLineTypesTwoCharactersAStepThenBlinksTenTimes)
{
    auto panel = show({0, 5, 56000});
    const auto& front = panel->outlineTexts[0];
    std::vector<size_t> lengths;
    int firstTyped = 0;
    // Records the length shown by the front copy each time it changes to a new non-zero value, and
    // the step where typing first appears.
    for (int step = 1; step <= 12; ++step) {
        stepOnce();
        const size_t n = shown(front).size();
        if (n > 0 && (lengths.empty() || lengths.back() != n)) {
            if (lengths.empty())
                firstTyped = step;
            lengths.push_back(n);
        }
    }
    // "LEVEL UP!" has nine characters. Two per step gives 2, 4, 6 and 8, and the last step adds
    // the ninth alone.
    EXPECT_EQ(lengths, (std::vector<size_t>{2, 4, 6, 8, 9}));
    // With the first characters at step 6, the full line is shown by step 10, inside the 12 steps.
    EXPECT_EQ(firstTyped, 6) << "the typing alarm fires in the sixth step after the panel is filled";
    for (const auto& copy : panel->outlineTexts)
        EXPECT_EQ(copy->getText(), "LEVEL UP!");
    EXPECT_EQ(plays(vo::Sound::Popup), 1u) << "the sound comes once the line is complete";

    // Ten colour changes two steps apart (the first one to the colour the copy has not got),
    // ending on the bright colour.
    EXPECT_EQ(front->getColor(), 7);
    std::vector<int> colours;
    std::vector<int> at;
    // A change in either the blink counter or the colour counts as an event, and the step number
    // is stored for the spacing check.
    for (int step = 1; step <= 40; ++step) {
        const int count = panel->blinkCount;
        const int colour = front->getColor();
        stepOnce();
        if (panel->blinkCount != count || front->getColor() != colour) {
            colours.push_back(front->getColor());
            at.push_back(step);
        }
    }
    // The first change goes to 1 because the copy already shows 7. Alternating ten times ends on
    // 7.
    EXPECT_EQ(colours, (std::vector<int>{1, 7, 1, 7, 1, 7, 1, 7, 1, 7}));
    EXPECT_EQ(panel->blinkCount, 9);
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_EQ(at[i] - at[i - 1], 2) << i;
    EXPECT_EQ(plays(vo::Sound::Popup), 1u);
}

TEST_F(UnlockMessageTest, ItDrawsStippleIconWingsAroundTheLineAndItsFrame)
{
    auto panel = show({1, 1, 2});
    // Twelve steps finish the typing, so the wings are placed around the complete line.
    for (int i = 0; i < 12; ++i)
        stepOnce();
    // Drops everything drawn so far, so only the next step's records are checked.
    takeDrawn();
    stepOnce();
    const std::vector<vo::SpriteRecord> drawn = takeDrawn();
    // These are the panel's own sprites, in the order icon, stipple, left wing, right wing, frame.
    ASSERT_EQ(drawn.size(), 5u) << "icon, stipple, two wings and the frame";
    const eng::Vector2f p = corner();
    const eng::Vector2f line = panel->outlineTexts[0]->getPosition();
    EXPECT_EQ(line, p + eng::Vector2f(118.0f, -26.0f));
    // Each wing sits half the line's width plus 9 units from the line's position, so the wings
    // follow the typed text's size.
    const float w = static_cast<float>(panel->outlineTexts[0]->getSize().x()) * 0.5f + 9.0f;
    EXPECT_EQ(eng::Vector2f(drawn[0].x, drawn[0].y), p + eng::Vector2f(120.0f, 74.0f)) << "the icon";
    // The stipple starts at the view's origin and is stretched 1200 times across.
    EXPECT_EQ(eng::Vector2f(drawn[1].x, drawn[1].y), room->getViewOrigin()) << "the stipple";
    EXPECT_EQ(drawn[1].scaleX, 1200.0f);
    EXPECT_EQ(eng::Vector2f(drawn[2].x, drawn[2].y), line - eng::Vector2f(w, 0.0f)) << "left wing";
    EXPECT_EQ(eng::Vector2f(drawn[3].x, drawn[3].y), line + eng::Vector2f(w, 0.0f)) << "right wing";
    EXPECT_EQ(eng::Vector2f(drawn[4].x, drawn[4].y), p) << "the frame";
    EXPECT_EQ(drawn[4].depth, 0.95f);
    EXPECT_EQ(spriteProblems(), 0) << capturedText();

    // The hangar panel has no icon, and the free dialog's empty line no wings.
    panel->destroy();
    stepOnce();
    show({3, 0, 0});
    show({10, 0, 0}, "T", "a", "b", "c");
    takeDrawn();
    stepOnce();
    // Both panels draw in the same step, so their counts add: four for the hangar, which has no
    // icon, and three for the dialog, whose empty line has no wings.
    EXPECT_EQ(takeDrawn().size(), 4u + 3u) << "hangar: stipple, wings, frame; dialog: icon, stipple, frame";
}

TEST_F(UnlockMessageTest, ADismissedPanelLeavesNothingBehind)
{
    ASSERT_EQ(room->size(), 0u);
    auto panel = show({2, 0, 0});
    // A weak pointer watches the panel without keeping it alive, so expiry shows who holds the
    // last reference.
    std::weak_ptr<vo::MissionUnlockMsg> watched = panel;
    std::vector<std::weak_ptr<vo::Text>> texts;
    for (const auto& text : {panel->outlineTexts[0], panel->outlineTexts[5], panel->titleText, panel->hintText,
                             panel->hintLine2, panel->promptText})
        texts.push_back(text);
    // Dropping the test's pointer leaves the room as the only owner, so the panel keeps running.
    panel.reset();
    for (int i = 0; i < 20; ++i)
        stepOnce();
    EXPECT_GT(room->size(), 10u) << "the texts and their shadows are objects of the room";
    EXPECT_EQ(room->count(vo::ObjectType::MissionUnlockMsg), 1);

    // lock() cannot be empty here: the count above shows the room still holds the panel.
    watched.lock()->destroy();
    stepOnce();
    EXPECT_TRUE(watched.expired()) << "the room held the last reference";
    EXPECT_EQ(room->count(vo::ObjectType::MissionUnlockMsg), 0);
    // Destroying the panel plays this sound exactly once.
    EXPECT_EQ(plays(vo::Sound::ProjectorStart), 1u);
    // After one step the texts are flagged destroyed but still exist.
    for (const auto& entry : texts) {
        const auto text = entry.lock();
        ASSERT_TRUE(text) << "the room takes them out in its next removal pass";
        EXPECT_TRUE(text->destroyed);
    }
    takeDrawn();
    stepOnce();
    // The following step's removal pass takes out every text and shadow, and nothing is drawn.
    EXPECT_EQ(room->size(), 0u) << "no text or shadow is left";
    EXPECT_TRUE(takeDrawn().empty());
    for (const auto& entry : texts)
        EXPECT_TRUE(entry.expired());
}

TEST(ToUpperCase, EveryByteGoesThroughToupper)
{
    EXPECT_EQ(vo::toUpperCase("level up! 5 [x]"), "LEVEL UP! 5 [X]");
    EXPECT_EQ(vo::toUpperCase(""), "");
    // The string is built with an explicit length, so the embedded NUL is kept. Every byte goes
    // through toupper, and the byte above 127 comes out unchanged.
    const std::string bytes("a\0\xe9z", 4);
    EXPECT_EQ(vo::toUpperCase(bytes), std::string("A\0\xe9Z", 4));
}

} // namespace
