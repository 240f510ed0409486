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
const Shade enemyGlass{0, 5, 6, 7, 1, 1};

// --- Aircraft --------------------------------------------------------------------------

void fighterBody(cairo_t* cr, const Shade& s)
{
    shadedPoly(cr, {{2, 7}, {6, 7}, {9, 11}, {3, 12}}, s);
    shadedPoly(cr, {{2, 12}, {9, 10.5}, {18, 10.5}, {23, 12.5}, {18, 14.5}, {8, 14.5}, {2, 13.5}}, s);
    shadedEllipse(cr, 14, 10.5, 2.5, 1.6, enemyGlass);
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
    shadedEllipse(cr, 18, 12, 3, 1.5, enemyGlass);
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
    shadedEllipse(cr, 16, 11.5, 3, 1.8, enemyGlass);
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
//
// A gun is a round housing on its pivot with the barrel run out to the right, so it reads the
// same at every angle the game turns it to. Drawn as the plane's parts are: every piece shaded
// in the gunmetal tones lit from the upper left, then the whole silhouette rimmed once with the
// darkest index; no part is thinner than two pixels inside that rim. Frame 0 is the gun at rest,
// frame 1 the barrel running back out, frame 2 the shot: the barrel recoiled into its sleeve and
// the flash at the muzzle.

struct GunLook {
    double barrel;   // muzzle distance from the pivot at rest
    double bore;     // half the barrel's thickness inside the rim
    int barrels;     // side by side across the housing
    bool brake;      // a wider block at the muzzle
    bool mantlet;    // an armoured face plate the barrels leave through
};

// The metal of the guns: darker than the hulls they stand on, a light edge along the top.
const Shade gunmetal{-1, 1, 2, 3, 1, 1};

// The muzzle flash at (x, y) on the barrel's line: a white core in a spiky tan burst, so it
// shows against the pale sky as well as the dark.
void muzzleFlash(cairo_t* cr, double x, double y, double len)
{
    fillPoly(cr, {{x, y - 2}, {x + len * 0.45, y - len * 0.45}, {x + len, y}, {x + len * 0.45, y + len * 0.45},
                  {x, y + 2}},
             3);
    fillPoly(cr, {{x, y - 1.5}, {x + len * 0.4, y - len * 0.3}, {x + len * 0.7, y}, {x + len * 0.4, y + len * 0.3},
                  {x, y + 1.5}},
             6);
    fillPoly(cr, {{x, y - 1.5}, {x + len * 0.5, y}, {x, y + 1.5}}, 7);
}

void gunFrame(cairo_t* cr, int h, int f, const GunLook& g)
{
    const double c = h * 0.5, r = c - 1;
    const double pull = 1.5 * f;
    const double end = c + g.barrel - pull;
    const double spread = g.barrels > 1 ? g.bore + 1.5 : 0;
    auto barrelY = [&](int b) { return c + (b - (g.barrels - 1) * 0.5) * 2 * spread; };
    for (int b = 0; b < g.barrels; ++b) {
        const double y = barrelY(b);
        Mask tube = Mask::of(cr, [&](cairo_t* k) {
            rectPath(k, c, y - g.bore, end - c, 2 * g.bore);
            if (g.brake)
                rectPath(k, end - 3, y - g.bore - 1, 3, 2 * g.bore + 2);
        });
        paintShaded(cr, tube, gunmetal);
    }
    // The housing: a dome lit from the upper left.
    Mask dome = Mask::of(cr, [&](cairo_t* k) { circlePath(k, c, c, r); });
    paintShaded(cr, dome, Shade{-1, 1, 2, 3, 2, 1, r >= 6 ? 1 : 0});
    // Where the barrels leave it: an armoured face plate, or a sleeve round each barrel.
    if (g.mantlet) {
        const double half = spread + g.bore + 1;
        Mask plate = Mask::of(cr, [&](cairo_t* k) {
            polyPath(k, {{c + r * 0.35, c - half - 1}, {c + r + 1, c - half}, {c + r + 1, c + half}, {c + r * 0.35, c + half + 1}});
        });
        paintShaded(cr, plate, Shade{-1, 1, 3, 4, 1, 1});
    } else {
        for (int b = 0; b < g.barrels; ++b) {
            Mask sleeve = Mask::of(cr, [&](cairo_t* k) { rectPath(k, c + r - 2, barrelY(b) - g.bore - 1, 4, 2 * g.bore + 2); });
            paintShaded(cr, sleeve, gunmetal);
        }
    }
    if (r >= 5) {
        // The commander's hatch: a raised lid with a light edge.
        const int hx = static_cast<int>(std::lround(c - r * 0.4)), hy = static_cast<int>(std::lround(c - r * 0.4));
        fillRect(cr, hx - 1, hy - 1, 3, 3, 1);
        fillRect(cr, hx - 1, hy - 1, 2, 2, 4);
    } else {
        // Too small for a hatch: a glint on the dome.
        fillRect(cr, c - 2, c - 2, 2, 1, 4);
    }
    outlineDrawn(cr, 0);
    if (f == 2)
        for (int b = 0; b < g.barrels; ++b)
            muzzleFlash(cr, end, barrelY(b), g.bore * 2 + 5);
}

SpriteSpec gun(const char* name, int w, int h, const GunLook& look)
{
    return sprite(name, w, h, 3, [=](cairo_t* cr, int f) { gunFrame(cr, h, f, look); }, std::array<int, 2>{h / 2, h / 2});
}

// The gunboat's quick gun: one light barrel on a small dome.
SpriteSpec boat_gun() { return gun("boat_gun", 22, 10, GunLook{11, 1, 1, false, false}); }
// The battleship's turrets: twin heavy barrels on a broad armoured housing.
SpriteSpec big_boat_gun() { return gun("big_boat_gun", 32, 16, GunLook{17, 1.5, 2, false, true}); }
// The blimp's gallery guns: a stubby barrel with a muzzle brake on a cowled mount.
SpriteSpec blimp_gun() { return gun("blimp_gun", 24, 12, GunLook{13, 1, 1, true, true}); }
// The boss submarine's deck guns: one long barrel with a muzzle brake.
SpriteSpec acemarine_gun() { return gun("acemarine_gun", 30, 14, GunLook{18, 1.5, 1, true, false}); }

// --- Big craft: shared detail ---------------------------------------------------------------
//
// The big hulls are drawn like the small sprites, only more of it: every solid part outlined in
// the darkest index, two to three tones lit from the upper left with a dithered turn of the
// surface, and the plating shown by seams with light rivets beside them. Nothing that stands
// out from a hull is thinner than two pixels inside its outline.

// A round window or porthole: a dark rim around a pane, lit unless the craft is burnt out.
void porthole(cairo_t* cr, int x, int y, bool lit)
{
    fillRect(cr, x - 2, y - 2, 4, 4, 0);
    fillRect(cr, x - 1, y - 1, 2, 2, lit ? 6 : 1);
    if (lit)
        putPixel(cr, x - 1, y - 1, 7);
}

// A row of square windows in a frame.
void windowRow(cairo_t* cr, int x0, int x1, int y, int w, int h, int step, bool lit)
{
    for (int x = x0; x + w <= x1; x += step) {
        fillRect(cr, x - 1, y - 1, w + 2, h + 2, 0);
        fillRect(cr, x, y, w, h, lit ? 6 : 1);
        if (lit)
            fillRect(cr, x, y, w, 1, 7);
    }
}

// A turret's base: a low dome on the deck, the gun sprite turns on it.
void turretBase(cairo_t* cr, double x, double y, double rx, double ry, const Shade& s)
{
    shadedPoly(cr, {{x - rx, y + ry}, {x - rx * 0.8, y - ry * 0.4}, {x - rx * 0.4, y - ry}, {x + rx * 0.4, y - ry},
                    {x + rx * 0.8, y - ry * 0.4}, {x + rx, y + ry}},
               Shade{s.outline, s.dark, s.mid, s.light, 2, 1, 1});
    line(cr, x - rx + 2, y + ry - 2, x + rx - 2, y + ry - 2, 1, s.dark);
}

// A screw seen from the side, frame f of a half turn in `frames` steps (both blades alike):
// two outlined blades whose visible lengths swing with the turn around a hub, and (disc >= 0) a
// faint speckled disc where they sweep.
void screw(cairo_t* cr, double x, double y, double r, int f, int frames, int blade, int disc)
{
    if (disc >= 0) {
        Mask sweep = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, y, 2.5, r); });
        Mask specks(sweep.width(), sweep.height());
        for (int yy = 0; yy < sweep.height(); ++yy)
            for (int xx = 0; xx < sweep.width(); ++xx)
                specks.set(xx, yy, sweep.at(xx, yy) && ((xx + yy + f) % 3 == 0) && pixelAt(cr, xx, yy) < 0);
        paintMask(cr, specks, disc);
    }
    const double a = pi * f / frames;
    const double up = r * std::cos(a), down = r * std::sin(a);
    const Shade s{0, blade, blade, blade, 0, 0};
    for (double len : {-std::max(2.0, std::fabs(up)), std::max(2.0, std::fabs(down))})
        shadedPoly(cr, {{x - 2, y}, {x - 1.5, y + len}, {x + 1.5, y + len}, {x + 2, y}}, s);
    shadedEllipse(cr, x, y, 3, 3, Shade{0, 2, 3, 4, 1, 1});
}

// A flag of black smoke and flames out of a wrecked funnel or hatch.
void wreckSmoke(cairo_t* cr, double x, double y, double r, uint64_t seed)
{
    Rng rng(seed);
    Mask smoke = Mask::of(cr, [&](cairo_t* c) {
        for (int i = 0; i < 4; ++i)
            circlePath(c, x - i * r * 0.5 + rng.range(-1, 1), y - r * (0.4 + 0.7 * i), r * (0.55 - 0.07 * i));
    });
    for (int yy = 0; yy < smoke.height(); ++yy)
        for (int xx = 0; xx < smoke.width(); ++xx)
            if (smoke.at(xx, yy) && pixelAt(cr, xx, yy) >= 0)
                smoke.set(xx, yy, false);
    paintShaded(cr, smoke, Shade{0, 1, 1, 2, 1, 1});
    fillPoly(cr, {{x - r * 0.4, y}, {x, y - r * 0.9}, {x + r * 0.4, y}}, 3);
    fillPoly(cr, {{x - r * 0.2, y}, {x, y - r * 0.5}, {x + r * 0.2, y}}, 7);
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

// --- Ships -----------------------------------------------------------------------------

// The gunboat, bow to the right; its gun turns on the mount at (17, 8).
void smallBoat(cairo_t* cr, const Shade& s, bool wrecked)
{
    const Shade hull{s.outline, s.dark, s.mid, s.light, 2, 1, 1};
    Mask body = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{2, 12}, {54, 12}, {62, 8}, {58, 19}, {53, 24}, {9, 24}, {3, 18}}); });
    paintShaded(cr, body, hull);
    // Boot-top at the water line and the plating above it.
    seam(cr, body, 4, 18, 58, 18, s.dark, s.light, 0);
    for (int x = 16; x <= 48; x += 16)
        seam(cr, body, x, 13, x, 23, s.dark, s.light, 0);
    for (int x = 10; x <= 50; x += 10)
        porthole(cr, x + 3, 15, !wrecked);
    // Cabin and wheelhouse, mast.
    strut(cr, 40, 6, 40, 0, 2, s);
    shadedPoly(cr, {{26, 12}, {28, 5}, {45, 5}, {48, 12}}, hull);
    windowRow(cr, 30, 45, 7, 2, 2, 4, !wrecked);
    turretBase(cr, 17, 10, 5, 2.5, s);
}

SpriteSpec boat()
{
    return sprite("boat", 64, 28, 1, [](cairo_t* cr, int) { smallBoat(cr, enemy, false); }, std::array<int, 2>{32, 18});
}

SpriteSpec small_boat_sink()
{
    return sprite("small_boat_sink", 64, 28, 1, [](cairo_t* cr, int) {
        smallBoat(cr, burnt, true);
        damageHole(cr, 41, 17, 4, 0xb0a7);
    }, std::array<int, 2>{32, 18});
}

// The battleship, bow to the right: deck at y 40, water line at y 56, its two guns on turrets
// at (90, 32) and (226, 32).
void bigBoat(cairo_t* cr, const Shade& s, bool wrecked)
{
    const Shade hull = big(s);
    const Shade works{s.outline, s.dark, s.mid, s.light, 2, 1, 2};
    // Masts behind the superstructure.
    strut(cr, 152, 10, 152, 0, 2, s);
    strut(cr, 144, 3, 162, 3, 1, s);
    strut(cr, 250, 38, 250, 16, 2, s);
    strut(cr, 243, 20, 257, 20, 1, s);
    strut(cr, 66, 38, 66, 22, 2, s);
    // Hull: sheer rising to a raked bow, flat stern.
    Mask body = Mask::of(cr, [](cairo_t* c) {
        polyPath(c, {{4, 38}, {290, 38}, {314, 31}, {302, 56}, {294, 72}, {22, 72}, {10, 56}, {6, 48}});
    });
    paintShaded(cr, body, hull);
    // The red below the water line, the boot-top and the deck edge.
    Mask below(body.width(), body.height());
    for (int y = 57; y < body.height(); ++y)
        for (int x = 0; x < body.width(); ++x)
            below.set(x, y, deepInside(body, x, y, 1));
    paintDither(cr, below, 1, s.dark);
    seam(cr, body, 8, 56, 304, 56, 0, s.light, 0);
    seam(cr, body, 8, 41, 298, 41, s.light, s.light, 0);
    // Plating: strakes along the hull, butts across it, rivets beside them.
    seam(cr, body, 8, 48, 304, 48, s.dark, s.light, 4);
    for (int x = 24; x <= 292; x += 22)
        seam(cr, body, x, 42, x, 55, s.dark, s.light, 4);
    for (int x = 30; x <= 280; x += 14)
        porthole(cr, x, 45, !wrecked);
    // Anchor at the bow.
    fillRect(cr, 284, 43, 2, 6, 0);
    fillRect(cr, 281, 48, 8, 2, 0);
    // Turrets fore and aft.
    turretBase(cr, 90, 35, 13, 4, s);
    turretBase(cr, 226, 35, 13, 4, s);
    // Superstructure in three tiers: deckhouse, bridge deck, bridge.
    shadedPoly(cr, {{110, 40}, {114, 28}, {208, 28}, {212, 40}}, works);
    windowRow(cr, 118, 206, 32, 3, 2, 7, !wrecked);
    shadedPoly(cr, {{122, 28}, {126, 18}, {180, 18}, {184, 28}}, works);
    windowRow(cr, 130, 178, 22, 3, 2, 7, !wrecked);
    shadedPoly(cr, {{132, 18}, {136, 9}, {164, 9}, {170, 18}}, works);
    fillRect(cr, 138, 12, 28, 3, 0);
    if (!wrecked)
        for (int x = 139; x < 165; x += 4)
            fillRect(cr, x, 13, 2, 1, 6);
    // Lifeboats at their davits beside the deckhouse.
    for (double x : {104.0, 216.0})
        shadedEllipse(cr, x, 33, 5, 2.5, Shade{0, s.dark, s.light, 5, 1, 1});
    // The funnel, banded at its cap.
    Mask funnel = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{186, 28}, {189, 6}, {203, 6}, {205, 28}}); });
    paintShaded(cr, funnel, works);
    seam(cr, funnel, 186, 12, 206, 12, s.dark, s.light, 0);
    fillRect(cr, 190, 7, 12, 2, 1);
    if (wrecked)
        wreckSmoke(cr, 196, 5, 8, 0xb1f5);
}

SpriteSpec big_boat()
{
    return sprite("big_boat", 316, 76, 1, [](cairo_t* cr, int) { bigBoat(cr, enemy, false); }, std::array<int, 2>{158, 56});
}

SpriteSpec big_boat_sink()
{
    return sprite("big_boat_sink", 316, 76, 1, [](cairo_t* cr, int) {
        bigBoat(cr, burnt, true);
        damageHole(cr, 156, 50, 10, 0xb16b);
        damageHole(cr, 238, 50, 7, 0xb16c);
        damageHole(cr, 60, 47, 5, 0xb16d);
    }, std::array<int, 2>{158, 56});
}

// A submarine's hull, bow to the right: a long rounded body of length len and half height r
// centred at (cx, cy), its sail at towerX, stern planes and a screw at the stern.
void subHull(cairo_t* cr, double cx, double cy, double len, double r, const Shade& s, double towerX,
             double towerH, bool lit)
{
    const double stern = cx - len * 0.5;
    // Stern planes and rudder behind the hull.
    shadedPoly(cr, {{stern + 14, cy - 1}, {stern + 2, cy - r - 3}, {stern - 1, cy - r - 3}, {stern + 4, cy - 1}},
               Shade{s.outline, s.dark, s.mid, s.light, 1, 1});
    shadedPoly(cr, {{stern + 14, cy + 1}, {stern + 2, cy + r + 3}, {stern - 1, cy + r + 3}, {stern + 4, cy + 1}},
               Shade{s.outline, s.dark, s.mid, s.light, 1, 1});
    Mask hull = Mask::of(cr, [&](cairo_t* c) {
        ellipsePath(c, cx + len * 0.06, cy, len * 0.44, r);
        polyPath(c, {{stern + 2, cy - r * 0.35}, {cx - len * 0.2, cy - r}, {cx - len * 0.2, cy + r}, {stern + 2, cy + r * 0.35}});
        polyPath(c, {{towerX - towerH * 0.8, cy - r + 2}, {towerX - towerH * 0.55, cy - r - towerH},
                     {towerX + towerH * 0.6, cy - r - towerH}, {towerX + towerH * 0.85, cy - r + 2}});
    });
    paintShaded(cr, hull, s);
    // The deck's light line, the plating with rivets, and flood holes along the keel.
    seam(cr, hull, cx - len * 0.36, cy - r + 3, cx + len * 0.42, cy - r + 3, s.light, s.light, 0);
    seam(cr, hull, cx - len * 0.4, cy + 1, cx + len * 0.46, cy + 1, s.dark, s.light, 5);
    for (double x = cx - len * 0.36; x <= cx + len * 0.4; x += 14)
        seam(cr, hull, x, cy - r + 4, x, cy + r - 3, s.dark, s.light, 0);
    for (double x = cx - len * 0.3; x <= cx + len * 0.38; x += 7)
        if (deepInside(hull, static_cast<int>(x), static_cast<int>(cy + r * 0.55), 2))
            fillRect(cr, x, cy + r * 0.55, 3, 1, 0);
    // Sail: its window slits, the planes on its sides, and its masts.
    seam(cr, hull, towerX - towerH * 0.4, cy - r - towerH * 0.55, towerX + towerH * 0.55, cy - r - towerH * 0.55,
         s.dark, s.light, 0);
    for (double x = towerX - towerH * 0.2; x < towerX + towerH * 0.5; x += 4)
        fillRect(cr, x, cy - r - towerH + 3, 2, 2, lit ? 6 : 1);
    shadedPoly(cr, {{towerX - 2, cy - r - towerH * 0.35}, {towerX + towerH * 1.1, cy - r - towerH * 0.35},
                    {towerX + towerH * 1.1, cy - r - towerH * 0.35 + 3}, {towerX - 2, cy - r - towerH * 0.35 + 3}},
               Shade{s.outline, s.dark, s.mid, s.light, 1, 1});
    strut(cr, towerX + 2, cy - r - towerH, towerX + 2, cy - r - towerH - 6, 2, s);
    strut(cr, towerX - 4, cy - r - towerH, towerX - 4, cy - r - towerH - 3, 2, s);
    // The screw at the stern, still (the hull is one frame).
    screw(cr, stern, cy, r * 0.9, 1, 4, s.dark, -1);
}

SpriteSpec submarine()
{
    return sprite("submarine", 120, 44, 1, [](cairo_t* cr, int) {
        subHull(cr, 62, 28, 108, 9, big(enemy, 3, 2, 2), 70, 11, true);
    });
}

SpriteSpec submarine_sink()
{
    return sprite("submarine_sink", 120, 44, 1, [](cairo_t* cr, int) {
        subHull(cr, 62, 28, 108, 9, big(burnt, 3, 2, 2), 70, 11, false);
        damageHole(cr, 92, 28, 5, 0x5b5b);
        damageHole(cr, 40, 27, 3.5, 0x5b5c);
    });
}

// The submarine boss: a long armoured hull with two gun decks (the guns stand at +-74, -16),
// a row of glowing ports and a tall sail.
SpriteSpec acemarine()
{
    return sprite("acemarine", 220, 64, 1, [](cairo_t* cr, int) {
        const Shade s = big(steel, 4, 2, 3);
        subHull(cr, 112, 42, 204, 14, s, 116, 16, true);
        for (double x : {36.0, 184.0})
            turretBase(cr, x, 30, 12, 5, s);
        // Armour belt with glowing ports.
        const Mask hull = drawnMask(cr);
        seam(cr, hull, 30, 48, 206, 48, 1, 3, 4);
        for (int x = 50; x <= 180; x += 13)
            porthole(cr, x, 40, true);
        }, std::array<int, 2>{110, 40});
}

// --- The blimp -------------------------------------------------------------------------

// Nose to the left (it sails left unless mirrored). Guns stand on the gun gallery over the
// envelope at y -88 and under the gondola at y +80 of the pivot; missiles leave from its ends
// at +-170; its screw turns at the stern tip (blimp_anim).
void blimpBody(cairo_t* cr, const Shade& s, bool wrecked)
{
    const Shade part{s.outline, s.dark, s.mid, s.light, 2, 1, 1};
    // Tail fins at the stern (right), with their rudders.
    for (int side : {-1, 1}) {
        auto fy = [side](double d) { return 88 + side * d; };
        Mask fin = Mask::of(cr, [&](cairo_t* c) {
            polyPath(c, {{280, fy(36)}, {328, fy(76)}, {346, fy(76)}, {346, fy(30)}, {322, fy(14)}});
        });
        paintShaded(cr, fin, part);
        seam(cr, fin, 332, fy(34), 332, fy(74), s.dark, s.light, 4);
        seam(cr, fin, 300, fy(40), 344, fy(40), s.dark, s.light, 0);
    }
    // The gun gallery above the envelope: a girder on three struts.
    for (double x : {40.0, 86.0, 128.0})
        strut(cr, x, 10, x + 6, 40, 3, s);
    shadedPoly(cr, {{16, 6}, {150, 6}, {154, 12}, {20, 12}}, part);
    // The envelope, lit from above left, with its gores, belt seams and rivets.
    Mask envelope = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 178, 88, 162, 70); });
    paintShaded(cr, envelope, Shade{s.outline, s.dark, s.mid, s.light, 8, 5, 6});
    for (double k : {-0.82, -0.6, -0.34, -0.08, 0.18, 0.44, 0.68, 0.86}) {
        const double gx = 178 + k * 162;
        const double half = 70 * std::sqrt(1 - k * k);
        // A gore seam bows with the envelope's curve.
        Points pts;
        for (int i = 0; i <= 24; ++i) {
            const double t = -1 + i / 12.0;
            pts.push_back({gx - (1 - t * t) * 6 * (k < 0 ? -1 : 1) * 0.5, 88 + t * half});
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            seam(cr, envelope, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second, s.dark, s.light, 6);
    }
    for (int i = -2; i <= 2; ++i)
        if (i != 0)
            seam(cr, envelope, 16, 88 + i * 26, 340, 88 + i * 26, s.dark, s.light, 0);
    // The nose cap: battens fanning from the tip.
    for (int i = -3; i <= 3; ++i)
        seam(cr, envelope, 18, 88, 44, 88 + i * 14, s.dark, s.light, 0);
    // A painted band with chevrons along the middle.
    Mask band = Mask::of(cr, [](cairo_t* c) { rectPath(c, 112, 80, 140, 16); });
    paintShaded(cr, band, Shade{0, 1, 1, 2, 1, 1});
    for (int x = 120; x <= 236; x += 12)
        fillPoly(cr, {{x + 0.0, 83}, {x + 5.0, 88}, {x + 0.0, 93}, {x + 3.0, 93}, {x + 8.0, 88}, {x + 3.0, 83}},
                 wrecked ? 2 : 5);
    // The gondola hung under the envelope, its windows, keel and the lower gun sponsons.
    for (double x : {126.0, 198.0})
        strut(cr, x, 150, x + 4, 158, 2, s);
    Mask gondola = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{112, 152}, {214, 152}, {206, 176}, {124, 176}}); });
    paintShaded(cr, gondola, part);
    windowRow(cr, 124, 204, 158, 5, 4, 9, !wrecked);
    seam(cr, gondola, 116, 168, 212, 168, s.dark, s.light, 5);
    for (double x : {121.0, 163.0})
        turretBase(cr, x, 176, 8, 3, s);
    if (wrecked) {
        damageHole(cr, 162, 46, 20, 0xb1e1);
        damageHole(cr, 252, 104, 13, 0xb1e2);
        damageHole(cr, 70, 112, 9, 0xb1e3);
        wreckSmoke(cr, 200, 154, 9, 0xb1e4);
    }
}

SpriteSpec blimp()
{
    return sprite("blimp", 352, 184, 1, [](cairo_t* cr, int) { blimpBody(cr, Shade{0, 2, 3, 4, 0, 0}, false); },
                  std::array<int, 2>{176, 92});
}

// The turning screw at the blimp's stern tip, in its own small frame: its pivot lies outside
// the frame, at the blimp's pivot, so it lands on the stern at any scale and when mirrored.
SpriteSpec blimp_anim()
{
    constexpr int left = 330, top = 58;
    return sprite("blimp_anim", 22, 60, 4, [](cairo_t* cr, int f) {
        shadedPoly(cr, {{1, 27}, {10, 28}, {10, 32}, {1, 33}}, Shade{0, 2, 3, 4, 1, 1});
        screw(cr, 13, 30, 26, f, 4, 2, 4);
    }, std::array<int, 2>{176 - left, 92 - top});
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
