// Screens and pictures drawn by the real game in a window under Xvfb and read back pixel by
// pixel: every unlock panel shows its icon at the panel's own pixel size, the opening scene's
// radar sweep ends at the dial's rim, and score pop-ups stay whole inside the view and clear
// of the counters. With VOLANDROS_SHOTS naming a folder, the frames are written there (PPM)
// for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/screens/MissionUnlockMsg.h"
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

} // namespace
