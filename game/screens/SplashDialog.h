#pragma once
// The dialogs of the start-up sequence and the notices about the save file in one table: each
// one's title, its three lines (shown as given, an empty line shows nothing) and whether it asks
// for fire ("PRESS [X]"). The splash and the results page show them by name; whatever lays out
// or checks the dialogs reads the same table.
#include <array>
#include <string>
#include <vector>

namespace vo {

struct SplashDialog {
    // In a line, these marks stand for the kilobytes a save file needs, the save folder (fitted
    // to the line), the name a damaged save file was kept under, the entry in the way of a save
    // (fitted to the line) and the system's reason why it stays.
    static constexpr const char* kKilobytesMark = "{KB}";
    static constexpr const char* kFolderMark = "{FOLDER}";
    static constexpr const char* kFileMark = "{FILE}";
    static constexpr const char* kEntryMark = "{ENTRY}";
    static constexpr const char* kReasonMark = "{REASON}";

    enum Id {
        Loaded,       // a save file was read
        LoadFailed,   // a save file exists and can not be read
        CreateOffer,  // no save file: one will be made
        Created,      // the new save file was written
        CreateFailed, // the new save file could not be written
        Autosave,     // the notice that the game saves by itself
        NoSpace,      // saving is not possible for lack of space: play goes on unsaved
        CanNotSave,   // saving is not possible, the folder can not be written: play goes on
        NotSavedNoSpace, // during play: the last save failed for lack of space
        NotSaved,     // during play: the last save failed, the folder can not be written
        Repaired,     // a damaged record was repaired; its old bytes are kept
        RepairedNotKept, // a damaged record was repaired; its old bytes could not be kept
        CanNotSaveInTheWay, // saving is not possible, an entry in its way can not be removed
        NotSavedInTheWay, // during play: the last save failed, an entry in its way can not be removed
    };

    std::string title;
    std::array<std::string, 3> lines;
    bool prompt = true;

    // Every dialog, in the order of the names above.
    static const std::vector<SplashDialog>& all();
    static const SplashDialog& get(Id id);
    // The dialog with the kilobytes mark replaced by the number in decimal.
    SplashDialog withKilobytes(unsigned long long kilobytes) const;
    // The dialog with every `mark` in its lines replaced by `text`.
    SplashDialog with(const std::string& mark, const std::string& text) const;
};

} // namespace vo
