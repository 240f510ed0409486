// The player's side: the launch submarine, the plane's parts (bodies, engines with their
// boost flames, weapon wings), the laser glow and the player's projectiles.
//
// Every plane part shares one 32 x 32 frame with the pivot in its centre and the nose to the
// right, so the parts stack into one plane at any angle. Bodies are the fuselage seen from the
// side; wings are seen from above (the game squeezes them flat in level flight); engines draw
// what turns or burns in front of or behind the fuselage.
#include <cmath>

#include "DrawHelpers.h"
#include "Sprites.h"

namespace datagen {

namespace {

constexpr int P = 32; // plane part frame
// The parts are shaded without a rim of their own: each part is outlined once, around its
// whole silhouette, so the plane keeps one closed dark outline when the game turns it.
const Shade hull{-1, 1, 2, 3, 2, 1};
const Shade planeMetal{-1, 2, 3, 4, 2, 1};
const Shade planeGlass{-1, 4, 6, 7, 1, 1};

// A plane part: drawn, then rimmed with the darkest index.
SpriteSpec part(const char* name, int frames, std::function<void(cairo_t*, int)> draw)
{
    return sprite(name, P, P, frames, [draw](cairo_t* cr, int f) {
        draw(cr, f);
        outlineDrawn(cr, 0);
    });
}

// --- Bodies ---------------------------------------------------------------------------

// The common fuselage: nose at x 28, a broad tail fin up at the left. `fat` deepens it.
void fuselage(cairo_t* cr, double fat, double noseX = 28)
{
    shadedPoly(cr, {{3, 8}, {8, 8}, {13, 14}, {4, 16}}, hull);
    shadedPoly(cr, {{3, 14.5 - fat * 0.5}, {10, 13.5 - fat}, {21, 13 - fat}, {noseX - 2, 14 - fat * 0.5},
                    {noseX, 16.5}, {noseX - 2, 19 + fat * 0.5}, {20, 20 + fat}, {9, 19.5 + fat * 0.5},
                    {3, 18.5}},
                hull);
    // Tailplane and the canopy.
    fillPoly(cr, {{3, 16}, {11, 16}, {10, 17}, {3, 17}}, 1);
    shadedEllipse(cr, 18, 13.5 - fat, 3.5, 2.2, planeGlass);
}

SpriteSpec body_original() { return part("body_original", 1, [](cairo_t* cr, int) { fuselage(cr, 0.5); }); }

SpriteSpec body_armor()
{
    return part("body_armor", 1, [](cairo_t* cr, int) {
        fuselage(cr, 1.8);
        for (int x = 9; x <= 24; x += 3)
            putPixel(cr, x, 19, 3);
        fillRect(cr, 14, 13, 1, 7, 1);
    });
}

SpriteSpec body_light()
{
    return part("body_light", 1, [](cairo_t* cr, int) {
        fuselage(cr, -0.4, 29);
        line(cr, 8, 16.5, 25, 16.5, 1, 3);
    });
}

SpriteSpec body_ram()
{
    return part("body_ram", 1, [](cairo_t* cr, int) {
        shadedPoly(cr, {{24, 12.5}, {31, 16.5}, {24, 20.5}}, planeMetal);
        fuselage(cr, 1.0, 27);
        fillRect(cr, 22, 13, 2, 7, 3);
    });
}

SpriteSpec body_bomb()
{
    return part("body_bomb", 1, [](cairo_t* cr, int) {
        fuselage(cr, 0.8);
        fillRect(cr, 15, 20, 2, 2, 1);
        shadedEllipse(cr, 16, 23.5, 5.5, 2.5, Shade{-1, 1, 3, 4, 1, 1});
        fillPoly(cr, {{8.5, 21.5}, {11.5, 22.5}, {11.5, 24.5}, {8.5, 25.5}}, 1);
    });
}

SpriteSpec body_nuke()
{
    return part("body_nuke", 1, [](cairo_t* cr, int) {
        fuselage(cr, 0.8);
        fillRect(cr, 15, 20, 2, 2, 1);
        shadedEllipse(cr, 16, 24, 6, 3.5, Shade{-1, 5, 6, 7, 1, 1});
        for (int x = 12; x <= 20; x += 4)
            fillRect(cr, x, 22, 1, 4, 1);
    });
}

// --- Engines (drawn behind the body; their frame sets the plane's collision box) --------

// A spinner and a propeller turning in front of the nose.
void propellerAt(cairo_t* cr, double x, double r, int f, int blade)
{
    const double a = 2 * pi * f / 4;
    const double up = std::max(1.5, r * std::fabs(std::cos(a)));
    const double down = std::max(1.5, r * std::fabs(std::sin(a)));
    fillRect(cr, x - 1, 16.5 - up, 2, up, blade);
    fillRect(cr, x - 1, 16.5, 2, down, blade);
}

SpriteSpec engine_original()
{
    return part("engine_original", 4, [](cairo_t* cr, int f) {
        propellerAt(cr, 29.5, 8, f, 3);
        shadedEllipse(cr, 27.5, 16.5, 2, 2.6, planeMetal);
    });
}

SpriteSpec engine_twin()
{
    return part("engine_twin", 4, [](cairo_t* cr, int f) {
        propellerAt(cr, 28.5, 7, f, 2);
        propellerAt(cr, 30, 7, (f + 1) % 4, 4);
        shadedEllipse(cr, 27, 16.5, 2, 2.6, planeMetal);
    });
}

// A tail nozzle with a flickering flame.
void nozzle(cairo_t* cr, int f, double len, double r)
{
    const double flick = len * (f % 2 ? 0.75 : 1.0) + (f == 2 ? 1.5 : 0);
    fillEllipse(cr, 4 - flick * 0.45, 16.5, flick * 0.55, r, 3);
    fillEllipse(cr, 4 - flick * 0.35, 16.5, flick * 0.4, std::max(1.0, r * 0.6), 6);
    fillEllipse(cr, 4 - flick * 0.2, 16.5, flick * 0.2, std::max(1.0, r * 0.35), 7);
    shadedPoly(cr, {{2, 16.5 - r}, {6, 15.5 - r * 0.5}, {6, 17.5 + r * 0.5}, {2, 16.5 + r}},
               Shade{0, 2, 3, 4, 2, 1});
}

SpriteSpec engine_jet() { return sprite("engine_jet", P, P, 4, [](cairo_t* cr, int f) { nozzle(cr, f, 4, 2); }); }
SpriteSpec engine_rocket() { return sprite("engine_rocket", P, P, 4, [](cairo_t* cr, int f) { nozzle(cr, f, 7, 2.6); }); }

SpriteSpec engine_gungine()
{
    return part("engine_gungine", 4, [](cairo_t* cr, int f) {
        shadedPoly(cr, {{22, 17.5}, {30, 17.5}, {30, 19.5}, {22, 19.5}}, planeMetal);
        shadedPoly(cr, {{22, 13.5}, {29, 13.5}, {29, 15.5}, {22, 15.5}}, planeMetal);
        if (f % 2 == 0) {
            fillRect(cr, 30, 17, 2, 3, 7);
            fillRect(cr, 29, 13, 2, 3, 7);
        }
    });
}

SpriteSpec engine_hover()
{
    return part("engine_hover", 4, [](cairo_t* cr, int f) {
        fillRect(cr, 15, 8, 2, 6, 1);
        const double span = 12 * std::fabs(std::cos(pi * f / 4)) + 3;
        fillRect(cr, 16 - span, 6.5, span * 2, 2, f % 2 ? 2 : 3);
        fillRect(cr, 14.5, 5.5, 3, 4, 1);
    });
}

// --- Boost flames (behind the tail) ----------------------------------------------------
// Their frame reaches further back than the plane's: 48 x 32 with the pivot at (32, 16), the
// same point of the plane as the parts' centre. The tail sits at x 19.

constexpr int BW = 48, tailX = 20;
const std::array<int, 2> boostPivot{32, 16};

void flame(cairo_t* cr, double len, double r, int f)
{
    const double wob = (f % 3) * 1.2;
    const double x = tailX;
    fillPoly(cr, {{x, 16.5 - r}, {x - len - wob, 16.5}, {x, 16.5 + r}}, 3);
    fillPoly(cr, {{x, 16.5 - r * 0.65}, {x - len * 0.7 + wob * 0.5, 16.5}, {x, 16.5 + r * 0.65}}, 6);
    fillPoly(cr, {{x, 16.5 - r * 0.3}, {x - len * 0.4, 16.5}, {x, 16.5 + r * 0.3}}, 7);
}

SpriteSpec fx_booststart()
{
    return sprite("fx_booststart", BW, P, 4, [](cairo_t* cr, int f) { flame(cr, 4 + f * 3, 1.8 + f * 0.5, f); }, boostPivot);
}

SpriteSpec fx_boostloop()
{
    return sprite("fx_boostloop", BW, P, 4, [](cairo_t* cr, int f) { flame(cr, 12 + (f % 2) * 3, 3.2, f); }, boostPivot);
}

SpriteSpec fx_boostidle()
{
    return sprite("fx_boostidle", BW, P, 3, [](cairo_t* cr, int f) { flame(cr, 3 + f, 1.3, f); }, boostPivot);
}

SpriteSpec fx_superbooststart()
{
    return sprite("fx_superbooststart", BW, P, 6, [](cairo_t* cr, int f) {
        flame(cr, 5 + f * 2.5, 2.2 + f * 0.4, f);
        // A shock ring popping off the tail.
        const double r = 3 + f * 2, x = tailX - 2 - f * 2.5;
        Mask ring = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, 16.5, r * 0.45, r); });
        ring.subtract(Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, 16.5, r * 0.45 - 1, r - 1.2); }));
        paintMask(cr, ring, f < 4 ? 7 : 6);
    }, boostPivot);
}

SpriteSpec fx_superboostloop()
{
    return sprite("fx_superboostloop", BW, P, 4, [](cairo_t* cr, int f) {
        flame(cr, 17 + (f % 2) * 3, 4, f);
        for (int i = 0; i < 3; ++i)
            putPixel(cr, 1 + ((f * 3 + i * 5) % 9), 14 + i * 2 + (f % 2), 7);
    }, boostPivot);
}

// The hover engine's downwash: thrust lines pushed out under the plane.
SpriteSpec fx_hoverboost()
{
    return sprite("fx_hoverboost", BW, P, 4, [](cairo_t* cr, int f) {
        for (int i = 0; i < 4; ++i) {
            const double y = 21 + ((i * 3 + f * 2) % 10);
            const double half = 3 + (y - 20) * 0.8;
            line(cr, 32 - half, y, 32 + half, y, 1, y > 26 ? 6 : 7);
        }
    }, boostPivot);
}

// --- Wings (seen from above: span runs along the frame's height) -------------------------

void wing(cairo_t* cr, double halfSpan, double chord)
{
    const double l = 18 - chord * 0.5, r = 18 + chord * 0.5;
    shadedPoly(cr, {{l, 16 - halfSpan + 1}, {r - 2, 16 - halfSpan}, {r, 13}, {r, 20},
                    {r - 2, 16 + halfSpan}, {l, 16 + halfSpan - 1}, {l - 1, 16}},
               hull);
    fillRect(cr, l + 1, 16 - halfSpan + 2, 1, halfSpan * 2 - 4, 3);
}

// A gun barrel along the wing's chord, two pixels thick.
void barrel(cairo_t* cr, double x0, double x1, double y, double rise = 0)
{
    line(cr, x0, y, x1, y + rise, 2, 1);
}

SpriteSpec wings_original()
{
    return part("wings_original", 1, [](cairo_t* cr, int) {
        wing(cr, 13, 8);
        barrel(cr, 21, 27, 8);
        barrel(cr, 21, 27, 24);
    });
}

SpriteSpec wings_laser()
{
    return part("wings_laser", 1, [](cairo_t* cr, int) {
        wing(cr, 13, 8);
        for (double y : {6.0, 26.0}) {
            barrel(cr, 19, 27, y);
            fillRect(cr, 27, y - 1, 2, 2, 7);
        }
    });
}

SpriteSpec wings_spread()
{
    return part("wings_spread", 1, [](cairo_t* cr, int) {
        wing(cr, 13, 9);
        for (double y : {6.0, 10.0, 22.0, 26.0})
            barrel(cr, 22, 27, y, y < 16 ? -1 : 1);
    });
}

SpriteSpec wings_missiles()
{
    return part("wings_missiles", 1, [](cairo_t* cr, int) {
        wing(cr, 13, 8);
        for (double y : {7.0, 25.0}) {
            shadedPoly(cr, {{12, y - 1.5}, {24, y - 1.5}, {27, y}, {24, y + 1.5}, {12, y + 1.5}}, planeMetal);
            fillRect(cr, 25, y - 0.5, 1, 1, 7);
        }
    });
}

SpriteSpec wings_cannon()
{
    return part("wings_cannon", 1, [](cairo_t* cr, int) {
        wing(cr, 12, 10);
        for (double y : {9.0, 23.0}) {
            shadedEllipse(cr, 18, y, 5, 2.6, planeMetal);
            line(cr, 22, y, 29, y, 2.5, 1);
        }
    });
}

SpriteSpec wings_submarine()
{
    return part("wings_submarine", 1, [](cairo_t* cr, int) {
        wing(cr, 9, 7);
        shadedPoly(cr, {{10, 5}, {16, 7}, {16, 25}, {10, 27}}, hull);
    });
}

// --- The launch submarine --------------------------------------------------------------

// Bow to the right; the pivot sits 6 px under the sea line when it waits to launch, so the
// tower and the deck hatch stand out of the water.
SpriteSpec uvromer()
{
    return sprite("uvromer", 128, 48, 1, [](cairo_t* cr, int) {
        // Stern fin and screw.
        shadedPoly(cr, {{2, 22}, {12, 28}, {12, 38}, {2, 44}}, Shade{0, 1, 2, 3, 2, 1});
        // The hull: a long capsule with a raised deck.
        Mask body = Mask::of(cr, [](cairo_t* c) {
            ellipsePath(c, 64, 32, 58, 11);
            rectPath(c, 30, 21, 76, 6);
        });
        paintShaded(cr, body, Shade{0, 1, 2, 3, 3, 2});
        line(cr, 14, 33, 118, 33, 1, 1);
        for (int x = 24; x <= 104; x += 10)
            fillRect(cr, x, 28, 2, 2, 6);
        // The conning tower with its periscope and antenna.
        shadedPoly(cr, {{50, 22}, {55, 7}, {77, 7}, {81, 22}}, Shade{0, 1, 2, 3, 2, 1});
        fillRect(cr, 58, 10, 14, 2, 6);
        fillRect(cr, 53, 15, 26, 2, 3);
        for (int x = 57; x <= 73; x += 4)
            fillRect(cr, x, 18, 2, 2, 0);
        fillRect(cr, 74, 8, 3, 2, 7);
        // Deck railing.
        line(cr, 32, 18, 50, 18, 1, 1);
        for (int x = 32; x <= 48; x += 4)
            line(cr, x, 18, x, 21, 1, 1);
        line(cr, 70, 7, 70, 1, 1.5, 0);
        line(cr, 70, 1.5, 75, 1.5, 1.5, 0);
        line(cr, 58, 7, 58, 3, 1, 1);
        // The launch hatch on the fore deck.
        fillRect(cr, 90, 18, 16, 3, 4);
        fillRect(cr, 90, 18, 16, 1, 6);
        // Bow planes.
        fillPoly(cr, {{108, 30}, {116, 28}, {114, 31}}, 1);
    }, std::array<int, 2>{64, 30});
}

// --- Weapons ---------------------------------------------------------------------------

// The glow around the plane while the laser fires: a pulsing halo with turning spokes.
SpriteSpec laser_charge()
{
    return sprite("laser_charge", 28, 28, 4, [](cairo_t* cr, int f) {
        const double r = 9 + (f % 2) * 2;
        Mask ring = Mask::of(cr, [&](cairo_t* c) { circlePath(c, 14, 14, r); });
        ring.subtract(Mask::of(cr, [&](cairo_t* c) { circlePath(c, 14, 14, r - 2); }));
        paintDither(cr, ring, 7, 6);
        for (int i = 0; i < 4; ++i) {
            const double a = pi * 0.5 * i + f * pi / 8;
            line(cr, 14 + std::cos(a) * (r - 1), 14 + std::sin(a) * (r - 1), 14 + std::cos(a) * 13.5,
                 14 + std::sin(a) * 13.5, 1.2, 7);
        }
    });
}

SpriteSpec projectile_bullet()
{
    return sprite("projectile_bullet", 9, 5, 2, [](cairo_t* cr, int f) {
        if (f == 0) {
            shadedEllipse(cr, 5, 2.5, 3, 2.5, Shade{1, 7, 7, 7, 0, 0});
        } else {
            shadedEllipse(cr, 4.5, 2.5, 4.5, 2.5, Shade{1, 6, 7, 7, 0, 0});
            putPixel(cr, 1, 2, 6);
        }
    });
}

SpriteSpec projectile_spreadbullet()
{
    return sprite("projectile_spreadbullet", 5, 5, 1,
                  [](cairo_t* cr, int) { shadedEllipse(cr, 2.5, 2.5, 2.5, 2.5, Shade{1, 7, 7, 7, 0, 0}); });
}

SpriteSpec projectile_plasmabullet()
{
    return sprite("projectile_plasmabullet", 13, 13, 2, [](cairo_t* cr, int f) {
        const double r = f == 0 ? 4.5 : 6.2;
        shadedEllipse(cr, 6.5, 6.5, r, r, Shade{0, 2, 6, 7, 2, 2});
        fillCircle(cr, 5.5, 5.5, r * 0.35, 7);
    });
}

SpriteSpec projectile_plasmaball()
{
    return sprite("projectile_plasmaball", 7, 7, 1,
                  [](cairo_t* cr, int) { shadedEllipse(cr, 3.5, 3.5, 3.5, 3.5, Shade{1, 6, 7, 7, 1, 0}); });
}

// The beam: one column repeated along its length. The game places it at o + 50000 d with an
// x scale of 50000, so the frame is 2 px wide with the pivot between its columns: the scaled
// frame then starts exactly at the plane.
SpriteSpec projectile_laser()
{
    return sprite("projectile_laser", 2, 9, 1, [](cairo_t* cr, int) {
        const int rows[9] = {2, 4, 6, 7, 7, 7, 6, 4, 2};
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 2; ++x)
                putPixel(cr, x, y, rows[y]);
    }, std::array<int, 2>{1, 4});
}

SpriteSpec projectile_homing_missile()
{
    return sprite("projectile_homing_missile", 16, 7, 1, [](cairo_t* cr, int) {
        fillPoly(cr, {{0, 3.5}, {3, 2}, {3, 5}}, 7);
        shadedPoly(cr, {{3, 2}, {13, 2}, {16, 3.5}, {13, 5}, {3, 5}}, Shade{0, 2, 3, 4, 2, 1});
        fillPoly(cr, {{3, 0}, {6, 2}, {3, 2}}, 1);
        fillPoly(cr, {{3, 7}, {6, 5}, {3, 5}}, 1);
        putPixel(cr, 13, 3, 7);
    });
}

SpriteSpec projectile_bomb()
{
    return sprite("projectile_bomb", 12, 8, 1, [](cairo_t* cr, int) {
        fillPoly(cr, {{0, 1}, {4, 3}, {4, 5}, {0, 7}}, 0);
        shadedEllipse(cr, 7, 4, 4.8, 3, Shade{0, 1, 2, 3, 1, 1});
    });
}

// A piece of a broken plane, tumbling over its eight frames.
SpriteSpec fx_planepart()
{
    return sprite("fx_planepart", 13, 13, 8, [](cairo_t* cr, int f) {
        cairo_translate(cr, 6.5, 6.5);
        cairo_rotate(cr, f * pi / 4);
        shadedPoly(cr, {{-5, -2}, {1, -4}, {5, -1}, {3, 3}, {-3, 2}}, Shade{0, 1, 2, 3, 1, 1});
    });
}

} // namespace

void addPlayerSprites(Atlas& atlas)
{
    atlas.add(uvromer());
    for (auto make : {body_original, body_armor, body_light, body_ram, body_bomb, body_nuke,
                      engine_original, engine_twin, engine_jet, engine_rocket, engine_gungine,
                      engine_hover, fx_booststart, fx_boostloop, fx_boostidle, fx_superbooststart,
                      fx_superboostloop, fx_hoverboost, wings_original, wings_laser, wings_spread,
                      wings_missiles, wings_cannon, wings_submarine, laser_charge, projectile_bullet,
                      projectile_spreadbullet, projectile_plasmabullet, projectile_plasmaball,
                      projectile_laser, projectile_homing_missile, projectile_bomb, fx_planepart})
        atlas.add(make());
}

} // namespace datagen
