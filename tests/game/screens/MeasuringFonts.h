#pragma once
// A text builder holding the game's generated fonts under the names texts ask for, for
// fixtures without a data root: texts laid out with it measure as they do in the game.
#include <memory>
#include <string>

#include "engine/Hash.h"
#include "engine/resources/ResourceManager.h"
#include "game/hud/TextBuilder.h"
#include "support/TestEnv.h"

namespace screenstest {

inline std::shared_ptr<ext::TextBuilder> measuringBuilder(const std::shared_ptr<eng::ResourceManager>& resources)
{
    auto builder = std::make_shared<ext::TextBuilder>();
    const std::string root = resources ? resources->getRootPath().toString() : std::string();
    for (const char* font : {"fnts", "fntm", "fntmb", "fntb", "fntxl"}) {
        const std::string path = std::string("gfx/fonts/") + font + ".fnt";
        builder->fonts[eng::Hash(root + path)].read(testenv::readFile(testenv::builtDataDir() + "/" + path));
    }
    return builder;
}

} // namespace screenstest
