// The game sheet as the build ships it: every sprite the game asks for by name is there with
// at least the frames the game steps through, every frame lies inside the atlas and shows
// something, the pivots the game's placement relies on are where it needs them, and the big
// craft are drawn as the small sprites are, with their guns and screw where the game puts them;
// the guns turn, recoil and flash, and the far traffic is drawn like the near craft in hazy tones.
#include <algorithm>
#include <set>
#include <string>

#include "AtlasCheck.h"

namespace {

using atlascheck::Need;
using atlascheck::Sprite;

// The data inventory of "gfx/sprites.json": the names the game's code and its tuning files
// ask for, with the fewest frames each must have.
const std::vector<Need> gameSheetInventory = {
    // The world.
    {"ocean_line", 1}, {"space_clouds", 3}, {"space_clouds_blank", 1}, {"clouds", 6},
    {"parallax_clouds", 1},
    {"bg_boat", 1}, {"bg_plane", 1}, {"bg_jet", 1}, {"bg_jet_trail", 1}, {"bg_blimp", 1},
    {"bg_sub", 1}, {"bg_ace", 1},
    // The launch submarine, the plane's parts and their boost flames.
    {"uvromer", 1},
    {"body_original", 1}, {"body_armor", 1}, {"body_light", 1}, {"body_ram", 1},
    {"body_bomb", 1}, {"body_nuke", 1},
    {"engine_original", 2}, {"engine_twin", 2}, {"engine_jet", 2}, {"engine_rocket", 2},
    {"engine_gungine", 2}, {"engine_hover", 2},
    {"fx_booststart", 2}, {"fx_boostloop", 2}, {"fx_boostidle", 2}, {"fx_superbooststart", 2},
    {"fx_superboostloop", 2}, {"fx_hoverboost", 2},
    {"wings_original", 1}, {"wings_laser", 1}, {"wings_spread", 1}, {"wings_missiles", 1},
    {"wings_cannon", 1}, {"wings_submarine", 1},
    // Weapons and their shots.
    {"laser_charge", 2}, {"projectile_bullet", 2}, {"projectile_spreadbullet", 1},
    {"projectile_plasmabullet", 2}, {"projectile_plasmaball", 1}, {"projectile_laser", 1},
    {"projectile_homing_missile", 1}, {"projectile_bomb", 1}, {"fx_planepart", 2},
    // Particles: splashes, hits, smoke, trails, flashes, boost and repair effects. The
    // sea wake's image index runs over ten steps of spray; the boost splash starts four
    // frames from either end.
    {"fx_splash_small", 3}, {"fx_splash_medium", 3}, {"fx_splash_big", 3}, {"fx_splash_sub", 3},
    {"fx_bullet_hit", 2}, {"fx_player_hit", 2}, {"fx_poof", 2}, {"fx_drip", 1},
    {"fx_smoke", 2}, {"fx_smoke_long", 2}, {"fx_boattrail", 2}, {"fx_bigboattrail", 2},
    {"fx_jet_trail", 2}, {"fx_missiletrail", 2}, {"fx_watertrail", 10},
    {"fx_ebullet_fade", 2}, {"fx_spreadfade", 2}, {"fx_ebigflash", 2}, {"fx_lasersplash", 2},
    {"fx_plasma_hit", 2}, {"fx_fireflash", 2}, {"fx_missilefireflash", 2},
    {"fx_spreadfireflash", 2}, {"fx_plasmafireflash", 2}, {"fx_boostcircle", 2},
    {"fx_boosthover_fade", 2}, {"fx_repair", 2}, {"fx_ace_boostend", 2}, {"fx_boostsplash", 8},
    // Explosions, one frame per step of the blast.
    {"fx_explosion_tiny", 4}, {"fx_explosion_small", 4}, {"fx_explosion_medium", 8},
    {"fx_explosion_big", 10}, {"fx_explosion_part", 3},
    // Enemies. The four large kinds are hit-tested by the pixels of exactly these names.
    {"blimp", 1}, {"big_boat", 1}, {"submarine", 1}, {"acemarine", 1},
    {"fighter_body", 1}, {"fighter_wings", 1}, {"jet_body", 1}, {"jet_wings", 1},
    {"ace_body", 1}, {"ace_wings", 1}, {"laserace_body", 1}, {"laserace_wings", 1},
    {"boat", 1}, {"enemy_missile", 1},
    {"boat_gun", 2}, {"big_boat_gun", 2}, {"blimp_gun", 2}, {"acemarine_gun", 2},
    {"projectile_ebullet", 2}, {"projectile_artillery_bullet", 1}, {"projectile_Elaser", 6},
    {"fx_jetboost", 2}, {"fx_aceboost_start", 2}, {"fx_aceboost_loop", 2},
    {"jet_wings_crash", 1}, {"jet_body_crash", 1}, {"small_boat_sink", 1}, {"big_boat_sink", 1},
    {"blimp_anim", 2}, {"blimp_die", 1}, {"submarine_sink", 1},
    // The credits.
    {"volandros_logo", 1}, {"credit_heads", 5},
};

class GameSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sheet = atlascheck::Sheet::load("gfx/sprites.json"); }

    static atlascheck::Sheet sheet;
};

atlascheck::Sheet GameSheet::sheet;

TEST_F(GameSheet, NamesTheTextureShaderAndPassTheGameBatchDrawsWith)
{
    EXPECT_EQ("gfx/textures/diffuse/sheet1grey.png", sheet.json["texture"].asString());
    EXPECT_EQ("gfx/shaders/batch.shader", sheet.json["shader"].asString());
    EXPECT_EQ("batch", sheet.json["filter"].asString());
    EXPECT_NE("gm", sheet.json["style"].asString()) << "the game sheet uses the plain layout";
    ASSERT_TRUE(sheet.loaded()) << "no gfx/sprites.json or its texture in the built data root";
    EXPECT_EQ(2048, sheet.width);
    EXPECT_EQ(1024, sheet.height);
    EXPECT_EQ(1, sheet.channels);
}

TEST_F(GameSheet, HoldsEveryNameTheGameAsksForWithEnoughFrames)
{
    atlascheck::expectInventory(sheet, gameSheetInventory);
}

TEST_F(GameSheet, EveryFrameLiesInsideTheAtlasShowsSomethingAndOnlyPaletteLevels)
{
    atlascheck::expectFramesInsideVisibleAndOnPalette(sheet);
}

TEST_F(GameSheet, NoTwoFramesShareAtlasPixels) { atlascheck::expectNoSharedPixels(sheet); }

// Pivot offsets as the sheet reader derives them: centre minus half the size (integer halves).
TEST_F(GameSheet, PivotsSitWhereTheGamePlacesTheSprites)
{
    auto& sprites = sheet.sprites;
    // The sea is drawn at x2 centred on the view: 300 px cover the 600-px view.
    EXPECT_GE(sprites["ocean_line"].w, 300);
    // The space band tiles every 600 px; its blank grows upward from its bottom edge.
    EXPECT_EQ(600, sprites["space_clouds"].w);
    EXPECT_EQ(600, sprites["space_clouds_blank"].w);
    EXPECT_EQ(sprites["space_clouds_blank"].h, sprites["space_clouds_blank"].cy);
    // The beam is placed at o + 50000 d with an x scale of 50000: the scaled frame must begin
    // exactly at o, so its left edge lies one pixel behind the pivot.
    for (const char* beam : {"projectile_laser", "projectile_Elaser"}) {
        const Sprite& laser = sprites[beam];
        const int ox = laser.cx - laser.w / 2;
        EXPECT_EQ(-1.0, -laser.w * 0.5 - ox)
            << beam << " starts " << (-laser.w * 0.5 - ox + 1) * 50000 << " units ahead of its origin";
    }
    // The jet's trail streams behind the jet from the pivot at its front end.
    EXPECT_EQ(sprites["bg_jet_trail"].w, sprites["bg_jet_trail"].cx);
    // The plane's parts share one frame and pivot, so they stack into one plane.
    const std::vector<std::vector<const char*>> stacks = {
        {"body_original", "body_nuke", "engine_original", "engine_hover", "wings_original",
         "wings_submarine"},
        {"jet_body", "jet_wings", "fx_jetboost", "jet_body_crash", "jet_wings_crash"},
        {"ace_body", "ace_wings", "laserace_body", "fx_aceboost_start", "fx_aceboost_loop"},
        {"fighter_body", "fighter_wings"},
    };
    for (const auto& stack : stacks) {
        const Sprite& first = sprites[stack[0]];
        for (const char* part : stack) {
            EXPECT_EQ(first.w, sprites[part].w) << part;
            EXPECT_EQ(first.h, sprites[part].h) << part;
            EXPECT_EQ(first.cx, sprites[part].cx) << part;
            EXPECT_EQ(first.cy, sprites[part].cy) << part;
        }
    }
    // The player's boost flames reach further back than the parts: a wider frame whose pivot
    // lies as far from its right, top and bottom edges as the parts' does.
    const Sprite& body = sprites["body_original"];
    for (const char* flame : {"fx_booststart", "fx_boostloop", "fx_boostidle", "fx_superbooststart",
                              "fx_superboostloop", "fx_hoverboost"}) {
        const Sprite& s = sprites[flame];
        EXPECT_GE(s.w, body.w) << flame;
        EXPECT_EQ(body.w - body.cx, s.w - s.cx) << flame;
        EXPECT_EQ(body.cy, s.cy) << flame;
        EXPECT_EQ(body.h, s.h) << flame;
    }
}

// Palette index of a frame pixel, -1 where the frame is empty or outside it.
int indexAt(const atlascheck::Sheet& sheet, const Sprite& s, size_t f, int x, int y)
{
    if (x < 0 || y < 0 || x >= s.w || y >= s.h)
        return -1;
    const int grey = sheet.at(s, f, x, y);
    return grey == 0 ? -1 : grey / 32;
}

TEST_F(GameSheet, BigCraftAreOutlinedSolidShapesWithTheirGunsOnTheHull)
{
    // Gun mounts from the craft's pivot, as the game places the guns (mirrored craft mirror
    // them with the art).
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> mounts;
    } craft[] = {
        {"blimp", {{-41, -88}, {-147, -88}, {-13, 80}, {-55, 80}}},
        {"big_boat", {{-68, -24}, {68, -24}}},
        {"acemarine", {{-74, -16}, {74, -16}}},
        {"boat", {{-15, -10}}},
        {"submarine", {}},
    };
    for (const auto& c : craft) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sheet.has(c.name));
        const Sprite& s = sheet.sprites.at(c.name);
        auto at = [&](int x, int y) { return indexAt(sheet, s, 0, x, y); };
        auto body = [&](int x, int y) { return at(x, y) > 0; };
        int openRim = 0, thin = 0, loose = 0;
        std::string firstFault;
        auto fault = [&](int& count, const char* what, int x, int y) {
            if (count++ == 0 && firstFault.empty())
                firstFault = std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y);
        };
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const int i = at(x, y);
                if (i < 0)
                    continue;
                // The silhouette's edge is the dark outline all round.
                if (i != 0 && (at(x - 1, y) < 0 || at(x + 1, y) < 0 || at(x, y - 1) < 0 || at(x, y + 1) < 0))
                    fault(openRim, "a light pixel on the edge", x, y);
                // Every lit pixel belongs to a solid 2 x 2 block: no 1-px-thin parts.
                bool block = false;
                for (int dy = -1; dy <= 0; ++dy)
                    for (int dx = -1; dx <= 0; ++dx)
                        block |= at(x + dx, y + dy) >= 0 && at(x + dx + 1, y + dy) >= 0 &&
                                 at(x + dx, y + dy + 1) >= 0 && at(x + dx + 1, y + dy + 1) >= 0;
                if (i != 0 && !block)
                    fault(thin, "a thin pixel", x, y);
                // Dark pixels outline or detail a body: none stands alone as a line or a double rim.
                bool near = false;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        near |= body(x + dx, y + dy);
                if (i == 0 && !near)
                    fault(loose, "a dark pixel away from the body", x, y);
            }
        EXPECT_EQ(0, openRim) << firstFault;
        EXPECT_EQ(0, thin) << firstFault;
        EXPECT_EQ(0, loose) << firstFault;
        // Each gun stands on the craft: drawn pixels at its mount or just below it.
        for (const auto& [mx, my] : c.mounts) {
            const int x = s.cx + mx, y = s.cy + my;
            int under = 0;
            for (int dy = 0; dy <= 4; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    under += at(x + dx, y + dy) >= 0;
            EXPECT_GE(under, 10) << "the gun at " << mx << "," << my << " hangs in the air";
        }
    }
}

// Faults of a frame drawn as the turned and far sprites must be: a rim pixel (beside the empty
// frame) not in the rim's index, a drawn pixel in no solid 2 x 2 block, a pixel in an index
// the sprite may not use. The first one found is named.
struct FrameFaults {
    int openRim = 0, thin = 0, foreign = 0;
    std::string first;
    bool clean() const { return openRim == 0 && thin == 0 && foreign == 0; }
};

FrameFaults frameFaults(const atlascheck::Sheet& sheet, const Sprite& s, size_t f, int rim, int lowest)
{
    FrameFaults out;
    auto at = [&](int x, int y) { return indexAt(sheet, s, f, x, y); };
    auto note = [&](int& count, const char* what, int x, int y) {
        if (count++ == 0 && out.first.empty())
            out.first = std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y);
    };
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const int i = at(x, y);
            if (i < 0)
                continue;
            if (i != rim && (at(x - 1, y) < 0 || at(x + 1, y) < 0 || at(x, y - 1) < 0 || at(x, y + 1) < 0))
                note(out.openRim, "an unrimmed edge pixel", x, y);
            bool block = false;
            for (int dy = -1; dy <= 0; ++dy)
                for (int dx = -1; dx <= 0; ++dx)
                    block |= at(x + dx, y + dy) >= 0 && at(x + dx + 1, y + dy) >= 0 && at(x + dx, y + dy + 1) >= 0 &&
                             at(x + dx + 1, y + dy + 1) >= 0;
            if (i != rim && !block)
                note(out.thin, "a thin pixel", x, y);
            if (i < lowest)
                note(out.foreign, "a pixel darker than the sprite's tones", x, y);
        }
    return out;
}

// The guns turn with their aim: a round housing on the pivot, rimmed in the darkest index at
// rest and running out, with nothing one pixel thin; the shot's frame pulls the barrel back and
// shows a bright flash past the muzzle.
TEST_F(GameSheet, GunsTurnOnTheirHousingRimmedAndRecoilWithAFlash)
{
    for (const char* name : {"boat_gun", "big_boat_gun", "blimp_gun", "acemarine_gun"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sheet.has(name));
        const Sprite& s = sheet.sprites.at(name);
        ASSERT_EQ(3u, s.frames.size()) << "rest, running out, the shot";
        EXPECT_EQ(s.h / 2, s.cx);
        EXPECT_EQ(s.h / 2, s.cy);
        // The furthest column of the rim right of the pivot: the muzzle, per frame.
        std::vector<int> reach;
        for (size_t f = 0; f < s.frames.size(); ++f) {
            // The housing covers the pivot and its neighbourhood in every frame.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    EXPECT_GT(indexAt(sheet, s, f, s.cx + dx, s.cy + dy), 0) << "frame " << f << " housing at " << dx << "," << dy;
            int muzzle = 0;
            for (int x = s.cx; x < s.w; ++x)
                for (int y = 0; y < s.h; ++y)
                    if (indexAt(sheet, s, f, x, y) == 0)
                        muzzle = std::max(muzzle, x);
            reach.push_back(muzzle);
            if (f + 1 < s.frames.size()) {
                const FrameFaults faults = frameFaults(sheet, s, f, 0, 0);
                EXPECT_TRUE(faults.clean()) << "frame " << f << ": " << faults.first;
            }
        }
        EXPECT_GT(reach[0], reach[1]) << "the barrel does not run back";
        EXPECT_GT(reach[1], reach[2]) << "the barrel does not recoil";
        // The flash: white pixels past the recoiled muzzle, only in the shot's frame.
        for (size_t f = 0; f < s.frames.size(); ++f) {
            int flash = 0;
            for (int x = 0; x < s.w; ++x)
                for (int y = 0; y < s.h; ++y)
                    flash += x > s.cx + 2 && indexAt(sheet, s, f, x, y) == 7;
            if (f + 1 == s.frames.size())
                EXPECT_GE(flash, 3) << "no flash at the shot";
            else
                EXPECT_EQ(0, flash) << "frame " << f << " flashes";
        }
    }
}

// The far traffic is drawn as the near craft are, one closed rim round each silhouette and no
// pixel standing alone, but in the hazy tones: nothing as dark as the near craft's outline or
// hull, so it stays behind the fight. The jet's trail is vapour, not a craft.
TEST_F(GameSheet, FarTrafficIsRimmedSolidAndHazy)
{
    for (const char* name : {"bg_boat", "bg_plane", "bg_jet", "bg_blimp", "bg_sub", "bg_ace"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sheet.has(name));
        const Sprite& s = sheet.sprites.at(name);
        const FrameFaults faults = frameFaults(sheet, s, 0, 2, 2);
        EXPECT_TRUE(faults.clean()) << faults.first;
        // Shaded, not flat: the rim and at least three tones inside it.
        std::set<int> tones;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (indexAt(sheet, s, 0, x, y) > 2)
                    tones.insert(indexAt(sheet, s, 0, x, y));
        EXPECT_GE(tones.size(), 3u);
    }
}

TEST_F(GameSheet, TheBlimpsScrewTurnsOnItsStern)
{
    ASSERT_TRUE(sheet.has("blimp") && sheet.has("blimp_anim"));
    const Sprite& hull = sheet.sprites.at("blimp");
    const Sprite& screw = sheet.sprites.at("blimp_anim");
    ASSERT_GE(screw.frames.size(), 2u);
    for (size_t f = 0; f < screw.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // Both are drawn at the blimp's position: a screw pixel lands on the hull's pixel that
        // lies as far from the hull's pivot.
        int touching = 0, outside = 0, changed = 0;
        for (int y = 0; y < screw.h; ++y)
            for (int x = 0; x < screw.w; ++x) {
                const int here = indexAt(sheet, screw, f, x, y);
                const int before = indexAt(sheet, screw, (f + screw.frames.size() - 1) % screw.frames.size(), x, y);
                changed += here != before;
                if (here < 0)
                    continue;
                const int hx = x - screw.cx + hull.cx, hy = y - screw.cy + hull.cy;
                outside += hx < 0 || hy < 0 || hx >= hull.w || hy >= hull.h;
                touching += indexAt(sheet, hull, 0, hx, hy) >= 0;
            }
        EXPECT_EQ(0, outside) << "screw pixels beyond the blimp's frame";
        EXPECT_GT(touching, 0) << "the screw does not meet the hull";
        EXPECT_GT(changed, 20) << "the screw does not turn from the frame before";
        // Its middle lies at the stern, the hull's last tenth (the nose points left).
        EXPECT_GT(screw.w / 2 - screw.cx + hull.cx, hull.w * 9 / 10) << "the screw is not at the stern";
    }
}

} // namespace
