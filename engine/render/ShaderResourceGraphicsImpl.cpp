/*
 * Parses a shader text file into sampler names taken from its first line and named text sections
 * taken from the rest. Every line is trimmed by trimShaderLine before it is examined. getSection
 * answers lookups into the map that read builds.
 */
#include "engine/render/ShaderResourceGraphicsImpl.h"

namespace eng {

namespace {

const char* const blanks = " \t\n\v\f\r";

} // namespace

std::string trimShaderLine(const std::string& text)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

const std::string& ShaderResourceGraphicsImpl::getSection(const std::string& name) const
{
    // A function-local static gives a lasting empty string to return by reference when the name is
    // missing.
    static const std::string none;
    const auto found = sections.find(name);
    return found == sections.end() ? none : found->second;
}

void ShaderResourceGraphicsImpl::read(std::istream& in)
{
    samplerNames.clear();

    std::string line;
    std::getline(in, line);
    line = trimShaderLine(line);
    if (!line.empty()) {
        size_t start = 0;
        for (;;) {
            // Names are split on single spaces only, so "a  b" (two spaces) yields "a", an empty
            // name, then "b".
            const size_t blank = line.find(' ', start);
            if (blank == std::string::npos) {
                samplerNames.push_back(line.substr(start));
                break;
            }
            samplerNames.push_back(line.substr(start, blank - start));
            start = blank + 1;
        }
    }

    std::string current;
    std::string collected;
    while (in.peek() != std::char_traits<char>::eof()) {
        std::getline(in, line);
        line = trimShaderLine(line);
        // A line shorter than two characters, including an empty one, never matches and is kept as
        // body text.
        if (line.compare(0, 2, ">>") == 0) {
            // While no header has been seen, collected is neither stored nor cleared, so text
            // before the first header becomes the start of the first section.
            if (!current.empty()) {
                sections[current] = collected;
                collected.clear();
            }
            const size_t end = line.find("<<", 2);
            // For ">> vertex << x" the name is the trimmed text between the markers, "vertex".
            // Without "<<" the rest of the line after ">>" is used.
            current = trimShaderLine(line.substr(2, end == std::string::npos ? std::string::npos : end - 2));
        } else {
            collected += line;
            collected += '\n';
        }
    }
    // The last section is stored after the loop. A file with no header stores all its text under
    // the empty name.
    sections[current] = collected;
}

} // namespace eng
