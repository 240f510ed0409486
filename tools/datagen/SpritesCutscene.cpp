// The cutscene pieces. The scenes place each piece by its pivot at a point of the 600 x 400
// view and move it a little per step, so most pieces are drawn on a canvas in view
// coordinates and keep as pivot the point the scene first places them at: at the scene's
// start each shows exactly where it was drawn, and the texture-page crop drops the empty
// rest. Pieces that turn or zoom (the claw, the radar line, the blimp close-up, the portrait,
// the lens flare) pivot where they turn. Palette indices run dark (0) to light (7); the
// scenes' backdrop is index 5, or 2 for the radar room and the laboratory.
#include <cmath>
#include <string>

#include "DrawHelpers.h"
#include "Figures.h"
#include "Generators.h"
#include "PageAtlas.h"
#include "Sprites.h"
#include "StorySheets.h"

namespace datagen {

namespace {


// Shared shades, so pieces of the same material match across scenes: metal for the pulley housing,
// claw arms and pedestal; brightMetal for the pulley wheel, claw shank and arm hubs; hullShade for
// the ship and both gondolas; wood for every crate; cloud for the cloud banks; glow for the lamp
// bulb and the core.
constexpr Shade metal{0, 1, 2, 4, 2, 1};
constexpr Shade brightMetal{0, 2, 3, 5, 2, 1};
constexpr Shade hullShade{0, 1, 2, 3, 3, 1};
constexpr Shade wood{0, 2, 3, 4, 2, 1};
constexpr Shade cloud{-1, 4, 6, 7, 3, 2};
constexpr Shade glow{0, 5, 6, 7, 3, 2};

using Draw = std::function<void(cairo_t*, int)>;

// A piece drawn in view coordinates on a canvas whose pixel (left, top) is view (0, 0); its
// pivot is the point (startX, startY) the scene places it at first.
SpriteSpec viewPiece(const char* name, int frames, int left, int top, int w, int h, double startX,
                     double startY, Draw draw)
{
    // The canvas is w x h pixels. Canvas pixel (left, top) is view (0, 0), so the pivot is the
    // rounded start point shifted by the same offset. Example: sprWater has left 40, a 700-px
    // width and start (200, 20). Its canvas covers view x -40..660, and its pivot is canvas (240,
    // 20).
    return sprite(name, w, h, frames,
                  [left, top, draw](cairo_t* cr, int f) {
                      // The shift is set before draw runs, so every coordinate inside the draw
                      // function is a view coordinate.
                      cairo_translate(cr, left, top);
                      draw(cr, f);
                  },
                  std::array<int, 2>{static_cast<int>(std::lround(startX)) + left,
                                     static_cast<int>(std::lround(startY)) + top});
}

// A piece drawn around its pivot at (0, 0), on a w x h canvas with the pivot at (px, py).
SpriteSpec pivotPiece(const char* name, int frames, int w, int h, int px, int py, Draw draw)
{
    // The pivot stays at canvas (px, py) and the drawing's origin is moved onto it, so a piece is
    // sized by how far it reaches from its pivot. Example: sprIncomingDot reaches 3 + 7 * 1.8 +
    // 1.2 = 16.8 px at its last frame, which fits within the 17 px on each side of its 34-px
    // canvas.
    return sprite(name, w, h, frames,
                  [px, py, draw](cairo_t* cr, int f) {
                      cairo_translate(cr, px, py);
                      draw(cr, f);
                  },
                  std::array<int, 2>{px, py});
}

// Clears every pixel of the mask (a hole in what is drawn).
void clearMask(cairo_t* cr, const Mask& m)
{
    // The target is flushed before its bytes are written, so drawing cairo still holds is not lost
    // under the direct writes.
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // The mask is read in canvas pixels from (0, 0), one byte per pixel, the same layout
    // drawShadow reads. Each set pixel becomes 0, the value drawShadow treats as empty, whatever
    // was painted there before. Pixels outside the mask's size keep their value.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.at(x, y))
                data[y * stride + x] = 0;
    // Direct writes must be reported to cairo before any later drawing on the same surface.
    cairo_surface_mark_dirty(target);
}

// An annulus: the outer disc less the inner one. With inner at or above outer, nothing is left.
// Example: sprIncomingDot's frame 0 uses radii 4.2 and 2.8, a 1.4-px ring.
Mask ringMask(cairo_t* cr, double x, double y, double outer, double inner)
{
    Mask m = Mask::of(cr, [&](cairo_t* c) { circlePath(c, x, y, outer); });
    m.subtract(Mask::of(cr, [&](cairo_t* c) { circlePath(c, x, y, inner); }));
    return m;
}

// A chain of links from (x0, y0) to (x1, y1); `phase` (0..1) slides the links along it.
void chain(cairo_t* cr, double x0, double y0, double x1, double y1, double phase, int dark, int light)
{
    // ux and uy form the unit step along the chain; the links are placed every pitch along it.
    const double len = std::hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / len, uy = (y1 - y0) / len;
    const double pitch = 9;
    // The first link starts two pitches before (x0, y0) and moves forward by phase * 18 px. Phase
    // 1 therefore shifts everything by two links, one face and one edge, and looks the same as
    // phase 0. Example: phase 0.5 gives d = -9 (skipped below), then 0, 9 and so on.
    for (double d = -pitch * 2 + phase * pitch * 2; d < len; d += pitch) {
        // Links whose centre lies more than half a pitch before the start would hang past the
        // chain's top, so they are skipped.
        if (d < -pitch / 2)
            continue;
        // (d - phase * 18) / 9 rounds to the link's own index minus 2, so each link keeps its face
        // or edge look as it slides. C++'s % gives -1 for index -1, which counts as edge, and 0
        // for -2, which counts as face, so the alternation holds before the start too.
        const bool face = static_cast<int>(std::floor((d - phase * pitch * 2) / pitch + 0.5)) % 2 == 0;
        const double cx = x0 + ux * d, cy = y0 + uy * d;
        // A face-on link is an elliptical ring, 7 x 4 with a 4 x 1.5 hole, built while the
        // rotation along the chain is set. cairo_restore comes before painting, so the rotation
        // does not leak into later drawing.
        if (face) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, std::atan2(uy, ux));
            Mask ring = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 0, 0, 7, 4); });
            ring.subtract(Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 0, 0, 4, 1.5); }));
            cairo_restore(cr);
            paintShaded(cr, ring, Shade{0, dark, light, light, 1, 1});
        } else {
            // An edge-on link is a 12-px bar, 3 px thick, lying along the chain.
            line(cr, cx - ux * 6, cy - uy * 6, cx + ux * 6, cy + uy * 6, 3, dark);
        }
    }
}

void hook(cairo_t* cr, double x, double y, int idx)
{
    // The ring is centred 6 px below (x, y), so its top touches the chain's end. The rectangle
    // from x - 7 to x, over the ring's upper half, cuts away the upper-left quarter and leaves the
    // hook's open side.
    Mask m = ringMask(cr, x, y + 6, 6, 3);
    m.subtract(Mask::of(cr, [&](cairo_t* c) { rectPath(c, x - 7, y, 7, 6); }));
    paintMask(cr, m, idx);
}

void crate(cairo_t* cr, double x, double y, double w, double h)
{
    // The frame width b is 10 % of the width but at least 3. Example: the large crate (w 160) gets
    // b = 16 and the held crate (w 68) gets 6.8. The diagonal brace is 0.6 b wide but at least 2,
    // so 9.6 on the large crate.
    shadedPoly(cr, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, wood);
    const double b = std::max(3.0, w * 0.1);
    // Plank seams at a third and two thirds of the height. The third step reaches y + h, which
    // fails the h - 2 test, so there are always exactly two seams.
    for (double yy = y + h / 3; yy < y + h - 2; yy += h / 3)
        line(cr, x + 1, yy, x + w - 1, yy, 1, 2);
    line(cr, x + b, y + b, x + w - b, y + h - b, std::max(2.0, b * 0.6), 2);
    // The four frame strips are painted after the seams and the brace, so they cover where those
    // lines meet the edges.
    fillPoly(cr, {{x, y}, {x + w, y}, {x + w, y + b}, {x, y + b}}, 2);
    fillPoly(cr, {{x, y + h - b}, {x + w, y + h - b}, {x + w, y + h}, {x, y + h}}, 2);
    fillPoly(cr, {{x, y}, {x + b, y}, {x + b, y + h}, {x, y + h}}, 2);
    fillPoly(cr, {{x + w - b, y}, {x + w, y}, {x + w, y + h}, {x + w - b, y + h}}, 2);
    paintOutside(cr, Mask::of(cr, [&](cairo_t* c) { rectPath(c, x + 1, y + 1, w - 2, h - 2); }), 0);
    // One nail near each corner, in the middle of the frame strip.
    for (double px : {x + b / 2, x + w - b / 2})
        for (double py : {y + b / 2, y + h - b / 2})
            fillRect(cr, px - 0.5, py - 0.5, 1, 1, 5);
}

// The fixed seed gives the same bank on every build. Each puff spans 1.3 to 1.9 steps, so
// neighbours always overlap. All puffs are merged into one mask and shaded once, so the bank is
// shaded as one shape.
void cloudBank(cairo_t* cr, uint64_t seed, double x0, double x1, double y, double h, int count)
{
    Rng rng(seed);
    const double step = (x1 - x0) / count;
    // A 1 x 1 placeholder: the first puff replaces it instead of being merged into it.
    Mask all(1, 1);
    bool first = true;
    for (int i = 0; i < count; ++i) {
        const double w = step * rng.range(1.3, 1.9), hh = h * rng.range(0.6, 1.0);
        // Each puff gets its own seed (seed * 31 + i) and is centred in its own step.
        Mask m = Mask::of(cr, cloudPath(seed * 31 + i, x0 + step * (i + 0.5), y - hh * 0.5, w, hh, 5));
        if (first)
            all = m, first = false;
        else
            all |= m;
    }
    paintShaded(cr, all, cloud);
}

// ---- Scene 0: the radar room and the officers ----

SpriteSpec sprReflection()
{
    // A 640 x 400 canvas at the view's origin with pivot (0, 0), so the glare shows where it was
    // drawn.
    return viewPiece("sprReflection", 1, 0, 0, 640, 400, 0, 0, [](cairo_t* cr, int) {
        // Glare on the radar's glass: a broad band and a thin one.
        Mask m = Mask::of(cr, [](cairo_t* c) {
            // Two slanted parallelograms, a wide one and a 20-px one, both dithered in index 3.
            polyPath(c, {{230, 40}, {290, 40}, {170, 350}, {110, 350}});
            polyPath(c, {{310, 60}, {330, 60}, {230, 330}, {210, 330}});
        });
        paintDither(cr, m, 3, -1);
    });
}

SpriteSpec sprIncomingDot()
{
    // The ring radius grows by 1.8 px a frame.
    return pivotPiece("sprIncomingDot", 8, 34, 34, 17, 17, [](cairo_t* cr, int f) {
        // A blip that pulses: a ring grows out of it and fades.
        const double r = 3 + f * 1.8;
        Mask ring = ringMask(cr, 0, 0, r + 1.2, r - 0.2);
        // Frames 0-3 draw the ring solid and 4-6 dither it. Frame 7 leaves it out, so the pulse
        // fades before the 8-frame loop restarts.
        if (f < 4)
            paintMask(cr, ring, 6);
        else if (f < 7)
            paintDither(cr, ring, 6, -1);
        // The centre swells to 4 px on frames 0 and 4, once per half cycle.
        fillCircle(cr, 0, 0, f % 4 == 0 ? 4 : 3, 7);
        fillCircle(cr, -1, -1, 1.2, 6);
    });
}

SpriteSpec sprRadar()
{
    // The bezel's outer radius of 176 leaves 4 px to the edge of the 360-px canvas, whose pivot is
    // at its centre.
    return pivotPiece("sprRadar", 1, 360, 360, 180, 180, [](cairo_t* cr, int) {
        paintShaded(cr, ringMask(cr, 0, 0, 176, 160), Shade{0, 1, 3, 4, 3, 2});
        paintOutside(cr, Mask::of(cr, [](cairo_t* c) { circlePath(c, 0, 0, 160); }), 0);
        for (int i = 0; i < 8; ++i) {  // screws in the bezel
            // Eight screws 45° apart, offset 22.5° from the axes, at radius 168, midway across the
            // bezel (160..176).
            const double a = i * pi / 4 + pi / 8;
            shadedEllipse(cr, std::cos(a) * 168, std::sin(a) * 168, 3, 3, Shade{0, 1, 4, 5, 1, 1});
        }
        // Range rings at 40, 80 and 120 px, each 1.2 px wide.
        for (double r : {40.0, 80.0, 120.0}) {
            Mask ring = ringMask(cr, 0, 0, r + 0.6, r - 0.6);
            paintDither(cr, ring, 4, -1);
        }
        Mask cross = Mask::of(cr, [](cairo_t* c) {
            // The crosshair spans ±156, inside the 160-px glass.
            rectPath(c, -156, -0.5, 312, 1);
            rectPath(c, -0.5, -156, 1, 312);
        });
        paintDither(cr, cross, 4, -1);
        for (int i = 0; i < 72; ++i) {  // bearing ticks
            // 72 ticks 5° apart. Every sixth (30°) starts further in, at 146, and uses the
            // brighter index 6.
            const double a = i * pi / 36, in = i % 6 == 0 ? 146 : 152;
            line(cr, std::cos(a) * in, std::sin(a) * in, std::cos(a) * 158, std::sin(a) * 158, 1, i % 6 ? 3 : 6);
        }
        fillCircle(cr, 0, 0, 3, 6);
    });
}

SpriteSpec sprRadarLine()
{
    // One pixel: the scene stretches it a thousand times along the sweep and doubles it across,
    // about the pixel's centre, so the line runs from the dial's centre out to the view's edge.
    return sprite("sprRadarLine", 1, 1, 1, [](cairo_t* cr, int) { putPixel(cr, 0, 0, 6); },
                  std::array<int, 2>{0, 0});
}

SpriteSpec officer(const char* name, Who who, double hx, double hy, double r, Pose pose)
{
    // Canvas pixel 30 is view x 0, so the 660-px canvas covers view x -30..630 and the pivot is
    // (30, 0). All three officers share this canvas and pivot and are placed by their head centre
    // alone.
    return viewPiece(name, 1, 30, 0, 660, 400, 0, 0, [=](cairo_t* cr, int) {
        drawBust(cr, who, hx, hy, r, 410, pose);
    });
}

SpriteSpec sprLuitenant()
{
    // Each officer is a single-frame still, so the pose is fixed here.
    Pose p;
    p.brow = 1;
    p.mouth = 0.6;
    p.turn = 0.5;
    // Lieutenant at the left (head x 120), Commander in the middle (300), Captain at the right
    // (480).
    return officer("sprLuitenant", Who::Lieutenant, 120, 215, 30, p);
}

SpriteSpec sprCommander()
{
    Pose p;
    p.brow = -0.8;
    p.arms = {armPoint(-1, 0.2)};
    return officer("sprCommander", Who::Commander, 300, 175, 34, p);
}

SpriteSpec sprCaptain()
{
    Pose p;
    p.brow = -0.4;
    p.turn = -0.5;
    p.arms = {armChin(1)};
    return officer("sprCaptain", Who::Captain, 480, 205, 31, p);
}

// ---- Scene 1: the claw brings the part ----

SpriteSpec sprChains()
{
    // The shed's ceiling girder with chains and hooks hanging from it; the scene slides it
    // 600 px left while the claw travels in.
    return viewPiece("sprChains", 1, 0, 0, 1240, 170, 0, 102, [](cairo_t* cr, int) {
        // A fixed seed, so the twelve chains hang the same on every build. They sit about 100 px
        // apart (±20) with lengths of 40-130 px.
        Rng rng(0xc4a1);
        for (int i = 0; i < 12; ++i) {
            const double x = 40 + i * 100 + rng.range(-20, 20), len = rng.range(40, 130);
            // The chains start at y 12 and are drawn before the girder (0..14), so the girder
            // covers their tops.
            chain(cr, x, 12, x, 12 + len, 0, 2, 3);
            hook(cr, x, 12 + len, 2);
        }
        // 1240 px wide: the 600-px view plus the 600 px the scene slides it, with a margin.
        shadedPoly(cr, {{0, 0}, {1240, 0}, {1240, 14}, {0, 14}}, Shade{0, 1, 2, 3, 2, 1});
        // A rivet and a diagonal brace every 40 px along the girder.
        for (int x = 10; x < 1240; x += 40) {
            fillCircle(cr, x, 7, 2, 3);
            line(cr, x + 20, 2, x + 38, 12, 2, 1);
        }
    });
}

// The rail's height, shared by the pulley's chain and both rail chains so their ends meet.
constexpr double railY = 22;

SpriteSpec sprChainCenter()
{
    // The pulley on the rail and the chain that lowers the claw, running.
    return viewPiece("sprChainCenter", 2, 0, 0, 600, 120, 0, 0, [](cairo_t* cr, int f) {
        // Phase f * 0.5 moves the links one pitch per frame, swapping face and edge links. A third
        // frame (phase 1) would repeat frame 0, so two frames loop.
        chain(cr, 300, railY, 300, 102, f * 0.5, 1, 3);
        shadedPoly(cr, {{284, 8}, {316, 8}, {312, 32}, {288, 32}}, metal);
        // The wheel spins a quarter turn per frame; its spoke marks the angle.
        paintShaded(cr, ringMask(cr, 300, 20, 9, 3), brightMetal);
        line(cr, 300, 20, 300 + 8 * std::cos(f * pi / 2 + 0.3), 20 + 8 * std::sin(f * pi / 2 + 0.3), 2, 1);
    });
}

SpriteSpec railChain(const char* name, double x0, double x1)
{
    // Phase f / 3 moves the links 6 px a frame, and the 3-frame loop returns to phase 1, which
    // matches phase 0. The end away from the pulley is 8 px higher, so the left chain (0..288) and
    // the right chain (312..600) both sag towards the housing, which is 24 px wide at the bottom.
    return viewPiece(name, 3, 0, 0, 600, 60, 0, 0, [=](cairo_t* cr, int f) {
        chain(cr, x0, railY + (x0 < 300 ? -8 : 0), x1, railY + (x0 < 300 ? 0 : -8), f / 3.0, 1, 3);
    });
}

// The inner ends, 312 and 288, are the pulley housing's lower corners.
SpriteSpec sprChainRight() { return railChain("sprChainRight", 312, 600); }
SpriteSpec sprChainLeft() { return railChain("sprChainLeft", 0, 288); }

// The claw hangs from its pivot (the chain's end); it turns about it while it swings.
constexpr int clawW = 160, clawH = 180, clawPx = 80, clawPy = 6;

void clawHead(cairo_t* cr)
{
    // The hook's ring is centred at (0, 0), so its top is 6 px above the pivot, which is canvas
    // row 0.
    hook(cr, 0, -6, 1);
    // The shank, then the hub block the arms hang from, with a light band across it.
    shadedPoly(cr, {{-4, 4}, {4, 4}, {4, 34}, {-4, 34}}, brightMetal);
    shadedPoly(cr, {{-22, 32}, {22, 32}, {26, 50}, {-26, 50}}, metal);
    fillRect(cr, -20, 38, 40, 2, 5);
}

// side is +1 or -1 and mirrors every x. The rotation of -side * open turns the arm outward about
// its hub at (side * 22, 46).
void clawArm(cairo_t* cr, int side, double open, const Shade& s)
{
    // From the hub, out and down, then the finger curls in under the load.
    cairo_save(cr);
    cairo_translate(cr, side * 22, 46);
    cairo_rotate(cr, -side * open);
    shadedPoly(cr, {{0, -4}, {side * 18, 6}, {side * 24, 60}, {side * 10, 112}, {side * -6, 120}, {side * -10, 112},
                    {side * 6, 104}, {side * 14, 60}, {side * 8, 10}, {0, 6}},
               s);
    cairo_restore(cr);
    // The hub bolt is drawn after the restore at the same point; since the arm turns about that
    // point, the bolt sits on the arm whatever the opening.
    shadedEllipse(cr, side * 22, 46, 6, 6, brightMetal);
}

// 68 x 66, centred on the shank, from y 90 to 156. With the pivot at canvas y 6 that is rows
// 96..162 of the 180-px canvas.
void heldCrate(cairo_t* cr) { crate(cr, -34, 90, 68, 66); }

SpriteSpec sprClaw()
{
    // Order: the back arm in a darker shade, the crate, the front arm, then the head, so the crate
    // sits between the two arms.
    return pivotPiece("sprClaw", 1, clawW, clawH, clawPx, clawPy, [](cairo_t* cr, int) {
        clawArm(cr, 1, 0, Shade{0, 1, 1, 2, 2, 1});
        heldCrate(cr);
        clawArm(cr, -1, 0, metal);
        clawHead(cr);
    });
}

SpriteSpec sprClawOpenBack()
{
    // The split claw: the back arm, crate, front arm and head as separate pieces, each opened by
    // 0.45 rad. Layered in the same order as sprClaw, they reproduce it when the claw lets go.
    return pivotPiece("sprClawOpenBack", 1, clawW, clawH, clawPx, clawPy,
                      [](cairo_t* cr, int) { clawArm(cr, 1, 0.45, Shade{0, 1, 1, 2, 2, 1}); });
}

SpriteSpec sprCrate()
{
    return pivotPiece("sprCrate", 1, clawW, clawH, clawPx, clawPy, [](cairo_t* cr, int) { heldCrate(cr); });
}

SpriteSpec sprClawOpenFront()
{
    // The front arm and the head share one piece, as they are the top layers of sprClaw.
    return pivotPiece("sprClawOpenFront", 1, clawW, clawH, clawPx, clawPy, [](cairo_t* cr, int) {
        clawArm(cr, -1, 0.45, metal);
        clawHead(cr);
    });
}

SpriteSpec sprDustLeft()
{
    // Dust thrown out to the left along the floor; the pivot at its right foot (the scene
    // mirrors it for the right side).
    return pivotPiece("sprDustLeft", 1, 96, 56, 88, 52, [](cairo_t* cr, int) {
        // Everything lies at negative x, left of the pivot. The flying bits reach x -86 (canvas 2)
        // and y -44 (canvas 8) of the 96 x 56 canvas.
        Mask m = Mask::of(cr, [](cairo_t* c) {
            circlePath(c, -22, -14, 13);
            circlePath(c, -44, -20, 17);
            circlePath(c, -68, -12, 12);
            circlePath(c, -8, -8, 8);
            rectPath(c, -80, -12, 78, 12);
        });
        paintShaded(cr, m, Shade{-1, 3, 4, 6, 3, 2});
        Mask bits = Mask::of(cr, [](cairo_t* c) {
            circlePath(c, -84, -30, 2);
            circlePath(c, -60, -42, 2);
            circlePath(c, -30, -36, 1.5);
        });
        paintMask(cr, bits, 3);
    });
}

SpriteSpec sprLargeCrate()
{
    // The part's crate, close up, its pivot at the middle of its bottom edge.
    return pivotPiece("sprLargeCrate", 1, 180, 150, 90, 146, [](cairo_t* cr, int) {
        // The crate spans x -80..80 and y -136..0, which is canvas 10..170 by 10..146.
        crate(cr, -80, -136, 160, 136);
        // The stencilled emblem: a winged circle.
        Mask emblem = ringMask(cr, 0, -68, 22, 15);
        emblem |= Mask::of(cr, [](cairo_t* c) {
            polyPath(c, {{-24, -74}, {-58, -84}, {-52, -74}, {-60, -66}, {-24, -64}});
            polyPath(c, {{24, -74}, {58, -84}, {52, -74}, {60, -66}, {24, -64}});
        });
        paintMask(cr, emblem, 1);
        fillCircle(cr, 0, -68, 6, 1);
    });
}

// Shared by the body, the arms and the diabolic head, so these pieces line up at the same place.
constexpr double profX = 300, profY = 150, profR = 42;

SpriteSpec sprProfessorBody()
{
    return viewPiece("sprProfessorBody", 1, 0, 0, 600, 420, 0, 0, [](cairo_t* cr, int) {
        Pose p;
        // The body is drawn with freeArms false. sprProfessorArms draws the arms from the same
        // head centre and radius, so the scene can layer or move them separately.
        p.freeArms = false;
        p.mouth = 0.5;
        p.brow = 0.6;
        drawBust(cr, Who::Scientist, profX, profY, profR, 420, p);
    });
}

SpriteSpec sprProfessorArms()
{
    return viewPiece("sprProfessorArms", 1, 0, 0, 600, 420, 0, 0, [](cairo_t* cr, int) {
        drawArms(cr, Who::Scientist, profX, profY, profR, {armRaised(-1, 0.6), armRaised(1, 0.6)});
    });
}

// ---- Scene 2: the battleship goes down ----

SpriteSpec sprWaterLine()
{
    // The horizon and the sea below it, two pixels wide: the scene stretches it across any
    // view. Light streaks lie closer together towards the horizon.
    constexpr int H = 190;
    // A 2-px column with its pivot at the top middle (1, 0). Row 0 is index 6, rows 1-2 index 2,
    // rows 3-4 index 3, and the rest index 4, apart from the streaks.
    return sprite("sprWaterLine", 2, H, 1, [](cairo_t* cr, int) {
        for (int y = 0; y < H; ++y) {
            int idx = 4;
            if (y == 0)
                idx = 6;
            else if (y < 3)
                idx = 2;
            else if (y < 5)
                idx = 3;
            // A streak starts where sqrt((y - 4) / 1.6) reaches an even number, at y = 4 + 6.4 k².
            // That is rows near 10, 30 and 62, so the gaps widen downwards. Example: y 11 gives
            // 2.09, and 0.09 is below 1 / 1.55 + 0.12 ≈ 0.77, so row 11 is a streak; y 7 gives
            // 1.37, above 0.86, so row 7 is not.
            const double streak = std::sqrt((y - 4) / 1.6);
            if (y > 6 && std::fmod(streak, 2.0) < 1.0 / (1 + y * 0.05) + 0.12)
                idx = 5;
            for (int x = 0; x < 2; ++x)
                putPixel(cr, x, y, idx);
        }
    }, std::array<int, 2>{1, 0});
}

SpriteSpec sprBoatCloudsBack()
{
    // 840 px wide, wider than the 600-px view: a back bank along y 200 and a thinner one higher
    // up.
    return viewPiece("sprBoatCloudsBack", 1, 0, 0, 840, 240, 0, 0, [](cairo_t* cr, int) {
        cloudBank(cr, 0xb0a7, 0, 840, 200, 120, 7);
        cloudBank(cr, 0xb0a8, 60, 780, 110, 70, 5);
    });
}

SpriteSpec sprBoatCloudsFront()
{
    // The pivot (0, -80) lies above the canvas's top edge.
    return viewPiece("sprBoatCloudsFront", 1, 0, 0, 840, 300, 0, -80, [](cairo_t* cr, int) {
        cloudBank(cr, 0xf0a7, -20, 860, 280, 170, 6);
    });
}

SpriteSpec sprBoatExplosion()
{
    return viewPiece("sprBoatExplosion", 1, 0, 0, 600, 240, -4, 0, [](cairo_t* cr, int) {
        // The blast is centred at view (330, 120). Its pivot is 4 px left of the view origin,
        // while sprBoat's is 4 px right.
        explosion(cr, 330, 120, 115, 0.3, 0xe1);
        Rng rng(0xde);
        for (int i = 0; i < 10; ++i) {  // debris thrown out of the blast
            // Angles of -0.1π to -0.9π point into the upper half. The 0.8 factor flattens the
            // spread, and each bit is an 8-px stroke pointing away from the blast.
            const double a = -pi * rng.range(0.1, 0.9), d = rng.range(120, 150);
            const double x = 330 + std::cos(a) * d, y = 120 + std::sin(a) * d * 0.8;
            line(cr, x, y, x + std::cos(a) * 8, y + std::sin(a) * 8, 3, 0);
        }
    });
}

SpriteSpec sprBoat()
{
    return viewPiece("sprBoat", 1, 0, 0, 600, 240, 4, 0, [](cairo_t* cr, int) {
        // Two halves broken at the middle, bow and stern lifting as the ship folds.
        cairo_save(cr);
        cairo_translate(cr, 300, 222);
        cairo_rotate(cr, 0.08);
        shadedPoly(cr, {{-190, -6}, {-180, -30}, {-12, -30}, {-4, -20}, {-14, -8}, {-2, 4}, {-170, 4}}, hullShade);
        shadedPoly(cr, {{-130, -30}, {-128, -52}, {-70, -52}, {-62, -30}}, hullShade);  // bridge
        shadedPoly(cr, {{-118, -52}, {-112, -80}, {-90, -80}, {-84, -52}}, hullShade);
        fillRect(cr, -114, -74, 20, 4, 6);
        line(cr, -104, -80, -104, -104, 2, 0);  // mast
        line(cr, -120, -96, -88, -96, 1, 0);
        shadedEllipse(cr, -160, -36, 14, 7, hullShade);  // turret and gun
        line(cr, -170, -38, -204, -46, 4, 0);
        fillRect(cr, -170, -16, 150, 2, 4);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 300, 222);
        cairo_rotate(cr, -0.1);
        shadedPoly(cr, {{12, -30}, {190, -30}, {210, -14}, {180, 4}, {6, 4}, {16, -8}, {4, -20}}, hullShade);
        shadedPoly(cr, {{40, -30}, {46, -70}, {76, -70}, {82, -30}}, hullShade);  // funnel
        fillRect(cr, 44, -62, 36, 4, 0);
        shadedEllipse(cr, 140, -36, 14, 7, hullShade);
        line(cr, 150, -38, 186, -44, 4, 0);
        fillRect(cr, 20, -16, 160, 2, 4);
        cairo_restore(cr);
        // Fire at the break.
        Mask fire = Mask::of(cr, [](cairo_t* c) {
            // The fire is drawn after the restore, in plain view coordinates, over the break.
            polyPath(c, {{284, 200}, {292, 168}, {298, 186}, {306, 158}, {312, 186}, {320, 172}, {322, 204}});
        });
        paintShaded(cr, fire, Shade{4, 6, 7, 7, 2, 1});
    });
}

// ---- Scene 3: the ace breaks up ----

constexpr Shade aceShade{0, 1, 2, 3, 3, 1};

SpriteSpec sprAceSmoke()
{
    return viewPiece("sprAceSmoke", 1, 0, 0, 600, 400, 231, 95, [](cairo_t* cr, int) {
        // Five puffs climbing up and left from the break, with radii scaled by 1.6, each with its
        // own seed.
        const double pts[][3] = {{292, 150, 16}, {280, 118, 20}, {262, 86, 24}, {236, 56, 28}, {204, 30, 30}};
        for (int i = 0; i < 5; ++i)
            puff(cr, pts[i][0], pts[i][1], pts[i][2] * 1.6, 0.25 + i * 0.1, 0x5a0 + i, 0, 1, 2);
    });
}

SpriteSpec sprAceFront()
{
    return viewPiece("sprAceFront", 1, 0, 0, 600, 400, 215, 136, [](cairo_t* cr, int) {
        cairo_save(cr);
        // The front half turns by -0.18 about (290, 170). The back half turns by 0.14 about (310,
        // 178), next to it, so the two halves part at the break.
        cairo_translate(cr, 290, 170);
        cairo_rotate(cr, -0.18);
        // Nose to the left, the jagged break at the right.
        shadedPoly(cr, {{-230, 6}, {-200, -12}, {-120, -22}, {0, -24}, {-8, -12}, {4, -2}, {-6, 10}, {2, 22},
                        {-140, 24}, {-210, 18}},
                   aceShade);
        shadedPoly(cr, {{-150, -22}, {-120, -44}, {-70, -46}, {-50, -24}}, Shade{0, 5, 6, 7, 2, 1});  // canopy
        line(cr, -110, -42, -100, -22, 2, 0);
        fillRect(cr, -190, 0, 180, 3, 5);  // stripe
        shadedPoly(cr, {{-60, 20}, {-10, 20}, {-40, 70}, {-70, 70}}, aceShade);  // wing stub
        cairo_restore(cr);
    });
}

SpriteSpec sprAceBack()
{
    return viewPiece("sprAceBack", 1, 0, 0, 600, 400, 267, 162, [](cairo_t* cr, int) {
        cairo_save(cr);
        cairo_translate(cr, 310, 178);
        cairo_rotate(cr, 0.14);
        shadedPoly(cr, {{-6, -24}, {180, -20}, {226, -14}, {230, 14}, {170, 20}, {2, 22}, {8, 10}, {-4, -2}, {6, -12}},
                   aceShade);
        shadedPoly(cr, {{150, -20}, {200, -80}, {226, -80}, {212, -16}}, aceShade);  // fin
        shadedPoly(cr, {{20, 18}, {120, 18}, {70, 96}, {30, 96}}, aceShade);         // wing
        fillRect(cr, 10, 0, 200, 3, 5);
        shadedEllipse(cr, 232, 0, 6, 12, Shade{0, 0, 1, 2, 1, 1});  // nozzle
        cairo_restore(cr);
        // The sparks are drawn after the restore, in view coordinates, at the back half's broken
        // end.
        fillCircle(cr, 310, 176, 5, 7);  // sparks at the break
        fillCircle(cr, 304, 190, 3, 6);
    });
}

// ---- Scene 4: the submarine sinks ----

SpriteSpec sprWater()
{
    // Canvas pixel 40 is view x 0, so the canvas covers view x -40..660, exactly the range the
    // surface wave runs over.
    return viewPiece("sprWater", 1, 40, 0, 700, 160, 200, 20, [](cairo_t* cr, int) {
        // The surface seen from below, with shafts of light reaching down.
        Mask rays = Mask::of(cr, [](cairo_t* c) {
            // Six shafts 115 px apart, each slanting right as it goes down from y 30 to 150.
            for (int i = 0; i < 6; ++i) {
                const double x = -20 + i * 115;
                polyPath(c, {{x, 30}, {x + 36, 30}, {x + 62, 150}, {x + 44, 150}});
            }
        });
        paintDither(cr, rays, 6, -1);
        Mask surface = Mask::of(cr, [](cairo_t* c) {
            cairo_move_to(c, -40, 0);
            // The wave's lower edge swings between y 14 and 30; above it the shape is closed along
            // y 0.
            for (int x = -40; x <= 660; x += 4)
                cairo_line_to(c, x, 22 + 5 * std::sin(x / 23.0) + 3 * std::sin(x / 9.0));
            cairo_line_to(c, 660, 0);
            cairo_close_path(c);
        });
        paintShaded(cr, surface, Shade{-1, 6, 7, 7, 3, 0});
    });
}

SpriteSpec sprSubShadow()
{
    return viewPiece("sprSubShadow", 1, 0, 0, 600, 420, 0, 102, [](cairo_t* cr, int) {
        // The deep: darker water below, the sea floor and the wreck's shadow on it.
        Mask deep = Mask::of(cr, [](cairo_t* c) { rectPath(c, 0, 300, 600, 120); });
        // A dithered 14-px band (286..300) softens the top of the solid dark water below.
        Mask edge = Mask::of(cr, [](cairo_t* c) { rectPath(c, 0, 286, 600, 14); });
        paintDither(cr, edge, 4, -1);
        paintMask(cr, deep, 4);
        Mask floor = Mask::of(cr, [](cairo_t* c) {
            cairo_move_to(c, 0, 420);
            for (int x = 0; x <= 600; x += 10)
                cairo_line_to(c, x, 360 + 10 * std::sin(x / 60.0) + 4 * std::sin(x / 17.0));
            cairo_line_to(c, 600, 420);
            cairo_close_path(c);
        });
        paintShaded(cr, floor, Shade{-1, 2, 3, 4, 3, 1});
        fillEllipse(cr, 300, 372, 190, 9, 2);
        Rng rng(0x5eaf);
        for (int i = 0; i < 14; ++i) {  // weed
            const double x = rng.range(10, 590), h = rng.range(16, 40);
            for (int k = 0; k < 3; ++k)
                line(cr, x + k * 3, 370, x + k * 3 + std::sin(i + k) * 6, 370 - h + k * 5, 2, 3);
        }
    });
}

constexpr Shade subShade{0, 1, 2, 3, 3, 1};

SpriteSpec sprSubSmoke()
{
    return viewPiece("sprSubSmoke", 1, 0, 0, 600, 400, 272, 128, [](cairo_t* cr, int) {
        // Bubbles streaming up from the break.
        Rng rng(0xbb);
        for (int i = 0; i < 26; ++i) {
            // Higher bubbles drift right, by up to 25 px at y 30. Their largest radius grows from
            // 3 at y 200 to about 8.7 at y 30.
            const double y = rng.range(30, 200), x = 300 + rng.range(-30, 30) + (200 - y) * 0.15;
            const double r = rng.range(2, 3 + (200 - y) / 30);
            // Each bubble is a ring with a small highlight towards its upper left.
            paintMask(cr, ringMask(cr, x, y, r + 1, r - 0.5), 7);
            fillCircle(cr, x - r * 0.35, y - r * 0.35, std::max(0.7, r * 0.3), 7);
        }
    });
}

SpriteSpec sprSubFront()
{
    return viewPiece("sprSubFront", 1, 0, 0, 600, 400, 132, 91, [](cairo_t* cr, int) {
        cairo_save(cr);
        // The front half turns by 0.3 about (296, 196), with the jagged break at its right end.
        // The back half turns by 0.5 about (310, 206).
        cairo_translate(cr, 296, 196);
        cairo_rotate(cr, 0.3);
        shadedPoly(cr, {{4, -26}, {-150, -26}, {-210, -16}, {-236, 0}, {-210, 18}, {-150, 26}, {6, 26}, {-6, 12},
                        {8, 0}, {-4, -12}},
                   subShade);
        shadedPoly(cr, {{-120, -26}, {-110, -64}, {-60, -64}, {-52, -26}}, subShade);  // tower
        line(cr, -96, -64, -96, -88, 2, 0);
        line(cr, -96, -88, -84, -88, 2, 0);
        for (int i = 0; i < 5; ++i)
            fillCircle(cr, -190 + i * 36, 4, 3, 5);
        fillRect(cr, -220, -4, 210, 2, 3);
        cairo_restore(cr);
    });
}

SpriteSpec sprSubBack()
{
    return viewPiece("sprSubBack", 1, 0, 0, 600, 400, 163, 232, [](cairo_t* cr, int) {
        cairo_save(cr);
        cairo_translate(cr, 310, 206);
        cairo_rotate(cr, 0.5);
        shadedPoly(cr, {{-4, -26}, {150, -24}, {200, -10}, {200, 10}, {150, 24}, {-4, 26}, {6, 12}, {-6, 0}, {6, -12}},
                   subShade);
        // Two mirrored rudders at the tail, then the screw behind them.
        shadedPoly(cr, {{168, -18}, {196, -44}, {206, -42}, {194, -8}}, subShade);  // rudders
        shadedPoly(cr, {{168, 18}, {196, 44}, {206, 42}, {194, 8}}, subShade);
        shadedEllipse(cr, 208, 0, 4, 14, Shade{0, 1, 3, 4, 1, 1});  // screw
        fillRect(cr, 10, -4, 180, 2, 3);
        cairo_restore(cr);
    });
}

// ---- Scene 5: the blimp and its commander ----

constexpr Shade envelope{0, 2, 3, 4, 4, 2};

SpriteSpec sprBlimpZoom()
{
    // The blimp whose gondola window the scene zooms into: the pivot is the window, a hole
    // through which the portrait shows as the zoom grows.
    return pivotPiece("sprBlimpZoom", 1, 240, 150, 110, 110, [](cairo_t* cr, int) {
        // The envelope reaches y -102 and x ±100, and the tail fins reach 126. With the pivot at
        // (110, 110), everything stays inside the 240 x 150 canvas.
        shadedEllipse(cr, 0, -62, 100, 40, envelope);
        for (double x : {-60.0, -20.0, 20.0, 60.0})
            line(cr, x, -98 + std::abs(x) * 0.2, x, -26 - std::abs(x) * 0.2, 1, 2);
        shadedPoly(cr, {{80, -66}, {120, -96}, {126, -90}, {104, -58}}, envelope);
        shadedPoly(cr, {{80, -58}, {120, -28}, {126, -34}, {104, -66}}, envelope);
        line(cr, -30, -24, -24, -12, 1, 0);
        line(cr, 30, -24, 24, -12, 1, 0);
        shadedPoly(cr, {{-34, -12}, {34, -12}, {30, 12}, {-30, 12}}, hullShade);
        for (double x : {-22.0, 22.0})
            fillRect(cr, x - 4, -5, 8, 7, 6);
        // The window's ring (4.5..7 px) is painted first; clearMask then zeroes the disc inside
        // it, leaving a hole over the pivot.
        paintMask(cr, ringMask(cr, 0, 0, 7, 4.5), 4);
        clearMask(cr, Mask::of(cr, [](cairo_t* c) { circlePath(c, 0, 0, 4.5); }));
    });
}

SpriteSpec sprBlimpCloudsZoom()
{
    return pivotPiece("sprBlimpCloudsZoom", 1, 600, 400, 300, 200, [](cairo_t* cr, int) {
        // Clouds framing the view; the middle stays open, so as the zoom grows they fly out past
        // the edges.
        Mask m = Mask::of(cr, cloudPath(0xc1, -240, -30, 160, 90, 5));
        // Five separate clouds merged and shaded once, with the middle of the view left open.
        m |= Mask::of(cr, cloudPath(0xc2, 240, -20, 170, 80, 5));
        m |= Mask::of(cr, cloudPath(0xc3, -250, 150, 200, 120, 5));
        m |= Mask::of(cr, cloudPath(0xc4, 240, 140, 240, 130, 6));
        m |= Mask::of(cr, cloudPath(0xc5, 0, 180, 260, 70, 6));
        paintShaded(cr, m, cloud);
    });
}

// The blimp's commander at his window: smug, then he sees what is coming, loses his monocle,
// cries out, and the flash swallows him.
SpriteSpec sprQuorvell()
{
    // Drawn for a 76-px window and scaled up to the size the atlas has room for.
    constexpr double zoom = 1.1;
    // The porthole ring's outer radius of 86, times the 1.1 scale, is 94.6 px, under half of 198.
    // The screws reach 82.5 * 1.1 ≈ 91 px.
    constexpr int side = 198;
    return pivotPiece("sprQuorvell", 15, side, side, side / 2, side / 2, [](cairo_t* cr, int f) {
        cairo_scale(cr, zoom, zoom);
        // The window's backdrop in index 4, then a thin panel line across it.
        fillCircle(cr, 0, 0, 76, 4);
        Mask panel = Mask::of(cr, [](cairo_t* c) { rectPath(c, -76, -20, 152, 3); });
        paintMask(cr, panel, 3);
        Pose p;
        p.freeArms = false;
        double monocleDrop = 0;
        // Frames 0-3: smug, with the teacup. Frames 4-6: he turns and his brows rise. Frames 7-14:
        // the cry. Frames 12-14: the flash.
        if (f < 4) {
            p.turn = -0.3;
            p.grin = 0.3 + 0.1 * (f % 2);
            p.arms = {armChin(1)};
        } else if (f < 7) {
            p.turn = 0.2 * (f - 4);
            p.brow = 0.4 * (f - 3);
        } else {
            p.brow = 1;
            // The mouth opens by 0.2 a frame from 0.4 and is full from frame 10.
            p.mouth = std::min(1.0, 0.4 + (f - 7) * 0.2);
            // The bool comparison gives 0 or 1, so the head only shakes, left and right on
            // alternate frames, from frame 10 on.
            p.headDx = (f % 2 ? 0.08 : -0.08) * (f >= 10);
            p.headDy = -0.1 * (f >= 8);
            // The monocle drops 0.6 head radii per frame from frame 7 and stops at 2.5 from frame
            // 11. Example: frame 10 gives 2.4.
            monocleDrop = std::min(2.5, (f - 6) * 0.6);
        }
        const double r = 28;
        drawBust(cr, Who::Admiral, 0, -8, r, 90, p);
        if (f < 4) {  // the teacup
            shadedPoly(cr, {{0, 18}, {14, 18}, {12, 28}, {2, 28}}, Shade{0, 5, 6, 7, 1, 1});
        }
        // The monocle: on his eye, then falling on its cord.
        const double mx = (0.34 + p.turn * 0.3 + p.headDx) * r, my = (-0.05 + p.headDy) * r - 8 + monocleDrop * r;
        paintMask(cr, ringMask(cr, mx, my, 6, 4), 7);
        line(cr, mx + 6, my + 3, 0.9 * r, 1.6 * r - 8, 1, 6);
        // The flash.
        if (f >= 12) {
            Mask light = Mask::of(cr, [](cairo_t* c) { circlePath(c, 0, 0, 76); });
            if (f == 12)
                light = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{80, -80}, {80, 80}, {-16, 80}, {50, -80}}); });
            if (f < 14)
                paintDither(cr, light, 7, -1);
            else
                paintMask(cr, light, 7);
            if (f == 14)
                paintMask(cr, ringMask(cr, 0, -8, 32, 29), 6);
        }
        // Nothing reaches past the window; the porthole's ring goes around it all.
        Mask outside = Mask::of(cr, [](cairo_t* c) { rectPath(c, -90, -90, 180, 180); });
        outside.subtract(Mask::of(cr, [](cairo_t* c) { circlePath(c, 0, 0, 76); }));
        clearMask(cr, outside);
        // The ring and screws are drawn after the clearing, so they are kept even where they pass
        // the window's edge.
        paintShaded(cr, ringMask(cr, 0, 0, 86, 75), Shade{0, 1, 2, 4, 3, 2});
        for (int i = 0; i < 12; ++i) {
            const double a = i * pi / 6;
            fillCircle(cr, std::cos(a) * 80.5, std::sin(a) * 80.5, 2, 5);
        }
    });
}

SpriteSpec sprBlimpClouds()
{
    // One bank along the bottom, on a canvas slightly larger than the 600 x 400 view.
    return viewPiece("sprBlimpClouds", 1, 0, 0, 640, 440, 0, 0, [](cairo_t* cr, int) {
        cloudBank(cr, 0xbc1, -20, 640, 430, 130, 6);
    });
}

SpriteSpec sprBlimbSmoke()
{
    return pivotPiece("sprBlimbSmoke", 1, 300, 240, 150, 200, [](cairo_t* cr, int) {
        // Five puffs rising up and left from the pivot, which sits low on the canvas at (150,
        // 200).
        const double pts[][3] = {{40, -20, 18}, {20, -60, 22}, {-10, -100, 26}, {-50, -140, 28}, {-90, -170, 26}};
        for (int i = 0; i < 5; ++i)
            puff(cr, pts[i][0], pts[i][1], pts[i][2] * 1.5, 0.2 + i * 0.12, 0xb5 + i, 0, 1, 2);
    });
}

SpriteSpec sprBlimb()
{
    return pivotPiece("sprBlimb", 1, 300, 200, 150, 100, [](cairo_t* cr, int) {
        // The rotation is about the pivot and stays on for all the later drawing in this piece.
        cairo_rotate(cr, 0.25);
        Mask env = Mask::of(cr, [](cairo_t* c) { ellipsePath(c, 0, -10, 120, 44); });
        // Torn open at the tail: the ribs show through.
        Mask tear = Mask::of(cr, [](cairo_t* c) {
            polyPath(c, {{40, -56}, {60, -30}, {50, -10}, {74, 8}, {62, 36}, {130, 36}, {130, -60}});
        });
        // The tear is cut out of the envelope before shading, so the envelope's shading follows
        // the torn edge.
        env.subtract(tear);
        paintShaded(cr, env, envelope);
        // Four ribs, 16 px apart from x 60, each shorter than the last, plus one spar, inside the
        // tear.
        for (int i = 0; i < 4; ++i) {
            const double x = 60 + i * 16;
            line(cr, x, -48 + i * 6, x, 30 - i * 6, 2, 1);
        }
        line(cr, 56, -10, 118, -10, 2, 1);
        shadedPoly(cr, {{-30, 30}, {30, 30}, {26, 50}, {-26, 50}}, hullShade);
        for (double x : {-16.0, 0.0, 16.0})
            fillRect(cr, x - 4, 36, 7, 6, 6);
        // The fire is drawn last, over the ribs in the tear.
        Mask fire = Mask::of(cr, [](cairo_t* c) {
            polyPath(c, {{50, -20}, {62, -50}, {70, -30}, {80, -60}, {88, -28}, {100, -44}, {96, 0}, {60, 4}});
        });
        paintShaded(cr, fire, Shade{4, 6, 7, 7, 2, 1});
    });
}

SpriteSpec sprPeople()
{
    // The crews below, cheering: heads, caps and raised arms along the bottom of the view.
    return viewPiece("sprPeople", 1, 0, 0, 600, 400, 0, 0, [](cairo_t* cr, int) {
        Rng rng(0x9e0);
        // Both masks are canvas-sized, so each figure can be merged straight in with |=.
        Mask crowd(600, 400);
        Mask caps(600, 400);
        for (int i = 0; i < 22; ++i) {
            // 22 figures about 28 px apart (±6), with heads near y 352.
            const double x = 6 + i * 28 + rng.range(-6, 6), y = 352 + rng.range(-10, 16), r = rng.range(8, 11);
            const double side = rng.index(2) ? 1 : -1, lift = rng.range(2.4, 3.4);
            crowd |= Mask::of(cr, [&](cairo_t* c) {
                ellipsePath(c, x, y, r * 0.85, r);
                polyPath(c, {{x - r * 0.4, y + r}, {x + r * 0.4, y + r}, {x + r * 0.4, y + r * 1.4}, {x - r * 0.4, y + r * 1.4}});
                // The shoulders go down to y 410, past the 400-px canvas, so the canvas edge cuts
                // them.
                polyPath(c, {{x - r * 2.0, 410}, {x - r * 1.8, y + r * 1.7}, {x - r * 1.2, y + r * 1.3},
                             {x + r * 1.2, y + r * 1.3}, {x + r * 1.8, y + r * 1.7}, {x + r * 2.0, 410}});
                // Two figures in three raise an arm, on a side chosen at random.
                if (i % 3 != 1) {  // an arm up, waving
                    polyPath(c, {{x + side * r * 1.2, y + r * 1.5}, {x + side * r * 1.9, y + r * 1.6},
                                 {x + side * r * 2.3, y - r * lift}, {x + side * r * 1.7, y - r * lift}});
                    circlePath(c, x + side * r * 2.0, y - r * lift - r * 0.3, r * 0.4);
                }
            });
            // Every other figure gets a cap, which is shaded after the crowd so it lies over the
            // head.
            if (i % 2 == 0)  // sailors' caps
                caps |= Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, y - r * 0.75, r * 1.05, r * 0.4); });
        }
        paintShaded(cr, crowd, Shade{0, 0, 1, 2, 3, 1});
        paintShaded(cr, caps, Shade{0, 4, 6, 7, 1, 1});
    });
}

// ---- Scene 6: the professor and the core ----

SpriteSpec sprLight()
{
    return viewPiece("sprLight", 1, 0, 0, 600, 400, 300, 200, [](cairo_t* cr, int) {
        // A dithered cone from the ceiling fixture down to the pedestal.
        Mask cone = Mask::of(cr, [](cairo_t* c) { polyPath(c, {{330, 0}, {390, 0}, {520, 330}, {240, 330}}); });
        paintDither(cr, cone, 6, -1);
        shadedEllipse(cr, 380, 330, 140, 18, Shade{0, 3, 5, 6, 2, 1});  // the lit pedestal
        shadedPoly(cr, {{300, 330}, {460, 330}, {440, 400}, {320, 400}}, metal);
        shadedEllipse(cr, 380, 300, 26, 26, glow);
        // The fixture is drawn last, so it covers the cone's top.
        shadedPoly(cr, {{350, 0}, {370, 0}, {372, 14}, {348, 14}}, metal);
    });
}

SpriteSpec sprProfessorBack()
{
    return viewPiece("sprProfessorBack", 1, 0, 0, 600, 420, 300, 200, [](cairo_t* cr, int) {
        Pose p;
        p.back = true;
        // The professor from behind, at view (210, 250), with the same view pivot as sprLight.
        drawBust(cr, Who::Scientist, 210, 250, 40, 420, p);
    });
}

// Shared by sprCore and sprCorePart. Both pivot at view (0, 0), so placed together the glowing
// core sits in the ring.
constexpr double coreX = 281, coreY = 202;

SpriteSpec sprCore()
{
    return viewPiece("sprCore", 1, 0, 0, 600, 400, 0, 0, [](cairo_t* cr, int) {
        // The machine: pipes from the edges into a heavy ring that will hold the core.
        for (int i = 0; i < 6; ++i) {
            // Six pipes 60° apart (offset 0.3 rad), each 185 px long. Each is drawn as a 16-px
            // dark stroke, a 10-px body and a 2-px highlight shifted 3 px up and left.
            const double a = i * pi / 3 + 0.3;
            const double x1 = coreX + std::cos(a) * 185, y1 = coreY + std::sin(a) * 185;
            line(cr, coreX, coreY, x1, y1, 16, 1);
            line(cr, coreX, coreY, x1, y1, 10, 2);
            line(cr, coreX - 3, coreY - 3, x1 - 3, y1 - 3, 2, 4);
        }
        paintShaded(cr, ringMask(cr, coreX, coreY, 120, 64), Shade{0, 1, 2, 4, 4, 2});
        // A dark band (56..64) inside the ring.
        paintMask(cr, ringMask(cr, coreX, coreY, 64, 56), 0);
        for (int i = 0; i < 16; ++i) {
            // 16 bolts at radius 104, halfway across the 64..120 ring.
            const double a = i * pi / 8;
            shadedEllipse(cr, coreX + std::cos(a) * 104, coreY + std::sin(a) * 104, 4, 4, Shade{0, 2, 4, 5, 1, 1});
        }
        for (int i = 0; i < 4; ++i) {  // clamps reaching in
            const double a = i * pi / 2 + pi / 4;
            const double x = coreX + std::cos(a) * 70, y = coreY + std::sin(a) * 70;
            // Four clamps at 45°, 135°, 225° and 315°, reaching from radius 70 in to 50.
            line(cr, x, y, coreX + std::cos(a) * 50, coreY + std::sin(a) * 50, 8, 1);
        }
    });
}

SpriteSpec sprCorePart()
{
    return viewPiece("sprCorePart", 1, 0, 0, 600, 400, 0, 0, [](cairo_t* cr, int) {
        // The glowing ball's radius of 50 stays within the ring's dark band, which starts at 56.
        shadedEllipse(cr, coreX, coreY, 50, 50, glow);
        for (double r : {24.0, 38.0})
            paintDither(cr, ringMask(cr, coreX, coreY, r + 1.5, r - 1.5), 7, 5);
        Rng rng(0xa2c);
        for (int i = 0; i < 5; ++i) {  // arcs crackling over it
            // Each arc walks 5 steps of 10 px from the centre, turning up to ±0.8 rad per step, so
            // it never reaches past the ball's 50-px radius.
            double x = coreX, y = coreY, a = rng.range(0, 2 * pi);
            for (int k = 0; k < 5; ++k) {
                const double nx = x + std::cos(a) * 10, ny = y + std::sin(a) * 10;
                line(cr, x, y, nx, ny, 1.5, 7);
                x = nx, y = ny, a += rng.range(-0.8, 0.8);
            }
        }
        fillCircle(cr, coreX - 16, coreY - 18, 8, 7);
    });
}

SpriteSpec sprLensFlare()
{
    return pivotPiece("sprLensFlare", 1, 300, 300, 150, 150, [](cairo_t* cr, int) {
        // A thin diamond across the centre: it reaches len along angle a in both directions and is
        // w wide at the centre.
        auto ray = [&](double a, double len, double w, int idx) {
            const double c = std::cos(a), s = std::sin(a);
            fillPoly(cr, {{-s * w, c * w}, {c * len, s * len}, {s * w, -c * w}, {-c * len, -s * len}}, idx);
        };
        // Each diamond points both ways, so the four short rays at 22.5° + k·45° make eight
        // spikes. The two long ones on the axes reach 145 of the 150 px available.
        for (int i = 0; i < 4; ++i)
            ray(i * pi / 4 + pi / 8, 70, 2, 6);
        ray(0, 145, 3, 7);
        ray(pi / 2, 145, 3, 7);
        paintDither(cr, ringMask(cr, 0, 0, 26, 20), 7, -1);
        fillCircle(cr, 0, 0, 10, 7);
        fillCircle(cr, 60, 60, 6, 6);  // ghosts along the flare
        paintMask(cr, ringMask(cr, -50, -50, 9, 7), 6);
    });
}

SpriteSpec sprProfessorDiabolic()
{
    return viewPiece("sprProfessorDiabolic", 1, 0, 0, 600, 420, 0, 0, [](cairo_t* cr, int) {
        Pose p;
        p.brow = -1;
        p.grin = 1;
        // Only the head, without the bust.
        drawHead(cr, Who::Scientist, profX, profY, profR, p);
        // The glasses catch the light; the hands rub together under the chin.
        for (int side : {-1, 1})
            fillCircle(cr, profX + side * 0.34 * profR, profY - 0.05 * profR, 0.2 * profR, 7);
        // The two arms mirror each other, bringing the hands within 0.35 radii of the middle,
        // under the chin.
        drawArms(cr, Who::Scientist, profX, profY, profR,
                 {Arm{-2.1, 1.9, -2.2, 3.4, -0.35, 2.7}, Arm{2.1, 1.9, 2.2, 3.4, 0.35, 2.7}});
    });
}

// ---- The frame and the closing pieces ----

SpriteSpec sprBorder()
{
    return viewPiece("sprBorder", 1, 0, 0, 600, 400, 0, 0, [](cairo_t* cr, int) {
        // A rounded rectangle, built as one closed sub-path of four quarter arcs going clockwise
        // from the top right.
        auto rounded = [](cairo_t* c, double x, double y, double w, double h, double r) {
            // A new sub-path, so the first arc is not joined to any current point.
            cairo_new_sub_path(c);
            cairo_arc(c, x + w - r, y + r, r, -pi / 2, 0);
            cairo_arc(c, x + w - r, y + h - r, r, 0, pi / 2);
            cairo_arc(c, x + r, y + h - r, r, pi / 2, pi);
            cairo_arc(c, x + r, y + r, r, pi, 3 * pi / 2);
            cairo_close_path(c);
        };
        Mask all = Mask::of(cr, [](cairo_t* c) { rectPath(c, 0, 0, 600, 400); });
        Mask inner = Mask::of(cr, [&](cairo_t* c) { rounded(c, 10, 10, 580, 380, 18); });
        // The frame is the whole view less a rounded inner rectangle, 10 px in with 18-px corners,
        // painted in index 0.
        Mask frame = all;
        frame.subtract(inner);
        paintMask(cr, frame, 0);
        // A 2-px line inside the frame: the inner rectangle less one inset 2 px more with 16-px
        // corners, so the curves stay parallel.
        Mask line1 = Mask::of(cr, [&](cairo_t* c) { rounded(c, 10, 10, 580, 380, 18); });
        line1.subtract(Mask::of(cr, [&](cairo_t* c) { rounded(c, 12, 12, 576, 376, 16); }));
        paintMask(cr, line1, 2);
    });
}

SpriteSpec salute(const char* name, Who who, double hx)
{
    // Shared by the three salutes: a head of radius 38 at y 170, saluting with armSalute(-1).
    return viewPiece(name, 1, 0, 0, 600, 420, 0, 0, [=](cairo_t* cr, int) {
        Pose p;
        p.arms = {armSalute(-1)};
        p.brow = -0.3;
        drawBust(cr, who, hx, 170, 38, 420, p);
    });
}

// Left, right and middle of the view: x 170, 430 and 300.
SpriteSpec sprGeneralSalute() { return salute("sprGeneralSalute", Who::General, 170); }
SpriteSpec sprLuitenantSalute() { return salute("sprLuitenantSalute", Who::Lieutenant, 430); }
SpriteSpec sprProfessorSalute() { return salute("sprProfessorSalute", Who::Scientist, 300); }

SpriteSpec sprMedal()
{
    // The star's centre is at (0, 8), 8 px below the pivot. The ribbon spans y -80..-30, which is
    // canvas rows 4..54 of the 130-px canvas.
    return pivotPiece("sprMedal", 1, 80, 130, 40, 84, [](cairo_t* cr, int) {
        shadedPoly(cr, {{-18, -80}, {18, -80}, {14, -30}, {0, -22}, {-14, -30}}, Shade{0, 1, 2, 3, 1, 1});
        fillRect(cr, -4, -80, 8, 54, 5);
        Mask star = Mask::of(cr, [](cairo_t* c) {
            Points pts;
            for (int i = 0; i < 10; ++i) {
                // Ten points starting at the top, alternating radius 34 and 14. The tips reach y
                // 42 (canvas 126) and x ±32.3, inside the 80 x 130 canvas.
                const double a = -pi / 2 + i * pi / 5, r = i % 2 ? 14 : 34;
                pts.push_back({std::cos(a) * r, 8 + std::sin(a) * r});
            }
            polyPath(c, pts);
        });
        paintShaded(cr, star, Shade{0, 4, 5, 7, 2, 1});
        shadedEllipse(cr, 0, 8, 11, 11, Shade{0, 5, 6, 7, 2, 1});
    });
}

} // namespace

// Builds every piece, adds them to the page atlas in list order and returns the atlas's write
// result.
bool makeCutsceneSprites(const Output& out)
{
    PageAtlas atlas(cutsceneSheetTexture, storySheetSize, storySheetSize, cutsceneSheetShader,
                    cutsceneSheetPass);
    // A braced list of function pointers, called one by one, so each piece is built only when it
    // is added.
    for (SpriteSpec (*piece)() : {
             sprReflection, sprRadar, sprRadarLine, sprWaterLine, sprIncomingDot, sprLuitenant, sprCommander,
             sprCaptain, sprChains, sprChainCenter, sprClaw, sprChainRight, sprChainLeft, sprClawOpenBack, sprCrate,
             sprClawOpenFront, sprDustLeft, sprLargeCrate, sprProfessorBody, sprProfessorArms, sprBoatCloudsBack,
             sprBoatCloudsFront, sprBoatExplosion, sprBoat, sprAceSmoke, sprAceFront, sprAceBack, sprWater,
             sprSubShadow, sprSubSmoke, sprSubBack, sprSubFront, sprQuorvell, sprBlimpClouds, sprBlimbSmoke,
             sprBlimpZoom, sprBlimpCloudsZoom, sprBlimb, sprPeople, sprLight, sprProfessorBack, sprCore,
             sprCorePart, sprLensFlare, sprProfessorDiabolic, sprBorder, sprGeneralSalute, sprLuitenantSalute,
             sprProfessorSalute, sprMedal})
        atlas.add(piece());
    return atlas.write(out, cutsceneSheetJson);
}

} // namespace datagen
