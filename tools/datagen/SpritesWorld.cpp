// The world: the sea line, the band of space clouds at the ceiling, near and far clouds, and
// the far-background traffic. Palette indices run dark (0) to light (7); the sky behind
// everything is index 5.
#include <algorithm>
#include <cmath>

#include "DrawHelpers.h"
#include "Sprites.h"

namespace datagen {

namespace {


// The sea surface: 336 px wide (drawn at x2 it spans the 600-px view with room for shake),
// the pivot on the still-water line. Only the surface is drawn: a foam crest, a light band and
// a dithered edge, with glints riding on it; the water below is the post pass's, so what swims
// under the surface (a diving plane, submarines) and the reflections stay in sight. The waves
// travel one wavelength over the four frames.
SpriteSpec ocean_line()
{
    constexpr int W = 336, H = 24, surface = 8;
    return sprite("ocean_line", W, H, 4, [](cairo_t* cr, int f) {
        const double phase = f / 4.0;
        for (int x = 0; x < W; ++x) {
            const double wave = 1.6 * std::sin(2 * pi * (x / 42.0 - phase)) +
                                0.8 * std::sin(2 * pi * (x / 17.0 + phase * 2));
            const int top = surface + static_cast<int>(std::lround(wave));
            for (int y = top; y < H; ++y) {
                const int d = y - top;
                int idx;
                if (d < 1)
                    idx = 7;
                else if (d < 3)
                    idx = (wave > 0.6 && d == 1) ? 7 : 6;
                else if (d < 8)
                    idx = 4;
                else if (d < 10)
                    idx = ((x + y) & 1) ? 4 : 3;
                else if (d < 12 && ((x + y) & 1))
                    idx = 3;
                else
                    continue;
                putPixel(cr, x, y, idx);
            }
        }
        // Glints: short light dashes on the light band that drift with the waves.
        Rng rng(0x5ea1);
        for (int i = 0; i < 24; ++i) {
            const int y = surface + 4 + rng.index(4);
            const int len = 3 + rng.index(6);
            const double x0 = rng.range(0, W);
            const int shift = static_cast<int>(std::lround(std::sin(2 * pi * (phase + x0 / W)) * 3));
            for (int k = 0; k < len; ++k) {
                const int x = (static_cast<int>(x0) + shift + k + W) % W;
                if (pixelAt(cr, x, y) == 4)
                    putPixel(cr, x, y, 6);
            }
        }
    }, std::array<int, 2>{W / 2, surface});
}

// Space: a dark band (index 1, the colour of the blank stretched above it) with billowing
// clouds hanging from it, tiling every 600 px. Each column is filled from the top down to its
// lowest cloud, so no sky shows through between the scallops. Stars prick the dark; towards
// the underside it brightens through an ordered dither to the lit rim. Frame 0 is the fixed
// front band, frame 2 the parallax band drawn behind it (its clouds hang lower, its rim is
// dimmer and its stars fewer and fainter, so it reads as further off), frame 1 lies between.
void spaceBand(cairo_t* cr, int f)
{
    constexpr int W = 600, H = 96;
    // The front band reaches well below the blank's bottom edge (the frame's middle row), so
    // near clouds rising behind it vanish into its billows, never under a straight line.
    static const int solidRows[3] = {H / 2 + 4, 45, 38};
    const int solid = solidRows[f];
    Mask band(W, H);
    band |= Mask::of(cr, [&](cairo_t* c) { rectPath(c, 0, 0, W, solid); });
    Rng rng(0x5bace + f * 977);
    for (int i = 0; i < 26; ++i) {
        const double x = i * (W / 26.0) + rng.range(-6, 6);
        const double r = rng.range(8, 15 + f * 3);
        const double y = solid + rng.range(-4, r * 0.6 + f * 4);
        for (int k = -1; k <= 1; ++k)
            band |= Mask::of(cr, [&](cairo_t* c) { circlePath(c, x + k * W, y, r); });
    }
    // Closed: every column solid from the top to its lowest pixel.
    std::vector<int> bottom(W, 0);
    for (int x = 0; x < W; ++x) {
        for (int y = H - 1; y >= 0; --y)
            if (band.at(x, y)) {
                bottom[static_cast<size_t>(x)] = y;
                break;
            }
        for (int y = 0; y <= bottom[static_cast<size_t>(x)]; ++y)
            band.set(x, y, true);
    }
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int deep = 1, lit = 2, rimIndex = f == 2 ? 2 : 3;
    for (int x = 0; x < W; ++x) {
        const int b = bottom[static_cast<size_t>(x)];
        for (int y = 0; y <= b; ++y) {
            if (!band.at(x, y))
                continue;
            const int up = b - y; // pixels above this column's underside
            int idx = deep;
            if (up < 2)
                idx = rimIndex;
            else if (up < 14) // the glow fades upward over twelve rows
                idx = bayer[y & 3][x & 3] < (14 - up) * 16 / 12 ? lit : deep;
            putPixel(cr, x, y, idx);
        }
    }
    // The top rows stay the blank's own colour so the two join without a seam.
    Rng stars(0x57a7 + f);
    const int count = f == 2 ? 40 : 70;
    for (int i = 0; i < count; ++i) {
        const int x = stars.index(W), y = 3 + stars.index(H);
        if (y + 6 > bottom[static_cast<size_t>(x)] || pixelAt(cr, x, y) != deep)
            continue;
        const bool bright = stars.index(5) == 0;
        putPixel(cr, x, y, bright ? 7 : (f == 2 ? 5 : 6));
        if (bright && f != 2)
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (pixelAt(cr, x + dx, y + dy) == deep)
                    putPixel(cr, x + dx, y + dy, 4);
    }
}

SpriteSpec space_clouds() { return sprite("space_clouds", 600, 96, 3, spaceBand); }

// The solid space above the band: stretched 400 times upward from its bottom edge.
SpriteSpec space_clouds_blank()
{
    return sprite("space_clouds_blank", 600, 2, 1, [](cairo_t* cr, int) { fillRect(cr, 0, 0, 600, 2, 1); },
                  std::array<int, 2>{300, 2});
}

// Near clouds: six different heaps, white tops lit from the upper left, warm shadowed bellies.
// The belly is a row of small rounded lobes, not a straight cut, so where only the underside of
// a cloud shows (below the space band's billows) it still reads as cloud.
SpriteSpec clouds()
{
    return sprite("clouds", 192, 96, 6, [](cairo_t* cr, int f) {
        Rng rng(0xc10d + f * 31);
        const double w = rng.range(130, 186), h = rng.range(52, 88);
        // Room under the base for the lobes inside the frame.
        const double cy = std::min(48 + (88 - h) * 0.3, 88 - h * 0.5), base = cy + h * 0.5;
        Mask m = Mask::of(cr, cloudPath(0xc10d0 + f * 7919, 96, cy, w, h, 4 + f % 3));
        int left = m.width(), right = -1;
        for (int x = 0; x < m.width(); ++x)
            if (m.at(x, static_cast<int>(base) - 2)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        const int lobes = std::max(2, (right - left) / 22);
        for (int i = 0; i < lobes && right > left; ++i) {
            const double r = rng.range(7, 11);
            const double x = left + r + (right - left - 2 * r) * (i + 0.5) / lobes + rng.range(-3, 3);
            m |= Mask::of(cr, [&](cairo_t* c) { circlePath(c, x, base - r * 0.55, r); });
        }
        paintShaded(cr, m, Shade{-1, 4, 6, 7, 4, 3});
        // A dithered band between the body and the shadow softens the belly.
        Mask soft(m.width(), m.height());
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                if (m.at(x, y) && m.at(x + 4, y + 4) && !m.at(x + 7, y + 7))
                    soft.set(x, y, true);
        paintDither(cr, soft, 6, 4);
    });
}

// Far clouds: small, flat, low contrast against the sky.
SpriteSpec parallax_clouds()
{
    return sprite("parallax_clouds", 96, 40, 4, [](cairo_t* cr, int f) {
        Rng rng(0xfa7 + f);
        const double w = rng.range(56, 88), h = rng.range(28, 38);
        const Mask m = Mask::of(cr, cloudPath(0xfa70 + f * 104729, 48, 20, w, h, 5 + f % 3));
        paintShaded(cr, m, Shade{-1, 4, 6, 6, 2, 0});
        Mask under(m.width(), m.height());
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                if (m.at(x, y) && !m.at(x, y + 3))
                    under.set(x, y, true);
        paintDither(cr, under, 4, 6);
    });
}

// Far traffic: drawn like the near craft, at the same pixel size, lit from the upper left and
// rimmed once round the whole silhouette, but in the sky's hazy tones (a mid-dark rim, light
// bodies) so it stays behind the fight and is never taken for an enemy in it.
const Shade haze{-1, 3, 4, 6, 2, 1};
constexpr int hazeRim = 2;

// A point of a shape drawn along a slant: `along` the nose direction (dx, dy), `across` to its
// right, from the centre (cx, cy).
std::pair<double, double> slant(double cx, double cy, double dx, double dy, double along, double across)
{
    return {cx + along * dx - across * dy, cy + along * dy + across * dx};
}

// A small carrier, bow to the left, pivot on the water line at y 16 (the sea hides what lies
// below): its flight deck runs the whole length, the island with bridge and funnel stands aft,
// and planes wait on the deck for their turn (the boat launches them one by one).
SpriteSpec bg_boat()
{
    return sprite("bg_boat", 56, 24, 1, [](cairo_t* cr, int) {
        Mask hull = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{3, 12}, {54, 12}, {53, 17}, {50, 22}, {11, 22}, {6, 17}}); });
        paintShaded(cr, hull, haze);
        seam(cr, hull, 4, 16, 53, 16, 3, 3, 0, 1);
        for (int x = 14; x <= 48; x += 6)
            fillRect(cr, x, 14, 2, 1, 6);
        // The flight deck, overhanging bow and stern.
        shadedPoly(cr, {{2, 10}, {54, 10}, {54, 12}, {2, 12}}, Shade{-1, 4, 4, 6, 1, 1});
        // Two planes waiting on the deck, tail up.
        for (double x : {11.0, 20.0})
            shadedPoly(cr, {{x, 10}, {x, 7.5}, {x + 1.5, 7.5}, {x + 2.5, 8.5}, {x + 6, 8.5}, {x + 7, 10}},
                       Shade{-1, 3, 3, 4, 1, 1});
        // The island: its bridge windows, the funnel behind and a mast.
        fillRect(cr, 37, 1, 2, 4, 4);
        shadedPoly(cr, {{41, 4}, {42, 1}, {46, 1}, {47, 4}}, haze);
        fillRect(cr, 42, 1, 4, 1, 3);
        Mask island = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{34, 10}, {35, 4}, {44, 4}, {46, 10}}); });
        paintShaded(cr, island, haze);
        fillRect(cr, 36, 6, 8, 2, hazeRim);
        for (int x = 37; x < 44; x += 2)
            putPixel(cr, x, 6, 7);
        outlineDrawn(cr, hazeRim);
    }, std::array<int, 2>{28, 16});
}

// A small plane leaving a boat: it climbs up and to the left, so its nose points that way.
SpriteSpec bg_plane()
{
    return sprite("bg_plane", 12, 12, 1, [](cairo_t* cr, int) {
        const double d = std::sqrt(0.5);
        auto at = [d](double along, double across) { return slant(6, 6, -d, -d, along, across); };
        // Wings across the fuselage, the tailplane, then the fuselage over both.
        shadedPoly(cr, {at(2.2, -4.6), at(2.2, 4.6), at(0.4, 4.6), at(0.4, -4.6)}, haze);
        shadedPoly(cr, {at(-3.2, -2.4), at(-3.2, 2.4), at(-4.6, 2.4), at(-4.6, -2.4)}, haze);
        shadedPoly(cr, {at(4.6, 0), at(3.4, 1.2), at(-4.6, 1.1), at(-4.6, -1.1), at(3.4, -1.2)}, haze);
        const auto [gx, gy] = at(1.8, 0);
        putPixel(cr, static_cast<int>(gx), static_cast<int>(gy), 7);
        outlineDrawn(cr, hazeRim);
    });
}

// A jet crossing the sky to the right: swept wing, tall fin, the canopy a light glint.
SpriteSpec bg_jet()
{
    return sprite("bg_jet", 16, 8, 1, [](cairo_t* cr, int) {
        shadedPoly(cr, {{1.5, 4}, {2, 1}, {4, 1}, {6.5, 4}}, haze);
        shadedPoly(cr, {{1.5, 4}, {5, 3}, {11, 3}, {14.8, 4.6}, {11, 6}, {1.5, 6}}, haze);
        shadedPoly(cr, {{5.5, 5}, {10, 5}, {7.5, 7}, {5, 7}}, Shade{-1, 3, 3, 4, 1, 1});
        fillRect(cr, 10, 3, 2, 1, 7);
        outlineDrawn(cr, hazeRim);
    });
}

// The jet's vapour trail, pivot at its front end: it streams out behind the jet, bright where
// it is fresh, then thins into dots as it ages (to the left).
SpriteSpec bg_jet_trail()
{
    return sprite("bg_jet_trail", 96, 4, 1, [](cairo_t* cr, int) {
        for (int x = 0; x < 96; ++x) {
            const int thick = x > 20 ? 2 : 1;
            for (int y = 0; y < thick; ++y) {
                if (x < 30 && ((x + y) % (x < 12 ? 3 : 2)) != 0)
                    continue;
                putPixel(cr, x, 1 + y, x > 70 && y == 0 ? 7 : 6);
            }
        }
    }, std::array<int, 2>{96, 2});
}

// A far airship, nose to the left: the envelope with its gores and a painted band, cruciform
// tail fins, the gondola slung underneath.
SpriteSpec bg_blimp()
{
    return sprite("bg_blimp", 72, 28, 1, [](cairo_t* cr, int) {
        for (int side : {-1, 1}) {
            auto fy = [side](double d) { return 13 + side * d; };
            shadedPoly(cr, {{50, fy(5)}, {64, fy(11)}, {69, fy(11)}, {69, fy(3)}, {60, fy(1)}}, haze);
        }
        Mask envelope = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 33, 13, 29, 10); });
        paintShaded(cr, envelope, Shade{-1, 3, 4, 6, 3, 2, 2});
        for (double k : {-0.7, -0.35, 0.0, 0.35, 0.7}) {
            const double gx = 33 + k * 29, half = 10 * std::sqrt(1 - k * k);
            seam(cr, envelope, gx, 13 - half, gx + k * 2, 13 + half, 3, 3, 0, 1);
        }
        seam(cr, envelope, 5, 13, 61, 13, 3, 3, 0, 1);
        Mask band = Mask::of(cr, [](cairo_t* c) { rectPath(c, 24, 11, 20, 5); });
        paintMask(cr, band, hazeRim);
        for (int x = 26; x <= 38; x += 6)
            fillPoly(cr, {{x + 0.0, 11.5}, {x + 2.5, 13.5}, {x + 0.0, 15.5}, {x + 2.0, 15.5}, {x + 4.5, 13.5}, {x + 2.0, 11.5}}, 6);
        shadedPoly(cr, {{26, 22}, {40, 22}, {38, 26}, {28, 26}}, haze);
        for (int x = 29; x < 38; x += 3)
            fillRect(cr, x, 23, 2, 1, 7);
        outlineDrawn(cr, hazeRim);
    });
}

// A submarine surfacing far away, bow to the right: deck line, flood holes, the sail with its
// window slits and planes, a mast, and the rudder at the stern.
SpriteSpec bg_sub()
{
    return sprite("bg_sub", 44, 16, 1, [](cairo_t* cr, int) {
        shadedPoly(cr, {{1.5, 7.5}, {6, 9.5}, {6, 12}, {1.5, 14}}, haze);
        Mask hull = Mask::of(cr, [](cairo_t* c) {
            ellipsePath(c, 23.5, 10.5, 19, 4);
            polyPath(c, {{17, 8}, {18.5, 2}, {26.5, 2}, {28, 8}});
        });
        paintShaded(cr, hull, haze);
        seam(cr, hull, 8, 8, 40, 8, 6, 6, 0, 1);
        for (int x = 10; x <= 36; x += 3)
            putPixel(cr, x, 12, 3);
        for (int x = 20; x <= 25; x += 2)
            putPixel(cr, x, 4, 7);
        shadedPoly(cr, {{26, 5}, {31, 5}, {31, 7}, {26, 7}}, haze);
        strut(cr, 22, 2, 22, 1, 1, haze);
        outlineDrawn(cr, hazeRim);
    });
}

// An ace climbing straight up from the sea: nose up, wings and tailplane across.
SpriteSpec bg_ace()
{
    return sprite("bg_ace", 10, 14, 1, [](cairo_t* cr, int) {
        shadedPoly(cr, {{1, 8}, {3.5, 6}, {6.5, 6}, {9, 8}, {9, 9.5}, {1, 9.5}}, haze);
        shadedPoly(cr, {{2.5, 11.5}, {7.5, 11.5}, {7.5, 13}, {2.5, 13}}, haze);
        shadedPoly(cr, {{5, 1}, {6, 2.5}, {6, 13}, {4, 13}, {4, 2.5}}, haze);
        fillRect(cr, 4, 3, 2, 2, 6);
        putPixel(cr, 4, 3, 7);
        outlineDrawn(cr, hazeRim);
    });
}

} // namespace

void addWorldSprites(Atlas& atlas)
{
    atlas.add(space_clouds());
    atlas.add(ocean_line());
    atlas.add(space_clouds_blank());
    atlas.add(clouds());
    atlas.add(parallax_clouds());
    atlas.add(bg_boat());
    atlas.add(bg_plane());
    atlas.add(bg_jet());
    atlas.add(bg_jet_trail());
    atlas.add(bg_blimp());
    atlas.add(bg_sub());
    atlas.add(bg_ace());
}

} // namespace datagen
