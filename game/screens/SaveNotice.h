#pragma once
// What the player is told about the save file beyond its plain outcomes: that saving does not
// work (no space left, or a folder the game can not write) and that a damaged record was
// repaired. The dialog table's rows with their marks filled in, each line fitted to the panel,
// for the start-up sequence and for the results page's notice of a failed save.
#include <memory>
#include <string>

#include "game/screens/SplashDialog.h"

namespace ext {
class BitmapFont;
}

namespace vo {

class MissionUnlockMsg;

class SaveNotice {
public:
    // Pixels of pen advance a line of the panel may take: no wider than the widest line of the
    // start-up dialogs, well inside the frame.
    static constexpr int kLineWidth = 186;

    // At start-up: the save file can not be written, for an entry in its way that can not be
    // removed (named, with the reason), for lack of space or of access (as the last failure
    // says); the game goes on without saving.
    static SplashDialog unavailable();
    // During play: the last save failed, told as above; the game goes on.
    static SplashDialog notSaved();
    // A loaded record needed values brought into range; `kept` names the file its bytes are
    // kept in (empty when they could not be kept).
    static SplashDialog repaired(const std::string& kept);

    // The notice on screen in the current room: a free dialog of the texts with the "PRESS [X]"
    // prompt. Nothing without a room.
    static std::shared_ptr<MissionUnlockMsg> show(const SplashDialog& dialog);

    // The path as it fits `maxWidth` pixels of the font: the home folder written "~", then as
    // many of the last names as fit after ".../". A trailing slash is dropped.
    static std::string fitPath(const ext::BitmapFont& font, const std::string& path, int maxWidth);
};

} // namespace vo
