#pragma once
// Reading back what the options menu wrote for a binding in the text of "input0.txt".
#include <string>

namespace screenstest {

// The value written for a binding name in the text of "input0.txt" ("" when absent).
inline std::string writtenBinding(const std::string& file, const std::string& name)
{
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find('\n', at);
        if (end == std::string::npos)
            end = file.size();
        const std::string line = file.substr(at, end - at);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string key = line.substr(0, eq);
            key.erase(key.find_last_not_of(" \t") + 1);
            std::string value = line.substr(eq + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t\r") + 1);
            if (key == name)
                return value;
        }
        at = end + 1;
    }
    return "";
}

} // namespace screenstest
