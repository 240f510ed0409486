/*
 * Fills the parallax settings from a parsed document: two timer values and a list of stages, each
 * with its background spawn codes looked up by name. Every field is read through the checked
 * helpers, which log a value of the wrong JSON type and keep the given default, so a malformed
 * document still yields settings.
 */
#include "game/framework/ParallaxSettings.h"

#include "engine/Log.h"
#include "game/framework/CheckedJson.h"

namespace vo {

int ParallaxSettings::spawnCode(const std::string& name)
{
    // A linear scan is enough for six entries. Since the codes start at 1, the 0 returned below is
    // free to mean "unknown name".
    static const struct {
        const char* name;
        BackgroundSpawn code;
    } codes[] = {{"bgBoat", BackgroundSpawn::BgBoat},   {"bgBoatr", BackgroundSpawn::BgBoatr},
                 {"bgJet", BackgroundSpawn::BgJet},     {"bgSub", BackgroundSpawn::BgSub},
                 {"bgBlimp", BackgroundSpawn::BgBlimp}, {"bgBlimpr", BackgroundSpawn::BgBlimpr}};
    for (const auto& entry : codes)
        if (name == entry.name)
            return static_cast<int>(entry.code);
    return 0;
}

void ParallaxSettings::read(const Json::Value& root, const std::string& file)
{
    // A null root is accepted here without a log line. Only a root that is neither an object nor
    // null is reported.
    if (!root.isObject() && !root.isNull())
        logBadValue("(the document)", file, "expected an object");
    timer0 = checkedFloat(root, "timer0", 0.0f, file);
    timer0subtrmult = checkedFloat(root, "timer0subtrmult", 0.0f, file);
    for (const Json::Value& element : checkedArray(root, "stages", file)) {
        // A list element that is not an object is logged and skipped, so it adds no stage at all.
        if (!element.isObject()) {
            logBadValue("stages", file, "expected an object in the list");
            continue;
        }
        ParallaxStage stage;
        stage.stage = checkedInt(element, "stage", 0, file);
        stage.minimumDifficulty = checkedInt(element, "minimumDifficulty", 0, file);
        // timer and timerID default to -1 when absent, unlike stage and minimumDifficulty, which
        // default to 0.
        stage.timer = checkedInt(element, "timer", -1, file);
        stage.timerID = checkedInt(element, "timerID", -1, file);
        for (const Json::Value& name : checkedArray(element, "spawn", file)) {
            // A non-string entry is logged as "(not a text)" with code 0. It goes down the same
            // path as an unknown name, so neither ever reaches the spawn list.
            const std::string text = name.isString() ? name.asString() : std::string("(not a text)");
            const int code = name.isString() ? spawnCode(text) : 0;
            if (code == 0) {
                eng::defaultLog << eng::LogLevel::Error << "Parallax json loader, unknown spawn: " << text
                                << eng::LogEnd;
                continue;
            }
            stage.spawn.push_back(static_cast<BackgroundSpawn>(code));
        }
        // The stage is appended, so a second read adds to the stages of the first rather than
        // replacing them.
        stages.push_back(std::move(stage));
    }
}

} // namespace vo
