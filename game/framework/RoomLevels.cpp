/*
 * Reads the sea and space levels into a vector's x and y components, leaving any component that
 * cannot be read at its passed value.
 */
#include "game/framework/RoomLevels.h"

#include <utility>

#include "engine/Log.h"

namespace vo {

void readRoomLevels(const Json::Value& root, eng::Vector2f& levels, const std::string& path)
{
    if (!root.isObject())
        return;
    // A root that is not an object, or an absent or null "settings", returns silently; only a
    // "settings" of another kind is logged.
    const Json::Value* settings = root.find("settings", "settings" + 8);
    if (!settings || settings->isNull())
        return;
    if (!settings->isObject()) {
        eng::logMessage(eng::LogLevel::Error, "Bad value in " + path + ": \"settings\" is not an object");
        return;
    }
    // The first value that is no number ends the reading; what was read before it stays.
    const std::pair<const char*, float*> fields[] = {{"sealevel", &levels.x()}, {"spacelevel", &levels.y()}};
    for (const auto& [key, level] : fields) {
        const Json::Value& value = (*settings)[key];
        // A missing key reads as null, so absent, null and empty values are skipped; a non-numeric
        // "sealevel" also leaves a valid "spacelevel" unread.
        if (value.empty())
            continue;
        if (!value.isNumeric()) {
            eng::logMessage(eng::LogLevel::Error,
                            "Bad value in " + path + " at \"settings\".\"" + key + "\": not a number");
            return;
        }
        *level = value.asFloat();
    }
}

} // namespace vo
