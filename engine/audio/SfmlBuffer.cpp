/*
 * Serves bytes held in memory to the audio library as an sf::InputStream. The bytes are a
 * read-only shared string that is never null, and the read position is an atomic that belongs to
 * this one stream. read copies from the position and moves it forward through seek, and share
 * makes another stream at 0 over the same bytes, so several musics can play one file without
 * moving each other's positions.
 */
#include "engine/audio/SfmlBuffer.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace sfmlhelpers {

namespace {

std::shared_ptr<const std::string> copyBytes(const void* bytes, int64_t length)
{
    // A null pointer or a non-positive length gives an empty string, so m_bytes is never null and
    // the methods below can use it without checks.
    if (!bytes || length <= 0)
        return std::make_shared<const std::string>();
    return std::make_shared<const std::string>(static_cast<const char*>(bytes), static_cast<size_t>(length));
}

} // namespace

SfmlBuffer::SfmlBuffer(const void* bytes, int64_t length) : m_bytes(copyBytes(bytes, length)) {}

SfmlBuffer::SfmlBuffer(std::shared_ptr<const std::string> bytes)
    : m_bytes(bytes ? std::move(bytes) : std::make_shared<const std::string>())
{
}

SfmlBuffer::~SfmlBuffer() = default;

sf::Int64 SfmlBuffer::read(void* destination, sf::Int64 count)
{
    const int64_t size = static_cast<int64_t>(m_bytes->size());
    const int64_t position = m_position.load();
    // A position at or past the end, a non-positive count or no destination reads nothing.
    if (count <= 0 || position < 0 || position >= size || !destination)
        return 0;
    // The count is clipped to what is left. For example, size 10, position 8 and count 5 copy 2
    // bytes.
    const int64_t copied = std::min<int64_t>(count, size - position);
    std::memcpy(destination, m_bytes->data() + position, static_cast<size_t>(copied));
    // A read that reaches the end makes seek answer -1, but the position is still stored; that
    // answer is not used here.
    seek(position + copied);
    return copied;
}

sf::Int64 SfmlBuffer::seek(sf::Int64 position)
{
    const int64_t size = static_cast<int64_t>(m_bytes->size());
    if (position < 0 || position > size)
        return -1;
    m_position.store(position);
    // The end itself is stored and answered with -1, while positions inside the bytes are answered
    // as given.
    return position < size ? position : -1;
}

sf::Int64 SfmlBuffer::tell()
{
    return m_position.load();
}

sf::Int64 SfmlBuffer::getSize()
{
    return static_cast<sf::Int64>(m_bytes->size());
}

std::shared_ptr<SfmlBuffer> SfmlBuffer::share() const
{
    // The new stream shares the byte string but starts its own position at 0.
    return std::make_shared<SfmlBuffer>(m_bytes);
}

} // namespace sfmlhelpers
} // namespace eng
