#pragma once
// The generator's step sequencer: a stereo loop of a fixed number of frames that notes wrap
// around (so the end flows into the start), the timing of steps within it, scales and chords,
// patterns written as strings, and the instrument voices the music is played on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"

namespace datagen::seq {

using synth::Buffer;

// A stereo loop. Everything added past the end continues from the start, so a loop rendered
// this way plays around without a seam.
class Loop {
public:
    explicit Loop(size_t frames) : m_left(frames, 0.0f), m_right(frames, 0.0f) {}
    size_t frames() const { return m_left.size(); }
    // Adds a mono sound at a frame, panned -1 (left) .. 1 (right) with equal power.
    void add(const Buffer& mono, size_t start, float gain, float pan = 0.0f);
    // Adds another loop of the same length.
    void mix(const Loop& other, float gain = 1.0f);
    // Echoes that alternate sides, wrapping around the loop: taps at delay, 2 x delay, ...
    void echo(size_t delayFrames, float feedback, float wet, int taps);
    float peak() const;
    void normalize(float target);
    // Removes DC and rumble below `cutoffHz` (a second-order high-pass run around the loop, so
    // its end still runs on into its start), then any mean left over.
    void removeDc(double cutoffHz = 15.0);
    // Scales both sides by a gain.
    void scale(float gain);
    // Interleaved left/right samples for the writers.
    std::vector<float> interleaved() const;
    const Buffer& left() const { return m_left; }
    const Buffer& right() const { return m_right; }

private:
    Buffer m_left, m_right;
};

// Where steps fall in a loop: `bars` bars of `beatsPerBar` beats of `stepsPerBeat` steps spread
// exactly over `loopFrames` frames. Step frames are rounded down from the exact position, so the
// last step ends exactly at the loop's end whatever the tempo.
struct Timing {
    size_t loopFrames = 0;
    int bars = 1;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;

    int stepsPerBar() const { return beatsPerBar * stepsPerBeat; }
    int totalSteps() const { return bars * stepsPerBar(); }
    size_t stepFrame(long step) const;
    double stepSeconds() const;
    double bpm() const;
};

// A seven-note (or shorter) scale on a root MIDI note; degrees count scale steps from the root
// and may be negative or past the octave.
struct Scale {
    int root = 60;
    std::vector<int> steps; // semitones from the root, ascending, within one octave

    int note(int degree) const;

    static Scale major(int root);
    static Scale minor(int root);
    static Scale dorian(int root);
    static Scale phrygian(int root);
    static Scale lydian(int root);
    static Scale mixolydian(int root);
    static Scale harmonicMinor(int root);
};

// One step of a pattern string.
struct Step {
    enum Kind { Rest, Hold, Hit } kind = Rest;
    int degree = 0;      // for notes: scale steps above the chord root
    bool accent = false; // 'X', 'O' or a note marked by upper case
    bool open = false;   // 'o' or 'O'
};

// Patterns are strings, one character a step:
//   '.' rest, '-' hold the previous note,
//   drums: 'x' hit, 'X' accented hit, 'o' open (hats), 'O' accented open;
//   notes: '0'..'9' scale steps above the chord root, 'a'..'g' steps 1..7 below it,
//          'A'..'J' accented 0..9.
Step parseStep(char c);

// A note found in a pattern: its first step, its length in steps and its degree.
struct NoteEvent {
    int step = 0;
    int length = 1;
    int degree = 0;
    bool accent = false;
    bool open = false; // 'o'/'O' in a drum pattern
};
// The notes of a bar's pattern; holds extend the note before them.
std::vector<NoteEvent> notesOf(const std::string& pattern);

// Voices. Each renders one note or hit as a mono buffer at 44.1 kHz; `seed` varies the noise so
// repeated hits are not identical.
namespace voice {
Buffer kick(double pitch = 1.0, double decay = 0.32, float click = 0.5f);
Buffer snare(double tone = 190.0, double decay = 0.16, uint32_t seed = 1);
Buffer clap(uint32_t seed = 1);
Buffer hat(bool open, uint32_t seed = 1);
Buffer tom(double hz, double decay = 0.25);
Buffer crash(double seconds = 1.6, uint32_t seed = 1);
Buffer shaker(uint32_t seed = 1);

struct BassStyle {
    synth::Wave wave = synth::Wave::Saw;
    double cutoff = 300.0;   // filter floor
    double envCutoff = 1200.0; // filter opening at the attack
    double envTime = 0.08;
    double resonance = 1.2;
    float sub = 0.5f;         // sine one octave below
    float drive = 1.5f;
    double release = 0.03;
};
Buffer bass(double hz, double seconds, const BassStyle& style, bool accent = false);

struct LeadStyle {
    synth::Wave wave = synth::Wave::Square;
    double detuneCents = 8.0; // a second oscillator this far sharp
    double vibratoHz = 5.5;
    double vibratoCents = 12.0;
    double vibratoDelay = 0.15;
    double cutoff = 3200.0;
    double attack = 0.01, decay = 0.12, sustain = 0.7, release = 0.08;
    double glide = 0.0;       // seconds from the previous note's pitch
    double pulseWidth = 0.5;
};
Buffer lead(double hz, double seconds, const LeadStyle& style, double fromHz = 0.0);

// Plucked string (Karplus-Strong); bright 0..1.
Buffer pluck(double hz, double seconds, double bright = 0.5, uint32_t seed = 1);
// Bell: two-operator FM.
Buffer bell(double hz, double seconds, double ratio = 3.5, double index = 2.0);
// Soft chord pad of detuned saws with a slow swell.
Buffer pad(const std::vector<double>& hz, double seconds, double cutoff = 1400.0);
} // namespace voice

} // namespace datagen::seq
