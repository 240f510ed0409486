#pragma once
// The credits (object type 8): they roll over the live game world. One line of the built-in
// text rises out of the sea every 25 steps (100 after an empty line), with the logo and the
// makers' heads at their lines; their own music track plays, the statistics record nothing,
// enemies wear down and those on screen blow up at random. The line "END", the Pause key or
// the Cancel key clears the world and starts a new flight.
#include <string>

#include "game/framework/Object.h"

namespace vo {

class Credits : public Object {
public:
    // Steps from the start to the music; the options menu gives the launch submarine the same
    // delay before it goes.
    static constexpr int kDelay = 92;
    static constexpr int kFirstLine = 240;
    // The credits' alarms.
    enum Alarm : int {
        LineAlarm = 0,  // the next line rolls in
        MusicAlarm = 1, // the credits' music starts
    };
    static constexpr int kLineSteps = 25;
    static constexpr int kPauseSteps = 100;
    static constexpr int kMusicTrack = 6;

    Credits() : Object(ObjectType::Credits) {}
    ~Credits() override;

    void onCreate() override;
    void step() override;
    // 0: the next line; 1: the music.
    void onAlarm(int index) override;
    // Statistics record again whichever way the credits went.
    void onRelease(Room& from) override;

    // Statistics back on, music stopped and gone, the world cleared without destroy events and
    // a new flight started.
    void finish();

    // The whole credits text, lines separated by "\n".
    static const std::string& text();

    int32_t lineIndex = 0;
};

} // namespace vo
