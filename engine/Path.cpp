/*
 * Stores path text together with its hash and derives cleaned forms on request. Every change to
 * the text goes through setText, which recomputes the hash, so text and hash always stay paired.
 * The joining and directory helpers work on strings and build new Paths, normalising through
 * normalize.
 */
#include "engine/Path.h"
#include "engine/Hash.h"

#include <algorithm>

namespace eng {

namespace {

// Replaces every match found searching from the start, resuming just after the inserted
// text, so a replacement never re-examines what it produced ("a///b" -> "a//b").
void replaceOnePass(std::string& text, const std::string& from, const std::string& to)
{
    size_t pos = 0;
    // This is a single pass: with "/./", "a/././b" becomes "a/./b", because the search resumes
    // after the inserted "/".
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

} // namespace

Path::Path(const std::string& text) : m_text(text), m_hash(hashText(text)) {}

Path::Path(const char* text) : Path(std::string(text ? text : "")) {}

void Path::setText(std::string text)
{
    m_text = std::move(text);
    m_hash = hashText(m_text);
}

std::string Path::normalize(const std::string& text)
{
    std::string s = text;
    // Backslashes are replaced first so that "\.\" is caught as "/./": ".\a\.\b" ends up as "a/b".
    replaceOnePass(s, "\\", "/");
    replaceOnePass(s, "/./", "/");
    replaceOnePass(s, "//", "/");
    if (s.compare(0, 2, "./") == 0)
        s.erase(0, 2);
    return s;
}

Path Path::normalized() const
{
    return Path(normalize(m_text));
}

std::string Path::toString() const
{
    return normalize(m_text);
}

bool Path::isDirectory() const
{
    const std::string s = toString();
    return !s.empty() && s.back() == '/';
}

Path Path::asDirectory() const
{
    std::string s = toString();
    if (s.empty() || s.back() != '/')
        s += '/';
    return Path(s);
}

Path Path::parentDirectory() const
{
    std::string s = asDirectory().toString();
    // asDirectory always ends in "/", so pop_back has a character to drop: "a/b/c" gives "a/b/",
    // while "file" and "" both give "/".
    s.pop_back();
    const size_t slash = s.rfind('/');
    if (slash == std::string::npos)
        return Path("/");
    return Path(s.substr(0, slash)).asDirectory();
}

void Path::appendString(const std::string& part)
{
    // The stored text is joined without normalising: an empty path plus "a" is "/a", and "dir/"
    // plus "a" is "dir//a" until it is normalised.
    setText(m_text + "/" + part);
}

void Path::appendText(const char* part)
{
    appendString(std::string(part ? part : ""));
}

Path Path::joinString(const std::string& part) const
{
    Path p(*this);
    p.appendString(part);
    return p;
}

Path Path::joinText(const char* part) const
{
    Path p(*this);
    p.appendText(part);
    return p;
}

void Path::clear()
{
    setText(std::string());
}

Path Path::commonPrefix(const Path& other) const
{
    // The stored texts are compared byte by byte, not by path component: "abc" and "abd" give
    // "ab".
    const size_t n = std::min(m_text.size(), other.m_text.size());
    for (size_t i = 0; i < n; ++i) {
        if (m_text[i] != other.m_text[i])
            return Path(m_text.substr(0, i));
    }
    return Path(m_text);
}

Path joinPaths(const Path& left, const Path& right)
{
    Path p(left);
    p.appendString(right.toString());
    return p;
}

} // namespace eng
