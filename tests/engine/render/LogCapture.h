#pragma once
// Surroundings of the render tests: an engine root in a temporary folder whose log lines
// ("Level: text") are captured for reading back.
#include "support/LoggedCoreTest.h"

namespace rendertest {

class LogCaptureTest : public testenv::LoggedCoreTest {};

} // namespace rendertest
