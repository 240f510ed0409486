#pragma once
// The menu sheet (the projector frame, hangar machine, panels, dialogs, icons and splash logos)
// and the nuke sheet (the nuke's blast). Both are palette-index atlases like the game sheet.
//
// The menu is drawn on a 600 x 400 view; the frame and panel sprites carry the pivots the
// screens place them by (a full-view colour is one pixel stretched around its centre, a bar
// grows from its left end, the hangar's upper jaw is drawn mirrored from its bottom edge).
#include <array>
#include <string>

#include "Atlas.h"
#include "DrawHelpers.h"

namespace datagen {

constexpr const char* menuSheetJson = "gfx/menusprites.json";
constexpr const char* menuSheetTexture = "gfx/textures/diffuse/sheet2grey.png";
constexpr const char* menuSheetPass = "menu";
constexpr const char* nukeSheetJson = "gfx/nukesprites.json";
constexpr const char* nukeSheetTexture = "gfx/textures/diffuse/nuke.png";
constexpr const char* nukeSheetPass = "nuke";
constexpr int menuSheetWidth = 2048;
constexpr int menuSheetHeight = 1024;
constexpr int nukeSheetWidth = 2048;
constexpr int nukeSheetHeight = 1024;
// Frames of the nuke's blast; the game shows each for two steps.
constexpr int nukeFrames = 18;

// SpritesMenu.cpp: colours, loading bar, projector frame, mission and dialog panels, hangar.
void addMenuFrameSprites(Atlas& atlas);
// SpritesMenuIcons.cpp: part, enemy and level icons, keys, faces, marks and the splash logos.
void addMenuIconSprites(Atlas& atlas);
// SpritesNuke.cpp.
void addNukeSprites(Atlas& atlas);

Atlas menuSheet();
Atlas nukeSheet();

// Lettering. A 3 x 5 pixel font (digits, a few capitals, '?', '!') drawn `scale` times
// larger with its top-left at (x, y); and the outline of a DejaVu Sans text centred on cx
// with its baseline at y, as a mask.
void pixelText(cairo_t* cr, int x, int y, const std::string& text, int index, int scale = 1);
int pixelTextWidth(const std::string& text, int scale = 1);
Mask textMask(cairo_t* cr, const std::string& text, double size, double cx, double baseline, bool bold);

// The two studios whose logos the splash shows, the publisher's first: the name and the kind
// of firm their wordmarks spell out ("TARROWBY" over "G A M E S"). The credits name them so.
struct Studio {
    const char* logo;  // the sprite
    const char* name;
    const char* kind;
};
const std::array<Studio, 2>& studios();

// Writes a frame's rows in reverse order: for sprites the game draws flipped upside down.
void flipRows(cairo_t* cr);
// Turns every drawn pixel into one index (a shadow or silhouette of what was drawn).
void silhouette(cairo_t* cr, int index);

} // namespace datagen
