// Real frames of the game room on a window under Xvfb, read back pixel by pixel: the
// background colour, the sea line and the space band where the view puts them, the deep water,
// what shows under the surface, the inverted palette, near clouds sent ahead of the view, far
// clouds still filling the view after a long flight, layering by depth, and the game batch
// past its first mesh.
#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteDefinition.h"
#include "game/framework/SpriteSheet.h"
#include "game/hud/BackController.h"
#include "game/world/Cloud.h"
#include "game/world/ParallaxManager.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"
#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"
#include "support/GameWindowTest.h"
#include "support/WindowPixels.h"

namespace {

using testpixels::bytesOf;
using testpixels::Frame;
using testpixels::near;
using testpixels::Rgb;
using testpixels::text;

class GameRoomPixelsTest : public testenv::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // A fresh flight, with the same clouds in every run.
        vo::random = std::make_shared<eng::Random>(20261214);
        emptyRoom();
        if (room->count(7) == 0)
            room->startGame();
    }
    void TearDown() override
    {
        if (vo::gameData)
            vo::gameData->lastColorPaletteID() = 0;
        vo::backgroundColour = vo::palettes[0][5];
        GameWindowTest::TearDown();
    }
    // The space band is placed by the back controller after the room's step and drawn with the
    // next step, as in the running game: two steps at a new view show everything where it
    // belongs.
    void settleAt(float x, float y)
    {
        frameAt(x, y);
        frameAt(x, y);
    }
    // Two steps at the view with the water's sway held at one moment, so frames can be compared.
    void stillAt(float x, float y)
    {
        vo::shaderTime = 0.0f;
        frameAt(x, y);
        vo::shaderTime = 0.0f;
        frameAt(x, y);
    }
    std::vector<std::shared_ptr<vo::Cloud>> clouds() const
    {
        std::vector<std::shared_ptr<vo::Cloud>> out;
        for (const auto& ref : room->getObjectsOfType(vo::ObjectType::Cloud))
            if (auto cloud = std::dynamic_pointer_cast<vo::Cloud>(ref.lock()))
                out.push_back(cloud);
        return out;
    }
    // Pixels of the rows (inclusive) and columns [x0, x1) that are the colour.
    int countColour(const Rgb& colour, int firstRow, int lastRow, int x0 = 0, int x1 = 600) const
    {
        int n = 0;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int x = x0; x < x1; ++x)
                n += near(at(x, row), colour);
        return n;
    }
    Rgb paletteColour(int palette, int index) const { return bytesOf(vo::palettes[palette][index]); }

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
};

TEST_F(GameRoomPixelsTest, SkyIsTheBackgroundAndTheSeaLineSitsAtZero)
{
    const Rgb background = paletteColour(0, 5);
    const Rgb foam = paletteColour(0, 7);
    // The view's top-left corner; the sea line (y 0) is row -y. Far and near clouds never hang
    // as low as 20 units above the sea at these heights.
    const eng::Vector2f origins[] = {{-300, -300}, {1234, -390}, {-5000, -250}, {777, -120}};
    for (const eng::Vector2f& origin : origins) {
        SCOPED_TRACE("view origin " + std::to_string(origin.x()) + ", " + std::to_string(origin.y()));
        settleAt(origin.x(), origin.y());
        const int seaRow = static_cast<int>(-origin.y());
        const auto sky = commonColour(0, seaRow - 60);
        EXPECT_TRUE(near(sky.first, background)) << "expected " << text(background) << ", actual " << text(sky.first);
        EXPECT_GT(sky.second, 0.5);
        const auto justAbove = commonColour(seaRow - 20, seaRow - 6);
        EXPECT_TRUE(near(justAbove.first, background)) << text(justAbove.first);
        EXPECT_GT(justAbove.second, 0.9) << "just above the sea line";
        // The foam of the waves on the line itself, across the whole view.
        EXPECT_GT(countColour(foam, seaRow - 4, seaRow + 4), 500) << "foam on the sea line";
        for (const int third : {0, 200, 400})
            EXPECT_GT(countColour(foam, seaRow - 4, seaRow + 4, third, third + 200), 100) << "foam from column " << third;
        // Below it nothing is sky: every pixel is water.
        EXPECT_EQ(countColour(background, seaRow + 8, 399), 0) << "sky under the sea line";
    }
}

TEST_F(GameRoomPixelsTest, ASecondProgramInOneProcessDrawsAsTheFirst)
{
    // The programs linked for the first window die with its context; a second start must link
    // its own instead of drawing with names from the first.
    settleAt(-300, -300);
    const Frame first = pixels;
    TearDown();
    SetUp();
    settleAt(-300, -300);
    const Rgb background = paletteColour(0, 5);
    const auto sky = commonColour(0, 200);
    EXPECT_TRUE(near(sky.first, background)) << "expected " << text(background) << ", actual " << text(sky.first);
    EXPECT_GT(sky.second, 0.5);
    size_t differing = 0;
    for (size_t i = 0; i < pixels.rgba.size(); ++i)
        differing += std::abs(int(pixels.rgba[i]) - int(first.rgba[i])) > 2;
    EXPECT_LT(differing, pixels.rgba.size() / 10) << "bytes that differ from the first program's frame";
}

TEST_F(GameRoomPixelsTest, DeepWaterGoesOnBelowTheSeaSprite)
{
    // The view's top on the sea line, its bottom 400 units down: far deeper than the drawn
    // sea reaches. The water there is the sea's own deep colour, not a band of tinted sky.
    settleAt(-300, 0);
    const auto deep = commonColour(120, 150);
    const auto deeper = commonColour(170, 399);
    EXPECT_GT(deeper.second, 0.9) << "one colour deep down: " << text(deeper.first);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(deeper.first[i], deep.first[i], 8) << "deep water " << text(deep.first) << ", deeper "
                                                       << text(deeper.first);
}

TEST_F(GameRoomPixelsTest, SpaceBandSitsAtTheCeiling)
{
    const Rgb background = paletteColour(0, 5);
    const Rgb space = paletteColour(0, 1);
    struct Case {
        eng::Vector2f origin;
        int spaceRows;   // rows 0..spaceRows are all space (above y -1340)
        int firstSkyRow; // rows from here down are mostly sky (below y -1230)
    };
    // View positions on both sides of the 600-unit tile edges, and far out: the three copies of
    // the band and its blank leave no gap anywhere.
    const Case cases[] = {
        {{-300, -1500}, 160, 280}, {{-50, -1500}, 160, 280}, {{599, -1500}, 160, 280}, {{600, -1500}, 160, 280},
        {{1234, -1500}, 160, 280}, {{-4321, -1500}, 160, 280}, {{0, -1420}, 80, 200}, {{0, -1700}, 360, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view origin " + std::to_string(c.origin.x()) + ", " + std::to_string(c.origin.y()));
        settleAt(c.origin.x(), c.origin.y());
        // Space, pricked by a few stars, and not one pixel of sky through it.
        EXPECT_GE(countColour(space, 0, c.spaceRows), 600 * (c.spaceRows + 1) * 97 / 100)
            << "space above the band: " << text(commonColour(0, c.spaceRows).first);
        EXPECT_EQ(0, countColour(background, 0, c.spaceRows)) << "sky shows through space";
        if (c.firstSkyRow < 400) {
            const auto sky = commonColour(c.firstSkyRow, 399);
            EXPECT_TRUE(near(sky.first, background)) << "sky below the band: " << text(sky.first);
            EXPECT_GT(sky.second, 0.5);
        }
        // The band's lower edge lies between: it is neither all space nor sky.
        const int edgeRow = static_cast<int>(-1300 - c.origin.y());
        if (edgeRow < 400) {
            EXPECT_GT(countColour(space, edgeRow, std::min(edgeRow + 20, 399)), 0);
        }
    }
}

TEST_F(GameRoomPixelsTest, PaletteNineInvertsThePicture)
{
    // A still picture: the clouds stop and the launch submarine goes.
    for (const auto& cloud : clouds())
        cloud->velocity = eng::Vector2f(0.0f, 0.0f);
    if (auto sub = room->findFirst(vo::ObjectType::UVromer))
        sub->destroy();
    settleAt(-300, -300);
    const Frame normal = pixels;

    // The options menu's palette change: the selection and the background colour.
    vo::gameData->lastColorPaletteID() = 9;
    vo::backgroundColour = vo::palettes[9][5];
    settleAt(-300, -300);
    const auto sky = commonColour(0, 250);
    const Rgb inverted = paletteColour(9, 5);
    EXPECT_TRUE(near(sky.first, inverted)) << "expected " << text(inverted) << ", actual " << text(sky.first);

    // Every pixel down to just under the sea line, sprites and sky alike, is the negative of
    // the same pixel before (the water below sways with time and is left out).
    int wrong = 0;
    std::string first;
    for (int row = 0; row <= 300; ++row)
        for (int x = 0; x < 600; ++x) {
            const Rgb before = normal.at(x, row);
            const Rgb expected{255 - before[0], 255 - before[1], 255 - before[2]};
            if (!near(at(x, row), expected) && wrong++ == 0)
                first = "at " + std::to_string(x) + ", " + std::to_string(row) + ": was " + text(before) +
                        ", expected " + text(expected) + ", actual " + text(at(x, row));
        }
    EXPECT_EQ(wrong, 0) << first;
    // The picture had sprites in it, not only sky.
    EXPECT_GT(countColour(paletteColour(9, 7), 0, 300), 300) << "inverted foam and cloud outlines";
}

TEST_F(GameRoomPixelsTest, CloudsLeftBehindComeBackAheadOfTheView)
{
    // Near clouds are the only white in the sky; far clouds and the band use other colours.
    const Rgb white = paletteColour(0, 7);
    struct Case {
        const char* what;
        float cloudX;  // every cloud is put here, out of sight
        float viewX;   // the view's left edge when they are re-placed
        float lookX;   // the view's left edge where they must show up
    };
    const Case cases[] = {
        // More than 800 left of the left edge: 200 to 800 beyond the right edge.
        {"left behind", -801, 0, 800},
        // More than 800 right of the right edge: about 500 left of the left edge.
        {"far ahead", 1401, 0, -560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto all = clouds();
        ASSERT_EQ(all.size(), 14u);
        for (const auto& cloud : all) {
            cloud->velocity = eng::Vector2f(0.0f, 0.0f);
            cloud->setPosition(c.cloudX, -700.0f);
        }
        frameAt(c.viewX, -900);
        for (const auto& cloud : all)
            EXPECT_NE(cloud->getPosition().x(), c.cloudX) << "re-placed";
        EXPECT_EQ(countColour(white, 0, 399), 0) << "nothing in sight when re-placed";
        // They are somewhere between heights -1500 and -100: four views cover them all.
        int seen = 0;
        for (const float y : {-1550.0f, -1150.0f, -750.0f, -350.0f}) {
            settleAt(c.lookX, y);
            seen += countColour(white, 0, y < -300.0f ? 399 : static_cast<int>(-y) - 60);
        }
        EXPECT_GT(seen, 14 * 150) << "white of 14 near clouds where they were sent";
    }
}

TEST_F(GameRoomPixelsTest, FarCloudsFillTheViewAfterALongFlight)
{
    // Without the near clouds, all that is not sky at this height is far clouds.
    for (const auto& cloud : clouds())
        cloud->destroy();
    const Rgb background = paletteColour(0, 5);
    for (const float speed : {45.0f, -45.0f}) {
        SCOPED_TRACE("flying at " + std::to_string(speed) + " a step");
        float x = -300;
        for (int step = 0; step < 140; ++step, x += speed)
            frameAt(x, -700);
        settleAt(x, -700);
        ASSERT_EQ(room->count(vo::ObjectType::Cloud), 0);
        for (const int third : {0, 200, 400})
            EXPECT_GT(200 * 400 - countColour(background, 0, 399, third, third + 200), 500)
                << "far clouds in columns from " << third << " at x " << x;
    }
}

// The colours the game batch's shader was last given.
std::vector<eng::Vector4f> batchColours()
{
    std::shared_ptr<eng::Group> group = vo::spriteBatch->getGroup();
    std::shared_ptr<eng::Shader> shader = group ? group->getComponent<eng::Shader>() : nullptr;
    if (!shader)
        return {};
    const auto& parameters = shader->graphics().getParameters();
    const auto found = parameters.find(eng::Hash("uniform_colors"));
    return found == parameters.end() ? std::vector<eng::Vector4f>{} : found->second.array;
}

TEST_F(GameRoomPixelsTest, DepthNotOrderDecidesWhatIsInFront)
{
    // The near clouds are made before the far clouds and so draw into the batch before them;
    // their depth still puts the far clouds behind. Each near cloud is moved onto a far one and
    // the view is taken with and without the far layer: wherever a near cloud shows, the two
    // pictures are the same.
    if (auto sub = room->findFirst(vo::ObjectType::UVromer))
        sub->destroy();
    const eng::Vector2f origin(-300, -700);
    stillAt(origin.x(), origin.y());
    // Centres of the far clouds drawn well inside the view by the last step.
    std::vector<eng::Vector2f> centres;
    const auto& mesh = vo::spriteBatch->getMesh();
    for (size_t v = 0; mesh && v < mesh->vertexCount(); v += 4) {
        const eng::Vector3f p = mesh->positions()[v];
        if (mesh->tangents()[v].w() == 0.4895f && p.x() > origin.x() + 40 && p.x() < origin.x() + 560 &&
            p.y() > origin.y() + 20 && p.y() < origin.y() + 380)
            centres.emplace_back(p.x(), p.y());
    }
    ASSERT_FALSE(centres.empty()) << "far clouds in view";
    const auto nearClouds = clouds();
    for (size_t i = 0; i < nearClouds.size(); ++i) {
        const eng::Vector2f p = i < centres.size() ? centres[i] : eng::Vector2f(origin.x() - 700.0f, -1400.0f);
        nearClouds[i]->velocity = eng::Vector2f(0.0f, 0.0f);
        nearClouds[i]->setPosition(p.x(), p.y());
    }
    stillAt(origin.x(), origin.y());
    const Frame withFar = pixels;
    for (const auto& ref : room->getObjectsOfType(vo::ObjectType::Generic))
        if (auto far = std::dynamic_pointer_cast<vo::ParallaxManager>(ref.lock()))
            far->destroy();
    stillAt(origin.x(), origin.y());

    const Rgb background = paletteColour(0, 5);
    int front = 0, covered = 0;
    std::string first;
    for (int row = 0; row < 400; ++row)
        for (int x = 0; x < 600; ++x) {
            const Rgb without = at(x, row);
            if (near(without, background))
                continue;
            ++front;
            const Rgb with = withFar.at(x, row);
            if (!near(with, without) && covered++ == 0)
                first = "at " + std::to_string(x) + ", " + std::to_string(row) + ": " + text(with) + " over " +
                        text(without);
        }
    EXPECT_GT(front, 2000) << "near clouds in view";
    EXPECT_EQ(covered, 0) << first;
}

// A record drawing the sheet's solid blank sprite (its first frame) as a square `size` units
// wide at (x, y).
vo::SpriteRecord blankSquare(const vo::SpriteDefinition& blank, float x, float y, float size, float depth)
{
    vo::SpriteRecord record;
    record.x = x;
    record.y = y;
    record.width = static_cast<float>(blank.width);
    record.height = static_cast<float>(blank.height);
    record.scaleX = size / blank.width;
    record.scaleY = size / blank.height;
    record.atlasX = static_cast<float>(blank.frames[0].first);
    record.atlasY = static_cast<float>(blank.frames[0].second);
    record.depth = depth;
    return record;
}

TEST_F(GameRoomPixelsTest, WhatIsUnderTheSurfaceShowsButNotTheFarBackground)
{
    // Under the sea line: a square at the plane's depth shows through the water; a square at
    // the far clouds' depth lies beyond the sea and does not.
    if (auto sub = room->findFirst(vo::ObjectType::UVromer))
        sub->destroy();
    const auto blank = vo::spriteSheet->getSprite("space_clouds_blank");
    ASSERT_TRUE(blank && !blank->frames.empty());
    // The view's top 100 units above the sea line: the squares' centres lie 60 under it.
    stillAt(-300, -100);
    const Frame water = pixels;
    vo::shaderTime = 0.0f;
    frameAt(-300, -100);
    vo::spriteBatch->add(blankSquare(*blank, -100, 60, 40.0f, 0.5031f));
    vo::spriteBatch->add(blankSquare(*blank, 100, 60, 40.0f, 0.4895f));
    vo::shaderTime = 0.0f;
    frameAt(-300, -100);

    // Rows 145..175 and columns 185..215 (the first square) and 385..415 (the second).
    auto changed = [&](int x0) {
        int n = 0;
        for (int row = 145; row <= 175; ++row)
            for (int x = x0; x <= x0 + 30; ++x)
                n += !near(at(x, row), water.at(x, row));
        return n;
    };
    EXPECT_EQ(changed(185), 31 * 31) << "the square in the water";
    EXPECT_EQ(changed(385), 0) << "the far square beyond the sea";
}

TEST_F(GameRoomPixelsTest, WhatLiesOverTheWorldIsNeverUnderTheWater)
{
    // Two squares of one sprite, one above the sea line and one under it: a world batch's square
    // under the line takes the water's tint, a batch laid over the world (menus, presenters)
    // draws both alike.
    if (auto sub = room->findFirst(vo::ObjectType::UVromer))
        sub->destroy();
    const auto blank = vo::spriteSheet->getSprite("space_clouds_blank");
    ASSERT_TRUE(blank && !blank->frames.empty());
    stillAt(-300, -100);
    const auto squaresWith = [&](float overlay) {
        vo::spriteBatch->sheetSize[3] = overlay;
        vo::shaderTime = 0.0f;
        frameAt(-300, -100);
        vo::spriteBatch->add(blankSquare(*blank, -100, -50, 40.0f, 0.5031f));
        vo::spriteBatch->add(blankSquare(*blank, -100, 60, 40.0f, 0.5031f));
        vo::shaderTime = 0.0f;
        frameAt(-300, -100);
        vo::spriteBatch->sheetSize[3] = 0.0f;
        return std::make_pair(at(200, 50), at(200, 160));
    };
    const auto world = squaresWith(0.0f);
    EXPECT_FALSE(near(world.first, world.second)) << "a world square under the sea line is tinted: "
                                                   << text(world.first) << " above, " << text(world.second)
                                                   << " below";
    const auto over = squaresWith(1.0f);
    EXPECT_EQ(over.first, world.first) << "above the sea line nothing changes";
    EXPECT_EQ(over.second, over.first) << "laid over the world: " << text(over.first) << " above, "
                                       << text(over.second) << " below";
}

TEST_F(GameRoomPixelsTest, SkyAndSeaDrawnApartGiveTheWaterPassesOwnPicture)
{
    // The frame is drawn in parts: above a line just over the sea the world straight into the
    // window over the background colour, each pass only on its rows; below it the water's
    // shader over the world's buffer, band by band (the bands where the sea's body has one
    // colour without the water's tests of the row). Together they must give, pixel for pixel,
    // the picture of the water shader over the whole view from the whole buffer, wherever the
    // lines fall (between rows, through pixel centres, at the view's edges), with no sea, or only
    // sea, in view, and in the inverted palette too.
    std::shared_ptr<eng::RenderPipeline> pipeline;
    for (const auto& c : vo::scene->getComponents(eng::RenderPipeline::staticType()))
        if (!pipeline)
            pipeline = std::dynamic_pointer_cast<eng::RenderPipeline>(c);
    ASSERT_TRUE(pipeline);
    eng::RenderCommand& sky = pipeline->getDescription().findCommand("skyPass");
    eng::RenderCommand& sea = pipeline->getDescription().findCommand("postSea");
    ASSERT_EQ(sky.name, "skyPass");
    ASSERT_EQ(sea.vertex, "vertex-water");
    const eng::RenderCommand seaAsLoaded = sea;
    eng::PipelineState* state = vo::window->graphics().pipelineState();
    ASSERT_TRUE(state);

    // Tops of the view: the line mid-view, between rows, at the top and bottom edges, beyond them.
    for (const int palette : {0, 9}) {
        vo::gameData->lastColorPaletteID() = static_cast<int8_t>(palette);
        vo::backgroundColour = vo::palettes[static_cast<size_t>(palette)][5];
        for (const float top : {-200.0f, -150.5f, -250.25f, -398.0f, -401.5f, -2.0f, 1.5f, 40.0f, -900.0f,
                                -300.25f, -0.5f, 60.5f, 103.75f, -293.0f}) {
            SCOPED_TRACE("palette " + std::to_string(palette) + ", view top " + std::to_string(top));
            stillAt(-300, top);
            const Frame split = pixels;
            // The post quad with the water's shader over the whole view, every pass on every row.
            sky.skip = true;
            sea.filters = {"post"};
            sea.vertex = "vertex";
            state->shortcuts = false;
            renderAndRead();
            const Frame whole = pixels;
            state->shortcuts = true;
            sky.skip = false;
            sea = seaAsLoaded;

            int differing = 0;
            std::string first;
            for (int row = 0; row < 400; ++row)
                for (int x = 0; x < 600; ++x)
                    if (split.at(x, row) != whole.at(x, row) && differing++ == 0)
                        first = "row " + std::to_string(row) + ", column " + std::to_string(x) + ": expected " +
                                text(whole.at(x, row)) + ", actual " + text(split.at(x, row));
            EXPECT_EQ(differing, 0) << "pixels unlike the water pass alone; first at " << first;
        }
    }
    vo::gameData->lastColorPaletteID() = 0;
    vo::backgroundColour = vo::palettes[0][5];

    // The bands wholly out of view are left out: none in the sky, all of them with the sea line
    // across the middle, only the deep ones when the view starts well under the surface.
    const auto bandsDrawn = [] {
        std::vector<int> drawn;
        const auto group = vo::cameraGroup.lock();
        if (!group)
            return drawn;
        int index = 0;
        for (const auto& child : group->getChildren())
            if (const auto band = std::dynamic_pointer_cast<eng::Group>(child))
                if (const auto renderer = band->getComponent<eng::Renderer>();
                    renderer && renderer->getPasses().count(eng::Hash("sea"))) {
                    if (renderer->isActive(vo::scene))
                        drawn.push_back(index);
                    ++index;
                }
        return drawn;
    };
    const std::vector<std::pair<float, std::vector<int>>> inView = {
        {-900.0f, {}}, {-200.0f, {0, 1, 2, 3, 4, 5}}, {60.5f, {3, 4, 5}}, {-365.0f, {0, 1}}};
    for (const auto& [top, expected] : inView) {
        stillAt(-300, top);
        EXPECT_EQ(bandsDrawn(), expected) << "bands drawn with the view's top at " << top;
    }
}

TEST_F(GameRoomPixelsTest, EmptyBatchSwitchesOffAndKeepsItsColours)
{
    const auto& batch = vo::spriteBatch;
    const std::vector<eng::Vector4f> original(vo::palettes[0].begin(), vo::palettes[0].end());
    const std::vector<eng::Vector4f> inverted(vo::palettes[9].begin(), vo::palettes[9].end());
    settleAt(-300, -300);
    ASSERT_TRUE(batch->getRenderer());
    EXPECT_TRUE(batch->getRenderer()->isActive(vo::scene));
    EXPECT_EQ(batchColours(), original);
    const auto lastMesh = batch->getMesh();

    vo::gameData->lastColorPaletteID() = 9;
    batch->clear();
    batch->draw();
    EXPECT_FALSE(batch->getRenderer()->isActive(vo::scene)) << "an empty batch draws nothing";
    EXPECT_EQ(batchColours(), original) << "and keeps its last colours";
    EXPECT_EQ(batch->getMesh(), lastMesh);

    // The next draw with records takes the palette chosen meanwhile and switches on again.
    settleAt(-300, -300);
    EXPECT_TRUE(batch->getRenderer()->isActive(vo::scene));
    EXPECT_EQ(batchColours(), inverted);
}

TEST_F(GameRoomPixelsTest, BatchDrawsPastItsPrimingSize)
{
    // Only the batch's own records: a grid of 150 x 80 two-pixel squares of space colour (the
    // solid blank scaled down), 12,000 sprites against the 10,000 the first mesh made room for.
    room->destroyAll();
    room->beginClear();
    settleAt(-300, -900);
    const auto blank = vo::spriteSheet->getSprite("space_clouds_blank");
    ASSERT_TRUE(blank && !blank->frames.empty());
    const int columns = 150, rows = 80;
    vo::spriteBatch->clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            vo::spriteBatch->add(
                blankSquare(*blank, -300.0f + 4.0f * c + 1.0f, -900.0f + 5.0f * r + 1.0f, 2.0f, 0.5f));
    vo::spriteBatch->draw();
    ASSERT_EQ(vo::spriteBatch->getMesh()->vertexCount(), 4u * columns * rows);
    renderAndRead();

    const Rgb space = paletteColour(0, 1);
    const Rgb background = paletteColour(0, 5);
    int missing = 0, stray = 0;
    std::string firstMissing;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (!near(at(4 * c + dx, 5 * r + dy), space) && missing++ == 0)
                        firstMissing = "sprite " + std::to_string(r * columns + c) + ": " +
                                       text(at(4 * c + dx, 5 * r + dy));
            stray += !near(at(4 * c + 2, 5 * r + 3), background);
        }
    EXPECT_EQ(missing, 0) << firstMissing;
    EXPECT_EQ(stray, 0) << "pixels between the sprites";
}

} // namespace
