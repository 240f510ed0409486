/*
 * Implements the sequencer declared alongside it. Loop sums panned mono sounds into two
 * equal-length channels whose writes wrap modulo the frame count, then offers echo, DC removal and
 * level steps before interleaving. Timing turns step indices into frame offsets in that loop,
 * Scale maps scale degrees to MIDI notes, and parseStep and notesOf turn pattern strings into note
 * events. Each voice function renders one hit or note as a new mono buffer from synth oscillators,
 * filters and envelopes. A caller picks a frame with Timing, renders a voice and adds it to a
 * Loop.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cmath>

namespace datagen::seq {

using namespace synth;

void Loop::add(const Buffer& mono, size_t start, float gain, float pan)
{
    const size_t n = frames();
    // An empty loop has nowhere to write, and start % 0 below would be a modulo by zero.
    if (n == 0)
        return;
    // Maps pan -1..1 onto 0..pi/2 so that cos and sin give equal-power gains. Pan -1 gives left =
    // gain and right = 0, pan 0 gives both gain × 0.707, and out-of-range pans are clamped first.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    const float gl = gain * static_cast<float>(std::cos(angle));
    const float gr = gain * static_cast<float>(std::sin(angle));
    // The start is taken modulo the length, and the index wraps each time it reaches n. A sound
    // longer than the loop therefore laps over its own beginning and adds on top of it.
    size_t at = start % n;
    for (float s : mono) {
        m_left[at] += s * gl;
        m_right[at] += s * gr;
        if (++at == n)
            at = 0;
    }
}

void Loop::mix(const Loop& other, float gain)
{
    // Only the frames both loops share are mixed; any extra frames of either loop are left as they
    // are.
    const size_t n = std::min(frames(), other.frames());
    for (size_t i = 0; i < n; ++i) {
        m_left[i] += other.m_left[i] * gain;
        m_right[i] += other.m_right[i] * gain;
    }
}

void Loop::echo(size_t delayFrames, float feedback, float wet, int taps)
{
    const size_t n = frames();
    if (n == 0 || delayFrames == 0)
        return;
    // Every tap reads from these dry copies, never from m_left or m_right. Echoes therefore do not
    // feed later echoes, and each tap's level comes only from g.
    const Buffer dryL = m_left, dryR = m_right;
    float g = wet;
    // Tap k lands k × delay frames later with gain wet × feedback^(k-1). With wet 0.4 and feedback
    // 0.5 the taps are 0.4, 0.2 and 0.1. A taps value below 1 adds nothing.
    for (int k = 1; k <= taps; ++k, g *= feedback) {
        // The shift wraps around the loop: with n = 8 and a delay of 3, tap 3 shifts by 9 % 8 = 1.
        const size_t shift = (delayFrames * static_cast<size_t>(k)) % n;
        // Odd taps swap sides, so the left hears the right's dry signal. Even taps stay on their
        // own side, so the echo alternates.
        const bool cross = (k % 2) == 1;
        const Buffer& toL = cross ? dryR : dryL;
        const Buffer& toR = cross ? dryL : dryR;
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting keeps the unsigned index from going below zero.
            const size_t from = (i + n - shift) % n;
            m_left[i] += toL[from] * g;
            m_right[i] += toR[from] * g;
        }
    }
}

float Loop::peak() const
{
    return std::max(synth::peak(m_left), synth::peak(m_right));
}

void Loop::normalize(float target)
{
    // A silent loop (peak 0) is left untouched instead of being divided by zero.
    const float p = peak();
    if (p > 0.0f)
        scale(target / p);
}

void Loop::removeDc(double cutoffHz)
{
    for (Buffer* side : {&m_left, &m_right}) {
        Buffer& b = *side;
        if (b.empty())
            continue;
        // The first pass only settles the filter on the loop's own end; the second is kept.
        Svf hp;
        for (float s : b)
            hp.highpass(s, cutoffHz, 0.707);
        for (float& s : b)
            s = hp.highpass(s, cutoffHz, 0.707);
        // Any constant offset the filter leaves is removed by subtracting this side's own mean.
        double mean = 0.0;
        for (float s : b)
            mean += s;
        mean /= static_cast<double>(b.size());
        for (float& s : b)
            s -= static_cast<float>(mean);
    }
}

void Loop::scale(float gain)
{
    for (float& s : m_left)
        s *= gain;
    for (float& s : m_right)
        s *= gain;
}

std::vector<float> Loop::interleaved() const
{
    // Frame i occupies slot 2i (left) and slot 2i+1 (right).
    std::vector<float> out(frames() * 2);
    for (size_t i = 0; i < frames(); ++i) {
        out[2 * i] = m_left[i];
        out[2 * i + 1] = m_right[i];
    }
    return out;
}

size_t Timing::stepFrame(long step) const
{
    const long total = totalSteps();
    // With no steps, or for step 0 or a negative step, the frame is 0.
    if (total <= 0 || step <= 0)
        return 0;
    // Multiplies before dividing, in 64-bit unsigned arithmetic, so rounding happens once. With
    // 88200 frames over 16 steps, step 3 lands at 264600 / 16 = 16537 (16537.5 rounded down), and
    // step 16 lands exactly at 88200.
    return static_cast<size_t>(static_cast<unsigned long long>(step) * loopFrames /
                               static_cast<unsigned long long>(total));
}

double Timing::stepSeconds() const
{
    // Loop seconds divided by the step count: 88200 frames and 16 steps at 44100 frames a second
    // give 0.125 s per step.
    return static_cast<double>(loopFrames) / totalSteps() / kRate;
}

double Timing::bpm() const
{
    // A beat is stepsPerBeat steps, so 0.125 s steps at 4 a beat make a 0.5 s beat, which is 120
    // bpm.
    return 60.0 / (stepSeconds() * stepsPerBeat);
}

int Scale::note(int degree) const
{
    const int n = static_cast<int>(steps.size());
    // With no scale steps, every degree gives the root.
    if (n == 0)
        return root;
    // Floor division, so negative degrees fall into lower octaves. In a seven-step scale, degree
    // -1 gives octave -1 and index 6, and degree 9 gives octave 1 and index 2.
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int index = degree - octave * n;
    // For major on 60, degree -1 is 60 - 12 + 11 = 59.
    return root + 12 * octave + steps[static_cast<size_t>(index)];
}

Scale Scale::major(int root) { return {root, {0, 2, 4, 5, 7, 9, 11}}; }
Scale Scale::minor(int root) { return {root, {0, 2, 3, 5, 7, 8, 10}}; }
Scale Scale::dorian(int root) { return {root, {0, 2, 3, 5, 7, 9, 10}}; }
Scale Scale::phrygian(int root) { return {root, {0, 1, 3, 5, 7, 8, 10}}; }
Scale Scale::lydian(int root) { return {root, {0, 2, 4, 6, 7, 9, 11}}; }
Scale Scale::mixolydian(int root) { return {root, {0, 2, 4, 5, 7, 9, 10}}; }
Scale Scale::harmonicMinor(int root) { return {root, {0, 2, 3, 5, 7, 8, 11}}; }

Step parseStep(char c)
{
    // Any character not matched below, including '.', stays a Rest with degree 0.
    Step s;
    if (c == '-') {
        s.kind = Step::Hold;
    } else if (c == 'x' || c == 'X' || c == 'o' || c == 'O') {
        s.kind = Step::Hit;
        s.accent = (c == 'X' || c == 'O');
        s.open = (c == 'o' || c == 'O');
    } else if (c >= '0' && c <= '9') {
        s.kind = Step::Hit;
        s.degree = c - '0';
    } else if (c >= 'a' && c <= 'g') {
        s.kind = Step::Hit;
        // 'a' gives -1 and 'g' gives -7, so letters count steps below the chord root.
        s.degree = -(c - 'a' + 1);
    } else if (c >= 'A' && c <= 'J') {
        s.kind = Step::Hit;
        // Upper case starts at 'A' = 0, so 'A'..'J' mirror '0'..'9' with an accent.
        s.degree = c - 'A';
        s.accent = true;
    }
    return s;
}

std::vector<NoteEvent> notesOf(const std::string& pattern)
{
    std::vector<NoteEvent> notes;
    bool holding = false;
    // Each hit starts a note at its character index. A hold lengthens the most recent note only
    // while no rest has come between, so a '-' at the start or after a '.' is dropped. "x--.x-"
    // gives notes at step 0 (length 3) and step 4 (length 2).
    for (size_t i = 0; i < pattern.size(); ++i) {
        const Step s = parseStep(pattern[i]);
        if (s.kind == Step::Hit) {
            NoteEvent e;
            e.step = static_cast<int>(i);
            e.degree = s.degree;
            e.accent = s.accent;
            e.open = s.open;
            notes.push_back(e);
            holding = true;
        } else if (s.kind == Step::Hold && holding) {
            ++notes.back().length;
        } else {
            holding = false;
        }
    }
    return notes;
}

namespace voice {

Buffer kick(double pitch, double decay, float click)
{
    // Length is three times the decay, but at least 0.25 s.
    Buffer b(frames(std::max(0.25, decay * 3.0)));
    Osc body(Wave::Sine);
    Noise noise(0x1234u);
    OnePole hp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The body starts at 168 × pitch Hz and falls toward 48 × pitch Hz with a 30 ms time
        // constant.
        const double hz = pitch * (48.0 + 120.0 * std::exp(-t / 0.03));
        float s = body.next(hz) * static_cast<float>(expDecay(t, decay));
        // The click is noise high-passed at 1500 Hz, scaled by click, and gone within a few
        // milliseconds.
        s += hp.highpass(noise.next(), 1500.0) * click * static_cast<float>(expDecay(t, 0.004));
        b[i] = saturate(s, 1.6f);
    }
    fadeEnds(b, 0.0);
    return b;
}

Buffer snare(double tone, double decay, uint32_t seed)
{
    Buffer b(frames(decay * 4.0));
    Osc a(Wave::Sine), c(Wave::Sine);
    Noise noise(seed * 7919u + 17u);
    Svf bp;
    OnePole hp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Two sines at tone and 1.74 × tone form a body that always decays over 45 ms; the decay
        // argument shapes only the noise.
        const float body = (a.next(tone) + 0.5f * c.next(tone * 1.74)) *
                           static_cast<float>(expDecay(t, 0.045));
        // Noise is band-passed at 3500 Hz, then high-passed at 900 Hz.
        const float n = hp.highpass(bp.bandpass(noise.next(), 3500.0, 0.7), 900.0);
        b[i] = 0.6f * body + 0.9f * n * static_cast<float>(expDecay(t, decay));
    }
    return b;
}

Buffer clap(uint32_t seed)
{
    Buffer b(frames(0.35));
    Noise noise(seed * 104729u + 3u);
    Svf bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 0.0;
        // Three 6 ms bursts start at 0, 11 and 22 ms, then an 80 ms tail at 33 ms. Each is gated
        // to zero before its start time, and they are combined by max rather than summed.
        for (int k = 0; k < 3; ++k)
            env = std::max(env, expDecay(t - 0.011 * k, 0.006) * (t >= 0.011 * k ? 1.0 : 0.0));
        env = std::max(env, 0.6 * expDecay(t - 0.033, 0.08) * (t >= 0.033 ? 1.0 : 0.0));
        b[i] = bp.bandpass(noise.next(), 1200.0, 1.5) * static_cast<float>(env) * 2.0f;
    }
    return b;
}

Buffer hat(bool open, uint32_t seed)
{
    const double decay = open ? 0.22 : 0.035;
    // Open hats ring for 0.22 s in a 0.88 s buffer; closed hats ring for 0.035 s in a 0.14 s
    // buffer.
    Buffer b(frames(decay * 4.0));
    // Against the 200 Hz base below, these give square partials at 400, 600, 832, 1086, 1358 and
    // 1642 Hz.
    static const double ratios[] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    Osc metal[6] = {Osc(Wave::Square), Osc(Wave::Square), Osc(Wave::Square),
                    Osc(Wave::Square), Osc(Wave::Square), Osc(Wave::Square)};
    Noise noise(seed * 2654435761u + 11u);
    Svf hp1, hp2;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        float m = 0.0f;
        for (int k = 0; k < 6; ++k)
            m += metal[k].next(40.0 * ratios[k] * 5.0);
        const float x = 0.12f * m + 0.6f * noise.next();
        // Two high-passes in series at 7 kHz leave only the top of the metal-and-noise mix.
        const float y = hp2.highpass(hp1.highpass(x, 7000.0), 7000.0);
        // A 0.8 ms linear ramp softens the onset.
        b[i] = y * static_cast<float>(expDecay(t, decay) * std::min(1.0, t / 0.0008));
    }
    return b;
}

Buffer tom(double hz, double decay)
{
    Buffer b(frames(decay * 4.0));
    Osc body(Wave::Sine);
    Noise noise(0xBEEFu);
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Pitch starts at 1.6 × hz and settles to hz with a 40 ms time constant.
        const double f = hz * (1.0 + 0.6 * std::exp(-t / 0.04));
        const float n = lp.lowpass(noise.next(), 2000.0) * static_cast<float>(expDecay(t, 0.02));
        b[i] = saturate((body.next(f) + 0.4f * n) * static_cast<float>(expDecay(t, decay)), 1.3f);
    }
    return b;
}

Buffer crash(double seconds, uint32_t seed)
{
    Buffer b(frames(seconds));
    Noise noise(seed * 40503u + 5u);
    Osc metal[3] = {Osc(Wave::Square), Osc(Wave::Square), Osc(Wave::Square)};
    Svf hp, bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three fixed square tones, the same for every crash whatever the seed.
        const float m = metal[0].next(587.0) + metal[1].next(845.0) + metal[2].next(1253.0);
        const float x = hp.highpass(noise.next() + 0.15f * m, 3500.0);
        // The decay is a quarter of the length, so a longer crash rings proportionally longer; a 2
        // ms ramp opens it.
        b[i] = (x + 0.3f * bp.bandpass(x, 9000.0, 1.0)) *
               static_cast<float>(expDecay(t, seconds / 4.0) * std::min(1.0, t / 0.002));
    }
    fadeEnds(b, 30.0);
    return b;
}

Buffer shaker(uint32_t seed)
{
    Buffer b(frames(0.12));
    Noise noise(seed * 69069u + 1u);
    Svf bp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.012) * expDecay(t, 0.035);
        b[i] = bp.bandpass(noise.next(), 6500.0, 1.2) * static_cast<float>(env);
    }
    return b;
}

Buffer bass(double hz, double seconds, const BassStyle& style, bool accent)
{
    // The buffer runs past the held length by the release, so the tail is not cut.
    Buffer b(frames(seconds + style.release));
    Osc osc(style.wave), sub(Wave::Sine);
    Svf lp;
    // An accent makes the filter's opening at the attack 1.6 times wider.
    const double open = style.envCutoff * (accent ? 1.6 : 1.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = adsr(t, 0.003, 0.12, 0.75, style.release, seconds);
        // Cutoff starts at cutoff + open and falls back to cutoff with time constant envTime.
        const double cutoff = style.cutoff + open * std::exp(-t / style.envTime);
        float x = lp.lowpass(osc.next(hz), cutoff, style.resonance) + style.sub * sub.next(hz / 2.0);
        b[i] = saturate(x * static_cast<float>(env), style.drive);
    }
    return b;
}

Buffer lead(double hz, double seconds, const LeadStyle& style, double fromHz)
{
    Buffer b(frames(seconds + style.release));
    Osc a(style.wave), c(style.wave, 0.37);
    a.setPulseWidth(style.pulseWidth);
    c.setPulseWidth(style.pulseWidth);
    Osc lfo(Wave::Sine);
    Svf lp;
    // Frequency ratio for detuneCents: 8 cents is about 1.0046.
    const double detune = std::pow(2.0, style.detuneCents / 1200.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = hz;
        // Glide runs only when a glide time is set and a previous pitch is given.
        if (style.glide > 0.0 && fromHz > 0.0)
            f = sweep(t, style.glide, fromHz, hz);
        // Vibrato depth ramps from 0 to vibratoCents over 0.2 s, starting at vibratoDelay.
        const double depth = std::clamp((t - style.vibratoDelay) / 0.2, 0.0, 1.0) *
                             style.vibratoCents;
        f *= std::pow(2.0, depth * lfo.next(style.vibratoHz) / 1200.0);
        const double env = adsr(t, style.attack, style.decay, style.sustain, style.release, seconds);
        const float x = 0.5f * (a.next(f) + c.next(f * detune));
        // Cutoff starts at 1.4 × style.cutoff and settles to 0.6 × style.cutoff with a 150 ms time
        // constant.
        const double cutoff = style.cutoff * (0.6 + 0.8 * std::exp(-t / 0.15));
        b[i] = lp.lowpass(x, cutoff, 0.9) * static_cast<float>(env);
    }
    return b;
}

Buffer pluck(double hz, double seconds, double bright, uint32_t seed)
{
    const double release = 0.05;
    Buffer b(frames(seconds + release));
    // The delay line holds one period of the pitch, with a minimum of 2 samples: 220 Hz gives
    // round(200.45) = 200.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz)));
    Buffer line(period);
    Noise noise(seed * 2246822519u + 7u);
    OnePole shape;
    // bright 0 fills the line with noise low-passed at 800 Hz; bright 1 uses 9800 Hz.
    for (float& s : line)
        s = shape.lowpass(noise.next(), 800.0 + bright * 9000.0);
    // Decay about 60 dB in two seconds whatever the pitch.
    const float loss = static_cast<float>(std::pow(10.0, -3.0 / (2.0 * hz)));
    float last = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const size_t k = i % period;
        const float y = line[k];
        // Each sample read is averaged with the one read before it and written back scaled by
        // loss. Every pass therefore dulls high harmonics faster than low ones.
        const float avg = 0.5f * (y + last);
        last = y;
        line[k] = avg * loss;
        const double t = static_cast<double>(i) / kRate;
        b[i] = y * static_cast<float>(adsr(t, 0.001, 0.01, 1.0, release, seconds));
    }
    return b;
}

Buffer bell(double hz, double seconds, double ratio, double index)
{
    Buffer b(frames(seconds));
    Osc mod(Wave::Sine);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The modulation index falls with a time constant of a quarter of the length, so the tone
        // grows purer as it fades.
        const double m = index * expDecay(t, seconds * 0.25) * mod.next(hz * ratio);
        const double s = std::sin(2.0 * kPi * phase + m);
        phase += hz / kRate;
        // Phase is kept in [0, 1) so it keeps its precision over long notes.
        phase -= std::floor(phase);
        b[i] = static_cast<float>(s * expDecay(t, seconds * 0.3) * std::min(1.0, t / 0.002));
    }
    fadeEnds(b, 5.0);
    return b;
}

Buffer pad(const std::vector<double>& hz, double seconds, double cutoff)
{
    const double release = 0.6;
    Buffer b(frames(seconds + release), 0.0f);
    static const double cents[] = {-9.0, 0.0, 7.0};
    int k = 0;
    for (double f : hz) {
        for (double c : cents) {
            // k counts across every pitch, so each saw gets a distinct second argument: 0.13,
            // 0.26, and so on.
            Osc o(Wave::Saw, 0.13 * ++k);
            const double fc = f * std::pow(2.0, c / 1200.0);
            for (size_t i = 0; i < b.size(); ++i)
                b[i] += o.next(fc);
        }
    }
    Svf lp;
    // The attack is 30% of the note, but at most 0.5 s.
    const double attack = std::min(0.5, seconds * 0.3);
    // Divides by the number of saws, three per pitch; an empty chord yields silence.
    const float scale = hz.empty() ? 0.0f : 1.0f / static_cast<float>(hz.size() * 3);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = lp.lowpass(b[i] * scale, cutoff, 0.6) *
               static_cast<float>(adsr(t, attack, 0.3, 0.85, release, seconds));
    }
    return b;
}

} // namespace voice

} // namespace datagen::seq
