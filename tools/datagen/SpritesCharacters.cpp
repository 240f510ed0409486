// The menu presenters: the General, the Scientist and the Lady, each with an entry, an idle
// and an exit animation, and a shadow copy of every frame ("shd" in place of "spr"). The game
// puts a frame's pivot 100 px below the view top at its left edge and lets the view's bottom
// cut the bust; the shadow copy is drawn 3-4 px left and 4-5 px down.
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

constexpr int W = 150, H = 300;          // frame: the view's left 150 px, from 100 px down
constexpr double headX = 68, headY = 168, headR = 20;

struct Animation {
    const char* name;
    int frames;
    Who who;
    Pose (*pose)(int frame);
};

// Rest poses the idle animations start from; the entries end in them and the exits leave them.
Pose rest(Who who)
{
    Pose p;
    if (who == Who::Scientist)
        p.arms = {armChin(1)};
    return p;
}

double talk(int f)
{
    static const double open[] = {0.0, 0.6, 0.2, 0.9, 0.4, 0.0, 0.7, 0.3, 1.0, 0.5, 0.1, 0.8};
    return open[f % 12];
}

Pose generalEntry(int f)
{
    Pose p;
    const double t = f / 5.0;
    p.turn = -0.9 * (1 - t);
    p.headDy = (f % 2) * 0.12;
    p.headDx = -0.15 * (1 - t);
    if (f < 5)
        p.arms = {Arm{-2.1, 1.9, -2.4 + (f % 2) * 0.6, 3.5, -1.8 + (f % 2) * 0.9, 4.9}};
    return p;
}

Pose generalIdle(int f)
{
    Pose p;
    if (f == 0)
        return p;
    p.mouth = talk(f);
    p.headDy = (f % 4 == 1) ? 0.08 : 0;
    p.blink = f == 18;
    if (f >= 6 && f <= 14) {
        const double lift = std::sin((f - 6) / 8.0 * 3.14159);
        p.arms = {armPoint(1, lift)};
        p.brow = 0.6;
    }
    if (f >= 19)
        p.brow = -0.5;
    return p;
}

Pose generalExit(int f)
{
    Pose p;
    if (f < 4) {
        const double k = std::min(1.0, f / 2.0);
        Arm a = armSalute(-1);
        const Arm d = armDown(-1);
        a.ex = d.ex + (a.ex - d.ex) * k;
        a.ey = d.ey + (a.ey - d.ey) * k;
        a.hx = d.hx + (a.hx - d.hx) * k;
        a.hy = d.hy + (a.hy - d.hy) * k;
        p.arms = {a};
        p.brow = f >= 2 ? -0.4 : 0;
        p.headDy = f == 3 ? 0.1 : 0;  // a nod under the salute
    } else if (f < 6) {
        p.turn = f == 4 ? -0.6 : -1.0;
        p.headDx = f == 4 ? -0.1 : -0.25;
    } else {
        p.back = true;
    }
    return p;
}

Pose scientistEntry(int f)
{
    Pose p;
    const double t = f / 4.0;
    p.turn = 0.9 * (1 - t);
    p.headDy = (f % 2) * 0.15;
    p.headDx = 0.2 * (1 - t);
    p.arms = {f < 4 ? Arm{2.1, 1.9, 1.5 + f * 0.05, 3.2, 0.8 + f * 0.1, 3.6 - f * 0.6} : armChin(1)};
    return p;
}

Pose scientistIdle(int f)
{
    Pose p = rest(Who::Scientist);
    if (f == 0)
        return p;
    p.mouth = talk(f * 2 + 1);
    p.brow = f % 2 ? 0.8 : 0.2;
    if (f >= 3)
        p.arms = {armPoint(1, 0.6 + 0.3 * (f % 2))};
    p.blink = f == 5;
    return p;
}

Pose scientistExit(int f)
{
    Pose p;
    if (f < 5) {
        p.arms = {armRaised(1, 0.5), };
        p.arms[0].hx += (f % 2 ? 0.6 : -0.4);
        p.arms[0].flat = true;
        p.mouth = f % 2 ? 0.5 : 0.1;
        p.turn = f * 0.1;
    } else {
        p.turn = 1.0;
        p.headDx = 0.2;
        p.back = f == 6;
    }
    return p;
}

Pose ladyEntry(int f)
{
    Pose p;
    const double t = f / 5.0;
    p.turn = -0.8 * (1 - t);
    p.headDy = (f % 2) * 0.1;
    p.headDx = -0.2 * (1 - t);
    if (f >= 3 && f < 5) {
        p.arms = {armPoint(1, 0.3)};
        p.mouth = 0.4;
    }
    return p;
}

Pose ladyIdle(int f)
{
    Pose p;
    if (f == 0)
        return p;
    p.mouth = talk(f + 5);
    p.headDx = (f % 3 - 1) * 0.08;
    p.blink = f == 4;
    if (f >= 2 && f <= 4)
        p.arms = {Arm{-2.1, 1.9, -2.7, 2.8, -1.15, 0.7, true}};  // touches the headset
    return p;
}

Pose ladyExit(int f)
{
    Pose p;
    if (f < 3) {
        p.arms = {armRaised(-1, 0.3 + 0.2 * f)};
        p.arms[0].flat = true;
        p.mouth = 0.3 * f;
    } else {
        p.turn = f == 3 ? 0.5 : 1.0;
        p.headDx = 0.1 * (f - 2);
        p.back = f == 5;
    }
    return p;
}

const Animation animations[] = {
    {"sprGeneralEntry", 6, Who::General, generalEntry},
    {"sprGeneralIdle", 24, Who::General, generalIdle},
    {"sprGeneralExit", 7, Who::General, generalExit},
    {"sprScientistEntry", 5, Who::Scientist, scientistEntry},
    {"sprScientistIdle", 6, Who::Scientist, scientistIdle},
    {"sprScientistExit", 7, Who::Scientist, scientistExit},
    {"sprLadyEntry", 6, Who::Lady, ladyEntry},
    {"sprLadyIdle", 6, Who::Lady, ladyIdle},
    {"sprLadyExit", 6, Who::Lady, ladyExit},
};

void drawCharacter(cairo_t* cr, const Animation& a, int f)
{
    // The game puts the Lady 14 px further left than the others; she stands a little further
    // right in her frames so that her raised hand still shows.
    const double x = a.who == Who::Lady ? headX + 8 : headX;
    drawBust(cr, a.who, x, headY, headR, H, a.pose(f));
}

// The shadow copy: the frame's silhouette in the darkest index, less every pixel that
// would land on the character itself at any of the four offsets the game draws it at, so the
// shadow reads as lying behind the figure whichever order the two copies end up in.
void drawShadow(cairo_t* cr, const Animation& a, int f)
{
    drawCharacter(cr, a, f);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    Mask figure(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            figure.set(x, y, data[y * stride + x] != 0);
    clearRect(cr, 0, 0, W, H);
    Mask shadow = figure;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int dx : {3, 4})
                for (int dy : {4, 5})
                    if (figure.at(x - dx, y + dy))
                        shadow.set(x, y, false);
    paintMask(cr, shadow, 0);
}

} // namespace

bool makeCharacterSprites(const Output& out)
{
    PageAtlas atlas(characterSheetTexture, storySheetSize, storySheetSize, characterSheetShader,
                    characterSheetPass);
    for (const Animation& a : animations) {
        atlas.add(sprite(a.name, W, H, a.frames, [&a](cairo_t* cr, int f) { drawCharacter(cr, a, f); },
                         std::array<int, 2>{0, 0}));
        const std::string shadow = std::string("shd") + (a.name + 3);
        SpriteSpec s = sprite(a.name, W, H, a.frames, [&a](cairo_t* cr, int f) { drawShadow(cr, a, f); },
                              std::array<int, 2>{0, 0});
        s.name = shadow;
        atlas.add(std::move(s));
    }
    return atlas.write(out, characterSheetJson);
}

} // namespace datagen
