// Particle sprites: splashes, hits, smoke, trails, muzzle flashes, boost and repair effects.
// Each runs its whole life over its frames (a particle without a loop ends with its last
// frame), so every frame differs: things grow, break up and fade into dither.
#include <cmath>

#include "DrawHelpers.h"
#include "Sprites.h"

namespace datagen {

namespace {


double progress(int f, int n) { return n > 1 ? static_cast<double>(f) / (n - 1) : 0.0; }

// A ring of radius growing with t, thinning into dither as it fades.
void ring(cairo_t* cr, double x, double y, double r, double width, double t, int index)
{
    Mask m = Mask::of(cr, [&](cairo_t* c) { circlePath(c, x, y, r); });
    m.subtract(Mask::of(cr, [&](cairo_t* c) { circlePath(c, x, y, std::max(0.0, r - width)); }));
    if (t < 0.6)
        paintMask(cr, m, index);
    else
        paintDither(cr, m, index, -1);
}

// A water splash standing on the frame's bottom edge (its pivot): the particle is made on
// the sea line.
SpriteSpec waterSplash(const char* name, int w, int h, int frames, uint64_t seed)
{
    return sprite(name, w, h, frames, [=](cairo_t* cr, int f) {
        splash(cr, w * 0.5, h - 3, w * 0.9, h - 6, progress(f, frames), seed);
    }, std::array<int, 2>{w / 2, h - 3});
}

SpriteSpec fx_splash_small() { return waterSplash("fx_splash_small", 24, 28, 6, 11); }
SpriteSpec fx_splash_medium() { return waterSplash("fx_splash_medium", 40, 48, 7, 12); }
SpriteSpec fx_splash_big() { return waterSplash("fx_splash_big", 96, 96, 8, 13); }

// A submarine breaking the surface: low, wide churning foam.
SpriteSpec fx_splash_sub()
{
    return sprite("fx_splash_sub", 56, 20, 6, [](cairo_t* cr, int f) {
        const double t = progress(f, 6);
        Rng rng(21);
        for (int i = 0; i < 9; ++i) {
            const double x = 6 + i * 5.5 + rng.range(-2, 2);
            const double hgt = (4 + rng.range(0, 9)) * std::sin(pi * (0.15 + 0.85 * t));
            fillEllipse(cr, x, 17 - hgt * 0.5, 2.5, hgt * 0.5 + 1, t > 0.7 && (i & 1) ? 6 : 7);
        }
        Mask foam = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, 28, 17, 26 * (0.6 + 0.4 * t), 2.5); });
        t < 0.7 ? paintMask(cr, foam, 7) : paintDither(cr, foam, 7, -1);
    }, std::array<int, 2>{28, 17});
}

SpriteSpec fx_bullet_hit()
{
    return sprite("fx_bullet_hit", 15, 15, 4, [](cairo_t* cr, int f) {
        burst(cr, 7.5, 7.5, 7, progress(f, 4), 6, 31, 1, 7);
        if (f < 2)
            fillCircle(cr, 7.5, 7.5, 2.5 - f, 7);
    });
}

SpriteSpec fx_player_hit()
{
    return sprite("fx_player_hit", 25, 25, 5, [](cairo_t* cr, int f) {
        const double t = progress(f, 5);
        burst(cr, 12.5, 12.5, 12, t, 8, 32, 0, 7);
        ring(cr, 12.5, 12.5, 4 + t * 8, 1.5, t, 1);
    });
}

SpriteSpec fx_poof()
{
    return sprite("fx_poof", 20, 20, 5, [](cairo_t* cr, int f) { puff(cr, 10, 10, 9, progress(f, 5), 41, 4, 6, 7); });
}

SpriteSpec fx_drip()
{
    return sprite("fx_drip", 4, 6, 2, [](cairo_t* cr, int f) {
        fillEllipse(cr, 2, 3.5, 1.6, 2.4 + f * 0.3, 3);
        putPixel(cr, 1, 2, 7);
    });
}

SpriteSpec fx_smoke()
{
    return sprite("fx_smoke", 14, 14, 6, [](cairo_t* cr, int f) { puff(cr, 7, 7, 6.5, progress(f, 6), 51, 2, 3, 4); });
}

SpriteSpec fx_smoke_long()
{
    return sprite("fx_smoke_long", 20, 20, 8, [](cairo_t* cr, int f) { puff(cr, 10, 10, 9.5, progress(f, 8), 52, 1, 2, 3); });
}

// Wakes: foam dragged behind a hull on the water line.
SpriteSpec wake(const char* name, int w, int h, int frames, uint64_t seed)
{
    return sprite(name, w, h, frames, [=](cairo_t* cr, int f) {
        const double t = progress(f, frames);
        Rng rng(seed);
        Mask m(w, h);
        // The foam spreads, then sinks back into the water as it breaks up.
        const double size = t < 0.5 ? 0.6 + 1.2 * t : 1.2 - 0.9 * (t - 0.5);
        for (int i = 0; i < 6; ++i) {
            const double x = w * (0.15 + 0.7 * rng.unit());
            const double r = (h * 0.35) * size * rng.range(0.7, 1.0);
            m |= Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, h - r * 0.6 - 1, r * 1.6, r * 0.7); });
        }
        if (t < 0.5)
            paintShaded(cr, m, Shade{-1, 6, 7, 7, 1, 0});
        else
            paintDither(cr, m, t < 0.8 ? 7 : 6, -1);
    }, std::array<int, 2>{w / 2, h - 1});
}

SpriteSpec fx_boattrail() { return wake("fx_boattrail", 24, 8, 5, 61); }
SpriteSpec fx_bigboattrail() { return wake("fx_bigboattrail", 40, 12, 5, 62); }

SpriteSpec fx_jet_trail()
{
    return sprite("fx_jet_trail", 10, 10, 5, [](cairo_t* cr, int f) { puff(cr, 5, 5, 4.5, progress(f, 5), 71, 5, 6, 7); });
}

SpriteSpec fx_missiletrail()
{
    return sprite("fx_missiletrail", 8, 8, 5, [](cairo_t* cr, int f) { puff(cr, 4, 4, 3.6, progress(f, 5), 72, 4, 6, 7); });
}

// Spray thrown up by something skimming the water: frame 0 is the fastest, fullest spray,
// later frames ever less, so the game picks the frame from the speed and lets it run out.
SpriteSpec fx_watertrail()
{
    return sprite("fx_watertrail", 28, 16, 12, [](cairo_t* cr, int f) {
        const double s = 1.0 - f / 12.0;
        Rng rng(81);
        for (int i = 0; i < 6; ++i) {
            const double x = 4 + i * 4 + rng.range(-1, 1);
            const double hgt = 13 * s * rng.range(0.6, 1.0) * (1.0 - std::fabs(i - 2.5) / 4.0);
            if (hgt < 0.8)
                continue;
            line(cr, x, 14, x - hgt * 0.4, 14 - hgt, s > 0.5 ? 2 : 1, i % 2 ? 6 : 7);
        }
        fillRect(cr, 2 + (1 - s) * 8, 14, std::max(2.0, 24 * s), 2, 7);
    }, std::array<int, 2>{14, 15});
}

SpriteSpec fx_ebullet_fade()
{
    return sprite("fx_ebullet_fade", 9, 9, 4, [](cairo_t* cr, int f) { ring(cr, 4.5, 4.5, 2 + f, 1.3, progress(f, 4), 1); });
}

SpriteSpec fx_spreadfade()
{
    return sprite("fx_spreadfade", 7, 7, 4, [](cairo_t* cr, int f) {
        const double r = 3.4 - f * 0.7;
        if (f < 3)
            shadedEllipse(cr, 3.5, 3.5, r, r, Shade{-1, 6, 7, 7, 0, 0});
        else
            putPixel(cr, 3, 3, 6);
    });
}

SpriteSpec fx_ebigflash()
{
    return sprite("fx_ebigflash", 28, 28, 4, [](cairo_t* cr, int f) {
        const double t = progress(f, 4);
        burst(cr, 14, 14, 13, t, 10, 91, 1, 7);
        ring(cr, 14, 14, 5 + 8 * t, 2, t, 0);
    });
}

SpriteSpec fx_lasersplash()
{
    return sprite("fx_lasersplash", 28, 20, 4, [](cairo_t* cr, int f) {
        splash(cr, 14, 17, 22, 16, 0.15 + 0.25 * (f % 2) + 0.1 * f, 101);
        fillEllipse(cr, 14, 17, 4 + f, 1.5, 7);
    }, std::array<int, 2>{14, 17});
}

SpriteSpec fx_plasma_hit()
{
    return sprite("fx_plasma_hit", 29, 29, 5, [](cairo_t* cr, int f) {
        const double t = progress(f, 5);
        ring(cr, 14.5, 14.5, 4 + 10 * t, 3 - t * 1.5, t, 6);
        burst(cr, 14.5, 14.5, 12, t, 7, 111, 2, 7);
    });
}

// Muzzle flashes: a bright star that snaps shut over three frames.
SpriteSpec muzzle(const char* name, int size, int rays, uint64_t seed, int rim)
{
    return sprite(name, size, size, 3, [=](cairo_t* cr, int f) {
        const double c = size * 0.5, r = (size * 0.5 - 0.5) * (1.0 - 0.3 * f);
        Rng rng(seed);
        for (int i = 0; i < rays; ++i) {
            const double a = 2 * pi * i / rays + rng.range(-0.2, 0.2);
            const double len = r * (i % 2 ? 0.6 : 1.0);
            line(cr, c, c, c + std::cos(a) * len, c + std::sin(a) * len, f == 0 ? 2 : 1, rim);
        }
        fillCircle(cr, c, c, std::max(1.0, r * 0.45 - f), 7);
    });
}

SpriteSpec fx_fireflash() { return muzzle("fx_fireflash", 11, 6, 121, 6); }
SpriteSpec fx_missilefireflash() { return muzzle("fx_missilefireflash", 13, 8, 122, 4); }
SpriteSpec fx_spreadfireflash() { return muzzle("fx_spreadfireflash", 13, 10, 123, 6); }
SpriteSpec fx_plasmafireflash() { return muzzle("fx_plasmafireflash", 15, 8, 124, 2); }

// The super boost's shock ring.
SpriteSpec fx_boostcircle()
{
    return sprite("fx_boostcircle", 48, 48, 6, [](cairo_t* cr, int f) {
        const double t = progress(f, 6);
        ring(cr, 24, 24, 6 + 17 * t, 3 - 1.5 * t, t, 7);
        ring(cr, 24, 24, 4 + 12 * t, 1, t, 6);
    });
}

SpriteSpec fx_boosthover_fade()
{
    return sprite("fx_boosthover_fade", 24, 12, 4, [](cairo_t* cr, int f) {
        const double t = progress(f, 4);
        Mask m = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, 12, 6, 5 + 6 * t, 2 + 2 * t); });
        m.subtract(Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, 12, 6, 3 + 6 * t, 1 + 2 * t); }));
        t < 0.6 ? paintMask(cr, m, 7) : paintDither(cr, m, 6, -1);
    });
}

// A little plus rising from a healing plane; it shrinks away over its last frames, the
// smallest dithered only inside its own arms.
SpriteSpec fx_repair()
{
    return sprite("fx_repair", 9, 9, 4, [](cairo_t* cr, int f) {
        if (f < 3) {
            const int idx = f < 2 ? 7 : 6;
            fillRect(cr, 3, 1, 3, 7, 1);
            fillRect(cr, 1, 3, 7, 3, 1);
            fillRect(cr, 4, 2, 1, 5, idx);
            fillRect(cr, 2, 4, 5, 1, idx);
            return;
        }
        Mask plus = Mask::of(cr, [](cairo_t* c) {
            rectPath(c, 4, 2, 1, 5);
            rectPath(c, 2, 4, 5, 1);
        });
        paintDither(cr, plus, 6, 1);
        putPixel(cr, 4, 4, 7);
    });
}

SpriteSpec fx_ace_boostend()
{
    return sprite("fx_ace_boostend", 20, 20, 4, [](cairo_t* cr, int f) {
        const double t = progress(f, 4);
        ring(cr, 10, 10, 3 + 6 * t, 1.5, t, 7);
        puff(cr, 10, 10, 5, t, 131, 4, 6, 7);
    });
}

// Spray thrown along the water by a boost touching it; the game starts one copy at frame 0
// and one four frames from the end, so the frames read as one sweep.
SpriteSpec fx_boostsplash()
{
    return sprite("fx_boostsplash", 32, 18, 8, [](cairo_t* cr, int f) {
        const double t = progress(f, 8);
        for (int i = 0; i < 5; ++i) {
            const double x = 6 + i * 5;
            const double hgt = 14 * std::sin(pi * std::min(1.0, t + i * 0.08)) * (1.0 - i * 0.12);
            if (hgt < 1)
                continue;
            line(cr, x - 3, 16, x + hgt * 0.3, 16 - hgt, t < 0.6 ? 2 : 1, i % 2 ? 6 : 7);
        }
        Mask foam = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, 16, 16, 14 * (0.5 + 0.5 * t), 1.8); });
        t < 0.7 ? paintMask(cr, foam, 7) : paintDither(cr, foam, 7, -1);
    }, std::array<int, 2>{16, 16});
}

// Explosions draw one frame per step: the frame count is the blast's length.
SpriteSpec blast(const char* name, int size, int frames, uint64_t seed)
{
    return sprite(name, size, size, frames, [=](cairo_t* cr, int f) {
        explosion(cr, size * 0.5, size * 0.5, size * 0.5 - 1, progress(f, frames), seed);
    });
}

SpriteSpec fx_explosion_tiny() { return blast("fx_explosion_tiny", 16, 6, 141); }
SpriteSpec fx_explosion_small() { return blast("fx_explosion_small", 28, 8, 142); }
SpriteSpec fx_explosion_medium() { return blast("fx_explosion_medium", 48, 11, 143); }
SpriteSpec fx_explosion_big() { return blast("fx_explosion_big", 84, 14, 144); }
SpriteSpec fx_explosion_part() { return blast("fx_explosion_part", 12, 5, 145); }

} // namespace

void addFxSprites(Atlas& atlas)
{
    for (auto make : {fx_explosion_big, fx_explosion_medium, fx_explosion_small, fx_explosion_tiny,
                      fx_explosion_part, fx_splash_big, fx_splash_medium, fx_splash_small, fx_splash_sub, fx_bullet_hit,
                      fx_player_hit, fx_poof, fx_drip, fx_smoke, fx_smoke_long, fx_boattrail,
                      fx_bigboattrail, fx_jet_trail, fx_missiletrail, fx_watertrail, fx_ebullet_fade,
                      fx_spreadfade, fx_ebigflash, fx_lasersplash, fx_plasma_hit, fx_fireflash,
                      fx_missilefireflash, fx_spreadfireflash, fx_plasmafireflash, fx_boostcircle,
                      fx_boosthover_fade, fx_repair, fx_ace_boostend, fx_boostsplash})
        atlas.add(make());
}

} // namespace datagen
