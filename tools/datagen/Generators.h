#pragma once
// The families of generated assets. Each family writes its files under the output root and
// answers false when one could not be made. The table in main.cpp runs them in a fixed order.
#include "Output.h"

namespace datagen {

bool makeGeometry(const Output& out);
bool makeSprites(const Output& out);
bool makeMenuSprites(const Output& out);
bool makeNukeSprites(const Output& out);
bool makeCutsceneSprites(const Output& out);
bool makeCharacterSprites(const Output& out);
bool makeSounds(const Output& out);
bool makeMusic(const Output& out);
bool makeFonts(const Output& out);

} // namespace datagen
