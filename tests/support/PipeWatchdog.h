#pragma once
// A bound on an operation that might block on a named pipe: the operation runs on a thread of
// its own, and when it has not come back in time the pipe is opened at both ends and closed
// again, which lets go of an open waiting for the other end (a reader then meets the end of the
// file and a writer a broken pipe), until it returns. A fault then fails the test instead of
// hanging the whole suite. A test looks at what is left there without opening it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>

#include "support/TestEnv.h"

namespace testenv {

// Whether `op` returned by itself within the bound.
inline bool returnsByItself(const std::string& pipe, const std::function<void()>& op,
                            std::chrono::milliseconds bound = std::chrono::seconds(10))
{
    std::future<void> done = std::async(std::launch::async, op);
    if (done.wait_for(bound) == std::future_status::ready)
        return true;
    // A writer let go writes into a pipe without a reader: that must fail the write, not end
    // the test program.
    ::signal(SIGPIPE, SIG_IGN);
    for (int tries = 0; tries < 600; ++tries) {
        const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        if (done.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready)
            return false;
    }
    std::fprintf(stderr, "An operation on %s could not be let go of; stopping the test program\n", pipe.c_str());
    std::abort();
}

// What is at the path, without opening it: "file", "named pipe", "missing" or "other".
inline std::string fileKind(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    return S_ISREG(st.st_mode) ? "file" : S_ISFIFO(st.st_mode) ? "named pipe" : "other";
}

// The bytes of a regular file at the path; empty for anything else, which is never opened.
inline std::string readRegularFile(const std::string& path)
{
    return fileKind(path) == "file" ? readFile(path) : std::string();
}

} // namespace testenv
