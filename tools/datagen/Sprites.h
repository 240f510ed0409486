#pragma once
// The game sheet's sprites, by theme. Each theme adds its sprites to the sheet's atlas; every
// sprite is one small function named after it.
#include "Atlas.h"

namespace datagen {

// The atlas files of the game sheet.
constexpr const char* gameSheetJson = "gfx/sprites.json";
constexpr const char* gameSheetTexture = "gfx/textures/diffuse/sheet1grey.png";
constexpr const char* gameSheetShader = "gfx/shaders/batch.shader";
constexpr const char* gameSheetPass = "batch";
constexpr int gameSheetWidth = 2048;
constexpr int gameSheetHeight = 1024;

void addWorldSprites(Atlas& atlas);
void addPlayerSprites(Atlas& atlas);
void addFxSprites(Atlas& atlas);
void addEnemySprites(Atlas& atlas);

// A sprite entry: name, frame size, frame count, pivot (absent: the frame centre), drawing.
inline SpriteSpec sprite(const char* name, int w, int h, int frames,
                         std::function<void(cairo_t*, int)> draw,
                         std::optional<std::array<int, 2>> center = std::nullopt)
{
    SpriteSpec s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.frames = frames;
    s.center = center;
    s.draw = std::move(draw);
    return s;
}

// The whole game sheet, ready to write.
Atlas gameSheet();

} // namespace datagen
