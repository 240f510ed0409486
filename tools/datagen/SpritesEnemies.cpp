#include "DrawHelpers.h"
#include "Sprites.h"
namespace datagen {
void addEnemySprites(Atlas&) {}
}
