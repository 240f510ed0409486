#include <gtest/gtest.h>

#include "support/TestEnv.h"

int main(int argc, char** argv)
{
    testenv::installHermeticHooks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
