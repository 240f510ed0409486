#pragma once
// Where the generator writes: every asset goes under one output folder, by its data-root path.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

class Output {
public:
    explicit Output(std::string root) : m_root(std::move(root)) {}

    // Full path for a data-root relative path; makes the folders on the way.
    std::string path(const std::string& relative) const;
    // Writes bytes to a data-root relative path; false (and a message on stderr) on failure.
    bool write(const std::string& relative, const std::string& bytes) const;
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
};

// Writes an 8-bit PNG (1 channel grey or 4 channel RGBA) through stb_image_write.
bool writePng(const Output& out, const std::string& relative, int width, int height,
              int channels, const std::vector<uint8_t>& pixels);

// Writes samples in -1..1 (interleaved when channels is 2) as 16-bit PCM WAV or as Ogg Vorbis
// (quality 0.5) through libsndfile. Samples outside -1..1 are clipped.
bool writeWav(const Output& out, const std::string& relative, int sampleRate, int channels,
              const std::vector<float>& samples);
bool writeOgg(const Output& out, const std::string& relative, int sampleRate, int channels,
              const std::vector<float>& samples);

} // namespace datagen
