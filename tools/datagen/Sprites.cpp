#include "Sprites.h"

#include "Generators.h"

namespace datagen {

Atlas gameSheet()
{
    Atlas atlas(gameSheetTexture, gameSheetWidth, gameSheetHeight, gameSheetShader, gameSheetPass);
    // Big sprites first: the shelf packer wastes least when tall rows come early.
    addWorldSprites(atlas);
    addEnemySprites(atlas);
    addPlayerSprites(atlas);
    addFxSprites(atlas);
    return atlas;
}

bool makeSprites(const Output& out)
{
    return gameSheet().write(out, gameSheetJson);
}

} // namespace datagen
