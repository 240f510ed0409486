#pragma once
// Values of a tuning document read with their JSON type checked: a value of the wrong type is
// logged at level Error naming the key and the file, and the caller's default is kept.
#include <string>

#include <json/json.h>

namespace vo {

// object[key] as a float; absent (or null) gives the fallback without a message.
float checkedFloat(const Json::Value& object, const char* key, float fallback, const std::string& file);
// object[key] as an int (a number within the int range, fraction dropped); absent, null,
// [] and {} give the fallback without a message.
int checkedInt(const Json::Value& object, const char* key, int fallback, const std::string& file);
// object[key] when it is an array; absent or null give an empty array, another type is logged.
const Json::Value& checkedArray(const Json::Value& object, const char* key, const std::string& file);
// Logs "Bad value <key> in <file>: <what>".
void logBadValue(const std::string& key, const std::string& file, const char* what);

} // namespace vo
