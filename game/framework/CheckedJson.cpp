/*
 * Reads typed members of a tuning JSON object: a bad type or range is logged with the key and
 * file, and the caller's fallback, or a shared empty array for lists, is returned.
 */
#include "game/framework/CheckedJson.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "game/framework/JsonPropertyTree.h"

namespace vo {

namespace {

const Json::Value& emptyArray()
{
    // A function-local static is built on first use, so the reference that is returned stays valid
    // for the whole program.
    static const Json::Value empty(Json::arrayValue);
    return empty;
}

} // namespace

void logBadValue(const std::string& key, const std::string& file, const char* what)
{
    eng::defaultLog << eng::LogLevel::Error << "Bad value " << key << " in " << file << ": " << what << eng::LogEnd;
}

float checkedFloat(const Json::Value& object, const char* key, float fallback, const std::string& file)
{
    const Json::Value& value = jsonMember(object, key);
    if (value.isNull())
        return fallback;
    if (!value.isNumeric()) {
        logBadValue(key, file, "expected a number");
        return fallback;
    }
    return value.asFloat();
}

int checkedInt(const Json::Value& object, const char* key, int fallback, const std::string& file)
{
    const Json::Value& value = jsonMember(object, key);
    // empty() is true for null, [] and {}, so an empty container falls back silently here, whereas
    // checkedFloat logs it.
    if (value.empty())
        return fallback;
    if (!value.isNumeric()) {
        logBadValue(key, file, "expected a number");
        return fallback;
    }
    const double number = value.asDouble();
    // The test is written negated so that a NaN fails it too. trunc rounds toward zero: 3.9 gives
    // 3, -3.9 gives -3, and 3e9 is out of range.
    if (!(number >= static_cast<double>(std::numeric_limits<int>::min()) &&
          number <= static_cast<double>(std::numeric_limits<int>::max()))) {
        logBadValue(key, file, "out of range");
        return fallback;
    }
    return static_cast<int>(std::trunc(number));
}

const Json::Value& checkedArray(const Json::Value& object, const char* key, const std::string& file)
{
    const Json::Value& value = jsonMember(object, key);
    if (value.isArray())
        return value;
    if (!value.isNull())
        logBadValue(key, file, "expected a list");
    return emptyArray();
}

} // namespace vo
