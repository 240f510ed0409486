// The menu sheet's icons: the plane parts on the hangar drums, the mission panels and the
// results page, the enemy kinds of the statistics page, level badges, keys, faces, marks, and
// the two studio logos of the splash sequence. Icons are centred on their pivot.
#include <cmath>
#include <string>

#include "DrawHelpers.h"
#include "MenuSprites.h"
#include "Sprites.h"

namespace datagen {

namespace {

const Shade iconMetal{0, 1, 2, 3, 2, 1};
const Shade light{0, 2, 3, 4, 2, 1};
const Shade pale{0, 3, 4, 5, 2, 1};
const Shade iconGlass{0, 5, 6, 7, 1, 1};

void flame(cairo_t* cr, double x, double y, double len, double r)
{
    fillPoly(cr, {{x, y - r}, {x - len, y}, {x, y + r}}, 6);
    fillPoly(cr, {{x, y - r * 0.5}, {x - len * 0.6, y}, {x, y + r * 0.5}}, 7);
}

// --- The parts, drawn in a 20 x 20 box (so the drums can draw them larger) ----------------

void weaponIcon(cairo_t* cr, int part)
{
    switch (part) {
    case 0: // twin guns
        shadedPoly(cr, {{2, 5}, {8, 5}, {8, 15}, {2, 15}}, iconMetal);
        for (double y : {6.0, 11.0})
            shadedPoly(cr, {{8, y}, {15, y}, {15, y + 3}, {8, y + 3}}, light);
        for (double y : {7.5, 12.5})
            fillPoly(cr, {{15, y - 2.5}, {19.5, y}, {15, y + 2.5}}, 7);
        break;
    case 1: // laser
        fillRect(cr, 10, 7.5, 10, 5, 6);
        fillRect(cr, 10, 9, 10, 2, 7);
        shadedPoly(cr, {{1, 6}, {9, 5}, {11, 10}, {9, 15}, {1, 14}}, iconMetal);
        shadedEllipse(cr, 9.5, 10, 2, 3.5, iconGlass);
        break;
    case 2: // spread
        shadedPoly(cr, {{1, 8}, {8, 6}, {8, 14}, {1, 12}}, iconMetal);
        for (auto [x, y] : {std::pair<double, double>{13, 4.5}, {16, 10}, {13, 15.5}})
            shadedEllipse(cr, x, y, 2.5, 2.5, iconGlass);
        line(cr, 9, 9, 11, 6, 1, 5);
        line(cr, 9, 11, 11, 14, 1, 5);
        break;
    case 3: // homing missile
        flame(cr, 4, 10, 4, 2);
        shadedPoly(cr, {{4, 8}, {14, 8}, {19, 10}, {14, 12}, {4, 12}}, pale);
        shadedPoly(cr, {{4, 8}, {8, 8}, {5, 3}, {3, 3}}, iconMetal);
        shadedPoly(cr, {{4, 12}, {8, 12}, {5, 17}, {3, 17}}, iconMetal);
        fillRect(cr, 14, 9, 2, 2, 1);
        break;
    case 4: // cannon
        shadedPoly(cr, {{7, 6.5}, {16, 6.5}, {16, 13.5}, {7, 13.5}}, light);
        shadedPoly(cr, {{15, 5}, {19, 5}, {19, 15}, {15, 15}}, iconMetal);
        shadedEllipse(cr, 6, 10, 5.5, 5.5, iconMetal);
        fillEllipse(cr, 6, 10, 1.5, 1.5, 5);
        break;
    default: // submarine
        fillRect(cr, 0, 14, 20, 1, 6);
        shadedPoly(cr, {{8, 4}, {12, 4}, {13, 9}, {7, 9}}, light);
        line(cr, 11, 4, 11, 1, 1, 2);
        fillRect(cr, 11, 1, 3, 1, 2);
        shadedEllipse(cr, 10, 11.5, 9, 3.5, light);
        fillEllipse(cr, 14, 11, 1, 1, 6);
        break;
    }
}

// A side-view fuselage, nose to the right; `fat` thickens it, `nose` is its tip.
void fuselageIcon(cairo_t* cr, double fat, double nose, const Shade& s)
{
    shadedPoly(cr, {{1, 3}, {4, 3}, {8, 8}, {2, 9}}, s);
    shadedPoly(cr, {{1, 9 - fat * 0.3}, {6, 8 - fat}, {14, 8 - fat}, {nose, 10}, {14, 12 + fat * 0.5},
                    {6, 12 + fat * 0.5}, {1, 11}},
               s);
    shadedEllipse(cr, 12, 8 - fat, 2.5, 1.6, iconGlass);
}

void bodyIcon(cairo_t* cr, int part)
{
    switch (part) {
    case 0:
        fuselageIcon(cr, 0.5, 19, light);
        break;
    case 1: // armour: thick, plated
        fuselageIcon(cr, 1.8, 19, iconMetal);
        for (double x : {6.0, 10.0, 14.0})
            line(cr, x, 8, x, 12.5, 1, 0);
        break;
    case 2: // light: slim and long
        fuselageIcon(cr, -0.8, 19.5, pale);
        line(cr, 4, 10, 17, 10, 1, 3);
        break;
    case 3: // ram: a spike ahead of the nose
        shadedPoly(cr, {{14, 7.5}, {20, 10}, {14, 12.5}}, pale);
        fuselageIcon(cr, 0.8, 16, light);
        break;
    case 4: // bomb slung underneath
        fuselageIcon(cr, 0.5, 19, light);
        shadedEllipse(cr, 10, 15.5, 4.5, 2.5, iconMetal);
        fillPoly(cr, {{4, 14}, {6, 15.5}, {4, 17}}, 0);
        break;
    default: // the nuke
        fuselageIcon(cr, 0.5, 19, light);
        shadedEllipse(cr, 10, 15.5, 5.5, 3.5, iconGlass);
        for (double x : {7.0, 10.0, 13.0})
            line(cr, x, 12.5, x + 0.5, 18.5, 1, 0);
        break;
    }
}

void propIcon(cairo_t* cr, double x, double y, double r)
{
    shadedEllipse(cr, x, y, 1.8, r, pale);
    fillEllipse(cr, x, y, 1.5, 1.5, 0);
}

void engineIcon(cairo_t* cr, int part)
{
    switch (part) {
    case 0: // propeller
        shadedPoly(cr, {{2, 6}, {11, 5}, {13, 10}, {11, 15}, {2, 14}}, iconMetal);
        propIcon(cr, 15, 10, 8.5);
        break;
    case 1: // jet: intake ahead, flame out of the back
        flame(cr, 6, 10, 6, 2.5);
        shadedPoly(cr, {{5, 6.5}, {16, 6.5}, {19, 5}, {19, 15}, {16, 13.5}, {5, 13.5}}, light);
        fillEllipse(cr, 18, 10, 1.2, 3.5, 0);
        line(cr, 8, 8, 15, 8, 1, 4);
        break;
    case 2: // twin propellers
        for (double y : {5.5, 14.5}) {
            shadedPoly(cr, {{2, y - 3}, {10, y - 3}, {12, y}, {10, y + 3}, {2, y + 3}}, iconMetal);
            propIcon(cr, 14, y, 4.5);
        }
        break;
    case 3: // rocket: a bell nozzle and a long flame
        flame(cr, 8, 10, 8, 4);
        shadedPoly(cr, {{7, 4}, {11, 6.5}, {11, 13.5}, {7, 16}}, iconMetal);
        shadedPoly(cr, {{11, 7}, {16, 7}, {19.5, 10}, {16, 13}, {11, 13}}, light);
        break;
    case 4: // gungine: a gun through the propeller's hub
        shadedPoly(cr, {{2, 6}, {11, 5}, {13, 10}, {11, 15}, {2, 14}}, iconMetal);
        propIcon(cr, 14, 10, 8.5);
        shadedPoly(cr, {{11, 9}, {20, 9}, {20, 11}, {11, 11}}, light);
        break;
    default: // hover fan: a ducted fan seen from above and aside, blowing down
        for (double x : {5.0, 10.0, 15.0})
            line(cr, x, 14, x, 19, 1, 6);
        {
            Mask ring = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 10, 9, 9.5, 5); });
            paintShaded(cr, ring, light);
            Mask inside = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 10, 9, 6.5, 2.8); });
            paintMask(cr, inside, 1);
            for (double a : {0.3, 2.4, 4.5})
                line(cr, 10, 9, 10 + std::cos(a) * 6, 9 + std::sin(a) * 2.6, 1.2, 4);
            fillEllipse(cr, 10, 9, 1.2, 1, 5);
        }
        break;
    }
}

using IconFn = void (*)(cairo_t*, int);

// The icon of part `frame` on a mission panel (20 x 20).
SpriteSpec missionIcon(const char* name, IconFn draw)
{
    return sprite(name, 20, 20, 6, [draw](cairo_t* cr, int f) { draw(cr, f); });
}

// How a part picture larger than the mission panels' is drawn: its size, the 20 x 20 part
// scaled from an inset, the "?" of the random choice (its size, baseline and tones) and what
// is drawn under it first.
struct PartPicture {
    int size;
    double inset, scale;
    double markSize, markBaseline;
    Shade mark;
    void (*under)(cairo_t*);
};

// Frame 0 is the random choice, 1-6 the parts.
SpriteSpec partPicture(const char* name, IconFn draw, const PartPicture& look)
{
    return sprite(name, look.size, look.size, 7, [draw, look](cairo_t* cr, int f) {
        if (look.under)
            look.under(cr);
        if (f == 0) {
            Mask q = textMask(cr, "?", look.markSize, look.size * 0.5, look.markBaseline, true);
            paintOutside(cr, q, 0);
            paintShaded(cr, q, look.mark);
            return;
        }
        cairo_save(cr);
        cairo_translate(cr, look.inset, look.inset);
        cairo_scale(cr, look.scale, look.scale);
        draw(cr, f - 1);
        cairo_restore(cr);
    });
}

// The icon on a drum card (28 x 28).
SpriteSpec drumIcon(const char* name, IconFn draw)
{
    return partPicture(name, draw, PartPicture{28, 1.5, 1.25, 24, 23, Shade{-1, 4, 6, 7, 2, 1}, nullptr});
}

SpriteSpec customize_weapons_mis() { return missionIcon("customize_weapons_mis", weaponIcon); }
SpriteSpec customize_bodies_mis() { return missionIcon("customize_bodies_mis", bodyIcon); }
SpriteSpec customize_engines_mis() { return missionIcon("customize_engines_mis", engineIcon); }
SpriteSpec customize_weapons() { return drumIcon("customize_weapons", weaponIcon); }
SpriteSpec customize_bodies() { return drumIcon("customize_bodies", bodyIcon); }
SpriteSpec customize_engines() { return drumIcon("customize_engines", engineIcon); }

// --- The unlock panels' pictures, 36 x 36 like the panel's other pictures -----------------------

// A round window the picture sits in: a iconMetal rim around a face of the middle colour, sunk
// (its shadow at the upper left), so dark outlines and bright beams both read on it.
void unlockWell(cairo_t* cr)
{
    paintShaded(cr, Mask::of(cr, [](cairo_t* c) { circlePath(c, 18, 18, 17); }), Shade{0, 1, 2, 4, 2, 1});
    paintShaded(cr, Mask::of(cr, [](cairo_t* c) { circlePath(c, 18, 18, 14.5); }), Shade{-1, 4, 3, 2, 1, 1});
}

// A part as the panel shows it, in its window: frames as on the drums.
SpriteSpec unlockIcon(const char* name, IconFn draw)
{
    return partPicture(name, draw, PartPicture{36, 4, 1.4, 26, 28, Shade{-1, 1, 2, 3, 2, 1}, unlockWell});
}

SpriteSpec unlock_weapons() { return unlockIcon("unlock_weapons", weaponIcon); }
SpriteSpec unlock_bodies() { return unlockIcon("unlock_bodies", bodyIcon); }
SpriteSpec unlock_engines() { return unlockIcon("unlock_engines", engineIcon); }

// The hangar: an arched shed with its doors open on a plane inside.
SpriteSpec unlock_hangar()
{
    return sprite("unlock_hangar", 36, 36, 1, [](cairo_t* cr, int) {
        unlockWell(cr);
        Mask shed = Mask::of(cr, [](cairo_t* c) {
            cairo_move_to(c, 5, 27);
            cairo_arc(c, 18, 27, 13, pi, 2 * pi);
            cairo_close_path(c);
        });
        paintShaded(cr, shed, Shade{0, 1, 2, 4, 2, 1});
        for (double x : {10.0, 14.0, 22.0, 26.0})  // corrugated roof
            line(cr, x, 27 - std::sqrt(169 - (x - 18) * (x - 18)) + 2, x, 18, 1, 1);
        fillRect(cr, 11, 19, 14, 8, 0);  // the open door
        fillRect(cr, 5, 27, 26, 2, 4);   // the apron
        shadedPoly(cr, {{12, 22}, {20, 21}, {24, 23}, {20, 25}, {12, 25}}, Shade{0, 4, 5, 6, 1, 1});
        shadedPoly(cr, {{15, 20}, {18, 20}, {19, 23}, {15, 23}}, Shade{0, 5, 6, 7, 1, 1});
    });
}

// A new colour palette: a painter's palette with its thumb hole and five blobs of paint.
SpriteSpec unlock_palette()
{
    return sprite("unlock_palette", 36, 36, 1, [](cairo_t* cr, int) {
        unlockWell(cr);
        Mask board = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 18, 19, 12, 9); });
        board.subtract(Mask::of(cr, [](cairo_t* c) { circlePath(c, 23, 24, 2.5); }));
        board.subtract(Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 29, 27, 4, 3); }));
        paintShaded(cr, board, Shade{0, 2, 3, 4, 2, 1});
        // Paint of the darkest, middle and lightest colours, each with a glint.
        const std::pair<double, double> blobs[5] = {{11, 16}, {16, 13}, {22, 13}, {27, 17}, {12, 22}};
        const int paints[5] = {0, 1, 5, 7, 2};
        for (int k = 0; k < 5; ++k) {
            fillCircle(cr, blobs[k].first, blobs[k].second, 2.3, paints[k]);
            putPixel(cr, static_cast<int>(blobs[k].first) - 1, static_cast<int>(blobs[k].second) - 1,
                     paints[k] >= 5 ? 4 : 6);
        }
    });
}

// --- The plane on the results page: three icons stacked on one pivot ------------------------

// Weapon (behind): the wing seen from the side with what it carries.
SpriteSpec plane_icon_weapon()
{
    return sprite("plane_icon_weapon", 32, 24, 6, [](cairo_t* cr, int f) {
        shadedPoly(cr, {{10, 13}, {20, 13}, {18, 16}, {9, 16}}, iconMetal);
        switch (f) {
        case 0:
            fillRect(cr, 18, 14, 7, 1, 0);
            fillRect(cr, 18, 16, 7, 1, 0);
            break;
        case 1:
            shadedPoly(cr, {{12, 16}, {22, 16}, {23, 18}, {12, 19}}, iconMetal);
            fillRect(cr, 23, 17, 4, 1, 7);
            break;
        case 2:
            shadedPoly(cr, {{12, 16}, {21, 16}, {23, 18}, {21, 20}, {12, 20}}, iconMetal);
            for (int y : {17, 19})
                fillRect(cr, 22, y, 1, 1, 6);
            break;
        case 3:
            shadedPoly(cr, {{9, 17}, {20, 17}, {24, 18.5}, {20, 20}, {9, 20}}, Shade{0, 3, 4, 5, 1, 1});
            break;
        case 4:
            shadedPoly(cr, {{11, 16}, {26, 16}, {26, 19}, {11, 19}}, Shade{0, 1, 2, 3, 1, 1});
            break;
        default:
            shadedPoly(cr, {{8, 16}, {22, 16}, {22, 19}, {8, 19}}, Shade{0, 1, 2, 3, 1, 1});
            fillRect(cr, 8, 20, 16, 1, 6);
            break;
        }
    });
}

SpriteSpec plane_icon_body()
{
    return sprite("plane_icon_body", 32, 24, 6, [](cairo_t* cr, int f) {
        cairo_save(cr);
        cairo_translate(cr, 3, 2);
        cairo_scale(cr, 1.25, 1.1);
        bodyIcon(cr, f);
        cairo_restore(cr);
    });
}

// Engine (in front): what turns or burns at the nose or the tail.
SpriteSpec plane_icon_engine()
{
    return sprite("plane_icon_engine", 32, 24, 6, [](cairo_t* cr, int f) {
        auto prop = [cr](double x, double y, double r) {
            shadedEllipse(cr, x, y, 1.5, r, pale);
            fillRect(cr, x - 1, y - 1, 2, 2, 0);
        };
        switch (f) {
        case 0: prop(28, 13, 7); break;
        case 1: flame(cr, 3, 13, 3, 1.5); fillRect(cr, 3, 12, 2, 3, 0); break;
        case 2: prop(27, 9, 4); prop(27, 17, 4); break;
        case 3: flame(cr, 4, 13, 4, 3); shadedPoly(cr, {{3, 10}, {6, 11}, {6, 15}, {3, 16}}, iconMetal); break;
        case 4:
            shadedPoly(cr, {{24, 12}, {32, 12}, {32, 14}, {24, 14}}, light);
            prop(27, 13, 7);
            break;
        default: shadedEllipse(cr, 15, 6, 8, 2, light); fillRect(cr, 14, 7, 2, 3, 0); break;
        }
    });
}

// --- Enemies on the statistics page ---------------------------------------------------------

// Frame 0 the unknown kind, 1-8 fighter, boat, jet, big boat, ace, submarine, missile, blimp;
// frames 9-17 are their dark copies, drawn 2 px lower as a drop shadow.
void enemyIcon(cairo_t* cr, int kind)
{
    const Shade enemy{0, 2, 3, 4, 2, 1};
    const Shade ace{0, 1, 2, 3, 2, 1};
    switch (kind) {
    case 0: // not met yet: a question mark on a dark disc
        shadedEllipse(cr, 14, 8, 7.5, 7.5, Shade{0, 0, 1, 2, 2, 1});
        pixelText(cr, 11, 3, "?", 6, 2);
        break;
    case 1:
        shadedPoly(cr, {{4, 2}, {8, 2}, {11, 7}, {5, 8}}, enemy);
        shadedPoly(cr, {{4, 7}, {19, 6.5}, {23, 8.5}, {19, 11}, {4, 10}}, enemy);
        shadedPoly(cr, {{10, 9}, {16, 9}, {14, 13}, {9, 13}}, enemy);
        line(cr, 24, 3, 24, 14, 1, 4);
        break;
    case 2:
        shadedPoly(cr, {{9, 4}, {17, 4}, {17, 9}, {9, 9}}, enemy);
        fillRect(cr, 13, 0, 1, 4, 2);
        shadedPoly(cr, {{2, 9}, {26, 9}, {23, 14}, {5, 14}}, enemy);
        break;
    case 3:
        shadedPoly(cr, {{2, 1}, {6, 1}, {11, 7}, {3, 8}}, enemy);
        shadedPoly(cr, {{2, 7}, {18, 6.5}, {27, 8.5}, {18, 10.5}, {2, 10}}, enemy);
        shadedPoly(cr, {{9, 9.5}, {15, 9.5}, {10, 15}, {7, 15}}, enemy);
        fillPoly(cr, {{2, 7.5}, {-1, 8.5}, {2, 9.5}}, 6);
        break;
    case 4:
        shadedPoly(cr, {{9, 4}, {18, 4}, {19, 10}, {8, 10}}, enemy);
        fillRect(cr, 13, 0, 1, 4, 2);
        for (double x : {3.0, 21.0}) {
            shadedPoly(cr, {{x, 7}, {x + 4, 7}, {x + 4, 10}, {x, 10}}, enemy);
            line(cr, x + 2, 7.5, x + (x < 10 ? -2 : 6), 5, 1, 0);
        }
        shadedPoly(cr, {{0, 10}, {28, 10}, {25, 15}, {3, 15}}, enemy);
        break;
    case 5:
        shadedPoly(cr, {{3, 2}, {8, 2}, {11, 7}, {4, 8}}, ace);
        shadedPoly(cr, {{3, 7}, {19, 6}, {25, 8.5}, {19, 11}, {3, 10.5}}, ace);
        shadedPoly(cr, {{8, 4}, {17, 4}, {15, 6.5}, {7, 6.5}}, ace);
        shadedPoly(cr, {{8, 10}, {17, 10}, {15, 13}, {7, 13}}, ace);
        fillRect(cr, 12, 7, 2, 3, 6);
        break;
    case 6:
        shadedPoly(cr, {{10, 3}, {16, 3}, {17, 8}, {9, 8}}, enemy);
        line(cr, 14, 3, 14, 0, 1, 2);
        shadedEllipse(cr, 14, 10, 13, 3.5, enemy);
        fillEllipse(cr, 20, 10, 1, 1, 6);
        break;
    case 7:
        flame(cr, 4, 8, 4, 2);
        shadedPoly(cr, {{4, 6.5}, {20, 6.5}, {26, 8}, {20, 9.5}, {4, 9.5}}, enemy);
        shadedPoly(cr, {{4, 6.5}, {8, 6.5}, {5, 2}, {3, 2}}, enemy);
        shadedPoly(cr, {{4, 9.5}, {8, 9.5}, {5, 14}, {3, 14}}, enemy);
        break;
    default:
        shadedPoly(cr, {{1, 2}, {6, 5}, {6, 9}, {1, 12}}, enemy);
        shadedEllipse(cr, 15, 7, 12, 5.5, enemy);
        shadedPoly(cr, {{12, 11}, {18, 11}, {17, 15}, {13, 15}}, enemy);
        line(cr, 6, 7, 26, 7, 1, 2);
        break;
    }
}

SpriteSpec enemy_icons()
{
    return sprite("enemy_icons", 28, 16, 18, [](cairo_t* cr, int f) {
        enemyIcon(cr, f % 9);
        if (f >= 9)
            silhouette(cr, 0);
    });
}

// --- Level badges, keys, faces and marks -----------------------------------------------------

// One badge per level 1-10; the shape grows grander with the level: a roundel, a shield, a
// winged shield, a star.
SpriteSpec level_badges()
{
    return sprite("level_badges", 28, 28, 10, [](cairo_t* cr, int f) {
        const int level = f + 1;
        static const Shade tiers[4] = {{0, 1, 2, 3, 2, 1}, {0, 2, 3, 4, 2, 1}, {0, 3, 4, 5, 2, 1}, {0, 5, 6, 7, 2, 1}};
        const Shade& ring = tiers[level <= 3 ? 0 : level <= 6 ? 1 : level <= 9 ? 2 : 3];
        PathFn shape;
        if (level <= 3) {
            shape = [](cairo_t* c) { circlePath(c, 14, 14, 11); };
        } else if (level <= 9) {
            shape = [](cairo_t* c) { polyPath(c, {{5, 4}, {23, 4}, {23, 15}, {14, 25}, {5, 15}}); };
            if (level >= 7)
                for (int s : {-1, 1})
                    for (int i = 0; i < 3; ++i)
                        shadedPoly(cr, {{14 + s * 7.0, 5.0 + 3 * i}, {14 + s * 14.0, 2.0 + 4 * i},
                                        {14 + s * 12.5, 6.0 + 4 * i}, {14 + s * 7.0, 8.0 + 3 * i}},
                                   Shade{0, 4, 5, 7, 1, 1});
        } else {
            shape = [](cairo_t* c) {
                Points star;
                for (int k = 0; k < 10; ++k) {
                    const double a = -pi / 2 + pi * k / 5, r = k % 2 ? 6.5 : 14;
                    star.push_back({14 + std::cos(a) * r, 14.5 + std::sin(a) * r});
                }
                polyPath(c, star);
            };
        }
        Mask m = Mask::of(cr, shape);
        paintShaded(cr, m, ring);
        const std::string digits = std::to_string(level);
        const int w = pixelTextWidth(digits, level == 10 ? 1 : 2);
        const int h = level == 10 ? 5 : 10;
        const int y = level == 10 ? 12 : (level <= 3 ? 9 : 7);
        fillRect(cr, 14 - w / 2 - 1, y - 1, w + 2, h + 2, 0);
        pixelText(cr, 14 - w / 2, y, digits, 7, level == 10 ? 1 : 2);
        for (int k = 0; k < (level - 1) % 3 + 1 && level < 10; ++k)
            putPixel(cr, 11 + k * 3, level <= 3 ? 21 : 19, 7);
    });
}

// A key cap: frames left, right, up, down arrows and the fire key (X). The mark (0) on the face
// (7) is rimmed in 2: in every palette the mark stands off the face, or the rim stands off both.
SpriteSpec btns_keyboard_lrudf()
{
    return sprite("btns_keyboard_lrudf", 16, 16, 5, [](cairo_t* cr, int f) {
        constexpr int face = 7, mark = 0, rim = 2;
        shadedPoly(cr, {{1, 2}, {15, 2}, {15, 15}, {1, 15}}, Shade{0, 2, 3, 3, 1, 0});
        shadedPoly(cr, {{2, 1}, {14, 1}, {14, 12}, {2, 12}}, Shade{0, 6, face, face, 1, 1});
        const double cx = 8, cy = 6.5;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        static const double turns[4] = {pi, 0, -pi / 2, pi / 2};
        if (f < 4) {
            cairo_rotate(cr, turns[f]);
            fillPoly(cr, {{-3.5, -1}, {0, -1}, {0, -3.5}, {4, 0}, {0, 3.5}, {0, 1}, {-3.5, 1}}, mark);
        }
        cairo_restore(cr);
        if (f == 4) {
            line(cr, 5, 3.5, 11, 9.5, 1.6, mark);
            line(cr, 11, 3.5, 5, 9.5, 1.6, mark);
        }
        // The rim: every pixel of the face's inside (x 3 to 12, y 2 to 10) beside the mark,
        // diagonals too.
        const auto inside = [](int x, int y) { return x >= 3 && x <= 12 && y >= 2 && y <= 10; };
        std::vector<std::pair<int, int>> rimPixels;
        for (int y = 2; y <= 10; ++y)
            for (int x = 3; x <= 12; ++x)
                for (int d = 0; d < 9 && pixelAt(cr, x, y) == face; ++d) {
                    const int nx = x + d % 3 - 1, ny = y + d / 3 - 1;
                    if (inside(nx, ny) && pixelAt(cr, nx, ny) == mark) {
                        rimPixels.emplace_back(x, y);
                        break;
                    }
                }
        for (const auto& [x, y] : rimPixels)
            putPixel(cr, x, y, rim);
    });
}

// The face beside a message line: 0 the high-score grin with a crown, 1 the skull of a mission
// done, 2 the radio operator of warnings and lessons.
SpriteSpec minifaces()
{
    return sprite("minifaces", 14, 14, 3, [](cairo_t* cr, int f) {
        if (f == 1) {
            shadedEllipse(cr, 7, 6, 6, 5.5, Shade{0, 4, 5, 7, 2, 1});
            shadedPoly(cr, {{4, 9}, {10, 9}, {9.5, 13}, {4.5, 13}}, Shade{0, 4, 5, 7, 2, 1});
            fillRect(cr, 3, 5, 3, 3, 0);
            fillRect(cr, 8, 5, 3, 3, 0);
            fillRect(cr, 6, 12, 1, 1, 0);
            fillRect(cr, 8, 12, 1, 1, 0);
            return;
        }
        shadedEllipse(cr, 7, 8, 6, 5.5, Shade{0, 3, 4, 6, 2, 1});
        if (f == 0) {
            fillPoly(cr, {{2, 4}, {2, 0}, {4.5, 2}, {7, 0}, {9.5, 2}, {12, 0}, {12, 4}}, 7);
            fillRect(cr, 2, 3, 11, 1, 5);
            fillRect(cr, 4, 6, 2, 2, 0);
            fillRect(cr, 8, 6, 2, 2, 0);
            fillPoly(cr, {{3.5, 9}, {10.5, 9}, {7, 12}}, 0);
        } else {
            fillRect(cr, 1, 1, 12, 2, 1);
            fillRect(cr, 0, 5, 2, 5, 1);
            fillRect(cr, 12, 5, 2, 5, 1);
            line(cr, 12, 9, 8, 12, 1, 1);
            fillRect(cr, 4, 6, 2, 2, 0);
            fillRect(cr, 8, 6, 2, 2, 0);
            fillRect(cr, 5, 10, 4, 1, 0);
        }
    });
}

// The animated NEW tag on parts never flown: a bright sweep runs over it, then it dims. It hangs
// up and right of its pivot, over a card's corner or after a heading, so it leaves the icon
// under it readable.
SpriteSpec new_blink()
{
    return sprite("new_blink", 20, 10, 6, [](cairo_t* cr, int f) {
        static const int fills[6] = {7, 7, 6, 5, 4, 6};
        const int fill = fills[f];
        Mask tag = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{1, 0}, {19, 0}, {20, 1}, {20, 9}, {19, 10}, {1, 10}, {0, 9}, {0, 1}}); });
        paintShaded(cr, tag, Shade{0, fill, fill, fill, 0, 0});
        if (f < 3)
            for (int y = 1; y < 9; ++y)
                putPixel(cr, 3 + f * 6 + (9 - y) / 2, y, fill == 7 ? 5 : 7);
        pixelText(cr, 4, 2, "NEW", fill >= 6 ? 1 : 0, 1);
    }, std::array<int, 2>{-4, 17});
}

// The unlocked play mode: a horned skull on a red disc.
SpriteSpec sfmt_unlock()
{
    return sprite("sfmt_unlock", 36, 36, 1, [](cairo_t* cr, int) {
        shadedEllipse(cr, 18, 18, 17, 17, Shade{0, 1, 1, 2, 2, 1});
        for (int s : {-1, 1})
            shadedPoly(cr, {{18 + s * 7.0, 9}, {18 + s * 15.0, 1}, {18 + s * 12.0, 11}}, Shade{0, 4, 5, 6, 1, 1});
        Mask head = Mask::of(cr, [](cairo_t* c) {
            ellipsePath(c, 18, 16, 10, 9);
            rectPath(c, 12, 20, 12, 9);
        });
        paintShaded(cr, head, Shade{0, 4, 5, 7, 2, 1});
        fillEllipse(cr, 14, 16, 2.5, 3, 0);
        fillEllipse(cr, 22, 16, 2.5, 3, 0);
        putPixel(cr, 14, 16, 1);
        putPixel(cr, 22, 16, 1);
        fillPoly(cr, {{18, 19}, {16.5, 22}, {19.5, 22}}, 0);
        for (int x = 14; x <= 22; x += 2)
            fillRect(cr, x, 25, 1, 4, 0);
    });
}

// The save picture of the save-file dialogs: a disk with its shutter and label.
SpriteSpec save_icon()
{
    return sprite("save_icon", 36, 36, 1, [](cairo_t* cr, int) {
        shadedPoly(cr, {{3, 3}, {29, 3}, {33, 7}, {33, 33}, {3, 33}}, Shade{0, 1, 2, 3, 2, 1});
        shadedPoly(cr, {{9, 3}, {26, 3}, {26, 13}, {9, 13}}, Shade{0, 4, 5, 6, 1, 1});
        fillRect(cr, 20, 5, 3, 6, 1);
        shadedPoly(cr, {{7, 18}, {29, 18}, {29, 33}, {7, 33}}, Shade{0, 5, 6, 7, 1, 1});
        for (int y = 22; y < 32; y += 3)
            fillRect(cr, 10, y, 16, 1, 3);
    });
}

// The skull counter at a mission panel's right end: a skull and the count 0-15.
SpriteSpec skulls_stuff()
{
    return sprite("skulls_stuff", 28, 14, 16,
                  [](cairo_t* cr, int f) {
                      const Shade bone = f == 0 ? Shade{0, 2, 3, 3, 1, 1} : Shade{0, 4, 6, 7, 1, 1};
                      shadedEllipse(cr, 6, 5.5, 5, 4.5, bone);
                      shadedPoly(cr, {{3, 8}, {9, 8}, {8.5, 12}, {3.5, 12}}, bone);
                      fillRect(cr, 3, 5, 2, 2, 0);
                      fillRect(cr, 7, 5, 2, 2, 0);
                      fillRect(cr, 5, 11, 1, 1, 0);
                      fillRect(cr, 7, 11, 1, 1, 0);
                      const std::string n = std::to_string(f);
                      fillRect(cr, 12, 3, pixelTextWidth("X" + n) + 2, 7, 0);
                      pixelText(cr, 13, 4, "X" + n, f == 0 ? 3 : 7, 1);
                  },
                  std::array<int, 2>{14, 9});
}

// --- Splash logos --------------------------------------------------------------------------

// A studio's wordmark under its emblem, dark on the splash's background colour: the name, a
// rule, and the kind of firm letter-spaced under it.
void wordmark(cairo_t* cr, const Studio& studio)
{
    Mask word = textMask(cr, studio.name, 34, 160, 134, true);
    paintOutside(cr, word, 0);
    paintShaded(cr, word, Shade{-1, 0, 1, 3, 2, 1});
    fillRect(cr, 70, 141, 180, 2, 1);
    std::string spaced;
    for (const char* c = studio.kind; *c; ++c)
        spaced += std::string(spaced.empty() ? "" : " ") + *c;
    Mask small = textMask(cr, spaced, 11, 160, 156, true);
    paintMask(cr, small, 1);
}

const Studio& studio(const char* logo)
{
    for (const Studio& s : studios())
        if (std::string(s.logo) == logo)
            return s;
    return studios().front();
}

// Tarrowby: a tern diving through a ring, its tail an arrow's fletching.
SpriteSpec tarrowby_logo()
{
    return sprite("tarrowby_logo", 320, 160, 1, [](cairo_t* cr, int) {
        Mask ring = Mask::of(cr, [](cairo_t* c) {
            circlePath(c, 160, 52, 44);
            cairo_new_sub_path(c);
            cairo_arc_negative(c, 160, 52, 36, 2 * pi, 0);
            cairo_close_path(c);
        });
        paintShaded(cr, ring, Shade{0, 1, 2, 3, 3, 2});
        fillCircle(cr, 160, 52, 35, 4);
        Mask bird = Mask::of(cr, [](cairo_t* c) {
            polyPath(c, {{104, 30}, {140, 42}, {158, 58}, {176, 42}, {218, 28}, {186, 56}, {168, 70}, {176, 90},
                         {160, 80}, {144, 90}, {152, 70}, {134, 56}});
        });
        paintOutside(cr, bird, 0);
        paintShaded(cr, bird, Shade{-1, 1, 2, 3, 2, 1});
        fillPoly(cr, {{156, 58}, {160, 50}, {164, 58}, {160, 64}}, 7);
        wordmark(cr, studio("tarrowby_logo"));
    });
}

// Kelvarn: a cut gem with a peak inside it.
SpriteSpec kelvarn_logo()
{
    return sprite("kelvarn_logo", 320, 160, 1, [](cairo_t* cr, int) {
        const double cx = 160, cy = 54, r = 46;
        Points hex;
        for (int k = 0; k < 6; ++k)
            hex.push_back({cx + std::cos(pi / 6 + k * pi / 3) * r, cy + std::sin(pi / 6 + k * pi / 3) * r});
        Mask gem = Mask::of(cr, [&](cairo_t* c) { polyPath(c, hex); });
        paintOutside(cr, gem, 0);
        paintMask(cr, gem, 2);
        // Facets: each sixth of the gem a shade, lit from above-left.
        static const int facet[6] = {1, 1, 3, 4, 3, 2};
        for (int k = 0; k < 6; ++k)
            fillPoly(cr, {{cx, cy}, hex[k], hex[(k + 1) % 6]}, facet[k]);
        fillPoly(cr, {{cx - 30, cy + 22}, {cx - 6, cy - 24}, {cx + 6, cy - 6}, {cx + 14, cy - 16}, {cx + 32, cy + 22}}, 0);
        fillPoly(cr, {{cx - 13, cy - 10}, {cx - 6, cy - 24}, {cx + 1, cy - 12}, {cx - 5, cy - 8}}, 7);
        fillPoly(cr, {{cx + 9, cy - 9}, {cx + 14, cy - 16}, {cx + 20, cy - 6}}, 6);
        wordmark(cr, studio("kelvarn_logo"));
    });
}

} // namespace

const std::array<Studio, 2>& studios()
{
    static const std::array<Studio, 2> both{{{"tarrowby_logo", "TARROWBY", "GAMES"}, {"kelvarn_logo", "KELVARN", "STUDIO"}}};
    return both;
}

void addMenuIconSprites(Atlas& atlas)
{
    // The unlock pictures first: they fill the end of the frames' last tall row.
    for (auto make : {unlock_weapons, unlock_bodies, unlock_engines, unlock_hangar, unlock_palette, tarrowby_logo,
                      kelvarn_logo, sfmt_unlock, save_icon, level_badges, customize_weapons,
                      customize_bodies, customize_engines, plane_icon_weapon, plane_icon_body,
                      plane_icon_engine, customize_weapons_mis, customize_bodies_mis, customize_engines_mis,
                      enemy_icons, btns_keyboard_lrudf, minifaces, skulls_stuff, new_blink})
        atlas.add(make());
}

} // namespace datagen
