/*
 * Builds each game sound effect as a mono buffer from synth oscillators, noise, filters and
 * envelopes, one function per effect over a few shared shapes. A table pairs each name with its
 * maker, a loop flag, or the name of the sound it is a distant version of. render looks a name up
 * and makes the sound. It passes distant variants through the distance filter, fades the edges of
 * non-looping sounds, then levels by peak and RMS. makeSounds writes every name in table order as
 * a WAV file under sfx/.
 */
#include "Sounds.h"

#include <cmath>
#include <cstdio>

#include "Generators.h"
#include "Sequencer.h"

namespace datagen {

namespace sounds {

namespace {

using namespace synth;

// --- Shared shapes ------------------------------------------------------------------------------

// A buffer of `seconds` filled by f(t).
template <class F>
Buffer gen(double seconds, F f)
{
    // Samples f at t = i / kRate in increasing order, one call per frame. Oscillators and filters
    // captured by reference in the lambda therefore advance exactly one sample per call.
    Buffer b(frames(seconds));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(f(static_cast<double>(i) / kRate));
    return b;
}

Buffer delayed(const Buffer& b, double seconds)
{
    // Silence of the given length, followed by the whole of b.
    Buffer out(frames(seconds), 0.0f);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

Buffer sum(std::initializer_list<std::pair<Buffer, float>> parts)
{
    Buffer out;
    // Each part is mixed in at frame 0 with its own gain, in list order.
    for (const auto& [b, g] : parts)
        mixInto(out, b, 0, g);
    return out;
}

// A low thump that drops in pitch.
Buffer thump(double seconds, double fromHz, double toHz, double decay)
{
    Osc o(Wave::Sine);
    return gen(seconds, [&](double t) {
        // The pitch sweep takes 60% of the decay time to travel from fromHz to toHz.
        return o.next(sweep(t, decay * 0.6, fromHz, toHz)) * expDecay(t, decay);
    });
}

// An explosion: a deep thump, a noise body whose brightness falls away, and crackle in the tail.
Buffer explosion(double seconds, double lowHz, double bright, uint32_t seed)
{
    Osc low(Wave::Sine);
    Noise n(seed), crackle(seed * 31u + 7u);
    Svf lp, lp2;
    float spark = 0.0f;
    return gen(seconds, [&](double t) {
        // The low sine starts at three times lowHz and drops toward lowHz with a 40 ms time
        // constant.
        const double body = low.next(lowHz * (1.0 + 2.0 * std::exp(-t / 0.04))) *
                            expDecay(t, 0.22);
        // Brightness falls from 150 + bright × 5000 Hz toward 150 Hz, with a time constant of 18%
        // of the length.
        const double cutoff = 150.0 + bright * 5000.0 * std::exp(-t / (seconds * 0.18));
        const double rumble = lp2.lowpass(lp.lowpass(n.next(), cutoff, 0.8), cutoff * 1.5) *
                              std::min(1.0, t / 0.004) * expDecay(t, seconds * 0.3);
        // On each sample a new spark starts with probability 0.002 × e^(-2t/seconds), so the
        // crackle thins out over the sound. Between sparks the value shrinks by 3% per sample.
        if (crackle.uniform() < 0.002 * std::exp(-t / seconds * 2.0))
            spark = crackle.next();
        spark *= 0.97f;
        // Saturation at 2.2 bounds the sum of the three layers.
        return saturate(static_cast<float>(0.9 * body + 1.4 * rumble + 0.3 * spark), 2.2f);
    });
}

// Water: noise through a band that falls in pitch, with a few bubbles rising after it.
Buffer splash(double seconds, double fromHz, double toHz, int bubbles, uint32_t seed)
{
    Noise n(seed);
    Svf bp;
    OnePole hp;
    Buffer b = gen(seconds, [&](double t) {
        const double hz = sweep(t, seconds * 0.7, fromHz, toHz);
        return hp.highpass(bp.bandpass(n.next(), hz, 1.2), 120.0) * std::min(1.0, t / 0.012) *
               expDecay(t, seconds * 0.28) * 1.8;
    });
    // A second generator, seeded from seed, picks bubble times and pitches. Each splash repeats
    // exactly for the same seed, and the water noise is left undisturbed.
    Noise place(seed * 13u + 1u);
    for (int k = 0; k < bubbles; ++k) {
        // Bubble times are offset by 0.05 s and scaled by 0.6 × seconds. Each bubble's pitch rises
        // to 1.72 × its start over its 60 ms.
        const double at = 0.05 + place.uniform() * seconds * 0.6;
        const double hz = 500.0 + place.uniform() * 900.0;
        Osc o(Wave::Sine);
        Buffer bubble = gen(0.06, [&](double t) {
            return o.next(hz * (1.0 + t * 12.0)) * expDecay(t, 0.015);
        });
        mixInto(b, bubble, frames(at), 0.35f);
    }
    return b;
}

// A shot: a pitch drop on a square wave under a bright noise burst.
Buffer shot(double fromHz, double toHz, double seconds, double noise, double hpHz, uint32_t seed)
{
    Osc o(Wave::Square);
    Noise n(seed);
    Svf hp;
    return gen(seconds, [&](double t) {
        // The tone sweeps over 60% of the length and decays with a time constant of length / 3.5.
        // The noise burst dies faster, at length / 6, and its level is set by noise.
        const double tone = o.next(sweep(t, seconds * 0.6, fromHz, toHz)) * expDecay(t, seconds / 3.5);
        const double burst = hp.highpass(n.next(), hpHz) * expDecay(t, seconds / 6.0);
        return 0.6 * tone + noise * burst;
    });
}

// A short tone for menus and pickups: held for `seconds`, then a release that dies away
// exponentially (the buffer runs on until it is some 50 dB down), so it ends in silence
// rather than being cut off.
constexpr double kBlipRelease = 0.012;

Buffer blip(double hz, double seconds, Wave wave = Wave::Square)
{
    Osc o(wave);
    Svf lp;
    // The last 10 ms of the requested length go to the release instead; a length under 10 ms holds
    // for zero.
    const double held = std::max(0.0, seconds - 0.01);
    // Buffer length is the hold plus six release time constants: blip(660, 0.045) holds 0.035 s
    // and lasts 0.107 s.
    return gen(held + 6.0 * kBlipRelease, [&](double t) {
        const double env = t < held ? adsr(t, 0.002, 0.02, 0.6, 0.0, held)
                                    : adsr(held, 0.002, 0.02, 0.6, 0.0, held) * expDecay(t - held, kBlipRelease);
        return lp.lowpass(o.next(hz), 5000.0) * env;
    });
}

// Tones one after another.
Buffer sequence(const std::vector<double>& hz, double each, Wave wave = Wave::Square)
{
    Buffer out;
    for (size_t k = 0; k < hz.size(); ++k)
        mixInto(out, blip(hz[k], each, wave), frames(each * static_cast<double>(k)));
    return out;
}

// Air rushing: band-passed noise sweeping between two pitches, swelling in and out.
Buffer whoosh(double seconds, double fromHz, double toHz, double q, uint32_t seed)
{
    Noise n(seed);
    Svf bp;
    return gen(seconds, [&](double t) {
        const double x = t / seconds;
        // The sin² swell peaks at x ≈ 0.38 and reaches zero at x = 1/1.3 ≈ 0.77; from there the
        // clamp holds it at sin(π) = 0.
        return bp.bandpass(n.next(), sweep(t, seconds, fromHz, toHz), q) *
               std::pow(std::sin(kPi * std::min(1.0, x * 1.3 + 0.0)), 2.0) * 2.0;
    });
}

// A struck bit of metal: inharmonic FM partials and a click.
Buffer clank(double hz, double seconds, uint32_t seed)
{
    Osc mod(Wave::Sine), mod2(Wave::Sine);
    double phase = 0.0, phase2 = 0.0;
    Noise n(seed);
    Svf bp;
    return gen(seconds, [&](double t) {
        // Carrier phase is integrated by hand so the modulator can be added inside the sine. Its
        // index of 3 decays over 50 ms, so the strike is bright and the ring purer.
        const double m = 3.0 * expDecay(t, 0.05) * mod.next(hz * 1.41);
        const double a = std::sin(2.0 * kPi * phase + m);
        // A second, inharmonic partial at 2.76 × hz, with a fixed light modulation at 3.7 × hz.
        const double b = std::sin(2.0 * kPi * phase2 + 0.5 * mod2.next(hz * 3.7));
        phase += hz / kRate;
        phase2 += hz * 2.76 / kRate;
        phase -= std::floor(phase);
        phase2 -= std::floor(phase2);
        const double click = bp.bandpass(n.next(), 3000.0, 3.0) * expDecay(t, 0.006);
        return (0.6 * a + 0.3 * b) * expDecay(t, seconds * 0.25) + 1.5 * click;
    });
}

// A bell-like chime for pickups and messages.
Buffer chime(double hz, double seconds = 0.7)
{
    return seq::voice::bell(hz, seconds, 3.5, 1.5);
}

// A projector's sprocket click.
Buffer sprocket(uint32_t seed)
{
    Noise n(seed);
    Svf bp;
    return gen(0.004, [&](double t) {
        return bp.bandpass(n.next(), 2400.0, 2.5) * expDecay(t, 0.0008) * 3.0;
    });
}

// --- The effects, one function each -------------------------------------------------------------

Buffer sndacespawn()
{
    Osc engine(Wave::Saw);
    Svf lp;
    const double seconds = 0.9;
    Buffer tone = gen(seconds, [&](double t) {
        const double x = t / seconds;
        // The engine saw rises from 160 to 420 Hz under a filter opening from 600 to 3100 Hz. A
        // half-sine shape makes it start and end at zero.
        return lp.lowpass(engine.next(sweep(t, seconds, 160.0, 420.0)), 600.0 + 2500.0 * x) *
               std::sin(kPi * x);
    });
    return sum({{whoosh(seconds, 400.0, 3500.0, 1.5, 101), 1.0f}, {tone, 0.5f}});
}

Buffer sndadd1() { return sequence({880.0, 1320.0}, 0.05); }
Buffer sndadd2() { return sequence({988.0, 1480.0}, 0.05); }
Buffer sndadd3() { return sequence({1175.0, 1760.0}, 0.05); }

Buffer sndboatdie()
{
    // The splash enters 0.12 s after the blast.
    return sum({{explosion(1.3, 50.0, 0.5, 201), 1.0f},
                {delayed(splash(1.0, 2200.0, 300.0, 6, 202), 0.12), 0.6f}});
}

// The boost kicking in: a rush of air and a rumble that swell at once and die away slowly.
Buffer sndboost()
{
    Osc rumble(Wave::Saw);
    Svf lp, bp;
    Noise n(301);
    const double seconds = 0.9;
    // Rises in 40 ms, holds until 0.2 s, then falls with a 110 ms time constant. Both layers share
    // it, so they swell and fade together.
    auto env = [](double t) { return std::min(1.0, t / 0.04) * (t < 0.2 ? 1.0 : expDecay(t - 0.2, 0.11)); };
    Buffer low = gen(seconds, [&](double t) {
        return lp.lowpass(rumble.next(55.0 + 30.0 * t), 300.0) * env(t);
    });
    Buffer air = gen(seconds, [&](double t) {
        return bp.bandpass(n.next(), sweep(t, 0.4, 300.0, 2600.0), 1.2) * env(t) * 2.0;
    });
    return sum({{air, 1.0f}, {low, 0.5f}});
}

Buffer sndbullet() { return shot(1400.0, 300.0, 0.09, 0.6, 2000.0, 401); }

Buffer sndcannon()
{
    Noise n(501);
    Svf lp;
    Buffer blast = gen(0.6, [&](double t) {
        // Noise whose low-pass falls from 2000 Hz toward 200 Hz with a 50 ms time constant, behind
        // a 2 ms onset ramp.
        return lp.lowpass(n.next(), 200.0 + 1800.0 * std::exp(-t / 0.05), 0.7) *
               std::min(1.0, t / 0.002) * expDecay(t, 0.12);
    });
    return sum({{thump(0.6, 140.0, 42.0, 0.15), 1.0f}, {blast, 1.3f}});
}

Buffer sndcannonexplo() { return explosion(0.9, 55.0, 0.7, 601); }

Buffer sndcannonfail()
{
    Noise n(701);
    Svf lp, lp2;
    Osc buzz(Wave::Square);
    Buffer clunk = gen(0.06, [&](double t) {
        return lp.lowpass(n.next(), 800.0) * expDecay(t, 0.015) * 2.0;
    });
    Buffer fall = gen(0.28, [&](double t) {
        // The fall holds for 0.23 s and releases over 0.05 s, filling its 0.28 s buffer; it enters
        // 20 ms after the clunk.
        return lp2.lowpass(buzz.next(sweep(t, 0.28, 220.0, 90.0)), 900.0) *
               adsr(t, 0.005, 0.05, 0.7, 0.05, 0.23);
    });
    return sum({{clunk, 1.0f}, {delayed(fall, 0.02), 0.6f}});
}

Buffer sndcannonreload()
{
    Noise n(801);
    Svf hp;
    Buffer slide = gen(0.16, [&](double t) {
        return hp.highpass(n.next(), 2500.0) * 0.15 * std::sin(kPi * t / 0.16);
    });
    // A clank, then the slide at 30 ms, then a higher clank at 190 ms.
    return sum({{clank(1800.0, 0.1, 802), 0.7f},
                {delayed(slide, 0.03), 1.0f},
                {delayed(clank(2300.0, 0.15, 803), 0.19), 1.0f}});
}

Buffer sndcombodrop()
{
    Osc o(Wave::Saw);
    Svf lp;
    return gen(0.5, [&](double t) {
        // Pitch and cutoff fall together over 0.45 s, under a ±20% amplitude wobble at 12 Hz.
        return lp.lowpass(o.next(sweep(t, 0.45, 880.0, 180.0)), sweep(t, 0.45, 4000.0, 500.0)) *
               adsr(t, 0.005, 0.1, 0.8, 0.05, 0.45) * (0.8 + 0.2 * std::sin(2.0 * kPi * 12.0 * t));
    });
}

Buffer snddeny()
{
    // Two identical low blips, 120 ms apart.
    return sum({{blip(150.0, 0.09), 1.0f}, {delayed(blip(150.0, 0.09), 0.12), 1.0f}});
}

Buffer sndebullet() { return shot(900.0, 250.0, 0.12, 0.3, 1500.0, 901); }

Buffer sndebullet2()
{
    Osc o(Wave::Saw);
    Svf bp;
    return gen(0.15, [&](double t) {
        const double hz = sweep(t, 0.15, 2400.0, 300.0);
        // The band-pass follows 1.5 × the falling pitch, keeping the same overtone region of the
        // saw through the sweep.
        return bp.bandpass(o.next(hz), hz * 1.5, 3.0) * expDecay(t, 0.05) * 2.0;
    });
}

Buffer sndexplom() { return explosion(0.8, 60.0, 0.6, 1001); }

Buffer sndgungine()
{
    Noise n(1101);
    Svf hp;
    Buffer burst = gen(0.18, [&](double t) {
        return hp.highpass(n.next(), 600.0) * expDecay(t, 0.035);
    });
    return sum({{thump(0.18, 110.0, 50.0, 0.05), 1.0f},
                {burst, 0.8f},
                {shot(700.0, 200.0, 0.14, 0.2, 1500.0, 1102), 0.6f}});
}

Buffer sndhangar()
{
    Buffer b = sum({{clank(220.0, 0.5, 1201), 1.0f}, {delayed(clank(330.0, 0.3, 1202), 0.09), 0.5f}});
    // One addRoom call after the sum covers both clanks.
    addRoom(b, 0.6, 0.6f, 1203);
    return b;
}

// The game restarts this on every healing step, so it is one step long: a soft glassy tick
// (a high sine with a fifth above it) struck and gone within 30 ms, heard as a shimmer when it
// repeats thirty times a second.
Buffer sndheal()
{
    Osc a(Wave::Sine), b(Wave::Sine);
    const double hz = midiHz(91);
    return gen(0.03, [&](double t) {
        // A 1.5 ms ramp, then a 5 ms decay; the 30 ms buffer is six time constants long.
        const double env = std::min(1.0, t / 0.0015) * expDecay(t, 0.005);
        return (a.next(hz) + 0.4 * b.next(hz * 1.5)) * env;
    });
}

Buffer sndhealed()
{
    Buffer out;
    // All three chimes start at frame 0, so they sound as one chord.
    for (double n : {84.0, 88.0, 91.0})
        mixInto(out, chime(midiHz(n)));
    return out;
}

Buffer hit(double bandHz, double toneHz, uint32_t seed)
{
    Noise n(seed);
    Svf bp;
    Osc o(Wave::Square);
    return gen(0.1, [&](double t) {
        // A band of noise for the impact, plus a square whose pitch falls linearly to 80% of
        // toneHz by the end of the buffer.
        return bp.bandpass(n.next(), bandHz, 2.0) * expDecay(t, 0.012) * 2.0 +
               0.5 * o.next(toneHz * (1.0 - 2.0 * t)) * expDecay(t, 0.018);
    });
}

Buffer sndhit1() { return hit(2500.0, 600.0, 1301); }
Buffer sndhit2() { return hit(3200.0, 750.0, 1302); }
Buffer sndhit3() { return hit(2000.0, 500.0, 1303); }
Buffer sndhit4() { return hit(4000.0, 900.0, 1304); }

Buffer sndjetdie()
{
    Osc o(Wave::Saw);
    Svf lp;
    Buffer whine = gen(0.8, [&](double t) {
        return lp.lowpass(o.next(sweep(t, 0.8, 1200.0, 200.0)), 2500.0) * expDecay(t, 0.3);
    });
    return sum({{explosion(1.0, 65.0, 0.8, 1401), 1.0f}, {whine, 0.35f}});
}

// Half a second whose every component (220 Hz harmonics, 24 Hz wobble, 16 Hz tremolo) makes
// whole cycles, so the last sample runs straight on into the first.
Buffer sndlaser()
{
    const size_t n = static_cast<size_t>(kRate / 2);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double buzz = 0.0;
        for (int k = 1; k <= 10; ++k)
            buzz += std::sin(2.0 * kPi * 220.0 * k * t + 0.3 * k) / k;
        // 1760 Hz is the eighth harmonic of 220 Hz, and its 24 Hz phase wobble completes 12 cycles
        // in the half second.
        const double shimmer = std::sin(2.0 * kPi * 1760.0 * t + 2.0 * std::sin(2.0 * kPi * 24.0 * t));
        b[i] = static_cast<float>((0.5 * buzz + 0.4 * shimmer) *
                                  (0.8 + 0.2 * std::sin(2.0 * kPi * 16.0 * t)));
    }
    return b;
}

// The plane thrown off the deck: a deep thump, then air rushing past that rises in pitch as
// it gathers speed.
Buffer sndlaunch()
{
    Noise n(1501), n2(1502);
    Svf bp, lp;
    const double seconds = 1.0;
    Buffer rush = gen(seconds, [&](double t) {
        const double x = t / seconds;
        // Swells over 0.25 s, holds until 70% of the length, then falls with a 70 ms time
        // constant.
        const double swell = std::min(1.0, t / 0.25) * (x < 0.7 ? 1.0 : expDecay(t - 0.7 * seconds, 0.07));
        return bp.bandpass(n.next(), sweep(t, 0.8, 250.0, 2400.0), 1.4) * swell * 2.0;
    });
    Buffer knock = gen(0.25, [&](double t) {
        return lp.lowpass(n2.next(), 400.0, 0.8) * std::min(1.0, t / 0.002) * expDecay(t, 0.04);
    });
    // The rush enters 50 ms after the thump and the knock.
    return sum({{thump(0.6, 130.0, 38.0, 0.14), 1.0f}, {knock, 1.2f}, {delayed(rush, 0.05), 0.55f}});
}

Buffer sndmaxcombo()
{
    Buffer b = sequence({midiHz(72), midiHz(76), midiHz(79), midiHz(84)}, 0.07);
    Osc o(Wave::Square), lfo(Wave::Sine);
    Svf lp;
    Buffer held = gen(0.3, [&](double t) {
        const double hz = midiHz(88) * std::pow(2.0, 0.01 * lfo.next(7.0));
        return lp.lowpass(o.next(hz), 5000.0) * adsr(t, 0.005, 0.05, 0.7, 0.1, 0.2);
    });
    // The held note starts at 0.28 s, after the fourth arpeggio tone has begun at 0.21 s.
    mixInto(b, held, frames(0.28));
    return b;
}

Buffer sndmisempty()
{
    Noise n(1601);
    Svf bp;
    Buffer click = gen(0.02, [&](double t) {
        return bp.bandpass(n.next(), 3500.0, 3.0) * expDecay(t, 0.003) * 3.0;
    });
    return sum({{click, 1.0f}, {delayed(blip(300.0, 0.05), 0.02), 0.5f}});
}

Buffer sndmissile()
{
    Noise n(1701), n2(1702);
    Svf bp, lp;
    return gen(0.7, [&](double t) {
        // Fades in over 30 ms, holds until 0.4 s, then decays with a 100 ms time constant.
        const double env = std::min(1.0, t / 0.03) * (t < 0.4 ? 1.0 : expDecay(t - 0.4, 0.1));
        const double hiss = bp.bandpass(n.next(), sweep(t, 0.5, 800.0, 3000.0), 0.8);
        const double roar = lp.lowpass(n2.next(), 300.0) * 2.0;
        return (hiss + 0.6 * roar) * env;
    });
}

Buffer sndmisspawn() { return sequence({1000.0, 750.0, 1000.0, 750.0}, 0.09); }
Buffer sndmove() { return blip(660.0, 0.045); }

Buffer sndnuke()
{
    // The room is added once, after the two layers are summed.
    Buffer b = sum({{explosion(3.0, 32.0, 1.0, 1801), 1.0f}, {thump(1.5, 60.0, 25.0, 0.5), 0.8f}});
    addRoom(b, 1.0, 0.4f, 1802);
    return b;
}

Buffer sndplanedie()
{
    Osc o(Wave::Square);
    Svf lp;
    Buffer whine = gen(0.5, [&](double t) {
        return lp.lowpass(o.next(sweep(t, 0.5, 900.0, 250.0)), 1800.0) * expDecay(t, 0.15);
    });
    return sum({{explosion(0.9, 70.0, 0.7, 1901), 1.0f}, {whine, 0.25f}});
}

Buffer sndplayerdie()
{
    Osc o(Wave::Square);
    Svf lp;
    Buffer fall = gen(1.2, [&](double t) {
        return lp.lowpass(o.next(sweep(t, 1.2, 600.0, 70.0)), 1500.0) *
               adsr(t, 0.01, 0.2, 0.7, 0.3, 0.9);
    });
    return sum({{explosion(1.5, 45.0, 0.9, 2001), 1.0f}, {fall, 0.35f}});
}

Buffer sndplayerhit()
{
    Noise n(2101);
    OnePole hp;
    float held = 0.0f;
    // i counts calls, which gen makes in frame order, so a new noise sample is taken every sixth
    // frame.
    size_t i = 0;
    Buffer crunch = gen(0.25, [&](double t) {
        if (i++ % 6 == 0) // held samples give the grit of a cheap converter
            held = hp.highpass(n.next(), 500.0);
        return saturate(held * 3.0f, 2.0f) * expDecay(t, 0.05);
    });
    return sum({{crunch, 0.8f}, {thump(0.25, 120.0, 60.0, 0.06), 1.0f}});
}

// One second: 24 sprocket clicks a second over a motor hum of whole-hertz partials; the clicks
// wrap around the end, so the loop has no seam.
Buffer sndprojector()
{
    const size_t n = static_cast<size_t>(kRate);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>((0.25 * std::sin(2.0 * kPi * 48.0 * t) +
                                   0.12 * std::sin(2.0 * kPi * 96.0 * t + 0.5) +
                                   0.05 * std::sin(2.0 * kPi * 240.0 * t)) *
                                  (0.85 + 0.15 * std::sin(2.0 * kPi * 6.0 * t)));
    }
    const Buffer click = sprocket(2201);
    for (int k = 0; k < 24; ++k) {
        // Click k starts at k/24 of the second, rounded down in integer arithmetic; odd clicks are
        // played at 0.55.
        const size_t at = static_cast<size_t>(k) * n / 24;
        const float g = k % 2 ? 0.55f : 1.0f;
        for (size_t j = 0; j < click.size(); ++j)
            b[(at + j) % n] += click[j] * g;
    }
    return b;
}

Buffer sndprojectorstart()
{
    Buffer b = sum({{thump(0.2, 120.0, 60.0, 0.05), 1.0f}, {clank(400.0, 0.15, 2301), 0.5f}});
    const Buffer click = sprocket(2302);
    // The sprockets speed up from 5 to 24 clicks a second as the motor spins up.
    double t = 0.12;
    for (int k = 0; t < 0.9; ++k) {
        // Click levels grow from 0.5 toward 1.0 (0.775 for odd clicks) as t nears 0.9.
        mixInto(b, click, frames(t), 0.5f + 0.5f * static_cast<float>(t / 0.9) * (k % 2 ? 0.55f : 1.0f));
        // The interval is 0.2 s at t = 0.12 and shortens to 1/24 s by t = 0.72, after which the
        // rate stays at 24 a second.
        t += 1.0 / (5.0 + 19.0 * std::min(1.0, (t - 0.12) / 0.6));
    }
    Osc hum(Wave::Sine);
    // The hum sweeps from 15 Hz up to 48 Hz, the lowest partial of sndprojector's hum, and is
    // mixed in from 0.1 s.
    Buffer motor = gen(0.9, [&](double s) {
        return hum.next(sweep(s, 0.7, 15.0, 48.0)) * std::min(1.0, s / 0.5) * 0.25;
    });
    mixInto(b, motor, frames(0.1));
    return b;
}

Buffer sndsfmt()
{
    Buffer out;
    // MIDI notes. Each becomes a pair of saws 1% apart that glide up an octave in 0.7 s while a
    // resonant filter opens from 400 to 6000 Hz.
    const double chord[] = {57, 60, 64, 69};
    for (double note : chord) {
        Osc a(Wave::Saw), c(Wave::Saw, 0.5);
        Svf lp;
        Buffer v = gen(1.0, [&](double t) {
            const double hz = midiHz(note) * sweep(t, 0.7, 1.0, 2.0);
            return lp.lowpass(0.5f * (a.next(hz) + c.next(hz * 1.01)), sweep(t, 0.8, 400.0, 6000.0), 3.0) *
                   adsr(t, 0.05, 0.2, 0.8, 0.2, 0.8);
        });
        mixInto(out, v);
    }
    return out;
}

Buffer sndsplashl() { return splash(1.1, 2500.0, 250.0, 8, 2401); }
Buffer sndsplashm() { return splash(0.6, 3000.0, 400.0, 4, 2501); }

Buffer sndspread()
{
    // Three shots 15 ms apart, with slightly different pitches and falling gains.
    return sum({{shot(1600.0, 400.0, 0.1, 0.4, 2200.0, 2601), 1.0f},
                {delayed(shot(1800.0, 450.0, 0.1, 0.4, 2200.0, 2602), 0.015), 0.8f},
                {delayed(shot(1400.0, 350.0, 0.1, 0.4, 2200.0, 2603), 0.03), 0.7f}});
}

Buffer sndswap()
{
    return sum({{sequence({700.0, 1050.0}, 0.06, Wave::Triangle), 1.0f},
                {whoosh(0.12, 1500.0, 5000.0, 1.0, 2701), 0.3f}});
}

Buffer sndpopup()
{
    Osc o(Wave::Sine);
    return gen(0.16, [&](double t) {
        // Rises in 3 ms, holds until 70 ms, then decays with a 14 ms time constant, while the
        // pitch climbs from 500 to 1500 Hz over 0.1 s.
        const double env = std::min(1.0, t / 0.003) * (t < 0.07 ? 1.0 : expDecay(t - 0.07, 0.014));
        return o.next(sweep(t, 0.1, 500.0, 1500.0)) * env;
    });
}

Buffer snduboost()
{
    Noise n(2801);
    Svf lp;
    Buffer wash = gen(0.6, [&](double t) {
        // A half-sine envelope spans the full 0.6 s, and the low-pass rises from 200 to 700 Hz.
        return lp.lowpass(n.next(), sweep(t, 0.6, 200.0, 700.0), 1.5) * std::sin(kPi * t / 0.6) * 2.0;
    });
    return sum({{wash, 1.0f}, {splash(0.5, 900.0, 300.0, 10, 2802), 0.5f}});
}

Buffer sndunboost() { return whoosh(0.35, 2000.0, 300.0, 1.2, 2901); }

Buffer sndmessage()
{
    return sum({{chime(1320.0, 0.3), 1.0f}, {delayed(chime(990.0, 0.3), 0.12), 1.0f}});
}

Buffer sndcombowarn() { return sequence({1200.0, 900.0, 1200.0, 900.0}, 0.11); }

// --- The table -----------------------------------------------------------------------------------

struct Effect {
    const char* name;
    // Null for distant variants, which take their sound from the entry named by distantOf.
    Buffer (*make)();
    // Looping sounds skip render's edge fade.
    bool loop;
    const char* distantOf; // a "dist" variant: the named sound from afar
};

// Every distantOf must name an entry in this table that has a maker, because render calls that
// maker without checking.
const Effect effects[] = {
    {"sndacespawn", sndacespawn, false, nullptr},
    {"sndacespawndist", nullptr, false, "sndacespawn"},
    {"sndadd1", sndadd1, false, nullptr},
    {"sndadd2", sndadd2, false, nullptr},
    {"sndadd3", sndadd3, false, nullptr},
    {"sndboatdie", sndboatdie, false, nullptr},
    {"sndboost", sndboost, false, nullptr},
    {"sndbullet", sndbullet, false, nullptr},
    {"sndcannon", sndcannon, false, nullptr},
    {"sndcannonexplo", sndcannonexplo, false, nullptr},
    {"sndcannonfail", sndcannonfail, false, nullptr},
    {"sndcannonreload", sndcannonreload, false, nullptr},
    {"sndcombodrop", sndcombodrop, false, nullptr},
    {"snddeny", snddeny, false, nullptr},
    {"sndebullet", sndebullet, false, nullptr},
    {"sndebullet2", sndebullet2, false, nullptr},
    {"sndebullet2dist", nullptr, false, "sndebullet2"},
    {"sndebulletdist", nullptr, false, "sndebullet"},
    {"sndexplom", sndexplom, false, nullptr},
    {"sndgungine", sndgungine, false, nullptr},
    {"sndhangar", sndhangar, false, nullptr},
    {"sndheal", sndheal, false, nullptr},
    {"sndhealed", sndhealed, false, nullptr},
    {"sndhit1", sndhit1, false, nullptr},
    {"sndhit2", sndhit2, false, nullptr},
    {"sndhit3", sndhit3, false, nullptr},
    {"sndhit4", sndhit4, false, nullptr},
    {"sndjetdie", sndjetdie, false, nullptr},
    {"sndlaser", sndlaser, true, nullptr},
    {"sndlaunch", sndlaunch, false, nullptr},
    {"sndmaxcombo", sndmaxcombo, false, nullptr},
    {"sndmisempty", sndmisempty, false, nullptr},
    {"sndmissile", sndmissile, false, nullptr},
    {"sndmisspawn", sndmisspawn, false, nullptr},
    {"sndmisspawndist", nullptr, false, "sndmisspawn"},
    {"sndmove", sndmove, false, nullptr},
    {"sndnuke", sndnuke, false, nullptr},
    {"sndplanedie", sndplanedie, false, nullptr},
    {"sndplayerdie", sndplayerdie, false, nullptr},
    {"sndplayerhit", sndplayerhit, false, nullptr},
    {"sndprojector", sndprojector, true, nullptr},
    {"sndprojectorstart", sndprojectorstart, false, nullptr},
    {"sndsfmt", sndsfmt, false, nullptr},
    {"sndsplashl", sndsplashl, false, nullptr},
    {"sndsplashm", sndsplashm, false, nullptr},
    {"sndspread", sndspread, false, nullptr},
    {"sndswap", sndswap, false, nullptr},
    {"sndpopup", sndpopup, false, nullptr},
    {"snduboost", snduboost, false, nullptr},
    {"sndunboost", sndunboost, false, nullptr},
    {"sndmessage", sndmessage, false, nullptr},
    {"sndcombowarn", sndcombowarn, false, nullptr},
};

// Peak-normalises to the level, then lowers a dense sound to the RMS limit.
void level(Buffer& b, float peakLevel, float rmsLimit)
{
    // Peak first, then RMS. Say a sound has an RMS of 0.4 after normalising and the limit is 0.25:
    // it is scaled by 0.625, so its peak ends below peakLevel. Sparse sounds keep the full peak.
    normalize(b, peakLevel);
    const double r = rms(b);
    if (r > rmsLimit)
        for (float& s : b)
            s *= static_cast<float>(rmsLimit / r);
}

const Effect* find(const std::string& name)
{
    // Linear search by exact name; the first match wins.
    for (const Effect& e : effects)
        if (name == e.name)
            return &e;
    return nullptr;
}

} // namespace

const std::vector<std::string>& names()
{
    // Built once, on the first call, in table order, and includes the distant variants.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> n;
        for (const Effect& e : effects)
            n.push_back(e.name);
        return n;
    }();
    return list;
}

bool loops(const std::string& name)
{
    const Effect* e = find(name);
    // Unknown names report false.
    return e && e->loop;
}

Buffer render(const std::string& name)
{
    const Effect* e = find(name);
    // An unknown name renders as an empty buffer.
    if (!e)
        return {};
    if (e->distantOf) {
        const Effect* near = find(e->distantOf);
        // The near sound is made fresh and passed through distant; the fade and the quieter
        // distant levels are applied afterwards.
        Buffer b = distant(near->make(), 1400.0, 1.0f);
        fadeEnds(b, 4.0);
        level(b, kDistantLevel, kDistantMaxRms);
        return b;
    }
    Buffer b = e->make();
    // Looping sounds are not faded, since a fade would break the join between their end and their
    // start.
    if (!e->loop)
        fadeEnds(b, 4.0);
    level(b, kLevel, kMaxRms);
    return b;
}

} // namespace sounds

bool makeSounds(const Output& out)
{
    bool ok = true;
    for (const std::string& name : sounds::names())
        ok = writeWav(out, "sfx/" + name + ".wav", synth::kRate, 1, sounds::render(name)) && ok;
    return ok;
}

} // namespace datagen
