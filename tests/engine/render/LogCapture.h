#pragma once
// Surroundings of the render tests: an engine root in a temporary folder whose log lines
// ("Level: text") are captured for reading back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace rendertest {

class LogCaptureTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        eng::Log::setConsoleThreshold(5);
        eng::Log::addStream(&captured);
    }

    void TearDown() override
    {
        eng::Log::clearStreams();
        core.reset();
        TempDirTest::TearDown();
    }

    std::vector<std::string> logLines() const
    {
        return testenv::splitLines(captured.str());
    }

    bool logged(const std::string& line) const
    {
        const std::vector<std::string> lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Lines that begin with the text.
    int countStarting(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : logLines())
            n += line.compare(0, text.size(), text) == 0;
        return n;
    }

    void clearLog() { captured.str(""); }

    std::shared_ptr<eng::Core> core;
    std::ostringstream captured;
};

} // namespace rendertest
