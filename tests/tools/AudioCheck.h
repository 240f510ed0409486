#pragma once
// Numeric checks of generated audio for the generator's tests: decoding through libsndfile,
// levels, seams and the strength of single frequencies.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace audiocheck {

struct Decoded {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved
    // Raw 16-bit peak for PCM files (so full scale is seen exactly).
    int maxAbsPcm = 0;

    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    std::vector<float> channel(int c) const
    {
        std::vector<float> out(frames());
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        return out;
    }
};

inline Decoded decode(const std::string& path, bool pcm16 = false)
{
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return d;
    d.rate = info.samplerate;
    d.channels = info.channels;
    if (pcm16) {
        std::vector<short> buf(4096 * static_cast<size_t>(info.channels));
        sf_count_t n;
        while ((n = sf_readf_short(f, buf.data(), 4096)) > 0)
            for (sf_count_t i = 0; i < n * info.channels; ++i) {
                d.maxAbsPcm = std::max(d.maxAbsPcm, std::abs(static_cast<int>(buf[static_cast<size_t>(i)])));
                d.samples.push_back(static_cast<float>(buf[static_cast<size_t>(i)]) / 32768.0f);
            }
    } else {
        std::vector<float> buf(4096 * static_cast<size_t>(info.channels));
        sf_count_t n;
        while ((n = sf_readf_float(f, buf.data(), 4096)) > 0)
            d.samples.insert(d.samples.end(), buf.begin(), buf.begin() + n * info.channels);
    }
    sf_close(f);
    d.ok = true;
    return d;
}

inline float peakOf(const std::vector<float>& s, size_t from = 0, size_t count = SIZE_MAX)
{
    float p = 0.0f;
    const size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : from + count);
    for (size_t i = from; i < end; ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

inline double rmsOf(const std::vector<float>& s, size_t from = 0, size_t count = SIZE_MAX)
{
    const size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : from + count);
    if (end <= from)
        return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < end; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(end - from));
}

// The step from the last sample to the first, against the steps inside the sound: a click at
// the seam shows as a step far above what the sound does anywhere else. Answers the seam step
// divided by the 99.9th percentile of the inner steps.
inline double seamRatio(const std::vector<float>& s)
{
    if (s.size() < 4)
        return 0.0;
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 0; i + 1 < s.size(); ++i)
        steps[i] = std::fabs(s[i + 1] - s[i]);
    const size_t at = static_cast<size_t>(static_cast<double>(steps.size()) * 0.999);
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(at), steps.end());
    const double typical = std::max(1e-6f, steps[at]);
    return std::fabs(s.front() - s.back()) / typical;
}

// Power of one frequency over a stretch (Goertzel), normalised by the stretch's length.
inline double powerAt(const std::vector<float>& s, double hz, int rate, size_t from = 0,
                      size_t count = SIZE_MAX)
{
    const size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : from + count);
    const double w = 2.0 * 3.14159265358979323846 * hz / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = from; i < end; ++i) {
        const double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double n = static_cast<double>(end - from);
    return n > 0 ? (s1 * s1 + s2 * s2 - c * s1 * s2) / (n * n) : 0.0;
}

// Share of the signal's energy below `hz` (three one-pole stages, 18 dB/octave), 0..1.
inline double lowShare(const std::vector<float>& s, double hz, int rate)
{
    const double a = 1.0 - std::exp(-2.0 * 3.14159265358979323846 * hz / rate);
    double z1 = 0.0, z2 = 0.0, z3 = 0.0, low = 0.0, all = 0.0;
    for (float x : s) {
        z1 += a * (x - z1);
        z2 += a * (z1 - z2);
        z3 += a * (z2 - z3);
        low += z3 * z3;
        all += static_cast<double>(x) * x;
    }
    return all > 0.0 ? low / all : 0.0;
}

// Share of the energy above `hz` (three one-pole high-pass stages), 0..1.
inline double highShare(const std::vector<float>& s, double hz, int rate)
{
    const double a = 1.0 - std::exp(-2.0 * 3.14159265358979323846 * hz / rate);
    double z1 = 0.0, z2 = 0.0, z3 = 0.0, high = 0.0, all = 0.0;
    for (float x : s) {
        z1 += a * (x - z1);
        const double h1 = x - z1;
        z2 += a * (h1 - z2);
        const double h2 = h1 - z2;
        z3 += a * (h2 - z3);
        const double h3 = h2 - z3;
        high += h3 * h3;
        all += static_cast<double>(x) * x;
    }
    return all > 0.0 ? high / all : 0.0;
}

// The step across a loop's seam against the steps across its other bar lines (within two
// frames, for bars a fraction of a frame long): music may start a hit on every bar line, but
// the seam must be no harder than the others. Steps below 0.01 (-40 dB) count as smooth.
inline double barSeamRatio(const std::vector<float>& s, int bars)
{
    if (s.size() < 8 || bars < 2)
        return 0.0;
    double inner = 0.01;
    for (int b = 1; b < bars; ++b) {
        const size_t at = s.size() * static_cast<size_t>(b) / static_cast<size_t>(bars);
        for (size_t j = at - 2; j <= at + 2; ++j)
            inner = std::max(inner, static_cast<double>(std::fabs(s[j] - s[j - 1])));
    }
    return std::fabs(s.front() - s.back()) / inner;
}

} // namespace audiocheck
