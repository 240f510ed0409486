// The menu sheet's frames and panels: the full-view colours, the loading bar, the projector
// frame that drops over the game, the mission and announcement panels, and the hangar machine.
// Positions in the comments are on the 600 x 400 view, as the screens place the pivots.
#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawHelpers.h"
#include "MenuSprites.h"
#include "Sprites.h"

namespace datagen {

namespace {

const Shade menuMetal{0, 1, 2, 3, 2, 1};
const Shade menuBrightMetal{0, 2, 3, 4, 2, 1};
const Shade plate{0, 1, 2, 2, 2, 1};

std::array<int, 2> at(int x, int y) { return {x, y}; }

// A bolt head: a light dot with its shadow down-right.
void rivet(cairo_t* cr, int x, int y)
{
    putPixel(cr, x, y, 5);
    putPixel(cr, x + 1, y, 3);
    putPixel(cr, x, y + 1, 3);
    putPixel(cr, x + 1, y + 1, 0);
}

// A recessed window: dark fill, shadowed top-left edge, lit bottom-right edge.
void recess(cairo_t* cr, int x, int y, int w, int h, int fill)
{
    fillRect(cr, x, y, w, h, fill);
    fillRect(cr, x, y, w, 1, 0);
    fillRect(cr, x, y, 1, h, 0);
    fillRect(cr, x, y + h - 1, w, 1, 4);
    fillRect(cr, x + w - 1, y, 1, h, 4);
}

// Diagonal hazard stripes across a rectangle.
void hazard(cairo_t* cr, int x, int y, int w, int h, int a, int b)
{
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            putPixel(cr, x + xx, y + yy, ((xx + yy) / 5) % 2 ? a : b);
}

// --- Full-view colours -------------------------------------------------------------------

// One pixel per palette colour; the screens stretch it over the view around its centre. Frame 1
// is the options' highlight bar under the selected row, whose text (7) is framed by dark copies
// (1): it is colour 2, which that text reads on in every palette and which shows the frame.
SpriteSpec main_colors()
{
    return sprite("main_colors", 1, 1, 8, [](cairo_t* cr, int f) { putPixel(cr, 0, 0, f == 1 ? 2 : f); });
}

// The projector's dark backdrop, stretched from the view top down to the frame's bottom edge.
SpriteSpec projector_bg()
{
    return sprite("projector_bg", 1, 1, 1, [](cairo_t* cr, int) { putPixel(cr, 0, 0, 0); });
}

// Dark scan lines stretched across the view behind a dialog or the options rows: every other
// row from 40 above the pivot to 440 below it.
SpriteSpec stiplle_lines()
{
    return sprite("stiplle_lines", 1, 480, 1,
                  [](cairo_t* cr, int) {
                      for (int y = 0; y < 480; y += 2)
                          putPixel(cr, 0, y, 0);
                  },
                  at(0, 40));
}

// --- Loading bar ----------------------------------------------------------------------------

// Placed 132 left of the view centre with the pivot at the slot's left end: the plate (frame
// 0), the fill that the screen stretches from the pivot (frame 1) and the ticks and caps drawn
// over the fill (frame 2). The slot is 264 wide, centred in the view.
SpriteSpec loading_frame()
{
    constexpr int W = 280, H = 24, slotX = 8, slotY = 8, slotW = 264, slotH = 9;
    return sprite("loading_frame", W, H, 3,
                  [](cairo_t* cr, int f) {
                      if (f == 0) {
                          Mask body = Mask::of(cr, [](cairo_t* c) {
                              rectPath(c, 3, 2, W - 6, H - 4);
                              rectPath(c, 0, 5, W, H - 10);
                              rectPath(c, 1, 3, W - 2, H - 6);
                          });
                          paintShaded(cr, body, menuBrightMetal);
                          fillRect(cr, 4, 3, W - 8, 1, 4);
                          Mask slot = Mask::of(cr, [](cairo_t* c) { rectPath(c, slotX, slotY, slotW, slotH); });
                          paintOutside(cr, slot, 0);
                          fillRect(cr, slotX - 1, slotY + slotH, slotW + 2, 1, 4);
                          clearRect(cr, slotX, slotY, slotW, slotH);
                          rivet(cr, 3, 11);
                          rivet(cr, W - 5, 11);
                      } else if (f == 1) {
                          fillRect(cr, slotX, slotY, slotW, slotH, 2);
                          fillRect(cr, slotX, slotY, slotW, 2, 4);
                          fillRect(cr, slotX, slotY + 2, slotW, 4, 3);
                          fillRect(cr, slotX, slotY + slotH - 1, slotW, 1, 1);
                      } else {
                          for (int k = 1; k < 8; ++k) {
                              const int x = slotX + slotW * k / 8;
                              fillRect(cr, x, slotY, 1, 2, 1);
                              fillRect(cr, x, slotY + slotH - 2, 1, 2, 1);
                          }
                          fillRect(cr, slotX - 2, slotY - 1, 3, slotH + 2, 4);
                          fillRect(cr, slotX + slotW - 1, slotY - 1, 3, slotH + 2, 4);
                          fillRect(cr, slotX - 2, slotY + slotH, 3, 1, 1);
                          fillRect(cr, slotX + slotW - 1, slotY + slotH, 3, 1, 1);
                      }
                  },
                  at(slotX, 12));
}

// --- Projector frame --------------------------------------------------------------------------

// The roller housing along the view top (pivot at its top-left, slid 40 down into view): a
// riveted box, the rolled screen under it, brackets at both ends and the lamp in the middle.
SpriteSpec projector_top()
{
    return sprite("projector_top", 600, 40, 1,
                  [](cairo_t* cr, int) {
                      // The rolled screen.
                      Mask roll = Mask::of(cr, [](cairo_t* c) { rectPath(c, 10, 20, 580, 11); });
                      paintShaded(cr, roll, Shade{0, 4, 5, 6, 3, 2});
                      // Housing.
                      shadedPoly(cr, {{0, 0}, {600, 0}, {600, 22}, {596, 25}, {4, 25}, {0, 22}}, menuMetal);
                      fillRect(cr, 2, 1, 596, 2, 3);
                      for (int x = 20; x < 600; x += 40)
                          rivet(cr, x, 11);
                      fillRect(cr, 6, 17, 588, 1, 0);
                      // End brackets.
                      for (int x : {0, 584}) {
                          shadedPoly(cr, {{x + 2.0, 20}, {x + 14.0, 20}, {x + 14.0, 36}, {x + 8.0, 39}, {x + 2.0, 36}},
                                     menuBrightMetal);
                          fillCircle(cr, x + 8, 28, 2.5, 0);
                          putPixel(cr, x + 7, 27, 5);
                      }
                      // The lamp: a hood with its lens looking down.
                      shadedPoly(cr, {{268, 14}, {332, 14}, {326, 34}, {274, 34}}, menuBrightMetal);
                      fillRect(cr, 280, 34, 40, 4, 0);
                      fillRect(cr, 284, 35, 32, 2, 7);
                      fillRect(cr, 284, 37, 32, 1, 6);
                      for (int x = 280; x <= 316; x += 6)
                          fillRect(cr, x, 20, 3, 8, 1);
                  },
                  at(0, 0));
}

// The weighted bar at the bottom edge of the screen (pivot on the screen's edge, 4 rows down).
SpriteSpec projector_btm()
{
    return sprite("projector_btm", 600, 16, 1,
                  [](cairo_t* cr, int) {
                      Mask bar = Mask::of(cr, [](cairo_t* c) { rectPath(c, 6, 2, 588, 10); });
                      paintShaded(cr, bar, menuBrightMetal);
                      fillRect(cr, 7, 3, 586, 1, 5);
                      for (int x : {5, 594}) {
                          shadedEllipse(cr, x, 7, 5, 7, Shade{0, 1, 3, 4, 2, 1});
                          putPixel(cr, x - 2, 3, 6);
                      }
                  },
                  at(0, 4));
}

// The pull cord with its ring, hanging from the middle of the bottom bar.
SpriteSpec projector_btm_rope()
{
    return sprite("projector_btm_rope", 16, 48, 1,
                  [](cairo_t* cr, int) {
                      for (int y = 10; y < 34; ++y) {
                          putPixel(cr, 7, y, (y / 2) % 2 ? 4 : 2);
                          putPixel(cr, 8, y, (y / 2) % 2 ? 2 : 4);
                      }
                      fillRect(cr, 6, 32, 4, 3, 1);
                      Mask ring = Mask::of(cr, [](cairo_t* c) {
                          circlePath(c, 8, 40.5, 6);
                          cairo_new_sub_path(c);
                          cairo_arc_negative(c, 8, 40.5, 3.5, 2 * pi, 0);
                          cairo_close_path(c);
                      });
                      paintShaded(cr, ring, Shade{0, 2, 3, 5, 1, 1});
                  },
                  at(-292, 4));
}

// The special mode's backdrop, rising from the bottom centre of the lit screen: a sunburst of
// dark rays around a grinning skull.
SpriteSpec sfmt_projector_bg()
{
    return sprite("sfmt_projector_bg", 600, 300, 1,
                  [](cairo_t* cr, int) {
                      const double cx = 300, cy = 300;
                      for (int k = 0; k < 18; ++k) {
                          const double a0 = pi + pi * k / 18.0, a1 = a0 + pi / 36.0;
                          Mask ray = Mask::of(cr, [&](cairo_t* c) {
                              polyPath(c, {{cx, cy}, {cx + std::cos(a0) * 700, cy + std::sin(a0) * 700},
                                           {cx + std::cos(a1) * 700, cy + std::sin(a1) * 700}});
                          });
                          // Solid near the skull, dithered further out, gone before the top edge.
                          Mask inner = Mask::of(cr, [&](cairo_t* c) { circlePath(c, cx, cy, 190); });
                          Mask reach = Mask::of(cr, [&](cairo_t* c) { circlePath(c, cx, cy, 292); });
                          ray.subtract(Mask(ray).subtract(reach));
                          Mask outer = ray;
                          outer.subtract(inner);
                          ray.subtract(outer);
                          paintMask(cr, ray, 2);
                          paintDither(cr, outer, 2, -1);
                      }
                      // The skull.
                      Mask head = Mask::of(cr, [](cairo_t* c) {
                          ellipsePath(c, 300, 190, 70, 62);
                          rectPath(c, 262, 220, 76, 56);
                      });
                      paintShaded(cr, head, Shade{0, 0, 1, 2, 5, 3});
                      // Brow ridges lit from above-left, sockets, nose, a crack and teeth.
                      for (int s : {-1, 1}) {
                          fillEllipse(cr, 300 + s * 28, 193, 19, 21, 2);
                          fillEllipse(cr, 300 + s * 28, 197, 17, 20, 0);
                      }
                      fillPoly(cr, {{300, 218}, {292, 236}, {308, 236}}, 0);
                      for (auto [x0, y0, x1, y1] : {std::array<double, 4>{318, 130, 326, 148},
                                                    std::array<double, 4>{326, 148, 320, 160},
                                                    std::array<double, 4>{326, 148, 338, 156}})
                          line(cr, x0, y0, x1, y1, 2, 0);
                      fillRect(cr, 266, 248, 68, 2, 0);
                      for (int x = 270; x <= 326; x += 10) {
                          fillRect(cr, x, 252, 6, 18, 0);
                          fillRect(cr, x + 6, 252, 4, 18, 2);
                      }
                  },
                  at(300, 300));
}

// The projector's light spilling over the left edge of the screen (the right edge draws it
// mirrored); the two frames flicker.
SpriteSpec projector_lightedge()
{
    return sprite("projector_lightedge", 20, 400, 2,
                  [](cairo_t* cr, int f) {
                      Rng rng(0x119e + f);
                      const int reach = f == 0 ? 14 : 18;
                      for (int y = 0; y < 400; ++y) {
                          const int jitter = rng.index(3);
                          for (int x = 0; x < reach - jitter; ++x) {
                              if (x < 2)
                                  putPixel(cr, x, y, 7);
                              else if (x < 6 + f)
                                  putPixel(cr, x, y, 6);
                              else if (x < 10 + f)
                                  putPixel(cr, x, y, (x + y) % 2 ? 6 : 5);
                              else if ((x + y) % 2 == 0 && (x < 13 || (x + y) % 4 == 0))
                                  putPixel(cr, x, y, 6);
                          }
                      }
                  },
                  at(0, 0));
}

// --- Mission panels ---------------------------------------------------------------------------

// A mission's panel (pivot top-left): the part icon's well at the left, the text and its
// progress bar from x 26, the skull counter at the right end. Frame 0 normal, 1-3 the
// completion flash, 4 done or locked. The text (7) stands on colour 2, which it reads on in
// every palette.
SpriteSpec mission_frame()
{
    return sprite("mission_frame", 282, 28, 5,
                  [](cairo_t* cr, int f) {
                      static const int fills[5] = {2, 7, 6, 4, 2};
                      const int fill = fills[f];
                      Mask body = Mask::of(cr, [](cairo_t* c) {
                          rectPath(c, 1, 0, 280, 28);
                          rectPath(c, 0, 1, 282, 26);
                      });
                      paintMask(cr, body, fill);
                      fillRect(cr, 1, 0, 280, 1, 0);
                      fillRect(cr, 1, 27, 280, 1, 0);
                      fillRect(cr, 0, 1, 1, 26, 0);
                      fillRect(cr, 281, 1, 1, 26, 0);
                      fillRect(cr, 2, 1, 278, 1, f == 0 ? 3 : 7);
                      fillRect(cr, 2, 26, 278, 1, f == 0 ? 0 : 3);
                      if (f == 4) {
                          // Done: a hatched plate.
                          for (int x = 24; x < 280; ++x)
                              for (int y = 2; y < 26; ++y)
                                  if ((x + y) % 6 == 0)
                                      putPixel(cr, x, y, 1);
                      }
                      // The icon's well and the skull counter's notch.
                      recess(cr, 2, 2, 21, 21, f == 0 ? 2 : 3);
                      recess(cr, 249, 13, 31, 13, f == 0 ? 0 : 1);
                  },
                  at(0, 0));
}

// The progress fill behind a mission's text: two pixels whose left edge is the pivot; the
// panel stretches it by up to 118 across and 10 down (x 26 to 262, rows 2 to 22). Colour 0 is
// the one that stands off the panel (2) and under the text (7) reads best in every palette.
SpriteSpec mission_frame_progress()
{
    return sprite("mission_frame_progress", 2, 2, 1, [](cairo_t* cr, int) { fillRect(cr, 0, 0, 2, 2, 0); },
                  at(0, 0));
}

// The announcement panel (pivot top-left, placed at 180, 120: centred in the view): a title
// band deep enough for the big font's descenders (the title stands 15 down), under it one field
// inside a fine rule for the icon, the hint lines and the prompt (its middle 146 down). Nothing
// crosses the field: the hint lines run down to the prompt.
SpriteSpec unlock_mission_frame()
{
    return sprite("unlock_mission_frame", 240, 160, 1,
                  [](cairo_t* cr, int) {
                      Mask body = Mask::of(cr, [](cairo_t* c) {
                          polyPath(c, {{6, 0}, {234, 0}, {240, 6}, {240, 154}, {234, 160}, {6, 160}, {0, 154}, {0, 6}});
                      });
                      paintShaded(cr, body, Shade{0, 2, 3, 4, 3, 2});
                      Mask inner = Mask::of(cr, [](cairo_t* c) { rectPath(c, 5, 5, 230, 150); });
                      paintMask(cr, inner, 1);
                      paintOutside(cr, inner, 0);
                      // A fine inner rule and a faint weave in the field.
                      constexpr int ruleTop = 46, ruleBottom = 154;
                      fillRect(cr, 9, ruleTop, 222, 1, 2);
                      fillRect(cr, 9, ruleBottom, 222, 1, 2);
                      fillRect(cr, 9, ruleTop, 1, ruleBottom - ruleTop + 1, 2);
                      fillRect(cr, 230, ruleTop, 1, ruleBottom - ruleTop + 1, 2);
                      for (int y = ruleTop + 2; y < ruleBottom; y += 4)
                          for (int x = 12 + (y / 4) % 2 * 4; x < 229; x += 8)
                              putPixel(cr, x, y, 0);
                      // Title band.
                      fillRect(cr, 5, 5, 230, 38, 2);
                      fillRect(cr, 5, 5, 230, 1, 3);
                      fillRect(cr, 5, 43, 230, 1, 0);
                      for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {236, 2}, {2, 156}, {236, 156}})
                          rivet(cr, x, y);
                  },
                  at(0, 0));
}

// A small wing on each side of the announcement line: frame 0 spreads left, frame 1 right.
SpriteSpec menu_wings()
{
    return sprite("menu_wings", 18, 12, 2, [](cairo_t* cr, int f) {
        cairo_save(cr);
        if (f == 1) {
            cairo_translate(cr, 18, 0);
            cairo_scale(cr, -1, 1);
        }
        // Three feathers fanning left from the root at the right.
        const Shade feather{0, 3, 5, 7, 1, 1};
        shadedPoly(cr, {{17, 3}, {1, 1}, {4, 5}, {17, 7}}, feather);
        shadedPoly(cr, {{17, 5}, {3, 6}, {6, 9}, {17, 9}}, feather);
        shadedPoly(cr, {{17, 7}, {7, 10}, {10, 12}, {17, 11}}, feather);
        cairo_restore(cr);
    });
}

// The title banner behind the page headings RESULT / STATS / HANGAR, centred at 300, 119. Its
// band carries the page's own heading (7) and the neighbouring pages' (5): colour 1 is the one
// colour on which the less legible of the two reads best in every palette.
SpriteSpec title_bg_panel()
{
    return sprite("title_bg_panel", 272, 40, 1, [](cairo_t* cr, int) {
        // Tails folded behind the banner at both ends.
        for (int s : {0, 1}) {
            cairo_save(cr);
            if (s) {
                cairo_translate(cr, 272, 0);
                cairo_scale(cr, -1, 1);
            }
            shadedPoly(cr, {{0, 10}, {24, 10}, {24, 38}, {0, 38}, {8, 24}}, Shade{0, 0, 1, 2, 2, 1});
            fillPoly(cr, {{16, 34}, {24, 38}, {24, 34}}, 0);
            cairo_restore(cr);
        }
        Mask band = Mask::of(cr, [](cairo_t* c) { rectPath(c, 16, 2, 240, 32); });
        paintShaded(cr, band, Shade{0, 1, 1, 3, 2, 1});
        fillRect(cr, 18, 4, 236, 1, 2);
        for (int x = 20; x < 252; x += 2)
            putPixel(cr, x, 31, 2);
    });
}

// --- Hangar machine -----------------------------------------------------------------------

// The face of the screen on the right edge, its top-left corner at (x, y): a bezel around a
// strip for the plane's name, whose text (5) and dark copies (1) read on colour 0 in every
// palette, over the glass of colour 1, where the part lines (7), a row's description (5) and
// the ranking's status (7) and message (5) read better than on any other one colour.
void screenFace(cairo_t* cr, int x, int y)
{
    Mask bezel = Mask::of(cr, [x, y](cairo_t* c) {
        polyPath(c, {{x + 8.0, y + 0.0}, {x + 200.0, y + 0.0}, {x + 200.0, y + 100.0}, {x + 8.0, y + 100.0},
                     {x + 0.0, y + 92.0}, {x + 0.0, y + 8.0}});
    });
    paintShaded(cr, bezel, menuBrightMetal);
    recess(cr, x + 7, y + 1, 193, 18, 0);
    recess(cr, x + 7, y + 19, 193, 73, 1);
    // A glint in the glass's lower right corner, clear of the texts.
    for (int k = 0; k < 6; ++k)
        for (int gy = 83; gy < 90; ++gy) {
            const int gx = 178 + k + (90 - gy);
            if ((gx + gy) % 2 == 0)
                putPixel(cr, x + gx, y + gy, 2);
        }
    for (int k = 0; k < 3; ++k)
        putPixel(cr, x + 14 + k * 5, y + 95, k == 0 ? 7 : 3);
}

// The upper jaw, hanging from the view top. The page draws it flipped upside down from a pivot
// on its bottom edge, so it is drawn as seen and its rows are stored reversed.
SpriteSpec customize_machinetop()
{
    return sprite("customize_machinetop", 600, 110, 1,
                  [](cairo_t* cr, int) {
                      shadedPoly(cr, {{104, 0}, {496, 0}, {474, 96}, {126, 96}}, menuMetal);
                      fillRect(cr, 108, 0, 384, 3, 3);
                      hazard(cr, 132, 82, 336, 10, 0, 4);
                      fillRect(cr, 132, 81, 336, 1, 0);
                      fillRect(cr, 132, 92, 336, 1, 0);
                      // Teeth along the lower edge.
                      for (int x = 150; x < 450; x += 20)
                          shadedPoly(cr, {{x + 0.0, 96}, {x + 14.0, 96}, {x + 7.0, 108}}, menuBrightMetal);
                      fillRect(cr, 126, 96, 348, 1, 0);
                      // Plate seams, vents and bolts.
                      for (int x : {220, 380}) {
                          fillRect(cr, x, 4, 1, 76, 1);
                          fillRect(cr, x + 1, 4, 1, 76, 3);
                      }
                      fillRect(cr, 112, 36, 376, 1, 1);
                      fillRect(cr, 112, 37, 376, 1, 3);
                      for (int y = 44; y < 70; y += 6)
                          recess(cr, 248, y, 104, 3, 0);
                      for (int x = 140; x <= 460; x += 32)
                          rivet(cr, x, 72);
                      for (int s : {-1, 1}) {
                          shadedPoly(cr, {{300 + s * 150.0, 20}, {300 + s * 190.0, 20}, {300 + s * 184.0, 76},
                                          {300 + s * 156.0, 76}},
                                     menuBrightMetal);
                          fillRect(cr, 300 + s * 170 - 2, 24, 4, 48, 1);
                      }
                      flipRows(cr);
                  },
                  at(300, 110));
}

// The middle band behind the drums (pivot top-left at the view's left edge, 110 down): a
// pillar, the dark drum window and the plate under the right screen.
SpriteSpec customize_machinecenter()
{
    return sprite("customize_machinecenter", 600, 140, 1,
                  [](cairo_t* cr, int) {
                      Mask band = Mask::of(cr, [](cairo_t* c) { rectPath(c, 120, 0, 480, 140); });
                      paintShaded(cr, band, plate);
                      for (int y = 4; y < 140; y += 4)
                          fillRect(cr, 122, y, 80, 1, 1);
                      // The pillar with its piston.
                      shadedPoly(cr, {{138, 0}, {170, 0}, {170, 140}, {138, 140}}, menuBrightMetal);
                      fillRect(cr, 150, 10, 8, 120, 5);
                      fillRect(cr, 150, 10, 2, 120, 6);
                      fillRect(cr, 156, 10, 2, 120, 3);
                      // The drum window.
                      recess(cr, 206, 4, 188, 132, 0);
                      for (int y : {30, 70, 110})
                          for (int x = 208; x < 392; x += 2)
                              putPixel(cr, x, y + 18, 1);
                      for (int x = 210; x < 392; x += 30)
                          rivet(cr, x, 138 - 2);
                      // The right screen's face where the screen stands: the page is drawn
                      // over the screen, at its depth, so its texts stand on this one.
                      screenFace(cr, 400, 4);
                      // Under the right screen.
                      for (int y = 104; y < 132; y += 5)
                          recess(cr, 420, y, 160, 2, 0);
                  },
                  at(0, 0));
}

// The lower console (pivot at its top centre, 248 down): the title plate, the recess of the
// mission panels and the prompts' corner.
SpriteSpec customize_machinebtm()
{
    return sprite("customize_machinebtm", 600, 152, 1,
                  [](cairo_t* cr, int) {
                      // Teeth meeting the upper jaw's, either side of the title plate.
                      for (int x = 150; x < 450; x += 20)
                          if (x + 14 < 246 || x > 366)
                              shadedPoly(cr, {{x + 0.0, 12}, {x + 7.0, 0}, {x + 14.0, 12}}, menuBrightMetal);
                      shadedPoly(cr, {{112, 10}, {600, 10}, {600, 152}, {88, 152}}, menuMetal);
                      fillRect(cr, 112, 11, 487, 2, 3);
                      // Title plate, in the colour its title (7) reads on in every palette.
                      shadedPoly(cr, {{246, 2}, {366, 2}, {366, 12}, {246, 12}}, menuMetal);
                      recess(cr, 250, 5, 112, 28, 2);
                      rivet(cr, 244, 20);
                      rivet(cr, 366, 20);
                      // Mission panel recess.
                      recess(cr, 160, 44, 296, 104, 1);
                      for (int y = 46; y < 146; y += 2)
                          putPixel(cr, 161, y, 2);
                      // Prompt corner plate and the grille at the left.
                      recess(cr, 470, 82, 126, 66, 2);
                      for (int y = 20; y < 140; y += 6)
                          recess(cr, 108, y, 40, 3, 0);
                      hazard(cr, 470, 18, 126, 8, 0, 4);
                  },
                  at(300, 0));
}

// The screen on the right edge (pivot on the view's right edge): plane name and part texts in
// the hangar, the ranking status on the statistics page.
SpriteSpec customize_scr_right()
{
    return sprite("customize_scr_right", 200, 100, 1, [](cairo_t* cr, int) { screenFace(cr, 0, 0); }, at(200, 16));
}

// A card of a part drum (centred): 0 back, 1 face, 2 chosen face, 3 locked, 4 locked secret.
SpriteSpec customize_buttons()
{
    return sprite("customize_buttons", 34, 34, 5, [](cairo_t* cr, int f) {
        PathFn card = [](cairo_t* c) { polyPath(c, {{4, 1}, {30, 1}, {33, 4}, {33, 30}, {30, 33}, {4, 33}, {1, 30}, {1, 4}}); };
        Mask m = Mask::of(cr, card);
        switch (f) {
        case 0:
            paintShaded(cr, m, Shade{0, 0, 1, 2, 2, 1});
            for (int y = 3; y < 31; ++y)
                for (int x = 3; x < 31; ++x)
                    if ((x + y) % 6 == 0 || (x - y + 60) % 6 == 0)
                        putPixel(cr, x, y, 0);
            break;
        case 1:
            paintShaded(cr, m, Shade{0, 3, 4, 5, 2, 1});
            break;
        case 2:
            paintShaded(cr, m, Shade{0, 5, 6, 7, 2, 1});
            paintOutside(cr, m, 7);
            break;
        default: {
            paintShaded(cr, m, Shade{0, 0, 1, 2, 2, 1});
            if (f == 3) {
                // A padlock.
                Mask shackle = Mask::of(cr, [](cairo_t* c) {
                    circlePath(c, 17, 14, 7);
                    cairo_new_sub_path(c);
                    cairo_arc_negative(c, 17, 14, 4.5, 2 * pi, 0);
                    cairo_close_path(c);
                });
                paintShaded(cr, shackle, Shade{0, 2, 3, 4, 1, 1});
                shadedPoly(cr, {{9, 15}, {25, 15}, {25, 28}, {9, 28}}, Shade{0, 2, 3, 5, 2, 1});
                fillRect(cr, 16, 19, 3, 5, 0);
            } else {
                // A grinning skull: the secret sixth part.
                shadedEllipse(cr, 17, 14, 9, 8, Shade{0, 2, 3, 4, 2, 1});
                shadedPoly(cr, {{11, 19}, {23, 19}, {22, 27}, {12, 27}}, Shade{0, 2, 3, 4, 2, 1});
                fillEllipse(cr, 13.5, 15, 2.5, 3, 0);
                fillEllipse(cr, 20.5, 15, 2.5, 3, 0);
                for (int x = 13; x <= 21; x += 2)
                    fillRect(cr, x, 23, 1, 4, 0);
            }
        }
        }
    });
}

// The belt behind a drum: one pixel wide, stretched across the drum's width.
SpriteSpec customize_buttons_chain()
{
    return sprite("customize_buttons_chain", 1, 36, 1, [](cairo_t* cr, int) {
        static const int rows[36] = {0, 3, 4, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
                                     0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 3, 4, 2, 0};
        for (int y = 0; y < 36; ++y)
            putPixel(cr, 0, y, rows[y]);
    });
}

} // namespace

void addMenuFrameSprites(Atlas& atlas)
{
    // Big pieces first: the shelf packer wastes least when tall rows come early.
    for (auto make : {projector_lightedge, stiplle_lines, sfmt_projector_bg, unlock_mission_frame,
                      customize_machinebtm, customize_machinecenter, customize_machinetop,
                      customize_scr_right, projector_top, title_bg_panel, mission_frame, loading_frame,
                      projector_btm_rope, customize_buttons_chain, customize_buttons, projector_btm,
                      menu_wings, mission_frame_progress, main_colors, projector_bg})
        atlas.add(make());
}

void pixelText(cairo_t* cr, int x, int y, const std::string& text, int index, int scale)
{
    // Rows of 3 bits, top to bottom.
    auto glyph = [](char c) -> const char* {
        switch (c) {
        case '0': return "111101101101111";
        case '1': return "010110010010111";
        case '2': return "111001111100111";
        case '3': return "111001111001111";
        case '4': return "101101111001001";
        case '5': return "111100111001111";
        case '6': return "111100111101111";
        case '7': return "111001010010010";
        case '8': return "111101111101111";
        case '9': return "111101111001111";
        case 'N': return "101111111111101";
        case 'E': return "111100110100111";
        case 'W': return "101101111111101";
        case 'X': return "101101010101101";
        case '?': return "111001011000010";
        case '!': return "010010010000010";
        default: return "000000000000000";
        }
    };
    int cx = x;
    for (char c : text) {
        const char* g = glyph(c);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k)
                if (g[r * 3 + k] == '1')
                    fillRect(cr, cx + k * scale, y + r * scale, scale, scale, index);
        cx += 4 * scale;
    }
}

int pixelTextWidth(const std::string& text, int scale)
{
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

Mask textMask(cairo_t* cr, const std::string& text, double size, double cx, double baseline, bool bold)
{
    return Mask::of(cr, [&](cairo_t* c) {
        selectCrispFont(c, size, bold);
        cairo_text_extents_t e;
        cairo_text_extents(c, text.c_str(), &e);
        cairo_move_to(c, cx - e.width / 2 - e.x_bearing, baseline);
        cairo_text_path(c, text.c_str());
    });
}

void flipRows(cairo_t* cr)
{
    cairo_surface_t* s = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = pixelAt(cr, x, y), b = pixelAt(cr, x, h - 1 - y);
            b < 0 ? clearPixel(cr, x, y) : putPixel(cr, x, y, b);
            a < 0 ? clearPixel(cr, x, h - 1 - y) : putPixel(cr, x, h - 1 - y, a);
        }
}

void silhouette(cairo_t* cr, int index)
{
    cairo_surface_t* s = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixelAt(cr, x, y) >= 0)
                putPixel(cr, x, y, index);
}

Atlas menuSheet()
{
    Atlas atlas(menuSheetTexture, menuSheetWidth, menuSheetHeight, gameSheetShader, menuSheetPass);
    addMenuFrameSprites(atlas);
    addMenuIconSprites(atlas);
    return atlas;
}

bool makeMenuSprites(const Output& out) { return menuSheet().write(out, menuSheetJson); }

} // namespace datagen
