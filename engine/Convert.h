#pragma once
// Text conversion of numbers, vectors and matrices through standard string streams, and
// whole-string compression.
#include <sstream>
#include <string>

#include "engine/Math.h"

namespace eng {

// Default formatting of a fresh string stream: integers in decimal, floating point with 6
// significant digits, a byte as the character it holds, Eigen's default matrix layout.
template <class T>
std::string toString(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads a value from the start of the text by stream extraction; 0 when the text does not
// begin with a number.
template <class T>
T fromString(const std::string& text)
{
    std::istringstream in(text);
    T value{};
    if (!(in >> value))
        return T{};
    return value;
}

// Writes the value into a stream and reads back its first whitespace-delimited word.
template <class To, class From>
To lexicalCast(const From& value)
{
    std::stringstream s;
    s << value;
    To result{};
    s >> result;
    return result;
}

// VarInt length header followed by one raw LZ4 block.
std::string compressString(const std::string& data);
// The inverse. A header that is cut off or names an impossible length, or a block that does
// not decode to exactly that length, gives the empty string and an Error line.
std::string decompressString(const std::string& data);

} // namespace eng
