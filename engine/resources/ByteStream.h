#pragma once
#include <istream>
#include <streambuf>
#include <string>

namespace eng {

// An input stream over bytes it owns. The bytes are moved in and out, never copied, so a
// large file is held once while its reader parses it. Reads and seeks work as on a string
// stream; writing is not offered.
class ByteStream : public std::istream {
public:
    ByteStream();
    explicit ByteStream(std::string bytes);
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // Replaces the bytes; the read position goes to the start and the state is cleared.
    void setBytes(std::string bytes);
    const std::string& bytes() const { return m_bytes; }
    // Hands the bytes over and leaves the stream empty.
    std::string takeBytes();
    // The read position as an offset from the start, whatever the stream state.
    size_t position() const;

private:
    class Buffer : public std::streambuf {
    public:
        void reset(std::string& bytes);
        size_t position() const { return static_cast<size_t>(gptr() - eback()); }

    protected:
        pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    };

    std::string m_bytes;
    Buffer m_buffer;
};

} // namespace eng
