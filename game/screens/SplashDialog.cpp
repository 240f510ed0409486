#include "game/screens/SplashDialog.h"

namespace vo {

const std::vector<SplashDialog>& SplashDialog::all()
{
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
          "The game can not continue"},
         false},
    };
    return dialogs;
}

const SplashDialog& SplashDialog::get(Id id) { return all()[static_cast<size_t>(id)]; }

SplashDialog SplashDialog::withKilobytes(unsigned long long kilobytes) const
{
    SplashDialog filled = *this;
    const std::string mark = kKilobytesMark;
    for (std::string& line : filled.lines)
        for (size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at))
            line.replace(at, mark.size(), std::to_string(kilobytes));
    return filled;
}

} // namespace vo
