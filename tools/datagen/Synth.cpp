/*
 * Implements the synthesizer's parts: per-sample sources (xorshift noise, a phase-running
 * oscillator), filters whose state lasts between calls, envelope and glide curves computed from a
 * time, and whole-buffer helpers. Sources and filters take one sample per call, so each object
 * must follow a single continuous stream. distant and addRoom chain these parts over whole
 * buffers: distant writes a longer, delayed and filtered copy, while addRoom grows the buffer by
 * its tail and mixes a comb reverb back in.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace datagen::synth {

size_t frames(double seconds)
{
    // Zero or negative durations give no frames; 0.025 s is 1102.5 frames, which llround makes
    // 1103.
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::llround(seconds * kRate));
}

double midiHz(double note)
{
    // Twelve notes double the pitch: note 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::next()
{
    return static_cast<float>(uniform() * 2.0 - 1.0);
}

double Noise::uniform()
{
    // One xorshift32 step; the constructor turns a zero seed into 1, and a nonzero state stays
    // nonzero, so the sequence never sticks at zero.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<double>(m_state) / 4294967296.0;
}

namespace {

// The polynomial correction that rounds off a step at phase 0 (t in 0..1, dt = phase step).
double polyBlep(double t, double dt)
{
    // Just after the wrap it runs from -1 at t=0 to 0 at t=dt; just before it, from 0 up to +1 at
    // t=1, which rounds the jump into a smooth crossing.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float Osc::next(double hz)
{
    // Capping the step at 0.5 keeps the two polyBlep windows from overlapping, and a negative
    // frequency gives a zero step, holding the phase.
    const double dt = std::clamp(hz / kRate, 0.0, 0.5);
    double v = 0.0;
    switch (m_wave) {
    case Wave::Sine:
        v = std::sin(2.0 * kPi * m_phase);
        break;
    case Wave::Triangle: {
        // Starts at 0 going up, like the sine.
        double p = m_phase + 0.25;
        p -= std::floor(p);
        v = 1.0 - 4.0 * std::fabs(p - 0.5);
        break;
    }
    case Wave::Saw:
        v = 2.0 * m_phase - 1.0 - polyBlep(m_phase, dt);
        break;
    case Wave::Square: {
        v = m_phase < m_width ? 1.0 : -1.0;
        v += polyBlep(m_phase, dt);
        // Shifting the phase by 1-width moves the falling edge at m_width to phase 0, so the same
        // correction fits it, subtracted because the step goes down.
        double t = m_phase + 1.0 - m_width;
        t -= std::floor(t);
        v -= polyBlep(t, dt);
        break;
    }
    }
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    return static_cast<float>(v);
}

float OnePole::lowpass(float x, double cutoffHz)
{
    // For 1000 Hz, a = 1 - e^(-0.1425), about 0.133 of the gap closed per sample.
    const double a = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoffHz, 1.0, kRate * 0.49) / kRate);
    m_z += static_cast<float>(a) * (x - m_z);
    return m_z;
}

float OnePole::highpass(float x, double cutoffHz)
{
    // Shares m_z with lowpass, so one object should serve only one of the two.
    return x - lowpass(x, cutoffHz);
}

Svf::Out Svf::process(float x, double cutoffHz, double q)
{
    const double g = std::tan(kPi * std::clamp(cutoffHz, 5.0, kRate * 0.45) / kRate);
    // Flooring q at 0.05 keeps the damping k at most 20.
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
}

namespace {

double heldLevel(double t, double attack, double decay, double sustain)
{
    // Attack 0.01, decay 0.1, sustain 0.5 at t 0.06 gives 1 - 0.5*0.05/0.1 = 0.75.
    if (t < attack)
        return t / attack;
    if (t < attack + decay)
        return 1.0 - (1.0 - sustain) * (t - attack) / decay;
    return sustain;
}

} // namespace

double adsr(double t, double attack, double decay, double sustain, double release, double held)
{
    if (t < 0.0)
        return 0.0;
    attack = std::max(attack, 1e-4);
    decay = std::max(decay, 1e-4);
    if (t <= held)
        return heldLevel(t, attack, decay, sustain);
    // Release starts from the level reached at release time: held 0.005 with attack 0.01 gives
    // 0.5, which a 0.1 s release halves to 0.25 at t 0.055.
    const double from = heldLevel(held, attack, decay, sustain);
    const double r = 1.0 - (t - held) / std::max(release, 1e-4);
    return r > 0.0 ? from * r : 0.0;
}

double expDecay(double t, double tau)
{
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double sweep(double t, double duration, double f0, double f1)
{
    if (t >= duration)
        return f1;
    // 100 to 400 Hz over 1 s gives 200 Hz at 0.5 s.
    return f0 * std::pow(f1 / f0, std::max(t, 0.0) / duration);
}

float peak(const Buffer& b)
{
    float p = 0.0f;
    for (float s : b)
        p = std::max(p, std::fabs(s));
    return p;
}

double rms(const Buffer& b, size_t from, size_t count)
{
    if (from >= b.size())
        return 0.0;
    // Comparing count with the frames left avoids from+count overflowing with the SIZE_MAX
    // default.
    const size_t end = count > b.size() - from ? b.size() : from + count;
    double sum = 0.0;
    for (size_t i = from; i < end; ++i)
        sum += static_cast<double>(b[i]) * b[i];
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
}

void normalize(Buffer& b, float target)
{
    const float p = peak(b);
    if (p <= 0.0f)
        return;
    const float g = target / p;
    for (float& s : b)
        s *= g;
}

void fadeEnds(Buffer& b, double ms)
{
    // Capped at half the buffer so the two fades never overlap; 5 ms is 221 frames.
    const size_t n = std::min(frames(ms / 1000.0), b.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

float saturate(float x, float drive)
{
    return static_cast<float>(std::tanh(x * drive) / std::tanh(drive));
}

void mixInto(Buffer& dst, const Buffer& src, size_t offset, float gain)
{
    if (dst.size() < offset + src.size())
        dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

Buffer distant(const Buffer& near, double cutoffHz, float gain)
{
    // Thirty extra milliseconds hold the 25 ms echo and the filter tails.
    Buffer out(near.size() + frames(0.03), 0.0f);
    Svf lp;
    OnePole soft;
    // A faint late copy stands for the echo of open air.
    const size_t echo = frames(0.025);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = i < near.size() ? near[i] : 0.0f;
        if (i >= echo && i - echo < near.size())
            x += 0.3f * near[i - echo];
        out[i] = soft.lowpass(lp.lowpass(x, cutoffHz), cutoffHz * 1.5) * gain;
    }
    return out;
}

void addRoom(Buffer& b, double seconds, float wet, uint32_t seed)
{
    const size_t dry = b.size();
    b.resize(dry + frames(seconds), 0.0f);
    static const double combMs[] = {29.7, 37.1, 41.1, 43.7};
    Buffer out(b.size(), 0.0f);
    Noise jitter(seed);
    for (double ms : combMs) {
        const size_t d = std::max<size_t>(1, frames((ms + jitter.uniform() * 2.0) / 1000.0));
        // Feedback that loses 60 dB over `seconds`: a 30 ms delay with one second gives about
        // 0.81.
        const float fb = static_cast<float>(std::pow(10.0, -3.0 * (d / double(kRate)) / seconds));
        Buffer line(b.size(), 0.0f);
        OnePole damp;
        for (size_t i = 0; i < b.size(); ++i) {
            const float back = i >= d ? line[i - d] : 0.0f;
            line[i] = b[i] + damp.lowpass(back, 5000.0) * fb;
            out[i] += back;
        }
    }
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += out[i] * wet * 0.25f;
}

} // namespace datagen::synth
