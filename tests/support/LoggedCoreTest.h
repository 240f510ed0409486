#pragma once
// A test in a temporary folder with an engine root whose log lines ("Level: text") are
// captured for reading back. Fixtures that need a frozen clock ask for it before the root is
// made, so its log times start at zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace testenv {

class LoggedCoreTest : public TempDirTest {
protected:
    explicit LoggedCoreTest(bool frozenClock = false) : frozenClock(frozenClock) {}

    void SetUp() override
    {
        TempDirTest::SetUp();
        if (frozenClock)
            freezeClock();
        core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        eng::Log::setConsoleThreshold(5);
        eng::Log::addStream(&captured);
    }

    void TearDown() override
    {
        eng::Log::clearStreams();
        core.reset();
        if (frozenClock)
            releaseClock();
        TempDirTest::TearDown();
    }

    std::vector<std::string> logLines() const { return splitLines(captured.str()); }
    std::string capturedText() const { return captured.str(); }

    bool logged(const std::string& line) const
    {
        const std::vector<std::string> lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Whole lines equal to the text.
    int countLines(const std::string& exact) const { return testenv::countLines(captured.str(), exact); }

    // Lines that begin with the text.
    int countStarting(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : logLines())
            n += line.compare(0, text.size(), text) == 0;
        return n;
    }

    // Places anywhere in the log where the text stands.
    int countCaptured(const std::string& text) const
    {
        const std::string all = captured.str();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }

    void clearLog() { captured.str(""); }

    std::shared_ptr<eng::Core> core;
    std::ostringstream captured;

private:
    bool frozenClock;
};

} // namespace testenv
