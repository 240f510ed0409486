/*
 * Implements an input stream over an owned string. The nested Buffer points its get area straight
 * at the string's bytes, so every change to those bytes must be followed by reset to point it
 * again.
 */
#include "engine/resources/ByteStream.h"

#include <utility>

namespace eng {

ByteStream::ByteStream() : std::istream(nullptr)
{
    // The stream is built without a buffer because m_buffer is usable only once reset has pointed
    // it at m_bytes.
    m_buffer.reset(m_bytes);
    rdbuf(&m_buffer);
}

ByteStream::ByteStream(std::string bytes) : ByteStream()
{
    setBytes(std::move(bytes));
}

void ByteStream::setBytes(std::string bytes)
{
    m_bytes = std::move(bytes);
    m_buffer.reset(m_bytes);
    // clear drops the eof or fail flags left by reading the earlier bytes.
    clear();
}

std::string ByteStream::takeBytes()
{
    std::string out = std::move(m_bytes);
    // A moved-from string's contents are unspecified, so it is cleared before the buffer is
    // pointed at it.
    m_bytes.clear();
    m_buffer.reset(m_bytes);
    clear();
    return out;
}

size_t ByteStream::position() const
{
    return m_buffer.position();
}

void ByteStream::Buffer::reset(std::string& bytes)
{
    // An empty string gives a null get area, so any read reports the end of the stream at once.
    char* begin = bytes.empty() ? nullptr : &bytes[0];
    setg(begin, begin, begin ? begin + bytes.size() : nullptr);
}

ByteStream::Buffer::pos_type ByteStream::Buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                         std::ios_base::openmode which)
{
    // Only a read position exists, so a seek that asks for the write position fails.
    if (which & std::ios_base::out)
        return pos_type(off_type(-1));
    const off_type size = egptr() - eback();
    off_type base = 0;
    if (dir == std::ios_base::cur)
        base = gptr() - eback();
    else if (dir == std::ios_base::end)
        base = size;
    // Offsets that would wrap are refused like those outside the bytes.
    // Checked before adding, so no offset can wrap around.
    if ((off > 0 && off > size - base) || (off < 0 && off < -base))
        return pos_type(off_type(-1));
    // Example with 10 bytes and the position at 4: an offset of -5 is refused since -5 < -4, while
    // +6 reaches 10, the end, which is allowed.
    const off_type target = base + off;
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

ByteStream::Buffer::pos_type ByteStream::Buffer::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

} // namespace eng
