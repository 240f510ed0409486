#pragma once
// The two texture-page sheets of the story: the cutscene pieces and the menu presenters.
// Both are palette-index grey like the game sheet, so they follow the chosen palette.

namespace datagen {

constexpr const char* cutsceneSheetJson = "gfx/cutscenesprites.json";
constexpr const char* cutsceneSheetTexture = "gfx/textures/diffuse/cutscenes_blended.png";
constexpr const char* cutsceneSheetShader = "gfx/shaders/cutscene.shader";
constexpr const char* cutsceneSheetPass = "cutscene";
constexpr const char* characterSheetJson = "gfx/charactersprites.json";
constexpr const char* characterSheetTexture = "gfx/textures/diffuse/characters_texture.png";
constexpr const char* characterSheetShader = "gfx/shaders/batch.shader";
constexpr const char* characterSheetPass = "character";
constexpr int storySheetSize = 2048;

} // namespace datagen
