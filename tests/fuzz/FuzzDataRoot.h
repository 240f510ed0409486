#pragma once
// A data root for the fuzz targets that go through a resource manager: a fresh temporary
// folder, removed when the process ends, with helpers to write files into it; and a quiet
// console for any target.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace fuzzenv {

class DataRoot {
public:
    DataRoot()
    {
        char pattern[] = "/tmp/eng_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        m_path = std::string(made) + "/";
    }
    ~DataRoot()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;

    const std::string& path() const { return m_path; }

    void write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream out(m_path + relative, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            std::abort();
    }

private:
    std::string m_path;
};

// Keeps the console quiet for the rest of the run: bad inputs are logged by the thousand.
inline void quietConsole()
{
    static const bool quiet = [] {
        eng::Log::setConsoleThreshold(0);
        return true;
    }();
    (void)quiet;
}

// One data root for the whole run of a target, with the folder `folder` made in it and the
// console quiet.
inline const DataRoot& quietDataRoot(const std::string& folder)
{
    static DataRoot root;
    static const bool ready = [&folder] {
        quietConsole();
        std::filesystem::create_directories(root.path() + folder);
        return true;
    }();
    (void)ready;
    return root;
}

} // namespace fuzzenv
