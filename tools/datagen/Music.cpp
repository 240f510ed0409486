#include "Music.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Generators.h"
#include "Sequencer.h"

namespace datagen {

namespace music {

namespace {

using namespace synth;
using namespace seq;

// One bar of drums: kick, snare (or clap), hats ('o' open) and toms (digits, low to high).
struct DrumBar {
    std::string kick, snare, hats, toms;
};

enum class Snare { Snare, Clap, Rim };
enum class Hats { Metal, Shaker };
enum class LeadVoice { Synth, Pluck, Bell };

// A track as the sequencer plays it: harmony, the three layers' patterns and their voices.
// Note patterns give scale steps above the bar's chord root.
struct Design {
    Timing timing;
    Scale scale;
    std::vector<int> chords; // chord root (scale degree) per bar, cycled

    std::vector<std::string> bassBars;
    voice::BassStyle bassStyle;
    int bassOctave = -12;
    float padInBass = 0.0f; // a quiet chord pad under the bass layer
    double padCutoff = 1400.0;

    std::vector<DrumBar> drumBars;
    DrumBar fill;           // replaces the last bar of every four when it has notes
    int crashEvery = 8;     // bars between cymbal crashes (0: none)
    Snare snare = Snare::Snare;
    Hats hats = Hats::Metal;
    double kickPitch = 1.0;
    double tomRoot = 90.0;
    double riserEvery = 0.0; // bars between noise risers (alarm)

    std::vector<std::string> leadBars;
    LeadVoice leadVoice = LeadVoice::Synth;
    voice::LeadStyle leadStyle;
    int leadOctave = 12;
    int leadSilentBars = 0; // the lead waits this many bars at the start of the loop
    double echoBeats = 0.75;
    float echoWet = 0.25f;
    float echoFeedback = 0.45f;
};

Timing timing(size_t frames, int bars, int beatsPerBar = 4)
{
    Timing t;
    t.loopFrames = frames;
    t.bars = bars;
    t.beatsPerBar = beatsPerBar;
    t.stepsPerBeat = 4;
    return t;
}

size_t frameOf(const Design& d, int bar, int step)
{
    return d.timing.stepFrame(static_cast<long>(bar) * d.timing.stepsPerBar() + step);
}

double secondsOf(const Design& d, int steps)
{
    return steps * d.timing.stepSeconds();
}

int chordAt(const Design& d, int bar)
{
    return d.chords.empty() ? 0 : d.chords[static_cast<size_t>(bar) % d.chords.size()];
}

Loop renderBass(const Design& d)
{
    Loop loop(d.timing.loopFrames);
    for (int bar = 0; bar < d.timing.bars && !d.bassBars.empty(); ++bar) {
        const int chord = chordAt(d, bar);
        for (const NoteEvent& e : notesOf(d.bassBars[static_cast<size_t>(bar) % d.bassBars.size()])) {
            const double hz = midiHz(d.scale.note(chord + e.degree) + d.bassOctave);
            loop.add(voice::bass(hz, secondsOf(d, e.length) * 0.9, d.bassStyle, e.accent),
                     frameOf(d, bar, e.step), e.accent ? 1.0f : 0.85f);
        }
    }
    if (d.padInBass > 0.0f) {
        for (int bar = 0; bar < d.timing.bars; ++bar) {
            const int chord = chordAt(d, bar);
            std::vector<double> hz;
            for (int k : {0, 2, 4})
                hz.push_back(midiHz(d.scale.note(chord + k)));
            loop.add(voice::pad(hz, secondsOf(d, d.timing.stepsPerBar()) * 0.95, d.padCutoff),
                     frameOf(d, bar, 0), d.padInBass, bar % 2 ? 0.3f : -0.3f);
        }
    }
    return loop;
}

Loop renderDrums(const Design& d)
{
    Loop loop(d.timing.loopFrames);
    const bool hasFill = !(d.fill.kick + d.fill.snare + d.fill.hats + d.fill.toms).empty();
    for (int bar = 0; bar < d.timing.bars && !d.drumBars.empty(); ++bar) {
        const DrumBar& b = hasFill && bar % 4 == 3
                               ? d.fill
                               : d.drumBars[static_cast<size_t>(bar) % d.drumBars.size()];
        const uint32_t seed = static_cast<uint32_t>(bar * 64 + 1);
        for (const NoteEvent& e : notesOf(b.kick))
            loop.add(voice::kick(d.kickPitch), frameOf(d, bar, e.step), e.accent ? 1.0f : 0.85f);
        for (const NoteEvent& e : notesOf(b.snare)) {
            const uint32_t s = seed + static_cast<uint32_t>(e.step);
            const Buffer hit = d.snare == Snare::Clap ? voice::clap(s)
                               : d.snare == Snare::Rim ? voice::snare(420.0, 0.04, s)
                                                       : voice::snare(190.0, 0.16, s);
            const float gain = d.snare == Snare::Rim ? 0.35f : 0.7f;
            loop.add(hit, frameOf(d, bar, e.step), gain * (e.accent ? 1.0f : 0.7f), -0.08f);
        }
        for (const NoteEvent& e : notesOf(b.hats)) {
            const uint32_t s = seed + static_cast<uint32_t>(e.step);
            const Buffer hit = d.hats == Hats::Shaker ? voice::shaker(s) : voice::hat(e.open, s);
            const float groove = e.step % 4 == 0 ? 1.0f : e.step % 2 == 0 ? 0.75f : 0.55f;
            loop.add(hit, frameOf(d, bar, e.step), 0.45f * groove * (e.accent ? 1.3f : 1.0f),
                     0.3f);
        }
        for (const NoteEvent& e : notesOf(b.toms)) {
            const double hz = d.tomRoot * std::pow(1.3, e.degree);
            loop.add(voice::tom(hz, 0.22), frameOf(d, bar, e.step), e.accent ? 0.9f : 0.7f,
                     0.4f - 0.25f * static_cast<float>(e.degree));
        }
        if (d.crashEvery > 0 && bar % d.crashEvery == 0)
            loop.add(voice::crash(1.8, seed), frameOf(d, bar, 0), 0.35f, -0.35f);
        if (d.riserEvery > 0.0 && bar % static_cast<int>(d.riserEvery) == 0) {
            // A rising band of noise over the bars up to the next riser.
            const double seconds = secondsOf(d, d.timing.stepsPerBar()) * d.riserEvery;
            Buffer r(frames(seconds));
            Noise n(seed);
            Svf bp;
            for (size_t i = 0; i < r.size(); ++i) {
                const double t = static_cast<double>(i) / static_cast<double>(r.size());
                r[i] = bp.bandpass(n.next(), 300.0 * std::pow(20.0, t), 4.0) *
                       static_cast<float>(t * t);
            }
            fadeEnds(r, 10.0);
            loop.add(r, frameOf(d, bar, 0), 0.5f, 0.0f);
        }
    }
    return loop;
}

Loop renderLead(const Design& d)
{
    Loop loop(d.timing.loopFrames);
    double lastHz = 0.0;
    for (int bar = d.leadSilentBars; bar < d.timing.bars && !d.leadBars.empty(); ++bar) {
        const int chord = chordAt(d, bar);
        for (const NoteEvent& e : notesOf(d.leadBars[static_cast<size_t>(bar) % d.leadBars.size()])) {
            const double hz = midiHz(d.scale.note(chord + e.degree) + d.leadOctave);
            const double seconds = secondsOf(d, e.length) * 0.92;
            const uint32_t seed = static_cast<uint32_t>(bar * 32 + e.step + 1);
            Buffer note;
            switch (d.leadVoice) {
            case LeadVoice::Synth: note = voice::lead(hz, seconds, d.leadStyle, lastHz); break;
            case LeadVoice::Pluck: note = voice::pluck(hz, seconds + 0.3, 0.55, seed); break;
            case LeadVoice::Bell: note = voice::bell(hz, seconds + 0.8); break;
            }
            loop.add(note, frameOf(d, bar, e.step), e.accent ? 1.0f : 0.85f, 0.1f);
            lastHz = hz;
        }
    }
    const size_t delay = static_cast<size_t>(d.echoBeats * d.timing.stepsPerBeat *
                                             d.timing.stepSeconds() * kRate);
    loop.echo(delay, d.echoFeedback, d.echoWet, 4);
    return loop;
}

// Layer levels: each layer peaks at its own level so the game's mix of all of them stays clear
// of full scale.
constexpr float kBassPeak = 0.5f, kDrumsPeak = 0.55f, kLeadPeak = 0.42f, kAlarmPeak = 0.45f;
constexpr float kSinglePeak = 0.7f;
// The loudest a run track's layers may add up to in the game (about -2 dBFS): under -1 dBFS
// with room for what the encoder adds.
constexpr float kMixCeiling = 0.8f;

Loop full(const Design& d, float bass, float drums, float lead)
{
    Loop mix(d.timing.loopFrames);
    Loop b = renderBass(d), dr = renderDrums(d), l = renderLead(d);
    b.normalize(kBassPeak);
    dr.normalize(kDrumsPeak);
    l.normalize(kLeadPeak);
    mix.mix(b, bass);
    mix.mix(dr, drums);
    mix.mix(l, lead);
    mix.removeDc();
    mix.normalize(kSinglePeak);
    return mix;
}

// --- The five engine tracks -------------------------------------------------------------------

// Track 1: straight-ahead rock in E minor, 120 bpm; a square-wave tune over i-VI-III-VII.
Design track1()
{
    Design d;
    d.timing = timing(kRunLoopFrames, 20);
    d.scale = Scale::minor(52);
    d.chords = {0, 5, 2, 6};
    d.bassBars = {"0-0-0-0-0-0-7-4-", "0-0-0-0-0-2-4-7-"};
    d.bassStyle.wave = Wave::Saw;
    d.bassStyle.cutoff = 250.0;
    d.bassStyle.envCutoff = 1400.0;
    d.bassOctave = -12;
    d.padInBass = 0.25f;
    d.drumBars = {{"x.....x.x.......", "....X.......X...", "x.x.x.x.x.x.x.x.", ""},
                  {"x.....x.x.x.....", "....X.......X..x", "x.x.x.x.x.x.x.o.", ""}};
    d.fill = {"x.....x.x.......", "....X.......xxXX", "x.x.x.x.x.x.....", "........3.2.1.0."};
    d.leadBars = {"0---2-4-----2-0-", "4---2-0-----2---", "0-2-4-7-----4---", "4---2---0---b---",
                  "7---6-4-----2-4-", "4---5-4-2---0---", "4-2-0-2-4---7---", "6-----4---2-0---"};
    d.leadStyle.wave = Wave::Square;
    d.leadStyle.pulseWidth = 0.35;
    d.leadOctave = 12;
    return d;
}

// Track 2: fast four-on-the-floor in F sharp minor, 144 bpm; offbeat bass and saw arpeggios.
Design track2()
{
    Design d;
    d.timing = timing(kRunLoopFrames, 24);
    d.scale = Scale::minor(54);
    d.chords = {0, 0, 5, 5, 3, 3, 4, 4};
    d.bassBars = {"..0-..0-..0-..7-", "..0-..0-..0-.24-"};
    d.bassStyle.wave = Wave::Saw;
    d.bassStyle.cutoff = 400.0;
    d.bassStyle.envCutoff = 2200.0;
    d.bassStyle.envTime = 0.05;
    d.bassStyle.resonance = 2.5;
    d.bassStyle.sub = 0.3f;
    d.bassOctave = -12;
    d.snare = Snare::Clap;
    d.drumBars = {{"x...x...x...x...", "....x.......x...", "x.o.x.o.x.o.x.o.", ""},
                  {"x...x...x...x...", "....x.......x...", "xxoxxxoxxxoxxxox", ""}};
    d.fill = {"x...x...x...x.x.", "....x...x.x.xxxx", "x.o.x.o.x.o.x.o.", ""};
    d.leadBars = {"0247024702470247", "7420742074207420", "0247924702479247", "4202420242024202"};
    d.leadStyle.wave = Wave::Saw;
    d.leadStyle.detuneCents = 14.0;
    d.leadStyle.vibratoCents = 0.0;
    d.leadStyle.sustain = 0.3;
    d.leadStyle.decay = 0.08;
    d.leadStyle.cutoff = 4200.0;
    d.leadOctave = 12;
    d.echoBeats = 0.75;
    d.echoWet = 0.35f;
    return d;
}

// Track 3: heavy half-time in D phrygian, 96 bpm; a driven square bass and slow brass lead.
Design track3()
{
    Design d;
    d.timing = timing(kRunLoopFrames, 16);
    d.scale = Scale::phrygian(50);
    d.chords = {0, 0, 1, 0, 0, 0, 5, 6};
    d.bassBars = {"0-0.0-0.0-0.1-0.", "0---0-0-c-0-1---"};
    d.bassStyle.wave = Wave::Square;
    d.bassStyle.cutoff = 200.0;
    d.bassStyle.envCutoff = 900.0;
    d.bassStyle.drive = 3.0f;
    d.bassStyle.sub = 0.6f;
    d.bassOctave = -24;
    d.padInBass = 0.2f;
    d.padCutoff = 900.0;
    d.kickPitch = 0.85;
    d.drumBars = {{"X.x.......x..x..", "........X.......", "x.x.x.x.x.x.x.x.", ""},
                  {"X.x.......x.xx..", "........X.....x.", "x.x.x.x.x.x.x.o.", ""}};
    d.fill = {"X.x.......x.....", "........X.......", "x.x.x.x.........", "........3-2-1-0-"};
    d.tomRoot = 70.0;
    d.leadBars = {"0-------1---0---", "4-------5---4---", "0---1---3---1---", "0---------------",
                  "7-------8---7---", "4-------5---4---", "7---8---7---4---", "1-------0-------"};
    d.leadStyle.wave = Wave::Saw;
    d.leadStyle.attack = 0.05;
    d.leadStyle.sustain = 0.85;
    d.leadStyle.release = 0.2;
    d.leadStyle.cutoff = 1800.0;
    d.leadStyle.vibratoCents = 18.0;
    d.leadOctave = 0;
    d.echoBeats = 1.0;
    d.echoWet = 0.2f;
    return d;
}

// Track 4: a floating waltz in G lydian, 3/4 at 108 bpm; round bass, soft brushes and bells.
Design track4()
{
    Design d;
    d.timing = timing(kRunLoopFrames, 24, 3);
    d.scale = Scale::lydian(55);
    d.chords = {0, 0, 1, 1, 5, 5, 4, 4};
    d.bassBars = {"0-------4---", "0---4---7---"};
    d.bassStyle.wave = Wave::Triangle;
    d.bassStyle.cutoff = 900.0;
    d.bassStyle.envCutoff = 600.0;
    d.bassStyle.drive = 1.1f;
    d.bassStyle.sub = 0.3f;
    d.bassStyle.release = 0.12;
    d.bassOctave = -12;
    d.padInBass = 0.35f;
    d.padCutoff = 1100.0;
    d.snare = Snare::Rim;
    d.hats = Hats::Shaker;
    d.crashEvery = 0;
    d.kickPitch = 1.1;
    d.drumBars = {{"x...........", "....x...x...", "x.x.x.x.x.x.", ""},
                  {"x.......x...", "....x...x...", "x.x.x.xxx.x.", ""}};
    d.leadBars = {"0.2.4.7.4.2.", "7...6.4...2.", "0.2.4.7.9.7.", "4-----2-----"};
    d.leadVoice = LeadVoice::Bell;
    d.leadOctave = 12;
    d.echoBeats = 1.5;
    d.echoWet = 0.4f;
    d.echoFeedback = 0.5f;
    return d;
}

// Track 5: frantic breakbeat in C harmonic minor, 168 bpm; pulsing bass and a gliding lead.
Design track5()
{
    Design d;
    d.timing = timing(kRunLoopFrames, 28);
    d.scale = Scale::harmonicMinor(48);
    d.chords = {0, 5, 3, 4};
    d.bassBars = {"0-000-000-770-44", "0-000-000-440-77"};
    d.bassStyle.wave = Wave::Square;
    d.bassStyle.cutoff = 350.0;
    d.bassStyle.envCutoff = 1600.0;
    d.bassStyle.envTime = 0.04;
    d.bassStyle.sub = 0.4f;
    d.bassStyle.drive = 2.0f;
    d.bassOctave = -12;
    d.drumBars = {{"x.....x..xx.....", "....X..x.x..X...", "xxxxxxxxxxxxxxxx", ""},
                  {"x.....x..x...x..", "....X..x.x..X.x.", "xxxxxxxxxxxxxxox", ""}};
    d.fill = {"x.....x..x......", "....X..x.xxxXXXX", "xxxxxxxxxxxx....", ""};
    d.leadBars = {"4-2-0-2-4-4-4---", "5-4-2-4-5-5-5---", "7-6-4-6-7---4---", "6-4-2-1-0-------"};
    d.leadStyle.wave = Wave::Square;
    d.leadStyle.pulseWidth = 0.25;
    d.leadStyle.glide = 0.03;
    d.leadStyle.cutoff = 3800.0;
    d.leadOctave = 12;
    d.echoBeats = 0.5;
    d.echoWet = 0.2f;
    return d;
}

// The alarm: pounding toms, snare rolls and a rising noise every two bars, 120 bpm. It has no
// pitch of its own so it sits over any of the five tracks.
Design alarm()
{
    Design d;
    d.timing = timing(kRunLoopFrames, 20);
    d.drumBars = {{"x.......x.......", "....X.......X.xx", "..x...x...x...x.", "0.0.0.0.0.0.0.0."},
                  {"x.......x.x.....", "....X.......XxXx", "..x...x...x...x.", "0.0.0.0.0.0.1.1."}};
    d.crashEvery = 4;
    d.tomRoot = 75.0;
    d.riserEvery = 2.0;
    return d;
}

// --- The single tracks ------------------------------------------------------------------------

// Hangar: an unhurried D mixolydian groove, 90 bpm; plucked arpeggios over a pad.
Design hangar()
{
    Design d;
    d.timing = timing(16 * 4 * 60 * 44100 / 90, 16);
    d.scale = Scale::mixolydian(50);
    d.chords = {0, 0, 6, 6, 3, 3, 0, 0};
    d.bassBars = {"0-----0-4-----4-"};
    d.bassStyle.wave = Wave::Triangle;
    d.bassStyle.cutoff = 700.0;
    d.bassStyle.drive = 1.1f;
    d.padInBass = 0.4f;
    d.snare = Snare::Rim;
    d.hats = Hats::Shaker;
    d.crashEvery = 0;
    d.drumBars = {{"x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", ""}};
    d.leadBars = {"0.4.7.4.9.7.4.2.", "0.4.7.4.B.9.7.4."};
    d.leadVoice = LeadVoice::Pluck;
    d.leadOctave = 12;
    d.echoBeats = 0.75;
    d.echoWet = 0.3f;
    return d;
}

// Pause: slow A minor pad chords with a few bells, 72 bpm, no drums.
Design pause()
{
    Design d;
    d.timing = timing(8 * 4 * 60 * 44100 / 72, 8);
    d.scale = Scale::minor(57);
    d.chords = {0, 5, 3, 4};
    d.bassBars = {"0---------------"};
    d.bassStyle.wave = Wave::Sine;
    d.bassStyle.cutoff = 400.0;
    d.bassStyle.envCutoff = 0.0;
    d.bassStyle.drive = 1.0f;
    d.bassStyle.release = 0.4;
    d.padInBass = 1.2f;
    d.padCutoff = 1000.0;
    d.leadBars = {"0.......4.......", "7.......4...2...", "0.......2.......", "4.......b......."};
    d.leadVoice = LeadVoice::Bell;
    d.leadOctave = 12;
    d.echoBeats = 1.5;
    d.echoWet = 0.45f;
    d.echoFeedback = 0.55f;
    return d;
}

// The launch submarine: deep B dorian with sonar pings, 100 bpm.
Design uvromer()
{
    Design d;
    d.timing = timing(16 * 4 * 60 * 44100 / 100, 16);
    d.scale = Scale::dorian(47);
    d.chords = {0, 0, 3, 3, 0, 0, 6, 4};
    d.bassBars = {"0-----0---0-----", "0-----0---4-2---"};
    d.bassStyle.wave = Wave::Saw;
    d.bassStyle.cutoff = 160.0;
    d.bassStyle.envCutoff = 500.0;
    d.bassStyle.sub = 0.8f;
    d.bassOctave = -12;
    d.padInBass = 0.3f;
    d.padCutoff = 700.0;
    d.hats = Hats::Shaker;
    d.crashEvery = 0;
    d.kickPitch = 0.8;
    d.drumBars = {{"x.........x.....", "............x...", "..x...x...x...x.", ""},
                  {"x.........x..x..", "............x...", "..x...x...x.xxx.", ""}};
    d.leadBars = {"7...............", "....4...........", "7.......9.......", "........4...2..."};
    d.leadVoice = LeadVoice::Bell;
    d.leadOctave = 12;
    d.echoBeats = 1.5;
    d.echoWet = 0.5f;
    d.echoFeedback = 0.6f;
    return d;
}

// Credits: a bright C major anthem, 128 bpm, I-V-vi-IV.
Design credits()
{
    Design d;
    d.timing = timing(32 * 4 * 60 * 44100 / 128, 32);
    d.scale = Scale::major(48);
    d.chords = {0, 4, 5, 3};
    d.bassBars = {"0-0-0-0-0-0-0-7-", "0-0-0-0-4-4-2-2-"};
    d.bassStyle.wave = Wave::Saw;
    d.bassStyle.cutoff = 300.0;
    d.bassStyle.envCutoff = 1500.0;
    d.bassOctave = -12;
    d.padInBass = 0.3f;
    d.drumBars = {{"x.......x.x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", ""}};
    d.fill = {"x.......x.x.....", "....X.......X.XX", "x.x.x.x.x.x.x.o.", ""};
    d.leadSilentBars = 4;
    d.leadBars = {"4---4-2-4---7---", "4---2---0-------", "2---2-0-2---4---", "5---4---2---0---",
                  "7---7-9-7---4---", "4---2-4-7-------", "2---4-2-0---2---", "4---------------"};
    d.leadStyle.wave = Wave::Square;
    d.leadStyle.pulseWidth = 0.4;
    d.leadOctave = 12;
    return d;
}

// A layer as it is written: no DC, at its peak level.
Loop finished(Loop l, float target)
{
    l.removeDc();
    l.normalize(target);
    return l;
}

// The peak of layers played together at the given gains.
float mixPeak(std::initializer_list<std::pair<const Loop*, float>> layers)
{
    const size_t n = layers.begin()->first->frames();
    float p = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float l = 0.0f, r = 0.0f;
        for (const auto& [loop, gain] : layers) {
            l += loop->left()[i] * gain;
            r += loop->right()[i] * gain;
        }
        p = std::max(p, std::max(std::fabs(l), std::fabs(r)));
    }
    return p;
}

Loop alarmLayer()
{
    return finished(renderDrums(alarm()), kAlarmPeak);
}

// The three layers of run track k, brought down together where the game's loudest mixes of
// them would come near full scale: all three at full gain, and the moment the alarm comes in
// before the lead has faded to half.
std::array<Loop, 3> runLayers(int k, const Loop& alarmLayer)
{
    static const std::function<Design()> tracks[] = {track1, track2, track3, track4, track5};
    const Design d = tracks[k - 1]();
    std::array<Loop, 3> layers{finished(renderBass(d), kBassPeak), finished(renderDrums(d), kDrumsPeak),
                               finished(renderLead(d), kLeadPeak)};
    const float three = mixPeak({{&layers[0], 1.0f}, {&layers[1], 1.0f}, {&layers[2], 1.0f}});
    float gain = std::min(1.0f, kMixCeiling / three);
    // The alarm keeps its own level (it is shared by all five tracks): the track gives way.
    for (int i = 0; i < 40; ++i) {
        const float withAlarm = mixPeak({{&layers[0], gain}, {&layers[1], gain}, {&layers[2], gain},
                                         {&alarmLayer, 1.0f}});
        if (withAlarm <= kMixCeiling)
            break;
        gain *= 0.98f;
    }
    for (Loop& l : layers)
        l.scale(gain);
    return layers;
}

} // namespace

const std::vector<TrackFile>& trackFiles()
{
    static const std::vector<TrackFile> files = [] {
        std::vector<TrackFile> f;
        const std::function<Design()> tracks[] = {track1, track2, track3, track4, track5};
        for (const char* layer : {"bass", "drums", "lead"})
            for (int k = 1; k <= 5; ++k)
                f.push_back({std::string("bgm/volandro_") + layer + std::to_string(k) + ".ogg",
                             true, tracks[k - 1]().timing.bars});
        f.push_back({"bgm/volandro_drums_alarm.ogg", true, alarm().timing.bars});
        f.push_back({"bgm/volandro__hangar.ogg", false, hangar().timing.bars});
        f.push_back({"bgm/volandro__pause.ogg", false, pause().timing.bars});
        f.push_back({"bgm/volandro__uvromer.ogg", false, uvromer().timing.bars});
        f.push_back({"bgm/volandro__unknown.ogg", false, credits().timing.bars});
        return f;
    }();
    return files;
}

} // namespace music

bool makeMusic(const Output& out)
{
    const auto write = [&out](const std::string& path, const seq::Loop& loop) {
        return writeOgg(out, path, synth::kRate, 2, loop.interleaved());
    };
    const seq::Loop alarmDrums = music::alarmLayer();
    // Each track is made and encoded on its own, from its own seeds: they share nothing but the
    // alarm layer, so they are spread over the machine's cores and the bytes stay the same.
    std::vector<std::function<bool()>> jobs;
    jobs.push_back([&] { return write("bgm/volandro_drums_alarm.ogg", alarmDrums); });
    for (int k = 1; k <= 5; ++k)
        jobs.push_back([&, k] {
            const std::array<seq::Loop, 3> layers = music::runLayers(k, alarmDrums);
            const char* names[] = {"bass", "drums", "lead"};
            bool ok = true;
            for (int i = 0; i < 3; ++i)
                ok = write(std::string("bgm/volandro_") + names[i] + std::to_string(k) + ".ogg",
                           layers[static_cast<size_t>(i)]) && ok;
            return ok;
        });
    jobs.push_back([&] { return write("bgm/volandro__hangar.ogg", music::full(music::hangar(), 0.9f, 0.6f, 1.0f)); });
    jobs.push_back([&] { return write("bgm/volandro__pause.ogg", music::full(music::pause(), 1.0f, 0.0f, 0.8f)); });
    jobs.push_back([&] { return write("bgm/volandro__uvromer.ogg", music::full(music::uvromer(), 1.0f, 0.7f, 0.8f)); });
    jobs.push_back([&] { return write("bgm/volandro__unknown.ogg", music::full(music::credits(), 0.9f, 0.8f, 1.0f)); });

    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!jobs[i]())
                ok = false;
    };
    const size_t helpers = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    return ok;
}

} // namespace datagen
