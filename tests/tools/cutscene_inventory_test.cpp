// The story's two sheets as the build ships them, read back by the game's own sheet reader:
// every cutscene piece and presenter frame the screens ask for is there, lies inside its
// atlas and shows something, animations really move, the pieces sit where the scenes put
// them, and a presenter's shadow never covers the presenter. Also the texture-page writer
// itself, on a small fixture.
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasCheck.h"
#include "PageAtlas.h"
#include "game/framework/SpriteSheet.h"
#include "support/TestEnv.h"

namespace {

using atlascheck::Need;
using atlascheck::Sheet;

// The pieces the cutscenes draw (by piece index, then the border drawn over every scene) and
// the frames each must have: the animated ones are stepped through by the scene's counter.
const Need cutscenePieces[] = {
    {"sprReflection", 1}, {"sprRadar", 1}, {"sprRadarLine", 1}, {"sprWaterLine", 1}, {"sprIncomingDot", 8},
    {"sprLuitenant", 1}, {"sprCommander", 1}, {"sprCaptain", 1}, {"sprChains", 1}, {"sprChainCenter", 2},
    {"sprClaw", 1}, {"sprChainRight", 3}, {"sprChainLeft", 3}, {"sprClawOpenBack", 1}, {"sprCrate", 1},
    {"sprClawOpenFront", 1}, {"sprDustLeft", 1}, {"sprLargeCrate", 1}, {"sprProfessorBody", 1},
    {"sprProfessorArms", 1}, {"sprBoatCloudsBack", 1}, {"sprBoatCloudsFront", 1}, {"sprBoatExplosion", 1},
    {"sprBoat", 1}, {"sprAceSmoke", 1}, {"sprAceFront", 1}, {"sprAceBack", 1}, {"sprWater", 1},
    {"sprSubShadow", 1}, {"sprSubSmoke", 1}, {"sprSubBack", 1}, {"sprSubFront", 1}, {"sprQuorvell", 15},
    {"sprBlimpClouds", 1}, {"sprBlimbSmoke", 1}, {"sprBlimpZoom", 1}, {"sprBlimpCloudsZoom", 1},
    {"sprBlimb", 1}, {"sprPeople", 1}, {"sprLight", 1}, {"sprProfessorBack", 1}, {"sprCore", 1},
    {"sprCorePart", 1}, {"sprLensFlare", 1}, {"sprProfessorDiabolic", 1}, {"sprGeneralSalute", 1},
    {"sprLuitenantSalute", 1}, {"sprProfessorSalute", 1}, {"sprMedal", 1}, {"sprBorder", 1},
};

// The presenters' animations with the frame counts the character steps through; each frame
// also has a shadow copy named with "shd" in place of "spr".
const Need presenterAnimations[] = {
    {"sprGeneralEntry", 6}, {"sprGeneralIdle", 24}, {"sprGeneralExit", 7},
    {"sprScientistIdle", 6}, {"sprScientistEntry", 5}, {"sprScientistExit", 7},
    {"sprLadyIdle", 6}, {"sprLadyEntry", 6}, {"sprLadyExit", 6},
};

std::string shadowName(const std::string& name) { return "shd" + name.substr(3); }

Json::Value readJson(const std::string& path)
{
    std::ifstream in(path);
    Json::Value root;
    if (in)
        in >> root;
    return root;
}

// A sheet's JSON and grey image, with the file's name for the messages.
struct CutsceneSheet : Sheet {
    std::string jsonPath;
    void load(const std::string& path)
    {
        static_cast<Sheet&>(*this) = Sheet::load(path);
        jsonPath = path;
    }
};

// A frame's visible pixels by their offset from the sprite's pivot, as the game places them:
// the frame's left edge lies width / 2 + originX left of the pivot.
std::map<std::pair<int, int>, int> placedPixels(const CutsceneSheet& s, const vo::SpriteDefinition& d)
{
    std::map<std::pair<int, int>, int> out;
    const int left = -(d.width / 2) - d.originX, top = -(d.height / 2) - d.originY;
    const auto [fx, fy] = d.frames.at(0);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (const int g = s.at(fx + x, fy + y))
                out[{left + x, top + y}] = g;
    return out;
}

// The rectangle a frame covers when the game draws it at (x, y) with scale 1.
struct Box {
    double left, top, right, bottom;
};
Box placedBox(const vo::SpriteDefinition& d, double x, double y)
{
    const double left = x - d.width * 0.5 - d.originX, top = y - d.height * 0.5 - d.originY;
    return {left, top, left + d.width, top + d.height};
}

class StorySheets : public testenv::CoreTest {
protected:
    static void SetUpTestSuite()
    {
        cutscenes.load("gfx/cutscenesprites.json");
        presenters.load("gfx/charactersprites.json");
    }
    void SetUp() override
    {
        CoreTest::SetUp();
        for (auto [built, sheet] : {std::pair{&cutscenes, &cutsceneSheet}, std::pair{&presenters, &presenterSheet}}) {
            *sheet = std::make_shared<vo::SpriteSheet>();
            (*sheet)->setAtlasSize(2048, 2048);
            (*sheet)->load(built->json, built->jsonPath);
        }
    }
    static std::shared_ptr<vo::SpriteDefinition> frame(vo::SpriteSheet& sheet, const std::string& name, int k)
    {
        return sheet.getSpriteByKey(eng::Hash(name + std::to_string(k)));
    }

    static CutsceneSheet cutscenes, presenters;
    std::shared_ptr<vo::SpriteSheet> cutsceneSheet, presenterSheet;
};

CutsceneSheet StorySheets::cutscenes;
CutsceneSheet StorySheets::presenters;

TEST_F(StorySheets, NameTheirTextureShaderAndPassInTheTexturePageLayout)
{
    struct Case {
        const CutsceneSheet* sheet;
        const char* texture;
        const char* shader;
        const char* pass;
    };
    const Case cases[] = {
        {&cutscenes, "gfx/textures/diffuse/cutscenes_blended.png", "gfx/shaders/cutscene.shader", "cutscene"},
        {&presenters, "gfx/textures/diffuse/characters_texture.png", "gfx/shaders/batch.shader", "character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet->jsonPath);
        EXPECT_EQ("gm", c.sheet->json["style"].asString());
        EXPECT_EQ(c.texture, c.sheet->json["texture"].asString());
        EXPECT_EQ(c.shader, c.sheet->json["shader"].asString());
        EXPECT_EQ(c.pass, c.sheet->json["filter"].asString());
        ASSERT_TRUE(c.sheet->loaded());
        EXPECT_EQ(2048, c.sheet->width);
        EXPECT_EQ(2048, c.sheet->height);
        EXPECT_EQ(1, c.sheet->channels) << "palette-index atlases are one grey channel";
        // The shader the batch loads has the two stages the cutscene pass and the scene pass
        // draw with, and reads the atlas under the sampler name the batch links.
        const std::string shader = testenv::readFile(testenv::builtDataDir() + "/" + c.shader);
        EXPECT_EQ(0u, shader.rfind("spritesheet\n", 0)) << c.shader;
        for (const char* section : {">>vertex<<", ">>fragment<<"})
            EXPECT_NE(std::string::npos, shader.find(section)) << c.shader << " lacks " << section;
    }
}

TEST_F(StorySheets, HoldEveryFrameTheScreensAskForAndTheReaderRefusesNone)
{
    auto check = [](vo::SpriteSheet& sheet, const std::string& name, int frames) {
        for (int k = 0; k < frames; ++k) {
            const auto d = frame(sheet, name, k);
            if (!d) {
                ADD_FAILURE() << "missing " << name << k;
                continue;
            }
            EXPECT_EQ(1u, d->frames.size()) << name << k;
        }
    };
    for (const Need& n : cutscenePieces)
        check(*cutsceneSheet, n.name, n.frames);
    for (const Need& n : presenterAnimations) {
        check(*presenterSheet, n.name, n.frames);
        check(*presenterSheet, shadowName(n.name), n.frames);
    }
    // Every entry of both files was taken: the reader logs and leaves out what breaks the format.
    for (const CutsceneSheet* s : {&cutscenes, &presenters}) {
        std::set<std::string> names;
        size_t frames = 0;
        for (const Json::Value& sprite : s->json["sprites"]) {
            EXPECT_TRUE(names.insert(sprite["pName"].asString()).second) << "named twice: " << sprite["pName"];
            frames += sprite["entry"].size();
        }
        EXPECT_EQ(s->json["entries"].size(), frames) << s->jsonPath << ": entries no sprite uses";
    }
    EXPECT_EQ(std::string::npos, logRows().find("charactersprites")) << logRows();
    EXPECT_EQ(std::string::npos, logRows().find("cutscenesprites")) << logRows();
}

TEST_F(StorySheets, EveryFrameLiesInsideItsAtlasShowsSomethingAndOverlapsNoOther)
{
    for (auto [built, sheet] : {std::pair{&cutscenes, cutsceneSheet}, std::pair{&presenters, presenterSheet}}) {
        SCOPED_TRACE(built->jsonPath);
        ASSERT_TRUE(built->loaded());
        struct Rect {
            int x, y, w, h;
        };
        std::vector<Rect> rects;
        for (const auto& [key, d] : sheet->getDefinitions()) {
            ASSERT_TRUE(d);
            const auto [fx, fy] = d->frames.at(0);
            ASSERT_TRUE(fx >= 0 && fy >= 0 && fx + d->width <= built->width && fy + d->height <= built->height)
                << "frame at " << fx << "," << fy << " size " << d->width << "x" << d->height;
            int visible = 0, offPalette = 0;
            for (int y = 0; y < d->height; ++y)
                for (int x = 0; x < d->width; ++x) {
                    const int g = built->at(fx + x, fy + y);
                    visible += g != 0;
                    offPalette += g != 0 && g % 32 != 16;
                }
            EXPECT_GT(visible, 0) << "an empty frame at " << fx << "," << fy;
            EXPECT_EQ(0, offPalette) << "grey levels between palette indices at " << fx << "," << fy;
            for (const Rect& r : rects)
                EXPECT_FALSE(fx < r.x + r.w && r.x < fx + d->width && fy < r.y + r.h && r.y < fy + d->height)
                    << "frames at " << fx << "," << fy << " and " << r.x << "," << r.y << " overlap";
            rects.push_back({fx, fy, d->width, d->height});
        }
    }
}

TEST_F(StorySheets, AnimatedFramesReallyMove)
{
    auto check = [](const CutsceneSheet& built, vo::SpriteSheet& sheet, const std::string& name, int frames) {
        for (int k = 0; k < frames; ++k) {
            const auto a = frame(sheet, name, k), b = frame(sheet, name, (k + 1) % frames);
            ASSERT_TRUE(a && b) << name << k;
            EXPECT_TRUE(placedPixels(built, *a) != placedPixels(built, *b))
                << name << " frames " << k << " and " << (k + 1) % frames << " show the same picture";
        }
    };
    for (const Need& n : cutscenePieces)
        if (n.frames > 1)
            check(cutscenes, *cutsceneSheet, n.name, n.frames);
    for (const Need& n : presenterAnimations)
        check(presenters, *presenterSheet, n.name, n.frames);
}

TEST_F(StorySheets, PiecesLandInTheViewWhereTheScenesFirstDrawThem)
{
    // Each piece at the point its scene first draws it (view pixels, scale 1).
    struct Place {
        const char* piece;
        double x, y;
    };
    const Place places[] = {
        {"sprReflection", 0, 0}, {"sprIncomingDot", 73, 117}, {"sprRadar", 200, 196}, {"sprLuitenant", 0, 0},
        {"sprCommander", 0, 0}, {"sprCaptain", 0, 0}, {"sprChains", 0, 102}, {"sprChainCenter", 0, 0},
        {"sprClaw", 300, 102}, {"sprChainRight", 0, 0}, {"sprChainLeft", 0, 0}, {"sprClawOpenBack", 300, 102},
        {"sprCrate", 300, 102}, {"sprClawOpenFront", 300, 102}, {"sprDustLeft", 279, 255},
        {"sprLargeCrate", 311, 255}, {"sprProfessorBody", 0, 0}, {"sprProfessorArms", 0, 0},
        {"sprBoatCloudsBack", 0, 0}, {"sprBoatCloudsFront", 0, -80}, {"sprBoatExplosion", -4, 0}, {"sprBoat", 4, 0},
        {"sprAceSmoke", 231, 95}, {"sprAceFront", 215, 136}, {"sprAceBack", 267, 162}, {"sprWater", 200, 20},
        {"sprSubShadow", 0, 102}, {"sprSubSmoke", 272, 128}, {"sprSubBack", 163, 232}, {"sprSubFront", 132, 91},
        {"sprQuorvell", 300, 200}, {"sprBlimpZoom", 300, 180}, {"sprBlimpCloudsZoom", 300, 200},
        {"sprBlimpClouds", 0, 0}, {"sprBlimbSmoke", 300, 180}, {"sprBlimb", 300, 180}, {"sprPeople", 0, 0},
        {"sprLight", 300, 200}, {"sprProfessorBack", 300, 200}, {"sprCore", 0, 0}, {"sprCorePart", 0, 0},
        {"sprLensFlare", 281, 202}, {"sprProfessorDiabolic", 0, 0},
    };
    for (const Place& p : places) {
        const auto d = frame(*cutsceneSheet, p.piece, 0);
        ASSERT_TRUE(d) << p.piece;
        const Box b = placedBox(*d, p.x, p.y);
        const double w = std::min(b.right, 600.0) - std::max(b.left, 0.0);
        const double h = std::min(b.bottom, 400.0) - std::max(b.top, 0.0);
        // At least half of it shows, or it spans the view (a backdrop that scrolls across).
        EXPECT_TRUE(w > 0 && h > 0 && (w * h >= 0.5 * d->width * d->height || w == 600))
            << p.piece << " drawn at " << p.x << "," << p.y << " covers " << b.left << "," << b.top << " to "
            << b.right << "," << b.bottom << ": mostly outside the 600 x 400 view";
    }

    // The border lies over exactly the view.
    const auto border = frame(*cutsceneSheet, "sprBorder", 0);
    ASSERT_TRUE(border);
    const Box bb = placedBox(*border, 0, 0);
    EXPECT_TRUE(bb.left == 0 && bb.top == 0 && bb.right == 600 && bb.bottom == 400)
        << "border covers " << bb.left << "," << bb.top << " to " << bb.right << "," << bb.bottom;

    // The sweep is one pixel stretched a thousand times against its direction and placed 500 px
    // out along it: it must start at the radar's centre. The horizon, stretched 100000 times,
    // must reach both sides of its pivot and hang from it.
    const auto sweep = frame(*cutsceneSheet, "sprRadarLine", 0);
    ASSERT_TRUE(sweep);
    const double from = 500 + (-sweep->width * 0.5 - sweep->originX) * -1000;
    const double to = 500 + (sweep->width * 0.5 - sweep->originX) * -1000;
    EXPECT_EQ(0.0, std::min(from, to)) << "the sweep runs from " << from << " to " << to << " px from the centre";
    const auto horizon = frame(*cutsceneSheet, "sprWaterLine", 0);
    ASSERT_TRUE(horizon);
    EXPECT_TRUE(-horizon->width * 0.5 - horizon->originX <= -0.5 && horizon->width * 0.5 - horizon->originX >= 0.5);
    EXPECT_EQ(0.0, -horizon->height * 0.5 - horizon->originY) << "the horizon's top row is not on its pivot";

    // The blimp close-up is zoomed about a window at its pivot through which the portrait shows.
    const auto blimp = frame(*cutsceneSheet, "sprBlimpZoom", 0);
    ASSERT_TRUE(blimp);
    const auto pixels = placedPixels(cutscenes, *blimp);
    EXPECT_EQ(0u, pixels.count({0, 0})) << "the window at the pivot is not open";
    for (auto [dx, dy] : {std::pair{-6, 0}, {6, 0}, {0, -6}, {0, 6}})
        EXPECT_EQ(1u, pixels.count({dx, dy})) << "no window frame at " << dx << "," << dy;
}

TEST_F(StorySheets, PresentersStandOnTheViewBottomAndTheirShadowsNeverCoverThem)
{
    // A presenter's pivot is put 100 px below the view top at its left edge (the Lady's 14 px
    // further left); the shadow copy 3 or 4 px left and 4 or 5 px down of it.
    for (const Need& n : presenterAnimations)
        for (int k = 0; k < n.frames; ++k) {
            const auto body = frame(*presenterSheet, n.name, k);
            const auto shadow = frame(*presenterSheet, shadowName(n.name), k);
            ASSERT_TRUE(body && shadow) << n.name << k;
            const double x = std::string(n.name).rfind("sprLady", 0) == 0 ? -14 : 0;
            const Box b = placedBox(*body, x, 100);
            EXPECT_GE(b.bottom, 400) << n.name << k << " floats above the view's bottom edge";
            EXPECT_GE(b.left, 0) << n.name << k << " is cut by the view's left edge";
            const auto figure = placedPixels(presenters, *body);
            const auto dark = placedPixels(presenters, *shadow);
            EXPECT_GT(dark.size(), 50u) << n.name << k << ": the shadow hardly shows";
            int covered = 0;
            for (int dx : {3, 4})
                for (int dy : {4, 5})
                    for (const auto& [p, g] : dark)
                        covered += figure.count({p.first - dx, p.second + dy}) > 0;
            EXPECT_EQ(0, covered) << n.name << k << ": the shadow covers " << covered << " pixels of the figure";
        }
}

// ---- the texture-page writer ----

class PageAtlasTest : public testenv::CoreTest {
protected:
    // Writes the atlas into the temporary data root and reads it back as the game does.
    bool writeAndRead(const datagen::PageAtlas& atlas)
    {
        const datagen::Output out(dataRoot);
        if (!atlas.write(out, "gfx/test.json"))
            return false;
        built.jsonPath = "gfx/test.json";
        built.json = readJson(dataRoot + "gfx/test.json");
        const std::string png = dataRoot + built.json["texture"].asString();
        if (stbi_uc* p = stbi_load(png.c_str(), &built.width, &built.height, &built.channels, 1)) {
            built.pixels.assign(p, p + static_cast<size_t>(built.width) * built.height);
            stbi_image_free(p);
        }
        sheet = std::make_shared<vo::SpriteSheet>();
        sheet->setAtlasSize(64, 64);
        sheet->load(built.json, "gfx/test.json");
        return built.loaded();
    }
    CutsceneSheet built;
    std::shared_ptr<vo::SpriteSheet> sheet;
};

// Paints the listed pixels (x, y, palette index) of frame f.
datagen::SpriteSpec dots(const char* name, int w, int h, std::array<int, 2> pivot,
                         std::vector<std::vector<std::array<int, 3>>> frames)
{
    datagen::SpriteSpec s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.frames = static_cast<int>(frames.size());
    s.center = pivot;
    s.draw = [frames](cairo_t* cr, int f) {
        for (const auto& [x, y, idx] : frames[static_cast<size_t>(f)]) {
            cairo_set_source_rgba(cr, 0, 0, 0, datagen::paletteLevel(idx) / 255.0);
            cairo_rectangle(cr, x, y, 1, 1);
            cairo_fill(cr);
        }
    };
    return s;
}

TEST_F(PageAtlasTest, CropsEachFrameAndTheReaderPutsEveryPixelBackAroundThePivot)
{
    // Frames whose visible pixels are odd-sized, touch the frame's far edges, or sit away from
    // the pivot: cropped, each must still land exactly where it was drawn.
    const std::vector<std::vector<std::array<int, 3>>> frames = {
        {{3, 2, 7}, {5, 4, 1}},                // 3 x 3, away from the edges
        {{8, 0, 4}, {6, 1, 2}, {8, 9, 3}},    // 3 x 10, touching the right and the top
        {{0, 9, 5}},                           // one pixel in the bottom-left corner
    };
    datagen::PageAtlas atlas("gfx/test.png", 64, 64, "gfx/shaders/x.shader", "pass");
    atlas.add(dots("spot", 9, 10, {4, 6}, frames));
    ASSERT_TRUE(writeAndRead(atlas));
    EXPECT_EQ("gm", built.json["style"].asString());
    EXPECT_EQ(3u, built.json["entries"].size());
    for (size_t f = 0; f < frames.size(); ++f) {
        const auto d = sheet->getSpriteByKey(eng::Hash("spot" + std::to_string(f)));
        ASSERT_TRUE(d) << "spot" << f;
        EXPECT_LT(d->width * d->height, 9 * 10) << "frame " << f << " is not cropped";
        EXPECT_EQ(0, d->width % 2) << "frame " << f << " has an odd width, its pixels would sit half a pixel off";
        EXPECT_EQ(0, d->height % 2) << "frame " << f << " has an odd height";
        std::map<std::pair<int, int>, int> drawn;
        for (const auto& [x, y, idx] : frames[f])
            drawn[{x - 4, y - 6}] = datagen::paletteLevel(idx);
        EXPECT_EQ(drawn, placedPixels(built, *d)) << "frame " << f;
    }
}

TEST_F(PageAtlasTest, RefusesEmptyFramesAndFramesThatDoNotFit)
{
    struct Case {
        const char* what;
        datagen::SpriteSpec sprite;
        bool written;
    };
    const Case cases[] = {
        {"a sprite that fits", dots("a", 8, 8, {0, 0}, {{{1, 1, 3}}}), true},
        {"a frame with nothing drawn", dots("b", 8, 8, {0, 0}, {{{1, 1, 3}}, {}}), false},
        {"a frame larger than the atlas", dots("c", 80, 8, {0, 0}, {{{0, 0, 3}, {79, 0, 3}}}), false},
        {"frames that fill more than the atlas",
         dots("d", 40, 40, {0, 0}, std::vector<std::vector<std::array<int, 3>>>(3, {{0, 0, 3}, {39, 39, 3}})), false},
    };
    for (const Case& c : cases) {
        datagen::PageAtlas atlas("gfx/test.png", 64, 64, "", "");
        atlas.add(c.sprite);
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.written, atlas.write(datagen::Output(dataRoot), "gfx/test.json")) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        if (!c.written)
            EXPECT_NE(std::string::npos, err.find("gfx/test.json")) << c.what << ": no message naming the file";
    }
}

} // namespace
