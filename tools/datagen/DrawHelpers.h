#pragma once
// Shared drawing helpers of the palette-index sprites. Shapes are built as cairo paths (so
// transforms apply) and rasterised into pixel masks; shading, outlines and dithering are
// then decided per pixel, so every pixel is exactly one palette index.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace datagen {

constexpr double pi = 3.14159265358979323846;

// A small deterministic generator (splitmix64): the same seed gives the same art on every run.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint32_t next();
    double unit();                         // [0, 1)
    double range(double lo, double hi);    // [lo, hi)
    int index(int n);                      // 0 .. n-1

private:
    uint64_t m_state;
};

using PathFn = std::function<void(cairo_t*)>;
using Points = std::vector<std::pair<double, double>>;

// Which pixels of the frame a path covers (winding rule, the context's current transform).
class Mask {
public:
    Mask(int w, int h) : m_w(w), m_h(h), m_bits(static_cast<size_t>(w) * h, 0) {}
    static Mask of(cairo_t* cr, const PathFn& path);
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_w && y < m_h && m_bits[static_cast<size_t>(y) * m_w + x];
    }
    void set(int x, int y, bool v)
    {
        if (x >= 0 && y >= 0 && x < m_w && y < m_h)
            m_bits[static_cast<size_t>(y) * m_w + x] = v;
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    Mask& operator|=(const Mask& o);
    Mask& subtract(const Mask& o);

private:
    int m_w, m_h;
    std::vector<uint8_t> m_bits;
};

// Surface shading lit from above-left: the outline (darkest, -1 for none) on the rim, the
// dark index where the shape ends `darkOff` pixels down-right, the light index where it ends
// `lightOff` pixels up-left, the mid index elsewhere. A `band` widens each edge by a
// checkerboard of the edge's index and the mid index, `band` pixels deep (large shapes get a
// soft, dithered turn of the surface instead of a hard line).
struct Shade {
    int outline = -1;
    int dark = 2, mid = 3, light = 4;
    int darkOff = 2, lightOff = 1;
    int band = 0;
};

// Raw pixel access to the frame being drawn.
int pixelAt(cairo_t* cr, int x, int y);  // palette index, -1 when empty
void putPixel(cairo_t* cr, int x, int y, int index);
void clearPixel(cairo_t* cr, int x, int y);

// Paints every pixel of the mask with one index.
void paintMask(cairo_t* cr, const Mask& m, int index);
// Paints the mask as a lit surface.
void paintShaded(cairo_t* cr, const Mask& m, const Shade& s);
// Paints the mask with a checkerboard of two indices (a dithered blend); b < 0 leaves holes.
void paintDither(cairo_t* cr, const Mask& m, int a, int b);
// Paints the one-pixel rim just outside the mask.
void paintOutside(cairo_t* cr, const Mask& m, int index);
// Every non-empty pixel of the frame drawn so far.
Mask drawnMask(cairo_t* cr);
// Rims everything drawn so far with a one-pixel outline (sprites the game turns keep a
// closed silhouette at every angle).
void outlineDrawn(cairo_t* cr, int index);

// True when (x, y) lies at least `inset` pixels inside the mask in all four directions.
bool deepInside(const Mask& m, int x, int y, int inset);
// A plate seam from (x0, y0) to (x1, y1), drawn only at least `inset` pixels inside the mask,
// with a light rivet every `rivetStep` pixels just above or left of it (0: no rivets).
void seam(cairo_t* cr, const Mask& m, double x0, double y0, double x1, double y1, int index, int rivet,
          int rivetStep, int inset = 2);

// Path builders.
void circlePath(cairo_t* cr, double x, double y, double r);
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry);
void polyPath(cairo_t* cr, const Points& pts);
void rectPath(cairo_t* cr, double x, double y, double w, double h);
// Selects DejaVu Sans at the size with antialiasing and hinting off, so text lands on whole
// pixels of one palette index.
void selectCrispFont(cairo_t* cr, double size, bool bold);

// One-call shapes.
void fillCircle(cairo_t* cr, double x, double y, double r, int index);
void fillEllipse(cairo_t* cr, double x, double y, double rx, double ry, int index);
void fillPoly(cairo_t* cr, const Points& pts, int index);
void fillRect(cairo_t* cr, double x, double y, double w, double h, int index);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, int index);
void shadedEllipse(cairo_t* cr, double x, double y, double rx, double ry, const Shade& s);
void shadedPoly(cairo_t* cr, const Points& pts, const Shade& s);

// A pole or strut from (x0, y0) to (x1, y1), at least two pixels wide inside its outline, in
// the shade's tones.
void strut(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Shade& s);

// A cloud: a heap of circles with a flatter base, laid out by the seed inside w x h around
// (cx, cy). `puffs` sets how lumpy it is.
PathFn cloudPath(uint64_t seed, double cx, double cy, double w, double h, int puffs);

// A propeller seen from the side, turning: frame f of n, hub at (x, y), blade length r.
void propeller(cairo_t* cr, double x, double y, double r, int frame, int frames, int blade, int hub);

// A ring of sparks / a burst of radius r at progress t (0..1), n rays, seeded.
void burst(cairo_t* cr, double x, double y, double r, double t, int rays, uint64_t seed, int outer,
           int inner);
// A puff of smoke/steam of radius r at progress t, fading into dither and holes as t grows.
void puff(cairo_t* cr, double x, double y, double r, double t, uint64_t seed, int dark, int mid,
          int light);
// A water splash rising and falling: base at (x, y) on the water line, height h, width w,
// progress t (0..1).
void splash(cairo_t* cr, double x, double y, double w, double h, double t, uint64_t seed);

// An explosion of radius r at progress t (0..1): a white flash, a fireball that swells and
// darkens into smoke, then breaks up into dither.
void explosion(cairo_t* cr, double x, double y, double r, double t, uint64_t seed);

} // namespace datagen
