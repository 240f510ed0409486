/*
 * Holds every start-up and save-notice dialog in one static table, indexed by the Id enum. Rows
 * are copied and filled by replacing marks in their lines.
 */
#include "game/screens/SplashDialog.h"

namespace vo {

const std::vector<SplashDialog>& SplashDialog::all()
{
    // Built on first call. The rows must stay in the order of Id, because get indexes by the
    // enum's value: NotSaved, value 9, is the tenth row.
    static const std::vector<SplashDialog> dialogs = {
        {"LOADED SAVE FILE", {"save file loaded successfully", "", ""}, true},
        {"! ERROR !", {"Failed loading savegame", "Access denied / no storage media!", " or savegame corrupt?"}, true},
        {"CREATE SAVE FILE", {"No save file found.", " a new save file will be created", ""}, true},
        {"SAVE FILE CREATED", {"A new savegame has", " been successfully created", ""}, true},
        {"!!! ERROR  !!!",
         {"Failed creating new savegame!", "Please check if there is enough space", "and the game has access to write."},
         true},
        {"AUTOSAVE", {"This game uses an autosave feature", "Feel free to quit at any time!", ""}, true},
        {"!! NO SPACE !!",
         {std::string("Please free at least ") + kKilobytesMark + " KB on the", "storage media, and restart the game",
          "or play on without saving"},
         true},
        {"!! CAN NOT SAVE !!", {"The game can not write to", kFolderMark, "You may play on without saving"}, true},
        {"!! NOT SAVED !!",
         {"Your progress could not be saved:", std::string("please free at least ") + kKilobytesMark + " KB on the",
          "storage media. The game plays on."},
         true},
        {"!! NOT SAVED !!", {"Your progress could not be saved:", "the game can not write to", kFolderMark}, true},
        {"SAVE FILE REPAIRED",
         {"The save file was damaged", "and has been repaired.", std::string("Old file kept as ") + kFileMark}, true},
        {"SAVE FILE REPAIRED", {"The save file was damaged", "and has been repaired.", "The old file could not be kept"},
         true},
        {"!! CAN NOT SAVE !!", {"The game can not remove", kEntryMark, kReasonMark}, true},
        {"!! NOT SAVED !!", {"The game can not remove", kEntryMark, kReasonMark}, true},
    };
    return dialogs;
}

const SplashDialog& SplashDialog::get(Id id) { return all()[static_cast<size_t>(id)]; }

SplashDialog SplashDialog::withKilobytes(unsigned long long kilobytes) const
{
    // For example, 12 turns "at least {KB} KB" into "at least 12 KB".
    return with(kKilobytesMark, std::to_string(kilobytes));
}

SplashDialog SplashDialog::with(const std::string& mark, const std::string& text) const
{
    SplashDialog filled = *this;
    // An empty mark leaves the dialog unchanged.
    if (mark.empty())
        return filled;
    // Only the three lines are searched; the title is never filled.
    for (std::string& line : filled.lines)
        for (size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + text.size()))
            line.replace(at, mark.size(), text);
    return filled;
}

} // namespace vo
