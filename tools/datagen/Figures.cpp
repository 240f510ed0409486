/*
 * Draws cartoon figures in palette indices: a bust (torso, face, hair and arms) seen from the
 * front or the back, a head alone, or arms alone. Every shape is placed through FigureFrame, which
 * maps coordinates in units of the head radius onto pixels, so one set of numbers serves any size.
 * drawBust fixes the painting order, since each later shape covers the earlier ones: torso, then
 * hanging arms, face, hair, and last the posed arms. The Who value picks the clothing tones and
 * the features, and the Pose moves the head and sets the expression.
 */
#include "Figures.h"

#include <cmath>

#include "DrawHelpers.h"

namespace datagen {

namespace {

// Clothes and hair, lit from above-left with a dark outline.
constexpr Shade skin{0, 3, 4, 6, 2, 1};
// Field order is outline, dark, mid, light, darkOff, lightOff, and band stays 0. So darkCloth
// outlines in index 0, shades 1/2/3, and carries its dark edge three pixels deep.
constexpr Shade darkCloth{0, 1, 2, 3, 3, 1};
constexpr Shade paleCloth{0, 2, 3, 4, 3, 1};
constexpr Shade labCoat{0, 4, 6, 7, 3, 1};
constexpr Shade whiteHair{0, 4, 6, 7, 2, 1};
constexpr Shade darkHair{0, 0, 1, 2, 2, 1};
constexpr Shade greyHair{0, 2, 3, 5, 2, 1};
constexpr Shade gold{0, 4, 5, 7, 1, 1};
constexpr Shade metal{0, 1, 3, 5, 2, 1};

// Clothing tones for each figure. Any Who without its own case wears darkCloth.
Shade clothOf(Who who)
{
    switch (who) {
    case Who::Lieutenant: return paleCloth;
    case Who::Scientist: return labCoat;
    case Who::Lady: return Shade{0, 1, 2, 4, 3, 1};
    case Who::Commander: return Shade{0, 0, 1, 3, 3, 1};
    case Who::Captain: return Shade{0, 3, 4, 6, 3, 1};
    default: return darkCloth;
    }
}

// Maps figure coordinates (u, v), in units of the head radius r, to pixels around the anchor (x,
// y). Only positions are scaled by xs: the radii in ellipse and fillE use r alone.
struct FigureFrame {
    cairo_t* cr;
    double x, y, r;
    double xs = 1.0;  // horizontal build: below 1 a narrower figure
    double px(double u) const { return x + u * r * xs; }
    double py(double v) const { return y + v * r; }
    void ellipse(double u, double v, double ru, double rv, const Shade& s) const
    {
        shadedEllipse(cr, px(u), py(v), ru * r, rv * r, s);
    }
    void fillE(double u, double v, double ru, double rv, int idx) const
    {
        // Radii are never below 0.6 pixels, so small details such as pupils and buttons keep a
        // size when r is small.
        fillEllipse(cr, px(u), py(v), std::max(0.6, ru * r), std::max(0.6, rv * r), idx);
    }
    void poly(std::initializer_list<std::pair<double, double>> uv, const Shade& s) const
    {
        Points p;
        for (auto [u, v] : uv)
            p.push_back({px(u), py(v)});
        shadedPoly(cr, p, s);
    }
    void fillP(std::initializer_list<std::pair<double, double>> uv, int idx) const
    {
        Points p;
        for (auto [u, v] : uv)
            p.push_back({px(u), py(v)});
        fillPoly(cr, p, idx);
    }
    void seg(double u0, double v0, double u1, double v1, double w, int idx) const
    {
        // The stroke is at least one pixel wide, whatever w * r comes to.
        line(cr, px(u0), py(v0), px(u1), py(v1), std::max(1.0, w * r), idx);
    }
};

// Arm points are in the frame's units: shoulder (sx, sy), elbow (ex, ey), hand (hx, hy). Later
// bands cover earlier ones, so the forearm lies over the upper arm and the hand over both.
void drawArm(const FigureFrame& f, const Arm& a, const Shade& sleeve)
{
    // Upper arm and forearm as thick shaded bands; the hand at the end.
    auto band = [&](double u0, double v0, double u1, double v1, double w) {
        // A zero-length segment has no direction for the band's normal, so it draws nothing.
        const double dx = u1 - u0, dy = v1 - v0, len = std::hypot(dx, dy);
        if (len <= 0)
            return;
        // (nx, ny) is the segment's unit normal scaled to half the band width. The four corners
        // form a strip around the segment, and the circle at its end rounds the joint.
        const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
        f.poly({{u0 + nx, v0 + ny}, {u1 + nx, v1 + ny}, {u1 - nx, v1 - ny}, {u0 - nx, v0 - ny}}, sleeve);
        f.ellipse(u1, v1, w / 2, w / 2, sleeve);
    };
    f.ellipse(a.sx, a.sy, 0.5, 0.5, sleeve);
    band(a.sx, a.sy, a.ex, a.ey, 0.95);
    band(a.ex, a.ey, a.hx, a.hy, 0.85);
    // A flat hand is a skin-coloured quad pointing along the forearm, 0.75 units long and about
    // 0.6 wide at the wrist. Otherwise the hand is a round fist.
    if (a.flat) {
        const double dx = a.hx - a.ex, dy = a.hy - a.ey, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        f.poly({{a.hx - uy * 0.3, a.hy + ux * 0.3}, {a.hx + ux * 0.75 - uy * 0.25, a.hy + uy * 0.75 + ux * 0.25},
                {a.hx + ux * 0.75 + uy * 0.25, a.hy + uy * 0.75 - ux * 0.25}, {a.hx + uy * 0.3, a.hy - ux * 0.3}},
               skin);
    } else {
        f.ellipse(a.hx, a.hy, 0.4, 0.4, skin);
    }
}

void drawTorso(const FigureFrame& f, Who who, double bottom)
{
    const Shade cloth = clothOf(who);
    // Converts the pixel row `bottom` into frame units and adds half a unit, so the coat runs past
    // the bottom edge. For example y = 20, r = 4, bottom = 60 gives vb = 10.5, which lands at
    // pixel row 62.
    const double vb = (bottom - f.y) / f.r + 0.5;
    f.poly({{-0.45, 0.6}, {0.45, 0.6}, {0.5, 1.5}, {-0.5, 1.5}}, skin);  // neck
    f.poly({{-1.0, 1.25}, {-2.1, 1.5}, {-2.6, 2.2}, {-2.5, 4.2}, {-2.2, vb}, {2.2, vb}, {2.5, 4.2}, {2.6, 2.2},
            {2.1, 1.5}, {1.0, 1.25}},
           cloth);
    // Every figure except Scientist and Lady gets a black belt with a gold buckle at v = 4.6 to
    // 5.0.
    if (who != Who::Scientist && who != Who::Lady) {  // a belt
        f.poly({{-2.45, 4.6}, {2.45, 4.6}, {2.42, 5.0}, {-2.42, 5.0}}, Shade{0, 0, 0, 1, 1, 1});
        f.ellipse(0.0, 4.8, 0.3, 0.22, gold);
    }
    switch (who) {
    case Who::General:
    case Who::Commander:
    case Who::Captain:
    case Who::Admiral: {
        // A high collar, a double row of buttons and the rank on the shoulders.
        f.fillP({{-0.7, 1.2}, {0.7, 1.2}, {0.0, 2.1}}, 5);
        f.seg(-0.7, 1.2, 0.0, 2.1, 0.1, 0);
        f.seg(0.7, 1.2, 0.0, 2.1, 0.1, 0);
        for (int i = 0; i < 4; ++i) {
            f.fillE(-0.45, 2.6 + i * 0.7, 0.13, 0.13, 6);
            f.fillE(0.45, 2.6 + i * 0.7, 0.13, 0.13, 6);
        }
        f.poly({{-2.4, 1.55}, {-1.2, 1.3}, {-1.1, 1.75}, {-2.55, 2.05}}, gold);
        f.poly({{2.4, 1.55}, {1.2, 1.3}, {1.1, 1.75}, {2.55, 2.05}}, gold);
        // General and Admiral add epaulette fringe and three ribbons, the middle one in index 1
        // and the others in index 3, each with a gold medal below.
        if (who == Who::General || who == Who::Admiral) {
            for (int i = 0; i < 5; ++i)
                f.seg(-2.5 + i * 0.1, 2.05, -2.55 + i * 0.1, 2.45, 0.06, 6);  // fringe
            for (int i = 0; i < 3; ++i) {  // ribbons and medals
                f.fillP({{-1.9 + i * 0.42, 2.4}, {-1.6 + i * 0.42, 2.4}, {-1.6 + i * 0.42, 2.9}, {-1.9 + i * 0.42, 2.9}},
                        i == 1 ? 1 : 3);
                f.ellipse(-1.75 + i * 0.42, 3.1, 0.17, 0.17, gold);
            }
        }
        // The Captain's three sleeve-like stripes cross the right shoulder board.
        if (who == Who::Captain)
            for (int i = 0; i < 3; ++i)
                f.seg(1.3, 1.45 + i * 0.12, 2.4, 1.7 + i * 0.12, 0.05, 7);  // stripes
        break;
    }
    case Who::Lieutenant:
        f.fillP({{-0.55, 1.2}, {0.55, 1.2}, {0.0, 2.2}}, 6);  // shirt
        f.poly({{-0.12, 1.35}, {0.12, 1.35}, {0.2, 2.6}, {0.0, 2.8}, {-0.2, 2.6}}, darkCloth);  // tie
        f.poly({{-2.2, 2.5}, {-1.2, 2.5}, {-1.2, 3.2}, {-2.2, 3.2}}, paleCloth);  // pocket
        f.seg(-2.2, 2.5, -1.2, 2.5, 0.08, 0);
        break;
    case Who::Scientist:
        // The shirt tapers down to vb, so it shows between the lapels all the way to the bottom
        // edge.
        f.fillP({{-0.8, 1.2}, {0.8, 1.2}, {0.45, vb}, {-0.45, vb}}, 3);  // shirt
        f.fillP({{-0.8, 1.2}, {-0.2, 1.3}, {-0.5, 3.6}}, 7);              // lapels
        f.fillP({{0.8, 1.2}, {0.2, 1.3}, {0.5, 3.6}}, 4);
        f.poly({{-0.45, 1.25}, {0.0, 1.45}, {0.45, 1.25}, {0.45, 1.7}, {0.0, 1.5}, {-0.45, 1.7}}, darkCloth);  // bow
        f.poly({{1.2, 2.6}, {2.1, 2.6}, {2.1, 3.5}, {1.2, 3.5}}, labCoat);  // pocket with pens
        f.seg(1.4, 2.2, 1.4, 2.7, 0.12, 1);
        f.seg(1.7, 2.3, 1.7, 2.7, 0.12, 2);
        break;
    case Who::Lady:
        f.fillP({{-0.6, 1.2}, {0.6, 1.2}, {0.0, 2.3}}, 4);
        f.poly({{-0.9, 1.15}, {0.9, 1.15}, {0.6, 1.55}, {0.0, 1.7}, {-0.6, 1.55}}, Shade{0, 0, 1, 3, 2, 1});  // scarf
        f.poly({{0.1, 1.6}, {0.45, 1.6}, {0.6, 2.5}, {0.25, 2.4}}, Shade{0, 0, 1, 3, 2, 1});
        f.ellipse(-1.5, 2.5, 0.2, 0.2, gold);  // brooch
        break;
    }
}

void drawFace(const FigureFrame& f, Who who, const Pose& p)
{
    // Turning shifts each feature by a different multiple of t, as a crude parallax. The ears move
    // 0.5 t, the face oval 0.3 t, the eyes t, the mouth 1.1 t and the nose 1.3 t. The ears are
    // drawn first, so the face oval covers their inner halves.
    const double t = p.turn * 0.3;
    // Ears.
    f.ellipse(-0.88 + t * 0.5, 0.1, 0.18, 0.26, skin);
    f.ellipse(0.88 + t * 0.5, 0.1, 0.18, 0.26, skin);
    f.ellipse(t * 0.3, 0.0, 0.86, 1.0, skin);
    // Eyes and brows.
    for (int side : {-1, 1}) {
        const double ex = side * 0.34 + t, ey = -0.05;
        if (p.blink)
            f.seg(ex - 0.12, ey, ex + 0.12, ey, 0.07, 0);
        else {
            f.fillE(ex, ey, 0.12, 0.14, 7);
            // The pupil shifts a further 0.3 t, so the gaze leads the turn.
            f.fillE(ex + t * 0.3 + 0.02, ey + 0.02, 0.07, 0.09, 0);
        }
        // A negative brow raises each brow's inner end and lowers its outer end, by 0.18 units per
        // unit of brow. With brow = -1 the left brow runs from 0.18 below its rest height at the
        // outside to 0.18 above it at the inside. A positive brow lifts both ends by 0.12 per
        // unit.
        const double tilt = (p.brow < 0 ? -p.brow * 0.18 * side : 0);
        const double lift = p.brow > 0 ? p.brow * 0.12 : 0;
        f.seg(ex - 0.17, ey - 0.25 - lift - tilt, ex + 0.17, ey - 0.25 - lift + tilt, 0.09,
              who == Who::Scientist || who == Who::General ? 5 : 1);
    }
    // Nose.
    const double big = who == Who::Scientist ? 1.5 : (who == Who::Lady ? 0.7 : 1.0);
    f.fillP({{t * 1.3, 0.02}, {t * 1.3 + 0.14 * big, 0.35}, {t * 1.3 - 0.05, 0.38}}, 3);
    // Mouth.
    const double my = 0.58, mx = t * 1.1;
    // A grin takes precedence over mouth. It draws a dark opening that deepens by 0.12 units per
    // unit of grin, with a strip of teeth in index 7 across its top. An open mouth needs mouth
    // above 0.05; below that the mouth is a closed line.
    if (p.grin > 0) {
        f.fillP({{mx - 0.45, my - 0.1}, {mx + 0.45, my - 0.1}, {mx + 0.2, my + 0.12 + 0.12 * p.grin},
                 {mx - 0.2, my + 0.12 + 0.12 * p.grin}},
                0);
        f.fillP({{mx - 0.35, my - 0.06}, {mx + 0.35, my - 0.06}, {mx + 0.2, my + 0.03}, {mx - 0.2, my + 0.03}}, 7);
    } else if (p.mouth > 0.05) {
        f.fillE(mx, my, 0.17 + p.mouth * 0.08, 0.05 + p.mouth * 0.16, 0);
        f.fillE(mx, my + p.mouth * 0.07, 0.1, 0.03 + p.mouth * 0.06, 1);
    } else {
        f.seg(mx - 0.17, my, mx + 0.17, my, 0.07, who == Who::Lady ? 1 : 2);
    }
    // Who they are.
    switch (who) {
    case Who::General:
        f.poly({{mx - 0.6, my - 0.18}, {mx, my - 0.3}, {mx + 0.6, my - 0.18}, {mx + 0.45, my + 0.02},
                {mx, my - 0.1}, {mx - 0.45, my + 0.02}},
               whiteHair);
        f.poly({{-0.86, -0.3}, {-0.7, -0.3}, {-0.65, 0.35}, {-0.85, 0.3}}, greyHair);
        f.poly({{0.86, -0.3}, {0.7, -0.3}, {0.65, 0.35}, {0.85, 0.3}}, greyHair);
        break;
    case Who::Commander:
        // The Commander's beard polygon covers the mouth, so the mouth is repainted on top of it
        // as a small dark ellipse.
        f.poly({{-0.85, 0.0}, {-0.6, 0.55}, {-0.2, 0.78}, {mx, 0.9}, {0.2, 0.78}, {0.6, 0.55}, {0.85, 0.0},
                {0.8, 0.95}, {0.3, 1.3}, {-0.3, 1.3}, {-0.8, 0.95}},
               greyHair);
        f.fillE(mx, my, 0.18, 0.06, 0);
        break;
    case Who::Captain:
        f.poly({{-0.88, -0.2}, {-0.55, -0.1}, {-0.45, 0.65}, {-0.8, 0.5}}, darkHair);
        f.poly({{0.88, -0.2}, {0.55, -0.1}, {0.45, 0.65}, {0.8, 0.5}}, darkHair);
        f.seg(mx + 0.15, my + 0.05, mx + 0.75, my + 0.25, 0.1, 1);  // pipe
        f.poly({{mx + 0.65, my + 0.05}, {mx + 0.95, my + 0.05}, {mx + 0.9, my + 0.35}, {mx + 0.7, my + 0.35}},
               Shade{0, 0, 1, 2, 1, 1});
        break;
    case Who::Scientist:
        for (int side : {-1, 1}) {
            const double ex = side * 0.34 + t;
            cairo_t* cr = f.cr;
            const double rr = 0.22 * f.r;
            // Each spectacle lens is a ring: a circle whose radius is grown by the rim width (at
            // least one pixel), minus the inner circle, painted in index 0. Because the lens
            // itself is not painted, the eye shows through.
            Mask ring = Mask::of(cr, [&](cairo_t* c) { circlePath(c, f.px(ex), f.py(-0.05), rr + std::max(1.0, 0.07 * f.r)); });
            ring.subtract(Mask::of(cr, [&](cairo_t* c) { circlePath(c, f.px(ex), f.py(-0.05), rr); }));
            paintMask(cr, ring, 0);
        }
        f.seg(-0.12 + t, -0.08, 0.12 + t, -0.08, 0.06, 0);
        break;
    case Who::Admiral:
        f.poly({{mx - 0.2, my - 0.2}, {mx - 0.75, my - 0.22}, {mx - 0.95, my - 0.45}, {mx - 0.8, my - 0.15},
                {mx - 0.4, my + 0.02}, {mx, my - 0.1}, {mx + 0.4, my + 0.02}, {mx + 0.8, my - 0.15},
                {mx + 0.95, my - 0.45}, {mx + 0.75, my - 0.22}, {mx + 0.2, my - 0.2}},
               darkHair);
        break;
    default:
        break;
    }
}

void drawHair(const FigureFrame& f, Who who, const Pose& p)
{
    // Headwear moves with half of the face's turn factor: 0.15 per unit of turn against 0.3.
    const double t = p.turn * 0.15;
    switch (who) {
    case Who::General:
    case Who::Commander:
    case Who::Captain: {
        // A peaked cap: crown, band, badge, peak.
        const Shade crown = who == Who::Commander ? Shade{0, 4, 6, 7, 2, 1} : darkCloth;
        f.poly({{-1.15 + t, -0.55}, {-1.05 + t, -1.05}, {-0.4 + t, -1.3}, {0.6 + t, -1.3}, {1.15 + t, -1.05},
                {1.15 + t, -0.55}},
               crown);
        f.poly({{-0.95 + t, -0.75}, {0.95 + t, -0.75}, {0.95 + t, -0.45}, {-0.95 + t, -0.45}}, Shade{0, 0, 0, 1, 1, 1});
        f.ellipse(t * 1.5, -0.82, 0.2, 0.17, gold);
        f.poly({{-0.95 + t, -0.48}, {0.95 + t, -0.48}, {0.7 + t * 2, -0.22}, {-0.7 + t * 2, -0.22}},
               Shade{0, 0, 1, 2, 1, 1});
        // The Captain's six short strokes in index 6 lie along the cap band, just above the peak.
        if (who == Who::Captain)
            for (int i = 0; i < 6; ++i)
                f.seg(-0.7 + i * 0.28 + t, -0.4, -0.56 + i * 0.28 + t, -0.3, 0.07, 6);
        break;
    }
    case Who::Lieutenant:
        f.poly({{-0.9, -0.5}, {-0.6, -0.85}, {0.2, -0.95}, {0.85, -0.7}, {0.95, -0.4}, {0.6, -0.55}, {-0.2, -0.6}},
               darkHair);
        f.poly({{-0.85 + t, -0.75}, {-0.2 + t, -1.25}, {0.9 + t, -0.95}, {0.8 + t, -0.72}}, paleCloth);  // side cap
        break;
    case Who::Scientist:
        // Bald on top, white tufts that stick out at the sides.
        for (int side : {-1, 1}) {
            f.poly({{side * 0.75, -0.6}, {side * 1.45, -0.85}, {side * 1.15, -0.45}, {side * 1.6, -0.35},
                    {side * 1.15, -0.1}, {side * 1.45, 0.2}, {side * 0.85, 0.25}},
                   whiteHair);
        }
        f.fillE(-0.35 + t, -0.7, 0.2, 0.08, 6);  // shine on the bald head
        break;
    case Who::Lady:
        // Starts with the outer outline of the hair, then returns along an inner edge. This leaves
        // the face open between v = -0.6 and 0.9, and only the fringe points move with the turn.
        f.poly({{-1.0, 0.9}, {-1.15, -0.3}, {-0.8, -0.95}, {0.0, -1.15}, {0.8, -0.95}, {1.15, -0.3}, {1.0, 0.9},
                {0.75, 0.9}, {0.8, -0.2}, {0.4 + t, -0.6}, {-0.3 + t, -0.45}, {-0.8, -0.15}, {-0.75, 0.9}},
               darkHair);
        f.ellipse(0.35, -1.2, 0.35, 0.28, darkHair);  // bun
        f.fillE(-0.88, 0.45, 0.07, 0.1, 7);           // earrings
        f.fillE(0.88, 0.45, 0.07, 0.1, 7);
        // A radio headset.
        f.seg(-1.02, -0.2, -0.6, -1.05, 0.1, 0);
        f.seg(-0.6, -1.05, 0.6, -1.05, 0.1, 0);
        f.ellipse(-1.0, 0.05, 0.16, 0.24, metal);
        f.seg(-0.95, 0.25, -0.35, 0.62, 0.07, 0);
        f.fillE(-0.33, 0.62, 0.08, 0.06, 0);
        break;
    case Who::Admiral:
        // A bicorne, wide and dark, with a light trim and a cockade.
        f.poly({{-1.9 + t, -0.45}, {-1.5 + t, -0.9}, {-0.9 + t, -1.3}, {-0.3 + t, -1.45}, {0.3 + t, -1.45},
                {0.9 + t, -1.3}, {1.5 + t, -0.9}, {1.9 + t, -0.45}, {1.0 + t, -0.7}, {0.0 + t, -0.8},
                {-1.0 + t, -0.7}},
               Shade{0, 0, 1, 2, 2, 1});
        f.seg(-1.85 + t, -0.58, -0.9 + t, -0.77, 0.08, 6);
        f.seg(1.85 + t, -0.58, 0.9 + t, -0.77, 0.08, 6);
        f.ellipse(0.45 + t, -1.0, 0.2, 0.2, gold);
        break;
    }
}

// The back view uses no pose and no turn. The torso runs straight down at ±2.7 to vb, and the hair
// or the cap covers the whole head oval.
void drawBack(const FigureFrame& f, Who who, double bottom)
{
    const Shade cloth = clothOf(who);
    const double vb = (bottom - f.y) / f.r + 0.5;
    f.poly({{-0.45, 0.6}, {0.45, 0.6}, {0.5, 1.5}, {-0.5, 1.5}}, skin);
    f.poly({{-1.0, 1.25}, {-2.1, 1.5}, {-2.6, 2.2}, {-2.7, vb}, {2.7, vb}, {2.6, 2.2}, {2.1, 1.5}, {1.0, 1.25}},
           cloth);
    // The back seam starts at v = 3.0 and is index 4 on the lab coat, index 0 on everything else.
    f.seg(0.0, 3.0, 0.0, vb, 0.06, who == Who::Scientist ? 4 : 0);  // the coat's back seam
    f.poly({{-0.8, 1.25}, {0.8, 1.25}, {0.6, 1.6}, {-0.6, 1.6}}, cloth);  // collar
    f.ellipse(-0.88, 0.1, 0.18, 0.26, skin);
    f.ellipse(0.88, 0.1, 0.18, 0.26, skin);
    f.ellipse(0.0, 0.0, 0.86, 1.0, skin);
    if (who == Who::Scientist) {
        f.poly({{-0.8, -0.1}, {-1.3, -0.25}, {-1.05, 0.1}, {-1.2, 0.4}, {-0.5, 0.72}, {0.5, 0.72}, {1.2, 0.4},
                {1.05, 0.1}, {1.3, -0.25}, {0.8, -0.1}, {0.45, 0.4}, {-0.45, 0.4}},
               whiteHair);
        f.fillE(-0.3, -0.55, 0.25, 0.1, 6);
    } else if (who == Who::Lady) {
        f.ellipse(0.0, -0.15, 0.95, 0.95, darkHair);
        f.ellipse(0.35, -1.2, 0.35, 0.28, darkHair);
    } else {
        f.ellipse(0.0, -0.15, 0.9, 0.85, darkHair);
        f.poly({{-1.15, -0.55}, {-1.05, -1.05}, {-0.4, -1.3}, {0.6, -1.3}, {1.15, -1.05}, {1.15, -0.55}},
               who == Who::Commander ? Shade{0, 4, 6, 7, 2, 1} : darkCloth);
        f.poly({{-0.95, -0.75}, {0.95, -0.75}, {0.95, -0.45}, {-0.95, -0.45}}, Shade{0, 0, 0, 1, 1, 1});
    }
}

} // namespace

// Arm presets in body units. side is -1 or 1 and mirrors every x. The presets that set the
// trailing flag (salute and point) end in a flat hand; a lift of 0 to 1 raises the elbow and the
// hand further.
Arm armDown(int side) { return {side * 2.25, 2.0, side * 2.75, 3.7, side * 2.3, 5.2}; }
Arm armSalute(int side) { return {side * 2.1, 1.9, side * 2.9, 0.6, side * 0.9, -0.45, true}; }
Arm armRaised(int side, double lift)
{
    return {side * 2.1, 1.9, side * (2.9 + lift * 0.3), 0.5 - lift * 0.6, side * (2.6 + lift * 0.5), -1.0 - lift * 1.2};
}
Arm armPoint(int side, double lift)
{
    return {side * 2.1, 1.9, side * 3.1, 1.6 - lift * 0.8, side * 3.9, 0.6 - lift * 1.6, true};
}
Arm armChin(int side) { return {side * 2.1, 1.9, side * 1.6, 3.0, side * 0.35, 1.05}; }

void drawBust(cairo_t* cr, Who who, double x, double y, double r, double bottom, const Pose& pose)
{
    // The Lady's body is drawn at 0.82 of the width; her head keeps full width. The head frame is
    // offset by headDx and headDy in head radii.
    const FigureFrame body{cr, x, y, r, who == Who::Lady ? 0.82 : 1.0};
    const FigureFrame head{cr, x + pose.headDx * r, y + pose.headDy * r, r};
    // In the back view drawBack gets the head frame, so there the torso also moves with the head
    // offset. The posed arms are then drawn over it, but no free arm hangs down.
    if (pose.back) {
        drawBack(head, who, bottom);
        for (const Arm& a : pose.arms)
            drawArm(body, a, clothOf(who));
        return;
    }
    drawTorso(body, who, bottom);
    // An arm the pose leaves free hangs at its side.
    for (int side : {-1, 1}) {
        if (!pose.freeArms)
            break;
        bool posed = false;
        for (const Arm& a : pose.arms)
            posed = posed || (a.sx < 0) == (side < 0);
        if (!posed)
            drawArm(body, armDown(side), clothOf(who));
    }
    // The posed arms are drawn after the face and hair, so a saluting or chin-touching hand covers
    // the face.
    drawFace(head, who, pose);
    drawHair(head, who, pose);
    for (const Arm& a : pose.arms)
        drawArm(body, a, clothOf(who));
}

// Face and hair only, at the same head offset drawBust uses, with no torso or arms.
void drawHead(cairo_t* cr, Who who, double x, double y, double r, const Pose& pose)
{
    const FigureFrame head{cr, x + pose.headDx * r, y + pose.headDy * r, r};
    drawFace(head, who, pose);
    drawHair(head, who, pose);
}

void drawArms(cairo_t* cr, Who who, double x, double y, double r, const std::vector<Arm>& arms)
{
    // This frame always has xs = 1, so arms drawn here are not narrowed for the Lady the way
    // drawBust narrows them.
    const FigureFrame body{cr, x, y, r};
    for (const Arm& a : arms)
        drawArm(body, a, clothOf(who));
}

} // namespace datagen
