#pragma once
// The generator's synthesizer: oscillators, noise, envelopes, filters and a few shaping helpers.
// Everything works on mono float buffers at 44.1 kHz; sounds and music voices are built from
// these parts. No clocks and only seeded noise, so the same call gives the same samples.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen::synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<float>;

// Frames in a duration (rounded to the nearest frame).
size_t frames(double seconds);
// Frequency of a MIDI note (69 = A 440 Hz).
double midiHz(double note);

// A fixed-seed noise source (xorshift32): white noise in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2545F491u) : m_state(seed ? seed : 1u) {}
    float next();
    // Uniform in 0..1.
    double uniform();

private:
    uint32_t m_state;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A band-limited oscillator (polyBLEP edges for saw and square) with a running phase, so the
// frequency may change every sample (sweeps, vibrato) without clicks.
class Osc {
public:
    explicit Osc(Wave wave = Wave::Sine, double phase = 0.0) : m_wave(wave), m_phase(phase) {}
    float next(double hz);
    void setPulseWidth(double width) { m_width = width; }

private:
    Wave m_wave;
    double m_phase;
    double m_width = 0.5;
};

// One-pole filters (6 dB/octave): smoothing and removing rumble.
class OnePole {
public:
    float lowpass(float x, double cutoffHz);
    float highpass(float x, double cutoffHz);

private:
    float m_z = 0.0f;
};

// A state-variable filter (trapezoidal, stable at any cutoff below Nyquist); q around 0.5..10.
class Svf {
public:
    struct Out { float low, band, high; };
    Out process(float x, double cutoffHz, double q);
    float lowpass(float x, double cutoffHz, double q = 0.707) { return process(x, cutoffHz, q).low; }
    float bandpass(float x, double cutoffHz, double q = 2.0) { return process(x, cutoffHz, q).band; }
    float highpass(float x, double cutoffHz, double q = 0.707) { return process(x, cutoffHz, q).high; }

private:
    double m_ic1 = 0.0, m_ic2 = 0.0;
};

// Envelope level at time t (seconds) of a note held for `held` seconds: attack, decay to the
// sustain level, and release after the hold.
double adsr(double t, double attack, double decay, double sustain, double release, double held);
// e^(-t/tau): a struck or plucked decay.
double expDecay(double t, double tau);
// Exponential glide from f0 to f1 over `duration`, then f1.
double sweep(double t, double duration, double f0, double f1);

// Buffer shaping.
float peak(const Buffer& b);
double rms(const Buffer& b, size_t from = 0, size_t count = SIZE_MAX);
// Scales to the given peak (a silent buffer stays silent).
void normalize(Buffer& b, float target);
// Linear fade-in and fade-out of the given milliseconds at both ends.
void fadeEnds(Buffer& b, double ms);
// Soft saturation, for grit in explosions and bass.
float saturate(float x, float drive);
// Adds src into dst at offset with a gain, growing dst when needed.
void mixInto(Buffer& dst, const Buffer& src, size_t offset = 0, float gain = 1.0f);
// The "heard from afar" variant: lowpassed, the attack softened, quieter.
Buffer distant(const Buffer& near, double cutoffHz, float gain);
// A short room: a few feedback comb taps, mixed wet into the buffer (grows by the tail).
void addRoom(Buffer& b, double seconds, float wet, uint32_t seed = 1);

} // namespace datagen::synth
