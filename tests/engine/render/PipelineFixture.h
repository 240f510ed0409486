#pragma once
// Surroundings of the render description tests: the resource test root (engine root, manager
// on a temporary data root, log rows read back from the text log) plus reading a JSON text
// or material bytes straight into a resource, and the log rows a step wrote.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/ResourceFixture.h"

namespace restest {

// Log rows, one per line, for failure messages.
inline std::ostream& operator<<(std::ostream& out, const std::vector<LogRow>& rows)
{
    for (const LogRow& r : rows)
        out << "  " << r.level << ": " << r.line << "\n";
    return out;
}

} // namespace restest

namespace rendertest {

using restest::LogRow;

class RenderTest : public restest::ResourceTest {
protected:
    // Starts a step whose log rows rowsSinceMark gives.
    void mark() { marked = logRows().size(); }
    std::vector<LogRow> rowsSinceMark() const
    {
        std::vector<LogRow> rows = logRows();
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(std::min(marked, rows.size())));
        return rows;
    }
    static bool has(const std::vector<LogRow>& rows, const std::string& level, const std::string& line)
    {
        for (const LogRow& r : rows) {
            if (r.level == level && r.line == line)
                return true;
        }
        return false;
    }
    static int count(const std::vector<LogRow>& rows, const std::string& level)
    {
        int n = 0;
        for (const LogRow& r : rows)
            n += r.level == level ? 1 : 0;
        return n;
    }

    size_t marked = 0;
};

} // namespace rendertest
