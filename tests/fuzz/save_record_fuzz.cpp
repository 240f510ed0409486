// Arbitrary bytes as the save file, through the real load path: whatever loads has every index
// in range (every mission field the mission logic bounds too), a record that needed repair has its file's bytes kept
// beside it (one that did not keeps nothing), and a whole run over it (flight, mission choice,
// kills, level-up, save) stays in bounds, counts without overflow and saves a whole record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/Log.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzenv::DataRoot folder;
    static const bool ready = [] {
        eng::Log::setConsoleThreshold(0);
        setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
        std::filesystem::create_directories(vo::GameData::saveFolder());
        return true;
    }();
    (void)ready;
    const std::string kept = vo::GameData::savePath() + ".bad";
    std::filesystem::remove(kept);
    {
        std::ofstream out(vo::GameData::savePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vo::gameData = std::make_shared<vo::GameData>();
    vo::GameData& game = *vo::gameData;
    const int result = game.load();
    if (result != 4 && result != 5)
        std::abort();
    if (size < vo::GameData::kRecordSize ? result != 5 : result != 4)
        std::abort();

    if (result == 4) {
        if (game.keptOriginal() != (game.wasRepaired() ? kept : std::string()))
            std::abort();
        if (game.wasRepaired()) {
            std::ifstream in(kept, std::ios::binary);
            const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (held != std::string(reinterpret_cast<const char*>(data), size))
                std::abort();
        }
    }

    vo::Statistics& s = *vo::statistics;
    const vo::StatisticsBlock& b = s.getBlock();
    if (game.lastColorPaletteID() < 0 || game.lastColorPaletteID() > 15 || b.currentLevel < 1 || b.currentLevel > 10)
        std::abort();
    for (uint8_t part : b.lastUsedPlanePartsBEW)
        if (part > 5)
            std::abort();
    for (vo::Mission m : b.missions)
        if (m.bringIntoRange(vo::Mission()))
            std::abort();

    s.beginFlight();
    s.chooseActiveMissions(s.currentParts());
    s.beginRun(nullptr);
    s.markFlownParts();
    for (int type = 17; type <= 28; ++type)
        s.addKill(type, (type & 1) != 0);
    s.setRunScore(size > 40 ? static_cast<int32_t>(data[size - 1] | data[size - 2] << 8 | data[size - 3] << 16) : 0);
    s.recordCombo(7);
    s.endGame();
    while (!s.unlockEvents.empty())
        s.popUnlockEvent();
    if (b.currentLevel < 1 || b.currentLevel > 10)
        std::abort();
    for (int i = 0; i < 3; ++i)
        if (s.activeMission(i))
            s.activeMission(i)->describe();
    if (game.save(0) != 2 || std::filesystem::file_size(vo::GameData::savePath()) != vo::GameData::kRecordSize)
        std::abort();
    vo::gameData.reset();
    vo::statistics.reset();
    return 0;
}
