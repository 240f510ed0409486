#pragma once
// The sea and space levels of "res/room.json": "settings"."sealevel" and "spacelevel".
#include <string>

#include <json/json.h>

#include "engine/Math.h"

namespace vo {

// levels = (sea level, space level) from the document's "settings"; an absent or empty value
// leaves that component as passed. A "settings" that is no object, or a level that is no
// number, is logged naming `path` and ends the reading there.
void readRoomLevels(const Json::Value& root, eng::Vector2f& levels, const std::string& path);

} // namespace vo
