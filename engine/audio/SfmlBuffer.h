#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <SFML/System/InputStream.hpp>

namespace eng {
namespace sfmlhelpers {

// An input stream over bytes in memory, for music that plays from memory. The bytes are held
// read-only and may be shared by several streams, but each stream has its own read position:
// every playing music reads through a stream of its own, on the audio library's music thread.
class SfmlBuffer : public sf::InputStream {
public:
    // Copies the bytes; position 0.
    SfmlBuffer(const void* bytes, int64_t length);
    // Shares the given bytes (an empty pointer counts as no bytes); position 0.
    explicit SfmlBuffer(std::shared_ptr<const std::string> bytes);
    ~SfmlBuffer() override;

    // Copies at most `count` bytes from the position into `destination`, moves the position
    // past them and answers the number copied: nothing when the position is at the end or the
    // count is not positive.
    sf::Int64 read(void* destination, sf::Int64 count) override;
    // Moves to the position and answers it. The end itself is stored but answered with -1;
    // a position before the start or past the end is refused: -1, position unchanged.
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

    // A new stream over the same bytes, at position 0.
    std::shared_ptr<SfmlBuffer> share() const;
    const std::shared_ptr<const std::string>& bytes() const { return m_bytes; }

private:
    std::shared_ptr<const std::string> m_bytes;
    std::atomic<int64_t> m_position{0};
};

} // namespace sfmlhelpers
} // namespace eng
