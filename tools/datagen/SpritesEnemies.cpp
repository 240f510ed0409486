// The enemies, their guns, shots, wrecks and boost flames, and the credits' pictures.
//
// Enemy aircraft share the player's layout (side-view body, top-view wings, one frame and
// pivot for all parts, nose to the right) but wear the light tan tones with a black outline,
// so they stand apart from the player's dark crimson plane. Ships sit with their pivot on the
// water line, bow to the right (the game mirrors them when they sail left).
#include <cmath>

#include "DrawHelpers.h"
#include "Sprites.h"

namespace datagen {

namespace {

const Shade enemy{0, 2, 3, 4, 2, 1};
const Shade steel{0, 1, 2, 3, 2, 1};
const Shade burnt{0, 0, 1, 2, 2, 1};
// The big hulls: the same tones, the turn of the surface wider and dithered.
Shade big(Shade s, int darkOff = 3, int lightOff = 2, int band = 3)
{
    s.darkOff = darkOff;
    s.lightOff = lightOff;
    s.band = band;
    return s;
}
const Shade glass{0, 5, 6, 7, 1, 1};

// --- Aircraft --------------------------------------------------------------------------

void fighterBody(cairo_t* cr, const Shade& s)
{
    shadedPoly(cr, {{2, 7}, {6, 7}, {9, 11}, {3, 12}}, s);
    shadedPoly(cr, {{2, 12}, {9, 10.5}, {18, 10.5}, {23, 12.5}, {18, 14.5}, {8, 14.5}, {2, 13.5}}, s);
    shadedEllipse(cr, 14, 10.5, 2.5, 1.6, glass);
}

void fighterWings(cairo_t* cr, const Shade& s)
{
    shadedPoly(cr, {{10, 2}, {15, 3}, {16, 10}, {16, 14}, {15, 21}, {10, 22}, {11, 12}}, s);
}

SpriteSpec fighter_body() { return sprite("fighter_body", 24, 24, 1, [](cairo_t* cr, int) { fighterBody(cr, enemy); }); }
SpriteSpec fighter_wings() { return sprite("fighter_wings", 24, 24, 1, [](cairo_t* cr, int) { fighterWings(cr, enemy); }); }

void jetBody(cairo_t* cr, const Shade& s)
{
    shadedPoly(cr, {{3, 8}, {7, 8}, {12, 13}, {4, 14}}, s);
    shadedPoly(cr, {{4, 13}, {12, 12}, {22, 12}, {28, 14}, {22, 16}, {12, 16.5}, {4, 16}}, s);
    shadedEllipse(cr, 18, 12, 3, 1.5, glass);
}

void jetWings(cairo_t* cr, const Shade& s)
{
    shadedPoly(cr, {{8, 2}, {11, 2}, {20, 13}, {20, 15}, {11, 26}, {8, 26}, {11, 14}}, s);
}

SpriteSpec jet_body() { return sprite("jet_body", 28, 28, 1, [](cairo_t* cr, int) { jetBody(cr, enemy); }); }
SpriteSpec jet_wings() { return sprite("jet_wings", 28, 28, 1, [](cairo_t* cr, int) { jetWings(cr, enemy); }); }

// A flame out of the tail at (x, y), flickering over the frames.
void afterburner(cairo_t* cr, double x, double y, double len, double r, int f)
{
    const double l = len * (1.0 + 0.25 * ((f % 3) - 1));
    fillPoly(cr, {{x, y - r}, {x - l, y}, {x, y + r}}, 3);
    fillPoly(cr, {{x, y - r * 0.6}, {x - l * 0.7, y}, {x, y + r * 0.6}}, 6);
    fillPoly(cr, {{x, y - r * 0.3}, {x - l * 0.4, y}, {x, y + r * 0.3}}, 7);
}

// The jet's afterburner: its frame is the jet's frame, which also gives the jet's bounds.
SpriteSpec fx_jetboost()
{
    return sprite("fx_jetboost", 28, 28, 3, [](cairo_t* cr, int f) { afterburner(cr, 4, 14, 5, 1.8, f); });
}

SpriteSpec jet_body_crash()
{
    return sprite("jet_body_crash", 28, 28, 1, [](cairo_t* cr, int) {
        jetBody(cr, burnt);
        fillPoly(cr, {{20, 11}, {23, 9}, {22, 13}}, 0);
        fillCircle(cr, 10, 14, 1.5, 4);
    });
}

SpriteSpec jet_wings_crash()
{
    return sprite("jet_wings_crash", 28, 28, 1, [](cairo_t* cr, int) {
        shadedPoly(cr, {{8, 6}, {11, 5}, {20, 13}, {20, 15}, {11, 26}, {8, 26}, {11, 14}}, burnt);
    });
}

void aceBody(cairo_t* cr, const Shade& s, int stripe)
{
    shadedPoly(cr, {{2, 8}, {6, 8}, {10, 13}, {3, 14}}, s);
    shadedPoly(cr, {{3, 13}, {10, 11.5}, {20, 11.5}, {27, 14}, {20, 16.5}, {10, 16.5}, {3, 15}}, s);
    line(cr, 6, 14, 24, 14, 1, stripe);
    shadedEllipse(cr, 16, 11.5, 3, 1.8, glass);
}

void aceWings(cairo_t* cr, const Shade& s)
{
    shadedPoly(cr, {{7, 1}, {11, 1}, {19, 12}, {19, 16}, {11, 27}, {7, 27}, {12, 14}}, s);
    shadedPoly(cr, {{3, 8}, {6, 8}, {7, 14}, {6, 20}, {3, 20}}, s);
}

SpriteSpec ace_body() { return sprite("ace_body", 28, 28, 1, [](cairo_t* cr, int) { aceBody(cr, steel, 4); }); }
SpriteSpec ace_wings() { return sprite("ace_wings", 28, 28, 1, [](cairo_t* cr, int) { aceWings(cr, steel); }); }

SpriteSpec laserace_body()
{
    return sprite("laserace_body", 28, 28, 1, [](cairo_t* cr, int) {
        aceBody(cr, steel, 7);
        line(cr, 22, 17, 28, 17, 1.5, 0);
        putPixel(cr, 27, 17, 7);
    });
}

SpriteSpec laserace_wings()
{
    return sprite("laserace_wings", 28, 28, 1, [](cairo_t* cr, int) {
        aceWings(cr, steel);
        for (double y : {5.0, 23.0})
            line(cr, 14, y, 22, y, 1.5, 7);
    });
}

SpriteSpec fx_aceboost_start()
{
    return sprite("fx_aceboost_start", 28, 28, 4, [](cairo_t* cr, int f) { afterburner(cr, 4, 14, 2 + f * 1.5, 1 + f * 0.4, f); });
}

SpriteSpec fx_aceboost_loop()
{
    return sprite("fx_aceboost_loop", 28, 28, 3, [](cairo_t* cr, int f) { afterburner(cr, 4, 14, 7, 2.6, f); });
}

SpriteSpec enemy_missile()
{
    return sprite("enemy_missile", 18, 8, 1, [](cairo_t* cr, int) {
        fillPoly(cr, {{0, 4}, {3, 2.5}, {3, 5.5}}, 7);
        shadedPoly(cr, {{3, 2.5}, {14, 2.5}, {18, 4}, {14, 5.5}, {3, 5.5}}, steel);
        fillPoly(cr, {{3, 0}, {6, 2.5}, {3, 2.5}}, 0);
        fillPoly(cr, {{3, 8}, {6, 5.5}, {3, 5.5}}, 0);
    });
}

// --- Shots -----------------------------------------------------------------------------

SpriteSpec projectile_ebullet()
{
    return sprite("projectile_ebullet", 7, 7, 2, [](cairo_t* cr, int f) {
        const double r = f == 0 ? 2.6 : 3.5;
        shadedEllipse(cr, 3.5, 3.5, r, r, Shade{0, 6, 7, 7, 0, 0});
    });
}

SpriteSpec projectile_artillery_bullet()
{
    return sprite("projectile_artillery_bullet", 9, 7, 1, [](cairo_t* cr, int) {
        shadedPoly(cr, {{0, 1}, {5, 1}, {9, 3.5}, {5, 6}, {0, 6}}, Shade{0, 1, 2, 4, 1, 1});
        putPixel(cr, 5, 2, 7);
    });
}

// The ace's beam: placed like the player's (pivot one pixel in from the left edge of a
// 2-px frame). Frame 0 is a one-step beam; frames 1 to 5 fade a lasting one.
SpriteSpec projectile_Elaser()
{
    return sprite("projectile_Elaser", 2, 9, 6, [](cairo_t* cr, int f) {
        static const int rows[6][9] = {
            {1, 3, 6, 7, 7, 7, 6, 3, 1}, {0, 2, 6, 7, 7, 7, 6, 2, 0}, {-1, 1, 3, 7, 7, 7, 3, 1, -1},
            {-1, -1, 2, 6, 7, 6, 2, -1, -1}, {-1, -1, -1, 3, 7, 3, -1, -1, -1}, {-1, -1, -1, -1, 6, -1, -1, -1, -1},
        };
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 2; ++x)
                if (rows[f][y] >= 0)
                    putPixel(cr, x, y, rows[f][y]);
    }, std::array<int, 2>{1, 4});
}

// --- Guns (turn toward the target; a shot shows the recoil from the last frame back) -----

SpriteSpec gun(const char* name, int w, int h, double barrel, double thick)
{
    return sprite(name, w, h, 3, [=](cairo_t* cr, int f) {
        const double c = h * 0.5, pull = f * 2.0;
        line(cr, c, c, c + barrel - pull, c, thick, 0);
        if (f == 2)
            fillCircle(cr, c + barrel - pull, c, thick * 0.6, 7);
        shadedEllipse(cr, c, c, c - 0.5, c - 0.5, steel);
    }, std::array<int, 2>{h / 2, h / 2});
}

SpriteSpec boat_gun() { return gun("boat_gun", 22, 10, 11, 2.5); }
SpriteSpec big_boat_gun() { return gun("big_boat_gun", 32, 16, 15, 4); }
SpriteSpec blimp_gun() { return gun("blimp_gun", 24, 12, 12, 3); }
SpriteSpec acemarine_gun() { return gun("acemarine_gun", 30, 14, 15, 3.5); }

// --- Ships -----------------------------------------------------------------------------

void smallBoat(cairo_t* cr, const Shade& s)
{
    shadedPoly(cr, {{2, 13}, {62, 13}, {56, 24}, {8, 24}}, s);
    shadedPoly(cr, {{28, 13}, {30, 5}, {46, 5}, {48, 13}}, s);
    fillRect(cr, 33, 8, 10, 2, 6);
    line(cr, 38, 5, 38, 0, 1, 0);
    line(cr, 6, 17, 58, 17, 1, 1);
}

SpriteSpec boat()
{
    return sprite("boat", 64, 28, 1, [](cairo_t* cr, int) { smallBoat(cr, enemy); }, std::array<int, 2>{32, 18});
}

// Battle damage on a wreck: a ragged hole torn through the hull (the sky shows through),
// its rim charred, flames licking up from its lower lip and a puff of smoke rising above it.
void damageHole(cairo_t* cr, double x, double y, double r, uint64_t seed)
{
    Rng rng(seed);
    Mask hole = Mask::of(cr, [&](cairo_t* c) {
        Points pts;
        for (int i = 0; i < 9; ++i) {
            const double a = 2 * pi * i / 9;
            const double d = r * rng.range(0.6, 1.15);
            pts.push_back({x + std::cos(a) * d, y + std::sin(a) * d * 0.8});
        }
        polyPath(c, pts);
    });
    Mask charred(hole.width(), hole.height());
    for (int yy = 0; yy < hole.height(); ++yy)
        for (int xx = 0; xx < hole.width(); ++xx)
            if (!hole.at(xx, yy) && pixelAt(cr, xx, yy) >= 0)
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (hole.at(xx + dx, yy + dy))
                            charred.set(xx, yy, true);
    paintMask(cr, charred, 0);
    for (int yy = 0; yy < hole.height(); ++yy)
        for (int xx = 0; xx < hole.width(); ++xx)
            if (hole.at(xx, yy))
                clearPixel(cr, xx, yy);
    // Flames on the lower lip, inside the hole.
    for (int i = 0; i < 3; ++i) {
        const double fx = x + (i - 1) * r * 0.45, h = r * rng.range(0.5, 0.9);
        const double base = y + r * 0.55;
        Mask flame = Mask::of(cr, [&](cairo_t* c) {
            polyPath(c, {{fx - r * 0.22, base}, {fx + rng.range(-1.5, 1.5), base - h}, {fx + r * 0.22, base}});
        });
        paintMask(cr, flame, 3);
        Mask core = Mask::of(cr, [&](cairo_t* c) {
            polyPath(c, {{fx - r * 0.1, base}, {fx, base - h * 0.55}, {fx + r * 0.1, base}});
        });
        paintMask(cr, core, 7);
    }
    // Smoke rising from the top of the hole, dithered only inside its own puffs.
    Mask smoke = Mask::of(cr, [&](cairo_t* c) {
        for (int i = 0; i < 3; ++i)
            circlePath(c, x + rng.range(-r * 0.4, r * 0.4), y - r * (0.9 + 0.5 * i), r * (0.45 - 0.1 * i));
    });
    smoke.subtract(hole);
    paintDither(cr, smoke, 1, 2);
}

SpriteSpec small_boat_sink()
{
    return sprite("small_boat_sink", 64, 28, 1, [](cairo_t* cr, int) {
        smallBoat(cr, burnt);
        damageHole(cr, 41, 17, 4, 0xb0a7);
    }, std::array<int, 2>{32, 18});
}

void bigBoat(cairo_t* cr, const Shade& s, bool wrecked)
{
    // Hull from stern (left) to the raked bow (right), deck at y 40, water line at y 56.
    shadedPoly(cr, {{6, 40}, {292, 40}, {312, 36}, {296, 70}, {20, 70}}, s);
    line(cr, 14, 50, 300, 50, 1, 1);
    for (int x = 18; x <= 296; x += 6)
        if (pixelAt(cr, x, 53) == s.mid)
            putPixel(cr, x, 53, s.light);
    // Superstructure, bridge windows, funnel and masts.
    shadedPoly(cr, {{110, 40}, {116, 22}, {196, 22}, {204, 40}}, s);
    shadedPoly(cr, {{130, 22}, {134, 8}, {172, 8}, {176, 22}}, s);
    for (int x = 138; x <= 166; x += 7)
        fillRect(cr, x, 12, 4, 3, wrecked ? 0 : 6);
    shadedPoly(cr, {{182, 22}, {186, 2}, {198, 2}, {198, 22}}, s);
    fillRect(cr, 186, 2, 12, 3, 1);
    line(cr, 150, 8, 150, 0, 1.5, 0);
    line(cr, 240, 40, 240, 20, 1.5, 0);
    line(cr, 70, 40, 70, 22, 1.5, 0);
    // Portholes.
    for (int x = 30; x <= 280; x += 14)
        fillRect(cr, x, 44, 2, 2, wrecked ? 1 : 6);
}

SpriteSpec big_boat()
{
    return sprite("big_boat", 316, 76, 1, [](cairo_t* cr, int) { bigBoat(cr, big(enemy), false); }, std::array<int, 2>{158, 56});
}

SpriteSpec big_boat_sink()
{
    return sprite("big_boat_sink", 316, 76, 1, [](cairo_t* cr, int) {
        bigBoat(cr, big(burnt), true);
        damageHole(cr, 156, 54, 10, 0xb16b);
        damageHole(cr, 238, 52, 7, 0xb16c);
    }, std::array<int, 2>{158, 56});
}

void subHull(cairo_t* cr, double cx, double cy, double len, double r, const Shade& s, double towerX)
{
    Mask hull = Mask::of(cr, [&](cairo_t* c) {
        ellipsePath(c, cx, cy, len * 0.5, r);
        polyPath(c, {{towerX - 10, cy - r + 1}, {towerX - 7, cy - r - 12}, {towerX + 9, cy - r - 12},
                     {towerX + 12, cy - r + 1}});
    });
    paintShaded(cr, hull, s);
    line(cr, cx - len * 0.45, cy + 1, cx + len * 0.45, cy + 1, 1, 1);
    for (double x = cx - len * 0.4; x <= cx + len * 0.4; x += 5)
        if (pixelAt(cr, static_cast<int>(x), static_cast<int>(cy + 3)) == s.mid)
            putPixel(cr, static_cast<int>(x), static_cast<int>(cy + 3), s.light);
    fillPoly(cr, {{cx - len * 0.5 - 4, cy - r}, {cx - len * 0.5 + 6, cy}, {cx - len * 0.5 - 4, cy + r}}, 0);
}

SpriteSpec submarine()
{
    return sprite("submarine", 120, 44, 1, [](cairo_t* cr, int) {
        subHull(cr, 62, 28, 108, 9, big(enemy, 3, 2, 2), 64);
        line(cr, 66, 6, 66, 1, 1.5, 0);
    });
}

SpriteSpec submarine_sink()
{
    return sprite("submarine_sink", 120, 44, 1, [](cairo_t* cr, int) {
        subHull(cr, 62, 28, 108, 9, big(burnt, 3, 2, 2), 64);
        damageHole(cr, 85, 28, 5, 0x5b5b);
    });
}

// The submarine boss: a long armoured hull with two gun decks (the guns stand at +-74, -16).
SpriteSpec acemarine()
{
    return sprite("acemarine", 220, 64, 1, [](cairo_t* cr, int) {
        subHull(cr, 112, 40, 200, 14, big(steel, 4, 2, 3), 112);
        fillRect(cr, 30, 22, 24, 5, 2);
        fillRect(cr, 170, 22, 24, 5, 2);
        line(cr, 118, 14, 118, 2, 1.5, 0);
        line(cr, 104, 14, 104, 6, 1.5, 0);
        for (int x = 60; x <= 160; x += 20)
            fillRect(cr, x, 36, 3, 3, 7);
    }, std::array<int, 2>{110, 40});
}

// --- The blimp -------------------------------------------------------------------------

// Nose to the left (it sails left unless mirrored). Guns stand on the envelope at y -88 and
// under the gondola at y +80 of the pivot; missiles leave from its ends at +-170.
void blimpBody(cairo_t* cr, const Shade& s, bool wrecked)
{
    // Tail fins at the stern (right).
    shadedPoly(cr, {{290, 60}, {344, 10}, {348, 40}, {318, 80}}, s);
    shadedPoly(cr, {{290, 110}, {344, 160}, {348, 130}, {318, 92}}, s);
    Mask envelope = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 176, 86, 164, 72); });
    paintShaded(cr, envelope, Shade{s.outline, s.dark, s.mid, s.light, 8, 5, 6});
    // Panel seams along the envelope, inside its outline.
    for (int i = -2; i <= 2; ++i) {
        Mask seam = Mask::of(cr, [i](cairo_t* c) { rectPath(c, 0, 85.5 + i * 24, 352, 1); });
        Mask inner(envelope.width(), envelope.height());
        for (int y = 0; y < seam.height(); ++y)
            for (int x = 0; x < seam.width(); ++x)
                inner.set(x, y, seam.at(x, y) && envelope.at(x - 3, y) && envelope.at(x + 3, y) &&
                                    envelope.at(x, y - 2) && envelope.at(x, y + 2));
        paintMask(cr, inner, s.dark);
    }
    // A lettered band across the middle.
    fillRect(cr, 120, 80, 110, 14, s.outline < 0 ? 1 : s.outline);
    fillRect(cr, 122, 82, 106, 10, s.dark);
    // The gondola.
    shadedPoly(cr, {{104, 150}, {208, 150}, {196, 176}, {118, 176}}, s);
    for (int x = 124; x <= 186; x += 12)
        fillRect(cr, x, 158, 6, 5, wrecked ? 0 : 6);
    if (wrecked) {
        damageHole(cr, 162, 46, 20, 0xb1e1);
        damageHole(cr, 252, 100, 13, 0xb1e2);
        damageHole(cr, 70, 110, 9, 0xb1e3);
    }
}

SpriteSpec blimp()
{
    return sprite("blimp", 352, 184, 1, [](cairo_t* cr, int) { blimpBody(cr, Shade{0, 2, 3, 4, 0, 0}, false); },
                  std::array<int, 2>{176, 92});
}

// The turning screw at the blimp's stern, in its own small frame: its pivot lies outside the
// frame, at the blimp's pivot, so it lands on the stern at any scale.
SpriteSpec blimp_anim()
{
    return sprite("blimp_anim", 24, 48, 4, [](cairo_t* cr, int f) {
        fillRect(cr, 2, 21, 8, 6, 0);
        propeller(cr, 14, 24, 20, f, 4, 2, 0);
    }, std::array<int, 2>{176 - 334, 92 - 62});
}

SpriteSpec blimp_die()
{
    return sprite("blimp_die", 352, 184, 1, [](cairo_t* cr, int) { blimpBody(cr, burnt, true); },
                  std::array<int, 2>{176, 92});
}

// --- Credits ---------------------------------------------------------------------------

SpriteSpec volandros_logo()
{
    return sprite("volandros_logo", 360, 72, 1, [](cairo_t* cr, int) {
        PathFn text = [](cairo_t* c) {
            selectCrispFont(c, 54, true);
            cairo_text_extents_t e;
            cairo_text_extents(c, "VOLANDROS", &e);
            cairo_move_to(c, 180 - e.width / 2 - e.x_bearing, 58);
            cairo_text_path(c, "VOLANDROS");
        };
        Mask letters = Mask::of(cr, text);
        paintOutside(cr, letters, 0);
        paintShaded(cr, letters, Shade{-1, 1, 2, 4, 3, 2});
        // A wing stroke under the word.
        fillPoly(cr, {{20, 64}, {340, 62}, {330, 67}, {30, 68}}, 1);
    });
}

// Five heads for the credits: two for the maker, two for art, one for music.
SpriteSpec credit_heads()
{
    return sprite("credit_heads", 64, 64, 5, [](cairo_t* cr, int f) {
        Rng rng(0xc4ed + f);
        shadedPoly(cr, {{14, 64}, {20, 50}, {44, 50}, {50, 64}}, Shade{0, 1, 2, 3, 2, 1});
        shadedEllipse(cr, 32, 30, 15 + rng.range(-2, 2), 19 + rng.range(-2, 1), Shade{0, 3, 4, 6, 2, 1});
        // Hair, different per head.
        const int style = f % 3;
        if (style == 0)
            fillPoly(cr, {{16, 24}, {22, 10}, {42, 9}, {49, 24}, {40, 16}, {26, 17}}, 1);
        else if (style == 1)
            fillEllipse(cr, 32, 14, 16, 7, 0);
        else
            fillPoly(cr, {{14, 30}, {18, 11}, {32, 7}, {46, 11}, {50, 30}, {45, 20}, {20, 20}}, 2);
        // Eyes, brows, mouth; goggles for the pilots of the maker line.
        if (f < 2) {
            fillRect(cr, 19, 24, 26, 6, 0);
            fillRect(cr, 22, 25, 7, 4, 6);
            fillRect(cr, 35, 25, 7, 4, 6);
        } else {
            fillRect(cr, 24, 28, 3, 3, 0);
            fillRect(cr, 37, 28, 3, 3, 0);
        }
        line(cr, 27, 41, 37, 41 + (f == 4 ? -1 : 0), 1.5, 1);
    });
}

} // namespace

void addEnemySprites(Atlas& atlas)
{
    for (auto make : {blimp, blimp_die, big_boat, big_boat_sink, acemarine, volandros_logo, submarine,
                      submarine_sink, boat, small_boat_sink, credit_heads, blimp_anim, fighter_body,
                      fighter_wings, jet_body, jet_wings, fx_jetboost, jet_body_crash, jet_wings_crash,
                      ace_body, ace_wings, laserace_body, laserace_wings, fx_aceboost_start,
                      fx_aceboost_loop, enemy_missile, projectile_ebullet, projectile_artillery_bullet,
                      projectile_Elaser, boat_gun, big_boat_gun, blimp_gun, acemarine_gun})
        atlas.add(make());
}

} // namespace datagen
