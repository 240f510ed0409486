/*
 * Turns generated data into files under the output root. Output::path maps a data-root relative
 * path to a full one and creates its folders, and every writer below goes through it. writePng
 * checks the pixel count before handing the buffer to stb_image_write. writeWav goes through
 * libsndfile by way of a shared helper that turns on clipping, while writeOgg builds the whole
 * Vorbis stream in memory and gives the bytes to Output::write. Each writer reports a failure on
 * stderr and returns false.
 */
#include "Output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace datagen {

std::string Output::path(const std::string& relative) const
{
    std::filesystem::path p = std::filesystem::path(m_root) / relative;
    // This overload of create_directories throws std::filesystem::filesystem_error when it fails,
    // so path and every writer that calls it can throw instead of returning false.
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}

bool Output::write(const std::string& relative, const std::string& bytes) const
{
    std::ofstream f(path(relative), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's failbit is set by a failed open as well as by a failed write, so this one check
    // covers both.
    if (!f) {
        std::fprintf(stderr, "datagen: could not write %s\n", relative.c_str());
        return false;
    }
    return true;
}

bool writePng(const Output& out, const std::string& relative, int width, int height,
              int channels, const std::vector<uint8_t>& pixels)
{
    // The product is taken in size_t, so large pages do not overflow int; a 256x128 RGBA page
    // needs 256*128*4 = 131072 bytes.
    if (pixels.size() != static_cast<size_t>(width) * height * channels) {
        std::fprintf(stderr, "datagen: %s has %zu bytes for %dx%dx%d\n", relative.c_str(),
                     pixels.size(), width, height, channels);
        return false;
    }
    // The stride is width*channels, so rows must be tightly packed with no padding between them.
    if (!stbi_write_png(out.path(relative).c_str(), width, height, channels, pixels.data(),
                        width * channels)) {
        std::fprintf(stderr, "datagen: could not write %s\n", relative.c_str());
        return false;
    }
    return true;
}

namespace {

bool writeSound(const Output& out, const std::string& relative, int format, int sampleRate,
                int channels, const std::vector<float>& samples)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(out.path(relative).c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "datagen: could not write %s: %s\n", relative.c_str(),
                     sf_strerror(nullptr));
        return false;
    }
    // Only Vorbis takes a quality setting, and it is set after opening and before any samples are
    // written.
    if (format & SF_FORMAT_VORBIS) {
        double quality = 0.5;
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // With clipping on, libsndfile clamps out-of-range floats when converting them instead of
    // letting them wrap.
    int clip = SF_TRUE;
    sf_command(f, SFC_SET_CLIPPING, &clip, sizeof clip);
    // Integer division drops a trailing partial frame; for example, 9 samples in 2 channels give 4
    // frames.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    // sf_writef_float returns the number of frames written, and anything short of all of them
    // counts as failure; the file is closed either way.
    const bool ok = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    if (!ok)
        std::fprintf(stderr, "datagen: short write of %s\n", relative.c_str());
    return ok;
}

} // namespace

bool writeWav(const Output& out, const std::string& relative, int sampleRate, int channels,
              const std::vector<float>& samples)
{
    return writeSound(out, relative, SF_FORMAT_WAV | SF_FORMAT_PCM_16, sampleRate, channels,
                      samples);
}

// Encoded with libvorbis directly: the Ogg stream's serial number is fixed, so the same samples
// always give the same bytes.
bool writeOgg(const Output& out, const std::string& relative, int sampleRate, int channels,
              const std::vector<float>& samples)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A nonzero result means no encoder setup for this channel count and rate; only vi has been
    // initialised at this point, so only vi is cleared.
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        std::fprintf(stderr, "datagen: no Vorbis encoder for %s\n", relative.c_str());
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x564f4c41);

    std::string bytes;
    ogg_page og;
    // With flush true, every buffered packet is forced out, even onto a partly filled page. With
    // false, only full pages are taken. The three header packets are flushed onto their own pages
    // before any audio packet goes in.
    auto takePages = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            bytes.append(reinterpret_cast<const char*>(og.header), og.header_len);
            bytes.append(reinterpret_cast<const char*>(og.body), og.body_len);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    takePages(true);

    const size_t frames = samples.size() / channels;
    const size_t chunk = 4096;
    for (size_t done = 0;; done += chunk) {
        // Once done reaches frames, n is 0, and that extra pass tells the encoder the stream has
        // ended. For example, 10000 frames go in as 4096, 4096, 1808 and then 0.
        const size_t n = done < frames ? std::min(chunk, frames - done) : 0;
        if (n) {
            // The analysis buffer is planar, one array per channel, so interleaved samples are
            // split into buffer[c][i]. Clamping here does the job that SFC_SET_CLIPPING does in
            // writeSound.
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = std::clamp(samples[(done + i) * channels + c], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n)); // 0 marks the end of the stream
        // Drains every block the analysis can produce and every packet the bitrate manager gives
        // back, taking full pages as they fill.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                takePages(false);
            }
        }
        // Breaks only after the end-of-stream pass has been fed and drained above, so the final
        // packets are not lost.
        if (!n)
            break;
    }
    // The final flush writes out the last partial page.
    takePages(true);

    // vi is cleared last because the dsp and block states were initialised from it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // The file is written in one go from the stream held in memory.
    return out.write(relative, bytes);
}

} // namespace datagen
