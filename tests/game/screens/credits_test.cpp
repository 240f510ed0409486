// The credits over a bare room: the built-in text keeps its form and its code page, headings
// are told by their upper case (bytes above 127 included), the lines come 25 steps apart and
// 100 after an empty line with the logo and heads at their lines, track 6 plays with or
// without a music object, the statistics record nothing while they roll, enemies on screen
// blow up while one at the view's edge only wears down, and Pause ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/Random.h"
#include "engine/render/PipelineDescription.h"
#include "game/enemies/Enemy.h"
#include "game/framework/Globals.h"
#include "game/framework/Music.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/screens/CreditText.h"
#include "game/screens/Credits.h"
#include "game/screens/CreditsImg.h"
#include "game/screens/MissionUnlockMsg.h"

namespace {

TEST(CreditsText, KeepsItsFormAndTheFontsCodePage)
{
    const std::string& text = vo::Credits::text();
    const std::vector<std::string> lines = eng::splitString(text, '\n');
    // ASSERT rather than EXPECT, because every fixed index used below, up to lines[10], assumes
    // this exact line count.
    ASSERT_EQ(lines.size(), 182u);
    // splitString drops a single trailing empty piece ("a\n" gives {"a"}), so a final newline
    // would not show in the line count and is checked on the raw text instead.
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(lines.back(), "END");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end() - 1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(lines[5], "VOLANDROS");
    EXPECT_TRUE(lines[1].empty() && lines[3].empty() && lines[4].empty());
    for (int i = 6; i < 10; ++i)
        EXPECT_TRUE(lines[static_cast<size_t>(i)].empty()) << "line " << i;
    EXPECT_TRUE(vo::CreditText::isHeading(lines[0]) && vo::CreditText::isHeading(lines[2]));
    EXPECT_EQ(lines[10], "KELVARN");

    // Blocks: a heading and its names, separated by one empty line.
    std::map<std::string, size_t> names;
    std::string heading;
    int trailingSpace = 0;
    for (size_t i = 10; i < lines.size() && lines[i] != "SPECIAL THANKS"; ++i) {
        if (lines[i].empty()) {
            // An empty line ends the block, so the next non-empty line is read as a new heading.
            heading.clear();
        } else if (heading.empty()) {
            heading = lines[i];
            EXPECT_TRUE(vo::CreditText::isHeading(heading)) << heading;
            // The bool adds 0 or 1, counting headings that end in a space; isHeading still accepts
            // them, as the "FONTS " row of the table shows.
            trailingSpace += heading.back() == ' ';
        } else {
            // Every row of the heading table fits one rule: a line is a heading when it holds no
            // lower-case ASCII letter, so each name must contain at least one.
            EXPECT_FALSE(vo::CreditText::isHeading(lines[i])) << "a name in capitals: " << lines[i];
            // operator[] creates a zero entry for a heading never met, so a missing heading in the
            // checks below fails on the count rather than throwing.
            ++names[heading];
        }
    }
    EXPECT_EQ(trailingSpace, 2);
    EXPECT_EQ(names["KELVARN"], 2u);
    EXPECT_EQ(names["ART"], 2u);
    EXPECT_EQ(names["MUSIC"], 1u);
    EXPECT_EQ(names["TESTERS"], 95u);
    EXPECT_EQ(names["TARROWBY GAMES"], 12u);

    int high = 0;
    for (unsigned char c : text) {
        // Bytes 0x00 to 0x1f (newline apart), 0x7f and 0x80 to 0x9f are refused; 0xa0 and above
        // pass.
        const bool printable = (c >= 0x20 && c <= 0x7e) || c >= 0xa0 || c == '\n';
        EXPECT_TRUE(printable) << "byte " << int(c) << " lies outside the fonts' code page";
        // Only bytes from 0xa0 up can get here without a failure, so this counts the symbol and
        // accented letters.
        high += c > 127;
    }
    EXPECT_GT(high, 3) << "a symbol and accented letters";
}

TEST(CreditsText, SplitLinesAndHeadingsAsTables)
{
    struct Split {
        std::string text;
        std::vector<std::string> lines;
    };
    const Split splits[] = {
        {"", {}}, {"a", {"a"}}, {"a\n", {"a"}}, {"a\n\nb", {"a", "", "b"}}, {"\n\n", {"", ""}},
    };
    for (const Split& row : splits)
        EXPECT_EQ(eng::splitString(row.text, '\n'), row.lines) << "\"" << row.text << "\"";

    struct Heading {
        std::string line;
        bool heading;
    };
    const Heading headings[] = {
        {"Design", false},       {"DESIGN", true},          {"FONTS ", true},
        {"2026 - 1.0!", true},   {"", true},                {"\xc9QUIPE", true},  // capital E acute
        {"Zo\xeb Lind", false},  {"\xa9 2026", true},        {"caf\xe9", false},
        {"SOUND\xff", true},     {"A\x80z", false},
    };
    for (const Heading& row : headings)
        EXPECT_EQ(vo::CreditText::isHeading(row.line), row.heading) << "\"" << row.line << "\"";
    // Every byte goes through toupper as an unsigned byte: those above 127 come back as they were.
    std::string all;
    // Each int from 128 to 255 is cast to char, which is negative where char is signed;
    // toUpperCase must still return all 128 bytes unchanged.
    for (int c = 128; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(vo::toUpperCase(all), all);
    EXPECT_EQ(vo::toUpperCase("Kelvarn"), "KELVARN");
}

class CreditsTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // A fixed seed, so every run of these tests draws the same numbers from vo::random.
        vo::random = std::make_shared<eng::Random>(7);
    }
    void TearDown() override
    {
        // vo::music and vo::random are globals; they are reset here so that no later test inherits
        // them.
        vo::music.reset();
        vo::random.reset();
        ScreensTest::TearDown();
    }
    // Runs until the credits have made a line that is not yet in `seen`; answers its text.
    std::string nextLine(int& steps, std::vector<std::shared_ptr<vo::CreditText>>& seen)
    {
        // The 1000-step cap with the "(none)" answer makes a missing line fail the comparison
        // instead of hanging the test.
        for (int i = 0; i < 1000; ++i) {
            step();
            endStep();
            // steps counts completed steps, so the differences between calls are the gaps between
            // lines.
            ++steps;
            for (const auto& entry : room->getObjectsOfType(vo::ObjectType::CreditText)) {
                auto line = std::dynamic_pointer_cast<vo::CreditText>(entry.lock());
                // Lines are told apart by pointer, not by text, so two empty lines still count as
                // two; at most one new line is answered per call even if a step makes more.
                if (line && std::find(seen.begin(), seen.end(), line) == seen.end()) {
                    seen.push_back(line);
                    return line->getLine();
                }
            }
        }
        return "(none)";
    }
};

TEST_F(CreditsTest, LinesComeTwentyFiveStepsApartAndAHundredAfterAnEmptyLine)
{
    auto credits = room->create<vo::Credits>(0.0f, 0.0f);
    // Recording is turned off as soon as the credits exist, before any step.
    EXPECT_EQ(vo::statistics->recordingDisabled, 1);
    std::vector<std::shared_ptr<vo::CreditText>> seen;
    int steps = 0;
    EXPECT_EQ(nextLine(steps, seen), "A KELVARN STUDIO GAME");
    const int first = steps;
    EXPECT_GE(first, vo::Credits::kFirstLine);
    // One step of slack either way for the step on which the line object first shows.
    EXPECT_LE(first, vo::Credits::kFirstLine + 1);
    EXPECT_EQ(nextLine(steps, seen), "WITH TARROWBY GAMES");
    const int afterBlank = steps - first;
    EXPECT_EQ(nextLine(steps, seen), "") << "the product line has its logo and no text";
    const int afterTwoBlanks = steps - first - afterBlank;
    EXPECT_EQ(afterTwoBlanks - afterBlank, 100) << "each empty line adds a pause of 100";
    // At this point the logo is the only CreditsImg; the heads have not been made yet.
    EXPECT_EQ(room->count(vo::ObjectType::CreditsImg), 1);
    auto logo = std::dynamic_pointer_cast<vo::CreditsImg>(room->findFirst(vo::ObjectType::CreditsImg));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->spriteName, "volandros_logo");
    EXPECT_EQ(nextLine(steps, seen), "KELVARN");
    const int lastGap = steps;
    EXPECT_EQ(nextLine(steps, seen), "Dario Quenby");
    // kLineSteps + 1 - 1 is just kLineSteps: two lines of one block with no empty line between
    // them.
    EXPECT_EQ(steps - lastGap, vo::Credits::kLineSteps + 1 - 1) << "25 steps between lines of a block";
    EXPECT_EQ(afterBlank, 25 + 100) << "one empty line in between";

    // The heads of the makers, mirrored, 300 apart around the line.
    std::vector<std::shared_ptr<vo::CreditsImg>> heads;
    for (const auto& entry : room->getObjectsOfType(vo::ObjectType::CreditsImg))
        if (auto img = std::dynamic_pointer_cast<vo::CreditsImg>(entry.lock()); img && img->spriteName == "credit_heads")
            heads.push_back(img);
    // Only images named credit_heads are collected, so the logo is left out of this count.
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0]->frame, 0);
    EXPECT_EQ(heads[1]->frame, 1);
    EXPECT_EQ(heads[1]->getPosition().x() - heads[0]->getPosition().x(), 300.0f);
    // An x scale of -1 draws the second head mirrored.
    EXPECT_EQ(heads[1]->getScale(), eng::Vector2f(-1.0f, 1.0f));

    // A heading in the bold font, colour 3; a name in the plain font, colour 7; the outline
    // texts in colour 1, all cut off below the sea line.
    ASSERT_EQ(seen.size(), 5u);
    // seen holds, in order, the two opening lines, the logo line, KELVARN and Dario Quenby, so
    // index 3 is the heading and index 4 a name.
    const auto& kelvarn = seen[3];
    // Text 5 is the line's main text; texts 0 to 4 are the outline texts checked below.
    EXPECT_EQ(kelvarn->getText(5)->getFontPath(), "gfx/fonts/fntb.fnt");
    EXPECT_EQ(kelvarn->getText(5)->getColor(), 3);
    EXPECT_EQ(seen[4]->getText(5)->getFontPath(), "gfx/fonts/fntm.fnt");
    EXPECT_EQ(seen[4]->getText(5)->getColor(), 7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[4]->getText(i)->getColor(), 1);
        EXPECT_EQ(seen[4]->getText(i)->getCutoff(), 1);
    }
    // No sprite name used so far lacks a definition.
    EXPECT_EQ(undefinedSprites(), "");
    credits.reset();
}

TEST_F(CreditsTest, TrackSixPlaysAfterTheDelayWithOrWithoutAMusicObject)
{
    room->create<vo::Credits>(0.0f, 0.0f);
    // Worked: no music after kDelay + 30 steps, one after two more, so the track starts on step
    // kDelay + 31 or kDelay + 32.
    step(vo::Credits::kDelay + 30);
    EXPECT_EQ(room->count(vo::ObjectType::Music), 0);
    step(2);
    auto made = vo::music.lock();
    ASSERT_TRUE(made) << "the credits make their own music object";
    EXPECT_EQ(made->track, 6);
    EXPECT_EQ(room->count(vo::ObjectType::Music), 1);

    room->destroyAll();
    // The step lets the room remove what destroyAll marked before the second round starts.
    step();
    auto tune = room->create<vo::Music>(0.0f, 0.0f);
    // With the global pointing at an existing music object, the credits set its track and make no
    // second one; the count stays 1.
    vo::music = tune;
    room->create<vo::Credits>(0.0f, 0.0f);
    step(vo::Credits::kDelay + 32);
    EXPECT_EQ(tune->track, 6);
    EXPECT_EQ(room->count(vo::ObjectType::Music), 1);
}

class Target : public vo::Enemy {
public:
    // Target only hands ObjectType::Fighter to Enemy, giving an enemy the test can place and pin.
    Target() : Enemy(vo::ObjectType::Fighter) {}
};

TEST_F(CreditsTest, EnemiesOnScreenBlowUpOneAtTheEdgeDoesNotAndPauseEndsThemWithRecordingOn)
{
    const eng::Vector2f origin = room->getViewOrigin();
    auto inside = room->create<Target>(origin + eng::Vector2f(300.0f, 200.0f));
    auto edge = room->create<Target>(origin + eng::Vector2f(0.0f, 200.0f));
    // Health far above the damage dealt, so neither enemy dies and is removed during the 400
    // steps.
    inside->health = edge->health = 10000.0f;
    room->create<vo::Credits>(0.0f, 0.0f);
    for (int i = 0; i < 400; ++i) {
        step();
        endStep();
        // Both enemies are put back each step, so only their place on screen decides whether they
        // are hit.
        inside->setPosition(origin.x() + 300.0f, origin.y() + 200.0f);
        edge->setPosition(origin.x(), origin.y() + 200.0f);
    }
    EXPECT_LT(inside->health, 10000.0f) << "blown up now and then";
    // A remainder of 0 means the total loss is a whole multiple of 7.
    EXPECT_EQ(std::fmod(10000.0f - inside->health, 7.0f), 0.0f) << "7 at a time";
    EXPECT_EQ(edge->health, 10000.0f) << "at the very edge: never";
    EXPECT_EQ(vo::statistics->recordingDisabled, 1);

    press(16); // P
    step();
    EXPECT_EQ(room->count(vo::ObjectType::Credits), 0);
    // Pause clears the whole world, not only the credits.
    EXPECT_EQ(room->size(), 0u) << "the world is cleared (a bare room starts nothing)";
    EXPECT_EQ(vo::statistics->recordingDisabled, 0);
}

TEST_F(CreditsTest, RecordingComesBackWhenTheRoomLetsGoOfTheCredits)
{
    room->create<vo::Credits>(0.0f, 0.0f);
    EXPECT_EQ(vo::statistics->recordingDisabled, 1);
    // beginClear and then destroyAll only mark the objects; the step that follows removes them,
    // and recording is back at 0 once the credits are gone.
    room->beginClear();
    room->destroyAll();
    step();
    EXPECT_EQ(vo::statistics->recordingDisabled, 0);
}

} // namespace
