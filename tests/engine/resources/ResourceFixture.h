#pragma once
// Surroundings of the resource tests: an engine root logging into the working folder, a
// resource manager on the temporary data root, and a probe resource kind that records every
// read of its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceAllocator.h"
#include "engine/resources/ResourceManager.h"
#include "support/TestEnv.h"

namespace restest {

// Resource type id of the probe kind; a program kind, so 26 stays free for the tests of
// unregistered program kinds.
constexpr int kProbeType = 40;

struct ProbeRead {
    std::string bytes;
    bool loadedWhileReading;
};

class ProbeResource : public eng::Resource {
public:
    explicit ProbeResource(const eng::Path& path) : Resource(path) {}
    int getType() const override { return kProbeType; }
    void loadFile(eng::CachedFile& file) override
    {
        std::ostringstream all;
        all << file.stream().rdbuf();
        reads.push_back({all.str(), isLoaded()});
    }

    std::vector<ProbeRead> reads;
};

struct LogRow {
    std::string level;
    std::string line;
};

class ResourceTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        manager->addAllocator(std::make_shared<eng::TypedResourceAllocator<ProbeResource>>(), kProbeType);
    }

    void TearDown() override
    {
        manager.reset();
        core.reset();
        TempDirTest::TearDown();
    }

    void writeData(const std::string& relative, const std::string& bytes)
    {
        testenv::writeFile(dataRoot + relative, bytes);
    }

    // Moves the file's last write time by the given seconds.
    void touch(const std::string& relative, int seconds)
    {
        namespace fs = std::filesystem;
        const fs::path p = dataRoot + relative;
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(seconds));
    }

    std::string fullPath(const std::string& relative) const { return eng::Path::normalize(dataRoot + relative); }

    std::shared_ptr<ProbeResource> probe(const std::string& path)
    {
        return std::dynamic_pointer_cast<ProbeResource>(manager->getResource(eng::Path(path), kProbeType));
    }

    std::vector<LogRow> logRows() const
    {
        std::vector<LogRow> rows;
        std::istringstream in(testenv::readFile("eng_Log.txt"));
        std::string row;
        while (std::getline(in, row)) {
            if (row.compare(0, 2, " -") != 0 || row.compare(0, 3, " --") == 0)
                continue;
            const size_t a = row.find('\t');
            const size_t b = a == std::string::npos ? a : row.find('\t', a + 1);
            if (b == std::string::npos)
                continue;
            rows.push_back({row.substr(a + 1, b - a - 1), row.substr(b + 1)});
        }
        return rows;
    }

    // Rows whose line begins with the text.
    std::vector<LogRow> rowsStartingWith(const std::string& text) const
    {
        std::vector<LogRow> found;
        for (const LogRow& r : logRows()) {
            if (r.line.compare(0, text.size(), text) == 0)
                found.push_back(r);
        }
        return found;
    }

    bool logged(const std::string& level, const std::string& line) const
    {
        const std::vector<LogRow> rows = logRows();
        return std::any_of(rows.begin(), rows.end(),
                           [&](const LogRow& r) { return r.level == level && r.line == line; });
    }

    std::shared_ptr<eng::Core> core;
    std::shared_ptr<eng::ResourceManager> manager;
};

} // namespace restest
