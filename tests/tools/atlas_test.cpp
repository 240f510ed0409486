// The generator's atlas: palette indices land as exact grey levels, frames pack without
// overlapping, and the JSON names every frame where its pixels are.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StbDecoder.h"

#include "Atlas.h"
#include "ShelfPacker.h"
#include "support/TestEnv.h"

namespace {

// Each test gets a fresh temporary root, and the atlas files are written under root + "/out".
class AtlasTest : public testenv::TempDirTest {};

TEST(ShelfPackerTest, PlacesAlongShelvesAndRefusesWhenFull)
{
    datagen::ShelfPacker p(10, 6, 0);
    // The cases run in order on one packer. 4x3 goes at (0,0) and 4x2 beside it at (4,0). The next
    // 4x2 would reach x 12 > 10, so it opens a shelf at y 3, the first shelf's height. 6x3 fills
    // that shelf to x 10, and 1x1 would need a shelf at y 6, past the page.
    struct Case { int w, h; bool ok; int x, y; } cases[] = {
        {4, 3, true, 0, 0}, {4, 2, true, 4, 0}, {4, 2, true, 0, 3}, // third opens shelf 2 at y 3
        {6, 3, true, 4, 3}, {1, 1, false, 0, 0},                     // page full below y 6
        {11, 1, false, 0, 0},                                         // wider than the page
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        EXPECT_EQ(c.ok, p.place(c.w, c.h, x, y)) << c.w << "x" << c.h;
        // A position is compared only when the placement was accepted.
        if (c.ok) {
            EXPECT_EQ(c.x, x) << c.w << "x" << c.h;
            EXPECT_EQ(c.y, y) << c.w << "x" << c.h;
        }
    }
}

TEST_F(AtlasTest, PaletteIndicesAreExactGreyLevelsAndFramesAreWhereTheJsonSays)
{
    datagen::Atlas atlas("gfx/t.png", 64, 32, "gfx/shaders/batch.shader", "batch");
    datagen::SpriteSpec s;
    s.name = "box";
    s.width = 8;
    s.height = 6;
    s.frames = 3;
    // Frame f is filled with index f + 2, so frames 0..2 carry indices 2, 3 and 4 in a 5x4 box
    // from (1,1).
    s.draw = [](cairo_t* cr, int frame) {
        datagen::setIndex(cr, frame + 2);
        cairo_rectangle(cr, 1, 1, 5, 4);
        cairo_fill(cr);
    };
    atlas.add(s);
    datagen::Output out(root + "/out");
    ASSERT_TRUE(atlas.write(out, "gfx/t.json"));

    std::ifstream jf(root + "/out/gfx/t.json");
    Json::Value j;
    jf >> j;
    EXPECT_EQ("gfx/t.png", j["texture"].asString());
    const Json::Value& e = j["sprites"][0];
    EXPECT_EQ("box", e["name"].asString());
    // The hull spans x 1 to 6, with the right edge exclusive: the rectangle's 1 + 5.
    EXPECT_EQ(1, e["hull"][0].asInt());
    EXPECT_EQ(6, e["hull"][2].asInt());
    // "subs" holds an x, y pair per frame: 3 frames, 6 numbers.
    ASSERT_EQ(6u, e["subs"].size());

    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load((root + "/out/gfx/t.png").c_str(), &w, &h, &n, 0);
    ASSERT_NE(nullptr, px);
    EXPECT_EQ(64, w);
    EXPECT_EQ(1, n);
    for (int f = 0; f < 3; ++f) {
        const int fx = e["subs"][2 * f].asInt(), fy = e["subs"][2 * f + 1].asInt();
        // Pixel (0,0) lies outside the painted box and must stay 0, while (2,2) lies inside it.
        EXPECT_EQ(0, px[fy * w + fx]) << "frame " << f << " corner is empty";
        EXPECT_EQ(datagen::paletteLevel(f + 2), px[(fy + 2) * w + fx + 2]) << "frame " << f;
    }
    stbi_image_free(px);
}

TEST_F(AtlasTest, RefusesASpriteThatDoesNotFitOrDrawsNothing)
{
    datagen::Output out(root + "/out");
    datagen::Atlas big("gfx/a.png", 16, 16, "", "");
    // A 32x32 sprite cannot go on a 16x16 page, so nothing is written.
    big.add({"huge", 32, 32, 1, std::nullopt, std::nullopt, [](cairo_t* cr, int) {
                 datagen::setIndex(cr, 1);
                 cairo_paint(cr);
             }});
    EXPECT_FALSE(big.write(out, "gfx/a.json"));

    datagen::Atlas blank("gfx/b.png", 16, 16, "", "");
    // A sprite that paints nothing is refused as well.
    blank.add({"blank", 4, 4, 1, std::nullopt, std::nullopt, [](cairo_t*, int) {}});
    EXPECT_FALSE(blank.write(out, "gfx/b.json"));
}

} // namespace
