/*
 * Checks that the engine core holds no value named GLSL_VERSION when this test runs.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

TEST(Core, Smoke) { EXPECT_FALSE(eng::Core::hasValue("GLSL_VERSION")); }
