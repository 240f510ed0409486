// The nuke sheet: the blast the player's nuke body leaves behind. The game plays it at half
// speed from where the plane blew up, unscaled, over the whole 600 x 400 view: a white flash,
// a fireball rising on its stem over a spreading shock ring, the mushroom cap rolling out,
// then the cloud cooling and breaking up.
#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawHelpers.h"
#include "MenuSprites.h"
#include "Sprites.h"

namespace datagen {

namespace {

constexpr int S = 336;              // frame size
constexpr double PX = 168, PY = 224; // the pivot: where the plane blew up

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A boiling blob: an ellipse whose rim wobbles with the angle, the wobble turning with `turn`.
PathFn boil(double cx, double cy, double rx, double ry, uint64_t seed, double turn)
{
    return [=](cairo_t* c) {
        Rng rng(seed);
        const double p1 = rng.range(0, 2 * pi), p2 = rng.range(0, 2 * pi), p3 = rng.range(0, 2 * pi);
        constexpr int steps = 72;
        for (int k = 0; k < steps; ++k) {
            const double a = 2 * pi * k / steps;
            const double w = 1.0 + 0.07 * std::sin(5 * a + p1 + turn) + 0.05 * std::sin(9 * a + p2 - turn * 1.7) +
                             0.03 * std::sin(15 * a + p3 + turn * 0.5);
            const double x = cx + std::cos(a) * rx * w, y = cy + std::sin(a) * ry * w;
            k == 0 ? cairo_move_to(c, x, y) : cairo_line_to(c, x, y);
        }
        cairo_close_path(c);
    };
}

// The shades of the cloud as it cools: white-hot, burning, then smoke.
Shade heatShade(double heat)
{
    if (heat > 0.75)
        return Shade{4, 5, 6, 7, 4, 2};
    if (heat > 0.5)
        return Shade{1, 3, 5, 6, 5, 2};
    if (heat > 0.3)
        return Shade{0, 2, 3, 5, 6, 2};
    return Shade{0, 1, 2, 3, 6, 2};
}

// Smooth value noise in [0, 1): random values on a lattice `cell` pixels apart, blended.
double valueNoise(double x, double y, double cell, uint64_t seed)
{
    auto lattice = [seed](int ix, int iy) {
        Rng rng(seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(ix)) * 0x9E3779B1ull) ^
                (static_cast<uint64_t>(static_cast<uint32_t>(iy)) << 32));
        return rng.unit();
    };
    const double gx = x / cell, gy = y / cell;
    const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
    auto smooth = [](double v) { return v * v * (3 - 2 * v); };
    const double fx = smooth(gx - ix), fy = smooth(gy - iy);
    const double top = lattice(ix, iy) * (1 - fx) + lattice(ix + 1, iy) * fx;
    const double bottom = lattice(ix, iy + 1) * (1 - fx) + lattice(ix + 1, iy + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Takes pixels away in drifting clumps as the cloud breaks up: `keep` 1 keeps all, 0 none.
void breakUp(cairo_t* cr, double keep, int frame)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            if (pixelAt(cr, x, y) < 0)
                continue;
            // The clumps drift apart: the noise is sampled from a slowly widening field.
            const double n = 0.65 * valueNoise(x, y + frame * 2.0, 22, 0x5eed) + 0.35 * valueNoise(x, y, 7, 0x5eee);
            if ((bayer[y & 3][x & 3] + 0.5) / 16.0 * 0.5 + n * 0.9 > keep + 0.2)
                clearPixel(cr, x, y);
        }
}

void drawNuke(cairo_t* cr, int f)
{
    const double t = static_cast<double>(f) / (nukeFrames - 1);
    const uint64_t seed = 0x2a7e;

    // The flash: a white ball swelling out of the plane, rays round it.
    if (f <= 2) {
        const double r = 44 + 30 * f;
        for (int k = 0; k < 20; ++k) {
            Rng rng(seed + k);
            const double a = 2 * pi * (k + rng.range(-0.3, 0.3)) / 20;
            double len = r * rng.range(1.25, 1.6) + f * 10;
            // Rays stop short of the frame's edges.
            const double dx = std::cos(a), dy = std::sin(a);
            if (dx != 0)
                len = std::min(len, ((dx > 0 ? S - 3 : 2) - PX) / dx);
            if (dy != 0)
                len = std::min(len, ((dy > 0 ? S - 3 : 2) - PY) / dy);
            line(cr, PX + std::cos(a) * r * 0.6, PY + std::sin(a) * r * 0.6, PX + std::cos(a) * len,
                 PY + std::sin(a) * len, f == 0 ? 3 : 2, k % 2 ? 6 : 7);
        }
        Mask ball = Mask::of(cr, boil(PX, PY - f * 8, r, r * 0.94, seed, f));
        paintOutside(cr, ball, 6);
        paintMask(cr, ball, 7);
        if (f == 2) {
            // The fireball shows through the glare.
            Mask heart = Mask::of(cr, boil(PX, PY - 24, 48, 44, seed + 1, 0));
            paintDither(cr, heart, 6, 7);
        }
        return;
    }

    const double heat = 1.0 - clamp01((t - 0.1) / 0.75);
    const double rise = 1.0 - std::pow(1.0 - clamp01((t - 0.08) / 0.5), 2);
    const double spread = clamp01((t - 0.3) / 0.6);
    const double ballY = PY - 34 - 118 * rise;
    const double capRx = 56 + 18 * rise + 62 * spread, capRy = 52 + 10 * rise - 16 * spread;
    const Shade shade = heatShade(heat);

    // The glare fading away.
    if (f == 3) {
        Mask glare = Mask::of(cr, boil(PX, PY - 24, 110, 100, seed, 3));
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                glare.set(x, y, glare.at(x, y) && (x % 2 == 0) && (y % 2 == 0));
        paintMask(cr, glare, 7);
    }

    // The shock ring racing out along the ground line, thinning into specks.
    if (f <= 10) {
        const double k = (f - 2) / 8.0;
        const double rx = 70 + 98 * k, ry = 12 + 14 * k;
        Mask outer = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, PX, PY + 4, rx, ry); });
        Mask inner = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, PX, PY + 4 - 2, rx - 6 + 2 * k, ry - 3); });
        outer.subtract(inner);
        if (f <= 6)
            paintShaded(cr, outer, Shade{-1, 5, 6, 7, 1, 1});
        else
            paintDither(cr, outer, f <= 8 ? 6 : 4, -1);
    }

    // The skirt of dust and steam round the stem's foot.
    const double skirt = 30 + 90 * clamp01((t - 0.1) / 0.7);
    Mask base = Mask::of(cr, cloudPath(seed + 7, PX, PY - 6 - skirt * 0.12, skirt * 2, 20 + skirt * 0.3, 9));
    paintShaded(cr, base, heatShade(std::min(heat, 0.6)));

    // The stem, narrow in the middle, streaked.
    const double stemW = 14 + 12 * rise;
    Mask stem = Mask::of(cr, [&](cairo_t* c) {
        polyPath(c, {{PX - stemW * 1.6, PY}, {PX - stemW * 0.7, PY - 40}, {PX - stemW * 0.8, ballY + 10},
                     {PX + stemW * 0.8, ballY + 10}, {PX + stemW * 0.7, PY - 40}, {PX + stemW * 1.6, PY}});
    });
    paintShaded(cr, stem, shade);
    for (int x = static_cast<int>(PX - stemW * 1.6); x < PX + stemW * 1.6; x += 5)
        for (int y = static_cast<int>(ballY + 10); y < PY; y += 1)
            if (stem.at(x, y) && stem.at(x + 2, y) && stem.at(x - 2, y) && (y / 3 + x) % 4 != 0)
                putPixel(cr, x, y, shade.dark);

    // The cap: a heap of boiling puffs that flattens into a mushroom, each puff lit on its own
    // (so the cloud reads as billows), with a dark rolled underside once it spreads.
    Mask cap = Mask::of(cr, boil(PX, ballY, capRx, capRy, seed + 2, f * 0.45));
    struct Puff { double x, y, r; };
    std::vector<Puff> puffs;
    {
        Rng rng(seed + 11 + f);
        for (int k = 0; k < 9; ++k) {
            const double a = pi * (1.08 + 0.84 * k / 8.0) + rng.range(-0.06, 0.06);
            const double r = capRy * rng.range(0.42, 0.55);
            puffs.push_back({PX + std::cos(a) * (capRx - r * 0.8), ballY + std::sin(a) * (capRy - r * 0.8), r});
        }
        for (int k = 0; k < 4; ++k)
            puffs.push_back({PX + (k - 1.5) * capRx * 0.42 + rng.range(-4, 4), ballY + capRy * 0.18, capRy * 0.5});
    }
    for (const Puff& p : puffs)
        cap |= Mask::of(cr, [&](cairo_t* c) { circlePath(c, p.x, p.y, p.r); });
    paintShaded(cr, cap, shade);
    std::sort(puffs.begin(), puffs.end(), [](const Puff& a, const Puff& b) { return a.y < b.y; });
    for (const Puff& p : puffs) {
        Mask puff = Mask::of(cr, [&](cairo_t* c) { circlePath(c, p.x, p.y, p.r); });
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                if (puff.at(x, y) && !(cap.at(x - 1, y) && cap.at(x + 1, y) && cap.at(x, y - 1) && cap.at(x, y + 1)))
                    puff.set(x, y, false);
        paintShaded(cr, puff, Shade{-1, shade.dark, shade.mid, shade.light, 3, 2});
    }
    if (spread > 0) {
        Mask under = Mask::of(cr, boil(PX, ballY + capRy * 0.75, capRx * (0.7 + 0.2 * spread), capRy * 0.4, seed + 3, f * 0.3));
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                under.set(x, y, under.at(x, y) && cap.at(x, y) && cap.at(x, y + 1));
        paintShaded(cr, under, Shade{-1, std::max(0, shade.dark - 1), shade.dark, shade.mid, 3, 0});
    }
    // The heart still glowing inside.
    const double glowR = capRy * 0.55 * (1.0 - clamp01((t - 0.15) / 0.5));
    if (glowR > 3) {
        Mask heart = Mask::of(cr, boil(PX, ballY + capRy * 0.05, glowR * 1.3, glowR, seed + 4, f * 0.6));
        paintShaded(cr, heart, Shade{6, 6, 7, 7, 0, 0});
    }

    // Glowing debris flung out early.
    if (f <= 7) {
        Rng rng(seed + 9);
        for (int k = 0; k < 24; ++k) {
            const double a = rng.range(pi * 0.9, pi * 2.1);
            const double d = rng.range(60, 110) + f * 18;
            const double x = PX + std::cos(a) * d, y = PY + std::sin(a) * d * 0.8 + f * f * 0.9;
            fillRect(cr, std::floor(x), std::floor(y), 2, 2, f <= 4 ? 7 : 5);
        }
    }

    if (t > 0.62)
        breakUp(cr, 1.0 - (t - 0.62) / 0.38 * 0.92, f);
}

SpriteSpec nuke()
{
    return sprite("nuke", S, S, nukeFrames, [](cairo_t* cr, int f) { drawNuke(cr, f); },
                  std::array<int, 2>{static_cast<int>(PX), static_cast<int>(PY)});
}

} // namespace

void addNukeSprites(Atlas& atlas) { atlas.add(nuke()); }

Atlas nukeSheet()
{
    Atlas atlas(nukeSheetTexture, nukeSheetWidth, nukeSheetHeight, gameSheetShader, nukeSheetPass);
    addNukeSprites(atlas);
    return atlas;
}

bool makeNukeSprites(const Output& out) { return nukeSheet().write(out, nukeSheetJson); }

} // namespace datagen
