#pragma once
// The real program under the test display: its window found with xdotool and keys sent to it
// through xdotool, as a person types them, whether the program runs as a child process or in
// the test's own process (whose frames must then run for a key to arrive: the program's event
// pump reads the display). A child process is started in a working folder beside its data root
// and ended when the test is done with it. Every wait is bounded. The window's pixels can be
// written to a PPM file for a person to look at.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace testenv {

// The standard output of a shell command.
inline std::string runCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (fgets(line, sizeof line, pipe))
            out += line;
        pclose(pipe);
    }
    return out;
}

// The window of the id (decimal, as xdotool gives it) as it shows on the display, written to
// `path` as a binary PPM; false when it can not be read or written (ProgramRun.cpp).
bool writeWindowPpm(const std::string& windowId, const std::string& path);

// The "VOLANDROS" window of a process on the test display, and keys sent to it.
class DisplayWindow {
public:
    // The id of the window of the process `pid`, waiting up to 20 s; empty when none came.
    std::string find(pid_t pid)
    {
        for (int attempt = 0; attempt < 200 && window.empty(); ++attempt) {
            window = runCommand("xdotool search --pid " + std::to_string(pid) +
                                " --name '^VOLANDROS$' 2>/dev/null | head -1");
            if (window.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        window.erase(window.find_last_not_of("\n") + 1);
        return window;
    }
    const std::string& id() const { return window; }

    // A key (xdotool's name) pressed or let go in the window; false when xdotool failed.
    bool keyDown(const std::string& key) { return send("keydown", key); }
    bool keyUp(const std::string& key) { return send("keyup", key); }
    // Pressed and let go at once, as xdotool's `key` does.
    bool key(const std::string& key) { return send("key", key); }

    // The window as it shows on the display, written to `path` as a binary PPM; false when it
    // can not be read or written.
    bool shot(const std::string& path) const { return writeWindowPpm(window, path); }

protected:
    bool send(const std::string& action, const std::string& key)
    {
        if (window.empty())
            return false;
        return std::system(("xdotool " + action + " --window " + window + " " + key).c_str()) == 0;
    }

    std::string window;
};

class ProgramRun : public DisplayWindow {
public:
    ProgramRun() = default;
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun() { stop(); }

    // Starts the program in the folder with the per-user folder given, sound on the null
    // output and standard output dropped; false when the process could not be made.
    bool start(const std::string& program, const std::string& folder, const std::string& userFolder)
    {
        child = fork();
        if (child < 0)
            return false;
        if (child == 0) {
            if (chdir(folder.c_str()) != 0)
                _exit(127);
            setenv("ALSOFT_DRIVERS", "null", 1);
            setenv("XDG_DATA_HOME", userFolder.c_str(), 1);
            freopen("/dev/null", "w", stdout);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return true;
    }

    // The id of the program's window, waiting up to 20 s; empty when none came.
    std::string findWindow() { return find(child); }

    // Held for `ms`, then let go.
    void tap(const std::string& key, int ms = 150)
    {
        keyDown(key);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        keyUp(key);
    }

    // Taps fire (X) every 300 ms until the program's log (at `logPath`) says start-up is over,
    // answering the start-up dialogs as a player would; at most `seconds`. False when the log
    // never said it.
    bool answerStartUp(const std::string& logPath, int seconds = 90)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (logHas(logPath, "Start-up sequence done"))
                return true;
            tap("x");
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return logHas(logPath, "Start-up sequence done");
    }
    // Whether the file at the path holds the text.
    static bool logHas(const std::string& logPath, const std::string& text)
    {
        FILE* file = std::fopen(logPath.c_str(), "rb");
        if (!file)
            return false;
        std::string all;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            all.append(buffer, n);
        std::fclose(file);
        return all.find(text) != std::string::npos;
    }

    void stop()
    {
        if (child > 0) {
            kill(child, SIGTERM);
            int status = 0;
            waitpid(child, &status, 0);
            child = -1;
        }
    }

private:
    pid_t child = -1;
};

} // namespace testenv
