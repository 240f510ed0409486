/*
 * Pixel-exact drawing helpers for the palette-index sprites: cairo only traces shapes, and the
 * pixels are then set by hand. Mask::of fills a path onto a scratch alpha surface under the
 * caller's transform and turns the result into a bit mask. The paint functions then write palette
 * levels straight into the target surface through the Pixels guard, which flushes before and marks
 * dirty after. The shape helpers combine the two. The effect helpers (cloud, propeller, burst,
 * puff, splash, explosion) take a time t from 0 to 1 and a seed, and use Rng so that the same seed
 * draws the same frame on every run.
 */
#include "DrawHelpers.h"

#include <algorithm>
#include <cmath>

#include "Atlas.h"

namespace datagen {

namespace {
}

uint32_t Rng::next()
{
    // Each call moves the state on by a fixed step and then mixes it with xor-shifts and
    // multiplies. The same seed therefore always gives the same sequence.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Only the high 32 bits of the mixed value are returned.
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Divides by 2^32, so the result lies in [0, 1) and never reaches 1.
double Rng::unit() { return next() / 4294967296.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * unit(); }
// Returns a value from 0 to n-1 by modulo. For n of zero or less it gives 0 and does not divide.
int Rng::index(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }

// The target must be an image surface: its size sets the mask size, so the mask lines up pixel for
// pixel with what it is painted onto.
Mask Mask::of(cairo_t* cr, const PathFn& path)
{
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(s);
    cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
    cairo_matrix_t mat;
    cairo_get_matrix(cr, &mat);
    // Copies the caller's transform, so path coordinates mean the same here as on the real target.
    cairo_set_matrix(m, &mat);
    // Winding fill makes overlapping sub-paths, such as a cloud's circles, add into one area
    // rather than cancel.
    cairo_set_fill_rule(m, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(m);
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(s);
    Mask out(w, h);
    const uint8_t* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.set(x, y, d[y * stride + x] >= 128);
    cairo_surface_destroy(s);
    return out;
}

Mask& Mask::operator|=(const Mask& o)
{
    // Only the length the two masks share is combined; bits past the shorter mask are left alone.
    for (size_t i = 0; i < m_bits.size() && i < o.m_bits.size(); ++i)
        m_bits[i] = m_bits[i] | o.m_bits[i];
    return *this;
}

Mask& Mask::subtract(const Mask& o)
{
    // Clears every bit that is set in o, over the shared length only.
    for (size_t i = 0; i < m_bits.size() && i < o.m_bits.size(); ++i)
        if (o.m_bits[i])
            m_bits[i] = 0;
    return *this;
}

namespace {

// Gives direct byte access to the target surface. It flushes on creation, and the destructor marks
// the surface dirty so cairo knows the bytes changed. Each helper makes its own, so cairo drawing
// in between stays consistent.
struct Pixels {
    explicit Pixels(cairo_t* cr) : surface(cairo_get_target(cr))
    {
        cairo_surface_flush(surface);
        data = cairo_image_surface_get_data(surface);
        stride = cairo_image_surface_get_stride(surface);
        w = cairo_image_surface_get_width(surface);
        h = cairo_image_surface_get_height(surface);
    }
    ~Pixels() { cairo_surface_mark_dirty(surface); }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void put(int x, int y, int index)
    {
        // Writes outside the surface are dropped, and the index is clamped to 0..7 before it
        // becomes a level.
        if (inside(x, y))
            data[y * stride + x] = static_cast<uint8_t>(paletteLevel(std::clamp(index, 0, 7)));
    }
    cairo_surface_t* surface;
    uint8_t* data;
    int stride, w, h;
};

} // namespace

int pixelAt(cairo_t* cr, int x, int y)
{
    Pixels p(cr);
    if (!p.inside(x, y) || p.data[y * p.stride + x] == 0)
        return -1;
    // Turns a level back into an index: grey 112 / 32 = 3. Empty pixels and points outside give
    // -1.
    return p.data[y * p.stride + x] / 32;
}

void putPixel(cairo_t* cr, int x, int y, int index)
{
    Pixels p(cr);
    p.put(x, y, index);
}

void clearPixel(cairo_t* cr, int x, int y)
{
    Pixels p(cr);
    if (p.inside(x, y))
        p.data[y * p.stride + x] = 0;
}

void paintMask(cairo_t* cr, const Mask& m, int index)
{
    Pixels p(cr);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.at(x, y))
                p.put(x, y, index);
}

// Colours each mask pixel by the first rule that holds. Outline (when outline >= 0) goes on pixels
// that lack one of their four neighbours. Dark goes where the pixel darkOff steps down-right is
// outside, and light where the pixel lightOff steps up-left is outside. Otherwise mid is used.
void paintShaded(cairo_t* cr, const Mask& m, const Shade& s)
{
    Pixels p(cr);
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (!m.at(x, y))
                continue;
            int idx = s.mid;
            if (s.outline >= 0 &&
                (!m.at(x - 1, y) || !m.at(x + 1, y) || !m.at(x, y - 1) || !m.at(x, y + 1)))
                idx = s.outline;
            else if (s.darkOff > 0 && !m.at(x + s.darkOff, y + s.darkOff))
                idx = s.dark;
            else if (s.lightOff > 0 && !m.at(x - s.lightOff, y - s.lightOff))
                idx = s.light;
            else if (s.band > 0 && ((x + y) & 1) == 0) {
                // With darkOff 2 and band 1: a pixel whose (x+3, y+3) lies outside but whose (x+2,
                // y+2) lies inside turns dark only when x + y is even.
                const int far = s.darkOff + s.band, near = s.lightOff + s.band;
                if (s.darkOff > 0 && !m.at(x + far, y + far))
                    idx = s.dark;
                else if (s.lightOff > 0 && !m.at(x - near, y - near))
                    idx = s.light;
            }
            p.put(x, y, idx);
        }
    }
}

void paintDither(cairo_t* cr, const Mask& m, int a, int b)
{
    Pixels p(cr);
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            if (!m.at(x, y))
                continue;
            // Checkerboard: even-parity pixels get a, odd ones get b. With b below 0, the odd ones
            // are cleared to empty, and the shape thins to half its pixels.
            if (((x + y) & 1) == 0)
                p.put(x, y, a);
            else if (b >= 0)
                p.put(x, y, b);
            else
                p.data[y * p.stride + x] = 0;
        }
    }
}

// Paints the one-pixel ring just outside the mask, on pixels next to it left, right, above or
// below. Diagonal-only neighbours are left empty.
void paintOutside(cairo_t* cr, const Mask& m, int index)
{
    Pixels p(cr);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (!m.at(x, y) && (m.at(x - 1, y) || m.at(x + 1, y) || m.at(x, y - 1) || m.at(x, y + 1)))
                p.put(x, y, index);
}

// Any non-zero byte counts as drawn, whatever its index.
Mask drawnMask(cairo_t* cr)
{
    Pixels p(cr);
    Mask m(p.w, p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            m.set(x, y, p.data[y * p.stride + x] != 0);
    return m;
}

void outlineDrawn(cairo_t* cr, int index)
{
    // Rings everything drawn so far with one colour, so it must come after the shapes it outlines.
    paintOutside(cr, drawnMask(cr), index);
}

bool deepInside(const Mask& m, int x, int y, int inset)
{
    // True only when the pixel and the four pixels inset steps away along each axis are all in the
    // mask. This keeps seams and rivets off the outline.
    return m.at(x, y) && m.at(x - inset, y) && m.at(x + inset, y) && m.at(x, y - inset) && m.at(x, y + inset);
}

void seam(cairo_t* cr, const Mask& m, double x0, double y0, double x1, double y1, int index, int rivet,
          int rivetStep, int inset)
{
    // Steps once per pixel along the longer axis, so a line from (0,0) to (10,3) visits 11 points.
    const int n = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)));
    const bool across = std::fabs(x1 - x0) >= std::fabs(y1 - y0);
    for (int i = 0; i <= n; ++i) {
        const double t = n == 0 ? 0 : static_cast<double>(i) / n;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        if (!deepInside(m, x, y, inset))
            continue;
        putPixel(cr, x, y, index);
        // Rivets fall where i % rivetStep equals half the step. With a step of 6 that is i = 3, 9,
        // 15, and so on.
        if (rivetStep > 0 && i % rivetStep == rivetStep / 2) {
            // Each rivet sits two pixels beside the seam: above a mostly horizontal seam, left of
            // a mostly vertical one.
            const int rx = across ? x : x - 2, ry = across ? y - 2 : y;
            if (deepInside(m, rx, ry, inset))
                putPixel(cr, rx, ry, rivet);
        }
    }
}

void strut(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Shade& s)
{
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0)
        return;
    // The half-width gains one pixel on each side.
    const double nx = -dy / len * (width * 0.5 + 1), ny = dx / len * (width * 0.5 + 1);
    shadedPoly(cr, {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}},
               Shade{s.outline, s.dark, s.mid, s.light, 1, 1, 0});
}

void circlePath(cairo_t* cr, double x, double y, double r)
{
    // A new sub-path, so no line joins the circle to the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * pi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry)
{
    // A radius of zero or less adds nothing to the path.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_close_path(cr);
    // cairo stores the path in device space, so the arc stays an ellipse after the scale is
    // restored.
    cairo_restore(cr);
}

void polyPath(cairo_t* cr, const Points& pts)
{
    if (pts.empty())
        return;
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

void rectPath(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }

void fillCircle(cairo_t* cr, double x, double y, double r, int index)
{
    // Each fill helper makes a mask and paints it, so the shape lands as one exact index with no
    // blending.
    paintMask(cr, Mask::of(cr, [&](cairo_t* c) { circlePath(c, x, y, r); }), index);
}

void fillEllipse(cairo_t* cr, double x, double y, double rx, double ry, int index)
{
    paintMask(cr, Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, y, rx, ry); }), index);
}

void fillPoly(cairo_t* cr, const Points& pts, int index)
{
    paintMask(cr, Mask::of(cr, [&](cairo_t* c) { polyPath(c, pts); }), index);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, int index)
{
    paintMask(cr, Mask::of(cr, [&](cairo_t* c) { rectPath(c, x, y, w, h); }), index);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, int index)
{
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // A zero-length line becomes a width x width square centred on the point.
    if (len <= 0) {
        fillRect(cr, x0 - width / 2, y0 - width / 2, width, width, index);
        return;
    }
    // Normal to the line, half the width long. The four corners form the stroke as a quad.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    fillPoly(cr, {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, index);
}

void shadedEllipse(cairo_t* cr, double x, double y, double rx, double ry, const Shade& s)
{
    paintShaded(cr, Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, y, rx, ry); }), s);
}

void shadedPoly(cairo_t* cr, const Points& pts, const Shade& s)
{
    paintShaded(cr, Mask::of(cr, [&](cairo_t* c) { polyPath(c, pts); }), s);
}

PathFn cloudPath(uint64_t seed, double cx, double cy, double w, double h, int puffs)
{
    // The random draws are made here, once. The returned path reuses the stored circles, so every
    // call traces the same cloud.
    Rng rng(seed);
    struct Circle { double x, y, r; };
    std::vector<Circle> circles;
    const double base = cy + h * 0.5;
    for (int i = 0; i < puffs; ++i) {
        // t spreads the puffs evenly from 0 to 1. A single puff sits at 0.5.
        const double t = puffs == 1 ? 0.5 : static_cast<double>(i) / (puffs - 1);
        // Bigger puffs in the middle, smaller at the ends: a heap.
        const double hump = std::sin(t * pi);
        // The radius ranges from 0.22h at the ends to 0.52h in the middle, times a jitter of 0.8
        // to 1.15.
        const double r = h * (0.22 + 0.3 * hump) * rng.range(0.8, 1.15);
        // Puff centres run from the left edge plus r to the right edge minus r, so the end puffs
        // stay inside the width, apart from the ±2 jitter.
        const double x = cx - w * 0.5 + r + t * (w - 2 * r) + rng.range(-2, 2);
        const double y = base - r * rng.range(0.75, 1.0) - hump * h * 0.18;
        circles.push_back({x, y, r});
    }
    // A flat-bottomed belly joining the puffs.
    const double bellyH = h * 0.28;
    return [circles, cx, w, base, bellyH](cairo_t* cr) {
        for (const Circle& c : circles)
            circlePath(cr, c.x, c.y, c.r);
        const double left = circles.front().x, right = circles.back().x;
        // The belly spans the first to the last puff centre and rises 0.28h from the base.
        cairo_rectangle(cr, left, base - bellyH, right - left, bellyH);
        (void)cx;
        (void)w;
    };
}

void propeller(cairo_t* cr, double x, double y, double r, int frame, int frames, int blade, int hub)
{
    // The blade seen edge-on from the side: its visible length swings with the turn.
    const double a = 2 * pi * frame / frames;
    // bottom equals r·sin(a), a quarter turn after top. With 4 frames, frame 1 gives top about 0
    // and bottom r.
    const double top = r * std::cos(a), bottom = -r * std::cos(a + pi * 0.5);
    // Each half keeps at least one pixel, and its sign picks up or down.
    line(cr, x, y, x, y - std::max(1.0, std::fabs(top)) * (top >= 0 ? 1 : -1), 2, blade);
    line(cr, x, y, x, y + std::max(1.0, std::fabs(bottom)) * (bottom >= 0 ? 1 : -1), 2, blade);
    fillRect(cr, x - 1, y - 1, 2, 2, hub);
}

void burst(cairo_t* cr, double x, double y, double r, double t, int rays, uint64_t seed, int outer,
           int inner)
{
    Rng rng(seed);
    // Reach grows from 0.35r to r as t goes from 0 to 1, and the core shrinks from 0.45r to 0. At
    // r 10 and t 0.5, reach is 6.75 and core 2.25.
    const double reach = r * (0.35 + 0.65 * t);
    const double core = r * 0.45 * (1.0 - t);
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * pi * (i + rng.range(-0.25, 0.25)) / rays;
        const double len = reach * rng.range(0.7, 1.0);
        // Rays start further out as t grows, leaving a hollow centre.
        const double start = len * t * 0.6;
        line(cr, x + std::cos(a) * start, y + std::sin(a) * start, x + std::cos(a) * len,
             y + std::sin(a) * len, t < 0.5 ? 2 : 1, outer);
    }
    // Below 0.8 the core is too small to read and is left out. When drawn, it has a one-pixel ring
    // in the outer colour.
    if (core >= 0.8) {
        fillCircle(cr, x, y, core + 1, outer);
        fillCircle(cr, x, y, core, inner);
    }
}

void puff(cairo_t* cr, double x, double y, double r, double t, uint64_t seed, int dark, int mid,
          int light)
{
    // Grows to full size by t 0.55; then its lumps drift apart and shrink, their rims thin
    // into dither, and at the end only a few small dithered lumps are left: the dither never
    // fills more than the shrinking shape.
    const double fade = t < 0.55 ? 0.0 : (t - 0.55) / 0.45;
    // The radius grows from 0.45r at t 0 to r at t 0.55, then eases down to 0.9r at t 1.
    const double rr = r * (0.45 + 0.55 * std::min(1.0, t / 0.55)) * (1.0 - 0.1 * fade);
    Mask shape = Mask::of(cr, [&](cairo_t* c) {
        // Seeded inside the path, so each seed always places the same five lumps.
        Rng local(seed);
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * pi * i / 5 + local.range(0, 1);
            // As fade rises, the lumps move out from the centre and their radii shrink by up to
            // 55%.
            const double d = rr * (0.45 + 0.3 * fade);
            circlePath(c, x + std::cos(a) * d, y + std::sin(a) * d,
                       rr * local.range(0.5, 0.65) * (1.0 - 0.55 * fade));
        }
    });
    if (fade <= 0.0) {
        // Shade with outline -1 gives no outline, only the dark, mid and light bands.
        paintShaded(cr, shape, Shade{-1, dark, mid, light, 2, 1});
        return;
    }
    if (fade < 0.5) {
        // The rim thins first: a one-pixel band inside the edge, and the underside.
        paintShaded(cr, shape, Shade{-1, dark, mid, light, 2, 1});
        Mask thin(shape.width(), shape.height());
        for (int yy = 0; yy < shape.height(); ++yy)
            for (int xx = 0; xx < shape.width(); ++xx)
                if (shape.at(xx, yy) && (!shape.at(xx - 1, yy) || !shape.at(xx + 1, yy) ||
                                         !shape.at(xx, yy - 1) || !shape.at(xx, yy + 1) || yy > y + 1))
                    thin.set(xx, yy, true);
        paintDither(cr, thin, mid, -1);
        return;
    }
    // From fade 0.5 onward, the whole shape is a half-empty checkerboard.
    paintDither(cr, shape, mid, -1);
}

void splash(cairo_t* cr, double x, double y, double w, double h, double t, uint64_t seed)
{
    Rng rng(seed);
    // Rising then falling: the column peaks at a third of the way.
    const double rise = t < 0.35 ? t / 0.35 : 1.0 - (t - 0.35) / 0.65 * 0.85;
    const double hh = h * rise;
    const int drops = 7;
    for (int i = 0; i < drops; ++i) {
        // The seven drops get s = -1, -2/3, ..., 1 from left to right.
        const double s = (i - (drops - 1) * 0.5) / ((drops - 1) * 0.5); // -1..1
        const double spread = w * 0.5 * (0.25 + 0.75 * t);
        const double dx = s * spread * rng.range(0.8, 1.0);
        // Side drops are lower: at s ±1 a drop reaches 0.4 of the centre's height.
        const double top = hh * (1.0 - 0.6 * s * s) * rng.range(0.8, 1.0);
        if (t < 0.55) {
            // The line is 3 pixels wide in the centre and 1.5 at the edges.
            line(cr, x + dx * 0.4, y, x + dx, y - top, 3 - std::fabs(s) * 1.5, 7);
        } else {
            // Falling: the column breaks into drops.
            const double fall = (t - 0.55) / 0.45;
            const double dy = top * (1.0 - fall * 0.7);
            fillCircle(cr, x + dx * (1.0 + fall * 0.3), y - dy, 1.4 - fall * 0.4, 7);
            fillCircle(cr, x + dx * 0.7, y - dy * 0.5, 1.0, 6);
        }
    }
    // The foam at the base.
    const double foam = w * 0.5 * (0.3 + 0.7 * t);
    // The foam widens with t and flattens from 3.1 to 1.85 pixels tall.
    Mask base = Mask::of(cr, [&](cairo_t* c) { ellipsePath(c, x, y, foam, 2.5 * (1.0 - t * 0.5) + 0.6); });
    if (t < 0.7)
        paintMask(cr, base, 7);
    else
        paintDither(cr, base, 7, -1);
}

void explosion(cairo_t* cr, double x, double y, double r, double t, uint64_t seed)
{
    // grow reaches 1 by about t 0.3. shrink stays 1 until t 0.55, then falls to 0.6 at t 1.
    const double grow = std::min(1.0, 0.35 + t * 2.2);
    const double shrink = 1.0 - 0.4 * std::max(0.0, t - 0.55) / 0.45;
    // A ragged blob: the radius wobbles with the angle, the wobble shifting as the blast boils.
    auto ragged = [&](double scale, double rise, uint64_t salt) {
        return [=](cairo_t* c) {
            // Each layer gets its own salt, so the outer blob, the fire and the core wobble
            // differently but repeat for the same seed.
            Rng rng(seed + salt);
            const double p1 = rng.range(0, 2 * pi), p2 = rng.range(0, 2 * pi), p3 = rng.range(0, 2 * pi);
            const int steps = 48;
            for (int k = 0; k < steps; ++k) {
                const double a = 2 * pi * k / steps;
                // The wobble stays within ±22% of the radius, and its terms move with t, so the
                // edge boils from frame to frame.
                const double w = 1.0 + 0.1 * std::sin(4 * a + p1 + t * 3) + 0.07 * std::sin(7 * a + p2 - t * 5) +
                                 0.05 * std::sin(11 * a + p3);
                const double rr = r * scale * w;
                // The blob is squashed to 0.92 of its height and lifted by rise.
                const double px = x + std::cos(a) * rr, py = y - rise + std::sin(a) * rr * 0.92;
                k == 0 ? cairo_move_to(c, px, py) : cairo_line_to(c, px, py);
            }
            cairo_close_path(c);
        };
    };
    const double rise = t * r * 0.18;
    Mask m = Mask::of(cr, ragged(0.82 * grow * shrink, rise, 0));
    // The stages by t are: white flash, then the dark body with its burning heart and white core,
    // then holes eating in from the lower right, then plain dither.
    if (t < 0.15) {
        paintShaded(cr, m, Shade{3, 6, 7, 7, 2, 0});
    } else if (t < 0.55) {
        paintShaded(cr, m, Shade{0, 1, 2, 3, 3, 2});
        // The burning heart, shrinking as the fire burns out.
        const double heart = 0.6 * (1.0 - (t - 0.15) / 0.4 * 0.7);
        Mask fire = Mask::of(cr, ragged(0.82 * grow * heart, rise + r * 0.06, 1));
        paintShaded(cr, fire, Shade{4, 6, 6, 7, 2, 2});
        Mask core = Mask::of(cr, ragged(0.82 * grow * heart * 0.5, rise + r * 0.1, 2));
        paintMask(cr, core, 7);
    } else if (t < 0.8) {
        paintShaded(cr, m, Shade{0, 1, 2, 3, 3, 2});
        Mask holes(m.width(), m.height());
        for (int yy = 0; yy < m.height(); ++yy)
            for (int xx = 0; xx < m.width(); ++xx)
                if (m.at(xx, yy) && ((xx + yy) & 1) && (!m.at(xx + 3, yy + 3) || t > 0.7))
                    holes.set(xx, yy, true);
        paintDither(cr, holes, t > 0.7 ? 3 : 2, -1);
    } else {
        paintDither(cr, m, t < 0.9 ? 2 : 3, -1);
    }
    // Sparks flung out early.
    if (t > 0.05 && t < 0.45) {
        // A fixed seed offset gives the sparks the same angles in every frame, so they fly
        // straight out as t grows.
        Rng rng(seed + 3);
        for (int i = 0; i < 6; ++i) {
            const double a = rng.range(0, 2 * pi);
            const double d = r * (0.7 + t * 0.7);
            fillRect(cr, std::floor(x + std::cos(a) * d), std::floor(y + std::sin(a) * d), 1, 1, 7);
        }
    }
}

void selectCrispFont(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // No antialiasing and no hinting, so glyphs set whole pixels and the advance widths are not
    // snapped to the grid.
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

} // namespace datagen
