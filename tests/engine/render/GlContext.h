#pragma once
// One real window with its OpenGL context for a whole test program (the window's release shuts
// SDL down, so a program opens one). The log is captured for the test to read.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "support/TestEnv.h"

namespace gltest {

class GlContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        namespace fs = std::filesystem;
        char pattern[] = "/tmp/enggl.XXXXXX";
        root() = mkdtemp(pattern);
        fs::create_directories(root() + "/work");
        fs::create_directories(root() + "/data/sys");
        setenv("XDG_DATA_HOME", (root() + "/work").c_str(), 1);
        oldCwd() = fs::current_path().string();
        fs::current_path(root() + "/work");
        testenv::freezeClock(0);
        core() = std::make_shared<eng::Core>(eng::Path(root() + "/data/"));
        eng::Log::setConsoleThreshold(5); // extra streams take what the console takes
        eng::Log::addStream(&log());
        window() = std::make_shared<eng::Window>(core(), nullptr, eng::Vector2i(64, 64));
    }

    static void TearDownTestSuite()
    {
        window().reset();
        eng::Log::clearStreams();
        core().reset();
        eng::Core::setCompatibilityMode(false);
        eng::Log::setConsoleThreshold(5);
        testenv::releaseClock();
        std::filesystem::current_path(oldCwd());
        std::error_code ec;
        std::filesystem::remove_all(root(), ec);
    }

    void SetUp() override
    {
        log().str("");
        eng::Core::setCompatibilityMode(false);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void TearDown() override { eng::Core::setCompatibilityMode(false); }

    // The captured log since the test began.
    static std::string logged() { return log().str(); }
    static int count(const std::string& text)
    {
        const std::string all = logged();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }

    static std::string& root() { static std::string value; return value; }
    static std::string& oldCwd() { static std::string value; return value; }
    static std::ostringstream& log() { static std::ostringstream value; return value; }
    static std::shared_ptr<eng::Core>& core() { static std::shared_ptr<eng::Core> value; return value; }
    static std::shared_ptr<eng::Window>& window() { static std::shared_ptr<eng::Window> value; return value; }
};

} // namespace gltest
