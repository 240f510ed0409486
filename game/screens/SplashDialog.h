#pragma once
// The dialogs of the start-up sequence in one table: each one's title, its three lines (shown as
// given, an empty line shows nothing) and whether it asks for fire ("PRESS [X]"). The splash
// shows them by name; whatever lays out or checks the dialogs reads the same table.
#include <array>
#include <string>
#include <vector>

namespace vo {

struct SplashDialog {
    // In a line, this mark stands for the kilobytes a save file needs.
    static constexpr const char* kKilobytesMark = "{KB}";

    enum Id {
        Loaded,       // a save file was read
        LoadFailed,   // a save file exists and can not be read
        CreateOffer,  // no save file: one will be made
        Created,      // the new save file was written
        CreateFailed, // the new save file could not be written
        Autosave,     // the notice that the game saves by itself
        NoSpace,      // saving is not possible: the sequence stops here
    };

    std::string title;
    std::array<std::string, 3> lines;
    bool prompt = true;

    // Every dialog, in the order of the names above.
    static const std::vector<SplashDialog>& all();
    static const SplashDialog& get(Id id);
    // The dialog with the kilobytes mark replaced by the number in decimal.
    SplashDialog withKilobytes(unsigned long long kilobytes) const;
};

} // namespace vo
