#pragma once
// The stages of the far background traffic as "res/parallax.json" describes them. The file is
// read at start-up and kept; the traffic itself runs on a table of its own.
#include <string>
#include <vector>

#include <json/json.h>

namespace vo {

// Codes of the background objects a stage names.
enum class BackgroundSpawn : int { BgBoat = 1, BgBoatr = 2, BgJet = 3, BgSub = 4, BgBlimp = 5, BgBlimpr = 6 };

struct ParallaxStage {
    int stage = 0;
    int minimumDifficulty = 0;
    int timerID = -1;
    int timer = -1;
    std::vector<BackgroundSpawn> spawn;
};

class ParallaxSettings {
public:
    float timer0 = 0.0f;
    float timer0subtrmult = 0.0f;
    std::vector<ParallaxStage> stages;

    // The code of a spawn name, or 0 for a name the table lacks.
    static int spawnCode(const std::string& name);

    // Sets the two timers and appends the document's stages (the list is not emptied first).
    // Unknown spawn names are logged and skipped; a value of the wrong JSON type is logged
    // with its key and leaves the default.
    void read(const Json::Value& root, const std::string& file);
};

} // namespace vo
