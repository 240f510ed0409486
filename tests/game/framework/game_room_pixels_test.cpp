// Real frames of the game room on a window under Xvfb, read back pixel by pixel: the
// background colour and the sea line where the view puts them, and the scenery still filling
// the view after a long flight.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>
#include <map>

#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Volandros.h"
#include "game/hud/BackController.h"
#include "support/TestEnv.h"

namespace {

using Rgb = std::array<int, 3>;

Rgb bytesOf(const eng::Vector4f& colour)
{
    auto byte = [](float v) { return static_cast<int>(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f); };
    return {byte(colour.x()), byte(colour.y()), byte(colour.z())};
}

bool near(const Rgb& a, const Rgb& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 2)
            return false;
    return true;
}

std::string text(const Rgb& c)
{
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

class GameRoomPixelsTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        app = std::make_shared<vo::Volandros>(testenv::builtDataDir() + "/");
        app->setSleeper(nullptr);
        app->start();
        ASSERT_TRUE(vo::window && app->getRoom());
        // A fresh flight.
        room = app->getRoom();
        room->destroyAll();
        room->beginClear();
        room->update();
        if (room->count(7) == 0)
            room->startGame();
    }
    void TearDown() override
    {
        room.reset();
        if (app)
            app->end();
        app.reset();
        TempDirTest::TearDown();
    }
    // One step with the view's top-left corner at the point, then the window renders.
    void frameAt(float x, float y)
    {
        room->setViewOrigin(eng::Vector2f(x, y));
        room->update();
        room->afterStep();
        if (app->getBackController())
            app->getBackController()->update();
        vo::window->update(std::weak_ptr<eng::Component>(vo::camera.lock()));
        pixels.assign(600 * 400 * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 600, 400, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // Row 0 is the top of the view.
    Rgb at(int x, int row) const
    {
        const size_t i = (static_cast<size_t>(399 - row) * 600 + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The most common colour of the rows, and its share of their pixels.
    std::pair<Rgb, double> commonColour(int firstRow, int lastRow) const
    {
        std::map<Rgb, int> counts;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int x = 0; x < 600; ++x)
                ++counts[at(x, row)];
        std::pair<Rgb, int> best{{0, 0, 0}, 0};
        for (const auto& c : counts)
            if (c.second > best.second)
                best = c;
        return {best.first, double(best.second) / ((lastRow - firstRow + 1) * 600.0)};
    }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<vo::Room> room;
    std::vector<unsigned char> pixels;
};

TEST_F(GameRoomPixelsTest, SkyIsTheBackgroundAndTheSeaLineSitsAtZero)
{
    // View centre at y -100: the sea line (y 0) is row 300.
    frameAt(-300, -300);
    const Rgb background = bytesOf(vo::palettes[0][5]);
    const auto sky = commonColour(0, 250);
    EXPECT_TRUE(near(sky.first, background)) << "expected " << text(background) << ", actual " << text(sky.first);
    EXPECT_GT(sky.second, 0.5);
    const auto water = commonColour(320, 399);
    EXPECT_FALSE(near(water.first, background)) << "the water below row 300 is not the sky: " << text(water.first);
    // Something is drawn on the sea line itself.
    int drawn = 0;
    for (int x = 0; x < 600; ++x)
        for (int row = 290; row <= 306; ++row)
            drawn += !near(at(x, row), background) && !near(at(x, row), water.first);
    EXPECT_GT(drawn, 300) << "the sea line";
}

TEST_F(GameRoomPixelsTest, SceneryKeepsUpWithALongFlight)
{
    const Rgb background = bytesOf(vo::palettes[0][5]);
    for (float x = -300; x < 6000; x += 45)
        frameAt(x, -700);
    // Clouds and far clouds still show in the sky after wrapping.
    int drawn = 0;
    for (int row = 0; row < 400; ++row)
        for (int x = 0; x < 600; ++x)
            drawn += !near(at(x, row), background);
    EXPECT_GT(drawn, 2000) << "sky pixels covered by clouds";
}

} // namespace
