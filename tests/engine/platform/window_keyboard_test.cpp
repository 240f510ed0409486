// Real keys typed into the window through the display (xdotool), seen by SDL as a user's input:
// the pump turns them into engine events for the connected controllers.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Window.h"
#include "engine/platform/StaticController.h"
#include "engine/platform/WindowSdlImpl.h"
#include "support/TestEnv.h"

namespace {

class KeyLog : public ext::StaticController {
public:
    void onKeyDown(int key) override
    {
        lines.push_back("down " + eng::keyName(key));
        StaticController::onKeyDown(key);
    }
    void onKeyUp(int key) override
    {
        lines.push_back("up " + eng::keyName(key));
        StaticController::onKeyUp(key);
    }
    std::vector<std::string> lines;
};

class WindowKeyboardTest : public testenv::TempDirTest {
protected:
    // Pumps the window until the condition holds or the time has passed: how soon a sent key
    // arrives is up to the display server, which on a busy machine can take far longer than a
    // fixed number of pumps.
    template <typename Condition>
    void pumpUntil(Condition done, std::chrono::milliseconds bound = std::chrono::seconds(10))
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (!done() && std::chrono::steady_clock::now() < until)
            window->update(std::weak_ptr<eng::Component>());
    }

    void SetUp() override
    {
        TempDirTest::SetUp();
        core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        window = std::make_shared<eng::Window>(core, nullptr, eng::Vector2i(600, 400));
        // No text entry here: key presses must not be held back by an input method.
        SDL_StopTextInput();
        // The display knows the window by its title once it has seen it (bounded retries).
        const std::string title = "keyboard test " + std::to_string(getpid());
        window->setTitle(title);
        char line[64] = {};
        bool found = false;
        for (int attempt = 0; attempt < 100 && !found; ++attempt) {
            window->update(std::weak_ptr<eng::Component>());
            FILE* search = popen(("xdotool search --name '^" + title + "$'").c_str(), "r");
            ASSERT_NE(search, nullptr);
            found = fgets(line, sizeof line, search) != nullptr;
            pclose(search);
        }
        ASSERT_TRUE(found) << "no window titled " << title;
        xid = std::to_string(std::strtoul(line, nullptr, 10));

        keys = std::make_shared<KeyLog>();
        keys->connect(window);

        // The first key the display sends a fresh window may be taken by input-method set-up;
        // a warm-up key is sent until one arrives.
        for (int attempt = 0; attempt < 20 && keys->lines.empty(); ++attempt) {
            type("key", "b", std::chrono::seconds(1));
            if (HasFatalFailure())
                return;
        }
        ASSERT_FALSE(keys->lines.empty()) << "no key reached the window";
        const auto warmedUp = [this] { return keys->lines.back() == "up B"; };
        pumpUntil(warmedUp);
        ASSERT_TRUE(warmedUp());
        keys->lines.clear();
        keys->endFrame();
    }

    void TearDown() override
    {
        keys.reset();
        window.reset();
        core.reset();
        TempDirTest::TearDown();
    }

    // Sends the key action to this window and pumps until something arrives (bounded).
    void type(const std::string& action, const std::string& key,
              std::chrono::milliseconds bound = std::chrono::seconds(10))
    {
        const std::string command = "xdotool " + action + " --window " + xid + " " + key;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const size_t before = keys->lines.size();
        pumpUntil([&] { return keys->lines.size() != before; }, bound);
    }

    // Types, then pumps until the journal holds the expected line (bounded).
    bool typeAndWait(const std::string& action, const std::string& key, const std::string& expected)
    {
        const std::string command = "xdotool " + action + " --window " + xid + " " + key;
        if (std::system(command.c_str()) != 0)
            return false;
        const auto arrived = [&] {
            return std::find(keys->lines.begin(), keys->lines.end(), expected) != keys->lines.end();
        };
        pumpUntil(arrived);
        return arrived();
    }

    std::shared_ptr<eng::Core> core;
    std::shared_ptr<eng::Window> window;
    std::shared_ptr<KeyLog> keys;
    std::string xid;
};

// Keys are sent to the window itself. Windows of other test programs share the display and
// move its focus; SDL then reconciles its key state with the display's, which knows nothing
// of sent keys. So each step waits for the line it expects rather than for an exact journal,
// and the held-down state is covered by the controller tests' own input state.
TEST_F(WindowKeyboardTest, TypedKeysArriveAsEngineKeys)
{
    ASSERT_TRUE(typeAndWait("keydown", "a", "down A"));
    EXPECT_TRUE(keys->wasKeyPressed(eng::Key::A));
    ASSERT_TRUE(typeAndWait("keyup", "a", "up A"));
    EXPECT_TRUE(keys->wasKeyReleased(eng::Key::A));

    // The apostrophe key is "Tilde"; keypad enter arrives as "Return".
    keys->endFrame();
    EXPECT_TRUE(typeAndWait("key", "apostrophe", "up Tilde"));
    EXPECT_TRUE(keys->wasKeyPressed(eng::Key::Tilde));
    EXPECT_TRUE(typeAndWait("key", "KP_Enter", "up Return"));
    EXPECT_TRUE(keys->wasKeyPressed(eng::Key::Return));
}

} // namespace
