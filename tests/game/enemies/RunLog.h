#pragma once
// The log a finished whole-program run leaves: no line of it may name a problem.
#include <gtest/gtest.h>

#include <string>

#include "support/TestEnv.h"

namespace runlog {

// Reads "eng_Log.txt" of the run (the program has ended) and fails for every line with an
// error, a critical failure, a sprite it could not find or a file it refused.
inline void expectCleanLog()
{
    const std::string log = testenv::readFile("eng_Log.txt");
    ASSERT_FALSE(log.empty());
    for (const char* problem : {"Error", "Critical", "undefined sprite", "unknown sprite", "refused"}) {
        const std::string lines = testenv::linesWith(log, problem);
        EXPECT_TRUE(lines.empty()) << "log lines with \"" << problem << "\":\n" << lines;
    }
}

} // namespace runlog
