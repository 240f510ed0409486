// datagen OUTPUT_ROOT: writes every generated asset of the game under OUTPUT_ROOT.
// Deterministic: fixed seeds, no clocks, no directory listings.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Generators.h"

namespace {

// One generator step with a name for reports; make returns false on failure.
struct Family {
    const char* name;
    bool (*make)(const datagen::Output&);
};

// Every family runs in this order with the same output root.
const Family families[] = {
    {"geometry", datagen::makeGeometry},
    {"sprites", datagen::makeSprites},
    {"menu sprites", datagen::makeMenuSprites},
    {"nuke sprites", datagen::makeNukeSprites},
    {"cutscene sprites", datagen::makeCutsceneSprites},
    {"character sprites", datagen::makeCharacterSprites},
    {"sounds", datagen::makeSounds},
    {"music", datagen::makeMusic},
    {"fonts", datagen::makeFonts},
};

} // namespace

int main(int argc, char** argv)
{
    // Exit 2 is wrong usage; exit 1 is a failed directory or any failed family.
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen OUTPUT_ROOT\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "datagen: cannot make %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    datagen::Output out(argv[1]);
    int failed = 0;
    // A failed family is reported and counted without stopping the others, so one run lists every
    // failure.
    for (const Family& f : families) {
        if (!f.make(out)) {
            std::fprintf(stderr, "datagen: %s failed\n", f.name);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
