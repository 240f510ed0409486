#pragma once
// The game's music: five run tracks of three layers each (bass, drums, lead; track k belongs to
// engine k), the alarm drums shared by all of them, and four single tracks. The sixteen run
// layers are all exactly kRunLoopFrames long, so the game keeps them in step by looping them.
#include <cstddef>
#include <string>
#include <vector>

#include "Output.h"

namespace datagen::music {

// 40 s: a whole number of bars at every run track's tempo (20 bars at 120 bpm, 24 at 144,
// 16 at 96, 24 bars of 3/4 at 108, 28 at 168, and the alarm's 20 at 120).
constexpr size_t kRunLoopFrames = 44100 * 40;

struct TrackFile {
    std::string path;   // data-root relative, "bgm/<name>.ogg"
    bool runLayer;      // one of the sixteen layers that must share kRunLoopFrames
    int bars;           // bars in one loop of the file
};
// Every music file the generator writes.
const std::vector<TrackFile>& trackFiles();

} // namespace datagen::music
