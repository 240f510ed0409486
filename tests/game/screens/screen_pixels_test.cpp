// Screens and pictures drawn by the real game in a window under Xvfb and read back pixel by
// pixel: the options' selected row reads on its bar in every palette, every unlock panel shows
// its icon at the panel's own pixel size, the opening scene's
// radar sweep ends at the dial's rim, and score pop-ups stay whole inside the view and clear
// of the counters and of each other. With VOLANDROS_SHOTS naming a folder, the frames are written there (PPM)
// for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TextBoxes.h"
#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/ComboText.h"
#include "game/hud/ScoreText.h"
#include "game/hud/Text.h"
#include "game/player/Player.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/Options.h"
#include "support/GameWindowTest.h"
#include "support/WindowPixels.h"

namespace {

using testpixels::bytesOf;
using testpixels::near;
using testpixels::Rgb;

class ScreenPixels : public testenv::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        clearOpening();
        ASSERT_TRUE(vo::gameData);
        vo::gameData->playTutorial() = 0;
    }

    // The frame as "<VOLANDROS_SHOTS>/<name>.ppm", when the variable is set.
    void shot(const std::string& name) const
    {
        if (const char* folder = std::getenv("VOLANDROS_SHOTS"))
            pixels.writePpm((std::string(folder) + "/" + name + ".ppm").c_str());
    }
    Rgb colour(int index) const { return bytesOf(vo::getCurrentPalette()[static_cast<size_t>(index)]); }

    // High in the sky, away from the sea line and the space band.
    const eng::Vector2f sky{-300.0f, -900.0f};
};

// The rectangle of pixels that differ between two frames inside a region, and how many do.
struct Changed {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1, count = 0;
    int width() const { return right < left ? 0 : right - left + 1; }
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
};

Changed changedBetween(const testpixels::Frame& a, const testpixels::Frame& b, int x0, int y0, int x1, int y1)
{
    Changed c;
    for (int row = y0; row < y1; ++row)
        for (int x = x0; x < x1; ++x)
            if (!near(a.at(x, row), b.at(x, row))) {
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, row);
                c.bottom = std::max(c.bottom, row);
                ++c.count;
            }
    return c;
}

// Relative luminance contrast of two colours read back (see palette_contrast_test).
double contrastOf(const Rgb& a, const Rgb& b)
{
    const auto luminance = [](const Rgb& c) {
        double l = 0.0;
        const double weights[3] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            const double v = c[static_cast<size_t>(i)] / 255.0;
            l += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The options menu in every palette: on the selected row's bar the row's ink stands off the
// bar, or its black ring does (light ink), by 3:1 at the least as the window shows them.
TEST_F(ScreenPixels, TheOptionsSelectedRowReadsInEveryPalette)
{
    for (int k = 0; k < vo::kPaletteCount; ++k) {
        SCOPED_TRACE(vo::paletteNames[static_cast<size_t>(k)]);
        vo::gameData->lastColorPaletteID() = static_cast<int8_t>(k);
        vo::backgroundColour = vo::palettes[static_cast<size_t>(k)][5];
        auto options = room->create<vo::Options>(0.0f, 0.0f);
        const eng::Vector2f view = room->getViewOrigin();
        for (int i = 0; i < 4; ++i)
            frameAt(view.x(), view.y());
        if (k < 3 || k == 10)
            shot("options_" + vo::paletteNames[static_cast<size_t>(k)]);
        // The bar, in colour 2, stands behind row 1, 96 down, 300 wide around the view's middle.
        const Rgb bar = colour(2), ink = colour(7);
        int barPixels = 0, inkPixels = 0, ringPixels = 0;
        for (int row = 98; row < 110; ++row)
            for (int x = 160; x < 440; ++x) {
                barPixels += near(at(x, row), bar);
                inkPixels += near(at(x, row), ink);
                ringPixels += near(at(x, row), Rgb{0, 0, 0});
            }
        ASSERT_GT(barPixels, 1000) << "the bar shows in its colour " << testpixels::text(bar);
        ASSERT_GT(inkPixels, 100) << "the row's ink shows in its colour " << testpixels::text(ink);
        double reads = contrastOf(ink, bar);
        if (ringPixels > 100)
            reads = std::max(reads, std::min(contrastOf(ink, Rgb{0, 0, 0}), contrastOf(Rgb{0, 0, 0}, bar)));
        EXPECT_GE(reads, 3.0) << "ink " << testpixels::text(ink) << " on bar " << testpixels::text(bar);
        options->destroy();
        frameAt(view.x(), view.y());
    }
    vo::gameData->lastColorPaletteID() = 0;
}

TEST_F(ScreenPixels, EveryUnlockPanelShowsItsIconAtThePanelsPixelSize)
{
    vo::gameData->partNames = {{{"standard", "armor", "light", "ram", "bomb", "nuke"},
                                {"standard", "jet", "twin", "rocket", "gungine", "hover"},
                                {"guns", "laser", "spread", "missiles", "cannon", "submarine"}}};
    struct Case {
        const char* name;
        vo::UnlockEvent event;
    };
    const Case cases[] = {
        {"level", {vo::UnlockEvent::LevelUp, 4, 45000}},      {"laser", {vo::UnlockEvent::Part, 0, 1}},
        {"armor", {vo::UnlockEvent::Part, 1, 1}},             {"rocket", {vo::UnlockEvent::Part, 2, 3}},
        {"mode", {vo::UnlockEvent::PlayMode, 0, 0}},          {"hangar", {vo::UnlockEvent::Hangar, 0, 0}},
        {"palette", {vo::UnlockEvent::Palette, 0, 1}},        {"random engine", {vo::UnlockEvent::RandomChoice, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frameAt(sky.x(), sky.y());
        auto panel = room->create<vo::MissionUnlockMsg>(0.0f, 0.0f);
        panel->showEvent(c.event, "", "", "", "", true);
        for (int i = 0; i < 30; ++i)
            frameAt(sky.x(), sky.y());
        shot(std::string("unlock_") + c.name);
        const testpixels::Frame shown = pixels;
        ASSERT_TRUE(panel->icon) << "the panel has an icon";
        EXPECT_EQ(panel->icon->getScale(), eng::Vector2f(1.0f, 1.0f)) << "drawn at the sheet's own pixel size";
        // The same panel without its icon: what changes is the icon, between the title band
        // (the panel's top 44 rows) and the first hint line.
        panel->icon.reset();
        frameAt(sky.x(), sky.y());
        const Changed icon = changedBetween(shown, pixels, 180 + 10, 120 + 46, 180 + 230, 120 + 92);
        // As large as the panel's own pictures (a level badge is 18 x 20 at the least).
        EXPECT_TRUE(icon.width() >= 16 && icon.height() >= 16 && icon.count >= 200)
            << "expected an icon of at least 16 x 16 showing 200 pixels, drawn " << icon.width() << " x "
            << icon.height() << " showing " << icon.count;
        panel->destroy();
        frameAt(sky.x(), sky.y());
    }
}

// The arrival's radar: its sweep line, drawn in the palette's colour 6, shows inside the dial
// and nowhere beyond its bezel, whichever way it points.
TEST_F(ScreenPixels, TheRadarSweepEndsAtTheDialsRim)
{
    auto scenes = room->create<vo::Cutscenes>(0.0f, 0.0f);
    scenes->play(0);
    const Rgb line = colour(6);
    for (int turn = 0; turn < 8; ++turn) {
        for (int i = 0; i < 4; ++i)
            frameAt(sky.x(), sky.y());
        ASSERT_EQ(scenes->getPhase(), 0) << "the radar is up";
        // The centre the dial was drawn at in this frame (it drifts right a fifth of a pixel a step).
        const eng::Vector2f centre = scenes->getRadarCentre() - eng::Vector2f(0.2f, 0.0f);
        int inside = 0, beyond = 0;
        for (int row = 0; row < 400; ++row)
            for (int x = 0; x < 600; ++x) {
                if (!near(at(x, row), line))
                    continue;
                const float r = (eng::Vector2f(static_cast<float>(x) + 0.5f, static_cast<float>(row) + 0.5f) - centre).norm();
                inside += r > 60.0f && r < 110.0f;
                beyond += r > 182.0f;
            }
        if (turn == 0)
            shot("radar");
        EXPECT_GT(inside, 40) << "the sweep line inside the dial, turn " << turn;
        EXPECT_EQ(beyond, 0) << "line pixels beyond the dial's bezel, turn " << turn;
    }
    scenes->destroy();
    frameAt(sky.x(), sky.y());
}

// Score and combo pop-ups over a plane held high in the sky, with the counters shown: where
// their texts stand is measured with the shipped fonts as the builder lays them out, and what
// reaches the window is read back.
class PopupPixels : public ScreenPixels {
protected:
    void SetUp() override
    {
        ScreenPixels::SetUp();
        if (HasFatalFailure())
            return;
        // A new run's controller: the emptied room took the old one's texts.
        app->createBackController();
        back = app->getBackController();
        ASSERT_TRUE(back);
        frameAt(sky.x(), sky.y());
        plane = room->create<vo::Player>(sky + eng::Vector2f(300.0f, 200.0f));
        back->setPlayer(plane);
    }
    void TearDown() override
    {
        plane.reset();
        back.reset();
        ScreenPixels::TearDown();
    }
    // One step with the plane held where it is.
    void frame()
    {
        plane->setPosition(sky.x() + 300.0f, sky.y() + 200.0f);
        plane->velocity = eng::Vector2f(0.0f, 0.0f);
        frameAt(sky.x(), sky.y());
    }
    textboxes::Box view() const { return {sky.x(), sky.y(), sky.x() + 600.0f, sky.y() + 400.0f}; }
    eng::Vector2f at(float x, float y) const { return sky + eng::Vector2f(x, y); }

    std::shared_ptr<vo::ScoreText> score(const eng::Vector2f& anchor, const std::string& points)
    {
        auto popup = room->create<vo::ScoreText>(anchor);
        popup->setText(points, "gfx/fonts/fntmb");
        return popup;
    }
    std::shared_ptr<vo::ComboText> combo(const eng::Vector2f& anchor, const std::string& points)
    {
        auto popup = room->create<vo::ComboText>(anchor);
        popup->build(points, "gfx/fonts/fntmb");
        return popup;
    }
    static textboxes::Shown shown(const vo::ScoreText& popup) { return textboxes::shownOf(*popup.getLabel()); }
    static textboxes::Shown shown(const vo::ComboText& popup)
    {
        const eng::Vector3f p = eng::getPosition(popup.getGroup());
        const std::string font = textboxes::fontName(popup.getFontBase());
        return {popup.getText(), font,
                textboxes::textBox(font, popup.getText(), p.x(), p.y(), ext::TextAlignment::Default)};
    }
    // The counters the controller shows now.
    std::vector<textboxes::Shown> counters() const
    {
        std::vector<textboxes::Shown> all;
        if (back->isScoreShown())
            all.push_back(textboxes::shownOf(*back->getScoreText()));
        if (back->isComboShown())
            for (const auto& text : back->getComboTexts())
                all.push_back(textboxes::shownOf(*text));
        return all;
    }

    std::shared_ptr<vo::BackController> back;
    std::shared_ptr<vo::Player> plane;
};

TEST_F(PopupPixels, PopupsStandWholeInsideTheViewAllTheirLives)
{
    struct Case {
        const char* where;
        float x, y; // from the view's top-left corner
    };
    const Case cases[] = {
        {"at the right edge", 598.0f, 200.0f},
        {"at the left edge", 2.0f, 250.0f},
        {"at the bottom edge", 300.0f, 399.0f},
        {"past the lower right corner", 650.0f, 450.0f},
        {"past the upper left corner", -40.0f, -30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto points = score(at(c.x, c.y), "123456");
        auto closed = combo(at(c.x, c.y), "+123456");
        for (int life = 0; life < 140; ++life) {
            frame();
            for (const textboxes::Shown& s : {shown(*points), shown(*closed)})
                ASSERT_TRUE(s.box.inside(view()))
                    << s.describe() << " in step " << life << " leaves the view " << view().describe();
        }
        points->destroy();
        closed->destroy();
        frame();
    }
}

// At the right edge a pop-up shows as many pixels as in the middle of the view: none is cut.
TEST_F(PopupPixels, APopupAtTheEdgeShowsWhole)
{
    frame();
    const testpixels::Frame empty = pixels;
    const auto inkOf = [&](float x, float y) {
        auto points = score(at(x, y), "888888");
        for (int i = 0; i < 12; ++i)
            frame();
        const Changed ink = changedBetween(empty, pixels, 0, 0, 600, 400);
        shot(std::string("popup_at_") + std::to_string(static_cast<int>(x)));
        points->destroy();
        frame();
        return ink;
    };
    const Changed middle = inkOf(250.0f, 150.0f);
    const Changed edge = inkOf(599.0f, 150.0f);
    ASSERT_GT(middle.count, 100) << "the pop-up in the middle shows";
    EXPECT_NEAR(edge.count, middle.count, middle.count / 20)
        << "at the edge " << edge.count << " pixels of the pop-up show, in the middle " << middle.count;
    EXPECT_LE(edge.right, 597) << "the pop-up ends two pixels inside the view";
}

TEST_F(PopupPixels, PopupsOfOneSpotNeverStandOnOneAnother)
{
    // Two kills and the combo they close at one spot in the middle of the view, and two more
    // kills a few pixels apart at the right edge.
    std::vector<std::shared_ptr<vo::ScoreText>> kills = {score(at(300, 200), "10"), score(at(300, 200), "20"),
                                                          score(at(597, 150), "100"), score(at(595, 152), "200")};
    auto closed = combo(at(300, 200), "+30");
    for (int life = 0; life < 140; ++life) {
        frame();
        std::vector<textboxes::Shown> all = {shown(*closed)};
        for (const auto& kill : kills)
            all.push_back(shown(*kill));
        const std::string met = textboxes::overlaps(all);
        ASSERT_TRUE(met.empty()) << "in step " << life << ":\n" << met;
        if (life == 20)
            shot("popups_one_spot");
    }
}

TEST_F(PopupPixels, PopupsKeepOffTheScoreAndComboCounters)
{
    back->bankedScore = back->displayedScore = 123456;
    for (int i = 0; i < 4; ++i) {
        back->addScore(50);
        back->addComboKill();
    }
    frame();
    ASSERT_TRUE(back->isScoreShown() && back->isComboShown());
    // Kills under the score counter, under the combo's count, and above the view's top where
    // the view clamp holds pop-ups 20 pixels in: right over the counters.
    std::vector<std::shared_ptr<vo::ScoreText>> kills = {score(at(50, 60), "250"), score(at(500, 95), "1200"),
                                                          score(at(60, -50), "75"), score(at(470, -40), "3000")};
    for (int life = 0; life < 140; ++life) {
        back->comboTimer = 100; // the combo stays open
        frame();
        const std::vector<textboxes::Shown> shownCounters = counters();
        ASSERT_EQ(shownCounters.size(), 8u);
        for (const auto& kill : kills)
            for (const textboxes::Shown& counter : shownCounters)
                ASSERT_FALSE(shown(*kill).box.overlaps(counter.box))
                    << "in step " << life << ": " << shown(*kill).describe() << " covers the counter "
                    << counter.describe();
        if (life == 60)
            shot("popups_by_the_counters");
    }
}

} // namespace
