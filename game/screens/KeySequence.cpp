/*
 * Tracks, across steps, how far the player has come through the key table, and unlocks everything
 * when the final key arrives at the last position.
 */
#include "game/screens/KeySequence.h"

#include "engine/Log.h"
#include "engine/platform/StaticController.h"
#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Statistics.h"

namespace vo {

// One position shared by every caller for the whole process.
int KeySequence::position = 0;

namespace {

constexpr int kSoundUnlock = 10; // "sndcannonexplo"

// Default codes: Left 83, Right 84, Up 85, Down 86, Fire (X) 24.
constexpr std::array<int, KeySequence::kLength> kTable = {84, 83, 86, 85, 83, 84, 85, 86, 84, 24};

enum class Role { Advance, Restart, Complete };

} // namespace

const std::array<int, KeySequence::kLength>& KeySequence::table()
{
    return kTable;
}

bool KeySequence::check(const ext::StaticController& input)
{
    const InputBindings& b = inputBindings;
    const struct {
        int code;
        Role role;
    } keys[] = {{b.up, Role::Advance},       {b.down, Role::Advance},     {b.left, Role::Advance},
                {b.right, Role::Advance},    {b.fire, Role::Complete},    {b.pause, Role::Restart}};
    bool completed = false;
    for (const auto& key : keys) {
        if (!input.wasKeyPressed(key.code))
            continue;
        // The range check keeps an out-of-range position, which outside code can set, from
        // indexing the table; it then counts as a mismatch.
        const bool matches = position >= 0 && position < kLength && kTable[static_cast<size_t>(position)] == key.code;
        switch (key.role) {
        case Role::Advance:
            // The last entry belongs to the completing key, so the position stays below it.
            position = matches && position < kLength - 1 ? position + 1 : 0;
            break;
        case Role::Restart:
            position = 0;
            break;
        case Role::Complete:
            // Fire at any other position, or at the end with the wrong key, only resets. Without
            // statistics nothing is unlocked, but the sequence still reports completion.
            if (matches && position == kLength - 1) {
                eng::logMessage(eng::LogLevel::Info, "Cheat activated");
                if (std::shared_ptr<AudioController> sounds = audio.lock())
                    sounds->play(kSoundUnlock);
                if (statistics)
                    statistics->unlockAll();
                completed = true;
            }
            position = 0;
            break;
        }
    }
    return completed;
}

} // namespace vo
