#pragma once
#include <cstdint>
#include <string>

namespace eng {

// A file path: the text as constructed plus the hash of that text. The normal form
// (forward slashes, no "/./" or "//", no leading "./") is made on request and never
// replaces the stored text. A default path has hash 0, meaning "no path bound".
class Path {
public:
    Path() = default;
    Path(const std::string& text);
    Path(const char* text);
    Path(const Path&) = default;
    Path& operator=(const Path&) = default;
    virtual ~Path() = default;

    Path normalized() const;
    std::string toString() const;
    const std::string& text() const { return m_text; }
    uint32_t getHash() const { return m_hash; }
    bool hasText() const { return !m_text.empty(); }
    bool equals(const Path& other) const { return m_text == other.m_text; }

    bool isDirectory() const;
    Path asDirectory() const;
    Path parentDirectory() const;

    void appendString(const std::string& part);
    void appendText(const char* part);
    Path joinString(const std::string& part) const;
    Path joinText(const char* part) const;

    void clear();
    Path commonPrefix(const Path& other) const;

    // One left-to-right pass of each replacement; see Path::normalized.
    static std::string normalize(const std::string& text);

private:
    void setText(std::string text);

    std::string m_text;
    uint32_t m_hash = 0;
};

// Left text + "/" + the normal form of the right text; the left part is not normalised.
Path joinPaths(const Path& left, const Path& right);

} // namespace eng
