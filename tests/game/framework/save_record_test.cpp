// The save record: its exact bytes, its file's result codes, a round trip of every field,
// atomic replacement, hostile records, and what res/global.json puts into a new record.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

#include "engine/File.h"
#include "game/framework/SaveFileImpl.h"
#include "game/framework/SaveRecordFixture.h"
#include "support/StorageFaults.h"

namespace {

using testenv::SaveRecordTest;

// Copies a record's bytes into a std::string so gtest can compare whole records with == and print
// them; the length is passed explicitly, so the many zero bytes in a record do not cut the string
// short.
std::string bytesOf(const std::array<uint8_t, vo::GameData::kRecordSize>& record)
{
    return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

// A fresh record with nothing changed is saved, and its file is checked byte by byte against zeros
// with only the few default bytes set.
TEST_F(SaveRecordTest, AFreshRecordHasItsExactBytes)
{
    auto data = makeGameData();
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    const std::string file = testenv::readFile(savePath());
    // The file holds exactly one record of 9980 bytes, with nothing before or after it.
    ASSERT_EQ(file.size(), 9980u);
    EXPECT_NE(savePath().find("/.VOLANDROS/save.0.0.96e"), std::string::npos) << savePath();
    std::string expected(9980, '\0');
    expected[3] = 1;  // playIntro
    expected[4] = 1;  // playTutorial
    expected[5] = 100;
    expected[6] = 100;
    // The statistics block starts at byte 24 of the record, so a block field is written at 24 plus
    // its offset inside the block; currentLevel sits at block offset 30.
    expected[24 + 30] = 1; // currentLevel
    // The checksum is stored little-endian over four bytes: 0x00010101 gives 01, 01, 01, 00 at
    // bytes 56 to 59, and the fourth byte stays zero in the expected string.
    expected[24 + 32] = 1; // unlockChecksum 0x00010101
    expected[24 + 33] = 1;
    expected[24 + 34] = 1;
    // ASSERT stops at the first differing byte, so one shifted field reports one index instead of
    // thousands.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(static_cast<int>(static_cast<uint8_t>(file[i])), static_cast<int>(static_cast<uint8_t>(expected[i])))
            << "byte " << i;
    // Exactly one saving line shows that save(0) wrote the record once.
    EXPECT_EQ(countLines("Debug: ---SAVING---"), 1) << capturedText();
}

TEST_F(SaveRecordTest, EveryFieldSurvivesASaveAndALoad)
{
    auto data = makeGameData();
    auto& r = data->record();
    // The first 21 bytes alternate 0 and 1, so a field read from or written to its neighbour's
    // place shows up as a changed byte.
    for (size_t i = 0; i < 21; ++i)
        r[i] = static_cast<uint8_t>(i % 2);
    r[vo::GameData::kBgmVolume] = 70;
    r[vo::GameData::kSfxVolume] = 30;
    data->lastColorPaletteID() = 13;
    // The statistics are held in the global vo::statistics, not in the GameData object, so they
    // are edited there and read back there after the load.
    vo::StatisticsBlock& b = vo::statistics->editBlock();
    b.previousScore = 1234;
    b.highScore = 99000;
    b.highScoreSFMT = 45000;
    b.numLaunches = 17;
    b.scoreToNextLevel = 3999;
    b.lifetimeTotalEarnedScore = 777777;
    b.selectedPlanePartBEW = {{255, 3, 5}};
    b.lastUsedPlanePartsBEW = {{4, 3, 2}};
    b.currentLevel = 7;
    b.unlockChecksum = 0x001f0f07;
    b.bulletsFired = 5;
    b.prevNumKills = 41;
    b.prevNumCombos = 9;
    b.prevComboHighScore = 14;
    b.lifetimeComboHighScore = 20;
    b.prevTimePlayed = 3000;
    b.lifetimeTimePlayed = 123456;
    for (int i = 0; i < 13; ++i) {
        b.numEnemyKills[size_t(i)] = i * 3;
        b.lifetimeNumEnemyKills[size_t(i)] = 1000 + i;
    }
    b.palettesUnlocked = {{1, 4, 5}};
    // Every field of all 90 missions gets a value from its index, each with a different period, so
    // neighbouring missions and fields do not share byte patterns.
    for (int i = 0; i < 90; ++i) {
        vo::Mission& m = b.missions[size_t(i)];
        m.category = uint8_t(i % 3);
        m.part = uint8_t(i % 6);
        m.tier = uint8_t(i % 7);
        m.objective_ = i % 8;
        m.condition = i % 14;
        m.target = 10 + i;
        m.enemyKind = i % 11;
        m.done = uint8_t(i % 2);
        m.progress = i;
        m.typesSeen = 0x1000u + unsigned(i);
        m.lastCombo = -i;
        m.lastHealth = 0.5f * float(i);
    }
    // Each of the 512 builds gets three distinct values; the third, 100000 plus the index, is what
    // the check below reads as bestScore.
    for (int i = 0; i < 512; ++i)
        b.builds[size_t(i)] = {uint32_t(i), uint32_t(2 * i), uint32_t(100000 + i)};
    for (int i = 0; i < 32; ++i)
        b.partUsed[size_t(i)] = uint8_t(i % 2);
    // Taken before the save, so the file is compared with the bytes the object held, not with what
    // a reload makes of them.
    const std::array<uint8_t, 9980> saved = data->recordBytes();
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    EXPECT_EQ(testenv::readFile(savePath()), bytesOf(saved));

    // A second object built from defaults shows that the load replaces the values rather than
    // finding them still in memory.
    auto fresh = makeGameData();
    ASSERT_EQ(fresh->load(), vo::GameData::Loaded);
    EXPECT_EQ(bytesOf(fresh->recordBytes()), bytesOf(saved));
    const vo::StatisticsBlock& l = vo::statistics->getBlock();
    EXPECT_EQ(l.lifetimeTimePlayed, 123456u);
    // 0.5 times 89 is 44.5, exactly representable in a float, so exact equality holds.
    EXPECT_EQ(l.missions[89].lastHealth, 44.5f);
    EXPECT_EQ(l.builds[511].bestScore, 100511u);
    EXPECT_EQ(fresh->lastColorPaletteID(), 13);
    EXPECT_EQ(countLines("Debug: ---LOADING---"), 1);
    // No save-file warning means the record loaded without any repair.
    EXPECT_EQ(countStarting("Warning: Save file"), 0) << capturedText();
}

// A record loads only when the file holds at least 9980 bytes; a shorter one leaves every setting
// and statistic at its default.
TEST_F(SaveRecordTest, OnlyAWholeRecordLoads)
{
    auto data = makeGameData();
    // Nothing has been saved yet, so the check finds no file.
    ASSERT_EQ(data->saveExists(), vo::GameData::Missing);
    EXPECT_TRUE(std::filesystem::is_directory(vo::GameData::saveFolder())) << "the folder is made even for 8";
    EXPECT_EQ(data->load(), vo::GameData::LoadFailed) << "no file";

    // A record that differs from the defaults in every field checked below, so a load that read it
    // is told apart from one that kept the defaults.
    std::string record(9980, '\0');
    record[4] = 0;    // playTutorial
    record[5] = 40;   // bgmVolume
    record[9] = 3;    // palette
    // previousScore is the block's first field, at block offset 0.
    record[24] = 0x55; // previousScore
    record[24 + 30] = 4;
    struct Row {
        size_t size;
        int result;
    };
    // One byte short and an empty file give 5 and keep the defaults; one byte over and the exact
    // size give 4 and load the record, so bytes past 9980 are ignored.
    for (const Row row : {Row{9979, 5}, Row{0, 5}, Row{9981, 4}, Row{9980, 4}}) {
        SCOPED_TRACE(row.size);
        auto fresh = makeGameData();
        std::string file = record;
        // resize cuts the string for the shorter rows and pads with 0x7f for the longer one, so
        // the 9981 row ends in one 0x7f byte after the record.
        file.resize(row.size, '\x7f');
        testenv::writeFile(savePath(), file);
        // Even an empty file counts as existing; its size is judged only by load.
        EXPECT_EQ(fresh->saveExists(), vo::GameData::Exists);
        ASSERT_EQ(fresh->load(), row.result);
        if (row.result == 5) {
            // Nothing half-read: the settings and the statistics keep their defaults.
            EXPECT_EQ(fresh->playTutorial(), 1);
            // Byte 5 is bgmVolume, whose default is 100.
            EXPECT_EQ(fresh->record()[5], 100);
            EXPECT_EQ(vo::statistics->getBlock().currentLevel, 1);
            EXPECT_EQ(vo::statistics->getBlock().previousScore, 0);
        } else {
            EXPECT_EQ(fresh->playTutorial(), 0);
            EXPECT_EQ(fresh->record()[5], 40);
            EXPECT_EQ(vo::statistics->getBlock().currentLevel, 4);
            EXPECT_EQ(vo::statistics->getBlock().previousScore, 0x55);
        }
    }
    // At least one, because both the 9979 row and the empty row fail with this same line.
    EXPECT_GE(countCaptured("Save file is shorter than 9980 bytes, not loaded: " + savePath()), 1) << capturedText();
}

// Loading a record applies its palette: the current palette and the background colour follow the
// stored palette ID.
TEST_F(SaveRecordTest, ALoadedPaletteSetsTheBackgroundColour)
{
    // Palette p gets eight colours whose first component is p, so the palette in use can be read
    // back from its colour.
    for (int p = 0; p < vo::kPaletteCount; ++p)
        vo::palettes[size_t(p)].assign(8, eng::Vector4f(float(p), 0, 0, 1));
    auto data = makeGameData();
    // The palette ID is stored in byte 9 of the record.
    data->lastColorPaletteID() = 7;
    ASSERT_EQ(data->save(0), 2);
    makeGameData();
    // Zeroed so the check below proves that the load itself set the background colour from palette
    // 7.
    vo::backgroundColour = eng::Vector4f::Zero();
    ASSERT_EQ(vo::gameData->load(), 4);
    EXPECT_EQ(vo::getCurrentPalette()[0].x(), 7.0f);
    EXPECT_EQ(vo::backgroundColour, eng::Vector4f(7, 0, 0, 1));
    // The palettes are global; clearing them keeps the filled ones out of later tests.
    for (vo::Palette& palette : vo::palettes)
        palette.clear();
}

// A save that stops at any point leaves the old record whole and loadable.
TEST_F(SaveRecordTest, AnInterruptedSaveLeavesTheOldRecord)
{
    auto data = makeGameData();
    vo::statistics->editBlock().highScore = 1111;
    // 1111 is the value the old record on disk must keep through every stopped save.
    ASSERT_EQ(data->save(0), 2);
    const std::string old = testenv::readFile(savePath());

    // One run stops after the temporary file is written, the other after it is synced; in neither
    // has it replaced the save file.
    for (vo::SaveFileImpl::Stage stop : {vo::SaveFileImpl::Stage::Written, vo::SaveFileImpl::Stage::Synced}) {
        vo::statistics->editBlock().highScore = 2222;
        // The hook returns false only at the chosen stage, which ends the save there, and true at
        // every other stage, letting it go on.
        vo::SaveFileImpl::setInterruption([stop](vo::SaveFileImpl::Stage stage) { return stage != stop; });
        EXPECT_EQ(data->save(0), 3);
        // Cleared at once so the later saves in this test run to the end.
        vo::SaveFileImpl::setInterruption(nullptr);
        EXPECT_EQ(testenv::readFile(savePath()), old);
        // The stopped save leaves its temporary file behind, and the next whole save has to deal
        // with it.
        EXPECT_TRUE(testenv::fileExists(savePath() + ".tmp")) << "the killed save's temporary file";
        auto reader = makeGameData();
        ASSERT_EQ(reader->load(), 4);
        EXPECT_EQ(vo::statistics->getBlock().highScore, 1111);
        // The reader, which loaded 1111, does the next run's save, so each run starts from the old
        // record.
        data = reader;
    }
    // The next whole save replaces both.
    vo::statistics->editBlock().highScore = 3333;
    ASSERT_EQ(data->save(0), 2);
    // A whole save leaves no temporary file, even with one left over from the stopped saves.
    EXPECT_FALSE(testenv::fileExists(savePath() + ".tmp"));
    makeGameData();
    ASSERT_EQ(vo::gameData->load(), 4);
    EXPECT_EQ(vo::statistics->getBlock().highScore, 3333);
}

// A plain file in the place of the save folder makes the save fail at opening its file.
TEST_F(SaveRecordTest, AnUnwritableFolderFailsTheSave)
{
    auto data = makeGameData();
    // A file where the folder should be.
    std::filesystem::create_directories(std::filesystem::path(vo::GameData::saveFolder()).parent_path());
    std::filesystem::remove_all(vo::GameData::saveFolder());
    std::string folder = vo::GameData::saveFolder();
    // saveFolder ends in a separator; dropping it gives the folder's own path, where the plain
    // file takes the folder's name.
    folder.pop_back();
    testenv::writeFile(folder, "not a folder");
    EXPECT_EQ(data->save(0), 3);
    EXPECT_GE(countStarting("Error: File open failed"), 1) << capturedText();
}

// Whatever is left at the temporary file's name (the leftover of a stopped save, a link, a
// second name of another file, a named pipe) is removed as a name, never followed or opened,
// and the save goes on; an entry that can not be removed (a folder) fails the save, which keeps
// that entry and the reason for what the player is told.
TEST_F(SaveRecordTest, AnEntryLeftAtTheTemporaryNameIsRemovedNeverFollowed)
{
    namespace fs = std::filesystem;
    auto data = makeGameData();
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    const std::string temp = savePath() + ".tmp";
    // victim lives outside the save folder, so anything written through a planted link or second
    // name shows up there.
    const std::string victim = root + "/victim";
    const std::string missing = root + "/made-through-a-link";
    // The pipe has to outlive plant(), so it is held here and reset at the start of each row.
    std::unique_ptr<testenv::NamedPipe> pipe;
    struct Row {
        const char* what;
        std::function<void()> plant;
        // Whether the save is expected to work once the planted entry is removed.
        bool saves;
    };
    const Row rows[] = {
        {"a link to another file", [&] { fs::create_symlink(victim, temp); }, true},
        {"a link to nothing yet", [&] { fs::create_symlink(missing, temp); }, true},
        {"a second name of another file", [&] { fs::create_hard_link(victim, temp); }, true},
        {"a named pipe", [&] { pipe = std::make_unique<testenv::NamedPipe>(temp); }, true},
        {"the leftover of a stopped save", [&] { testenv::writeFile(temp, "half a record"); }, true},
        {"a folder", [&] {
             // A folder with content in it can not be removed as a single name, which is what
             // fails this row.
             fs::create_directory(temp);
             testenv::writeFile(temp + "/inside", "kept");
         }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testenv::writeFile(victim, "not the game's");
        // Drops the previous row's pipe before planting, so only this row's entry sits at the
        // temporary name.
        pipe.reset();
        row.plant();
        // Only a made pipe can fail; for the other rows pipe is null and the check passes.
        ASSERT_TRUE(!pipe || pipe->failure().empty()) << pipe->failure();
        const std::string old = testenv::readFile(savePath());
        clearLog();
        // Raising the score makes the new record differ from the one on disk, so "stays as it was"
        // and "the new record saved" can be told apart.
        vo::statistics->editBlock().highScore += 1;
        int result = 0;
        const auto save = [&] { result = data->save(0); };
        // An open of the pipe that waited for its other end would hang; finishesWithin bounds the
        // save at five seconds.
        if (pipe)
            EXPECT_TRUE(pipe->finishesWithin(std::chrono::seconds(5), save)) << "the save waited on the named pipe";
        else
            save();
        const std::string victimNow = testenv::readFile(victim);
        EXPECT_TRUE(victimNow == "not the game's") << "written through the planted name: " << victimNow.size() << " bytes";
        EXPECT_FALSE(fs::exists(missing)) << "a file made through the planted link";
        // Renaming a planted link onto the save path would leave the save itself a link.
        EXPECT_EQ(fs::is_symlink(savePath()), false) << "the planted link moved into the save's place";
        if (row.saves) {
            EXPECT_EQ(result, vo::GameData::Saved);
            EXPECT_TRUE(testenv::readFile(savePath()) == bytesOf(data->recordBytes())) << "the new record saved";
            // symlink_status also sees a dangling link, which exists on the plain path would
            // follow and miss.
            EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
            EXPECT_EQ(countStarting("Warning: A file's temporary name was taken, the entry there is removed: " +
                                    temp), 1) << capturedText();
            // An entry that was removed is not remembered as blocking.
            EXPECT_EQ(data->blockedEntry(), "");
        } else {
            EXPECT_EQ(result, vo::GameData::SaveFailed);
            EXPECT_TRUE(testenv::readFile(savePath()) == old) << "the record on disk stays as it was";
            EXPECT_EQ(testenv::readFile(temp + "/inside"), "kept") << "the folder in the way is left as it was";
            EXPECT_EQ(countStarting("Error: File removal of what takes the temporary name failed "
                                    "(Is a directory): " + temp), 1) << capturedText();
            // The same EISDIR that names the reason in the log line is kept in lastSaveError for
            // the player's message.
            EXPECT_EQ(data->lastSaveError(), EISDIR);
            EXPECT_EQ(data->blockedEntry(), temp);
            EXPECT_TRUE(data->isSaveFailureUntold());
        }
        // remove_all handles the folder row; victim is dropped so the next row writes it fresh.
        fs::remove_all(temp);
        fs::remove(victim);
    }
    // With the folder gone the save works again and clears the remembered entry.
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    EXPECT_EQ(data->blockedEntry(), "") << "a save that works forgets the entry";
}

// A record that loads only after values were brought into range is repaired in memory; what
// the file held is kept under a new name first (never over an earlier kept file), since the
// next save replaces it. A clean record keeps nothing.
TEST_F(SaveRecordTest, ADamagedRecordIsKeptBeforeTheRepairedOneIsSaved)
{
    // A fixed seed gives the same noise on every run, so the rows are reproducible.
    std::mt19937 bytes(41);
    const auto noise = [&bytes](size_t size) {
        std::string text(size, '\0');
        for (char& c : text)
            c = static_cast<char>(bytes() & 0xff);
        return text;
    };
    struct Row {
        const char* what;
        std::string file;
        // The suffix appended to savePath for the kept file; an empty string marks a clean row.
        const char* keptAs; // nothing kept when empty
    };
    auto clean = makeGameData();
    // A non-default volume makes this clean record differ from the one a fresh object would write.
    clean->record()[vo::GameData::kBgmVolume] = 40;
    const std::string cleanRecord = bytesOf(clean->recordBytes());
    const Row rows[] = {
        {"random bytes of a record's size", noise(9980), ".bad"},
        {"a clean record", cleanRecord, ""},
        {"random bytes, longer than a record", noise(12000), ".bad2"},
        {"a clean record with bytes after it", cleanRecord + "tail", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clearLog();
        testenv::writeFile(savePath(), row.file);
        auto data = makeGameData();
        ASSERT_EQ(data->load(), vo::GameData::Loaded);
        // Only the first character of keptAs is read, and it is nonzero exactly for the damaged
        // rows.
        const bool damaged = *row.keptAs != '\0';
        EXPECT_EQ(data->wasRepaired(), damaged);
        EXPECT_EQ(data->keptOriginal(), damaged ? savePath() + row.keptAs : "");
        EXPECT_EQ(countStarting("Warning: Save file as it was before the repair is kept as "), damaged ? 1 : 0)
            << capturedText();
        ASSERT_EQ(data->save(0), vo::GameData::Saved);
        if (damaged) {
            EXPECT_TRUE(testenv::readFile(savePath() + row.keptAs) == row.file) << "every byte the file held";
            // Compared with the first 9980 bytes only, since the tail of a longer file is never
            // part of the record.
            EXPECT_TRUE(testenv::readFile(savePath()) != row.file.substr(0, 9980)) << "the repaired record is saved";
        }
    }
    // The two damaged rows used .bad and .bad2; the clean rows added no third name.
    EXPECT_FALSE(testenv::fileExists(savePath() + ".bad3")) << "clean records keep nothing";
    EXPECT_TRUE(testenv::readFile(savePath() + ".bad") == rows[0].file) << "a later repair leaves the earlier file alone";

    // The repaired record saved loads clean.
    auto again = makeGameData();
    ASSERT_EQ(again->load(), vo::GameData::Loaded);
    EXPECT_FALSE(again->wasRepaired());
}

// Saves that fail for real, as they fail for a player: a folder the player can not write, and
// storage with no space left. The reason is kept for what the player is told, the old record is
// untouched, and a save that works again clears the failure.
TEST_F(SaveRecordTest, AFailedSaveKeepsWhyTheSystemRefusedIt)
{
    auto data = makeGameData();
    vo::statistics->editBlock().highScore = 1111;
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    const std::string old = testenv::readFile(savePath());
    EXPECT_FALSE(data->isSaveFailureUntold());
    vo::statistics->editBlock().highScore = 2222;

    {
        SCOPED_TRACE("a folder the player can not write");
        // The folder is made unwritable, and AsOrdinaryUser drops privileges, since permission
        // bits do not stop a process running as root.
        testenv::makeReadOnlyFolder(root, vo::GameData::saveFolder());
        testenv::AsOrdinaryUser user;
        ASSERT_EQ(user.failure(), "");
        EXPECT_EQ(data->save(0), vo::GameData::SaveFailed);
        // The error comes from opening the temporary file and is not counted as running out of
        // space.
        EXPECT_EQ(data->lastSaveError(), EACCES);
        EXPECT_FALSE(data->isOutOfSpace());
        // The failure stays untold until something takes it.
        EXPECT_TRUE(data->isSaveFailureUntold());
        EXPECT_GE(countStarting("Error: File open failed (Permission denied): " + savePath() + ".tmp"), 1)
            << capturedText();
    }
    // After the user's scope ends, write permission is given back so the next case and the cleanup
    // can write.
    std::filesystem::permissions(vo::GameData::saveFolder(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(testenv::readFile(savePath()) == old) << "the old record untouched";

    {
        SCOPED_TRACE("no space left");
        // 8192 bytes can not hold a 9980-byte record, so writing the temporary file runs out of
        // space.
        testenv::SmallFileSystem full(vo::GameData::saveFolder(), 8192);
        if (full.failure().empty()) {
            EXPECT_EQ(data->save(0), vo::GameData::SaveFailed);
            EXPECT_EQ(data->lastSaveError(), ENOSPC);
            EXPECT_TRUE(data->isOutOfSpace());
            // takeSaveFailure reports the untold failure once and marks it as told.
            EXPECT_TRUE(data->takeSaveFailure());
            EXPECT_FALSE(data->isSaveFailureUntold()) << "taken once told";
        } else {
            // Where a small file system can not be made, this case is reported as skipped on
            // stdout rather than failed.
            std::cout << "[ SKIPPED  ] no-space case: " << full.failure() << std::endl;
        }
    }
    EXPECT_TRUE(testenv::readFile(savePath()) == old) << "the old record untouched";
    // The failed write's temporary file is removed, unlike the stopped save's in the interruption
    // test.
    EXPECT_FALSE(testenv::fileExists(savePath() + ".tmp"));

    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    // A save that works resets the kept error to 0.
    EXPECT_EQ(data->lastSaveError(), 0);
    EXPECT_FALSE(data->isSaveFailureUntold());
}

// The start-up's check that saving works: a file of a record's size is made in the save folder,
// synced and removed again, so that a folder the player can not write, a full disk or an entry in
// the way shows before play rather than at the first save. The save file is never touched, and
// the reason is kept as for a failed save, without a failed save to tell.
TEST_F(SaveRecordTest, TheStorageCheckWritesARecordsWorthAndRemovesIt)
{
    namespace fs = std::filesystem;
    const std::string folder = vo::GameData::saveFolder();
    const std::string temp = savePath() + ".tmp";
    enum Fault { None, ReadOnly, ReadOnlyWithALeftover, Full, FolderInTheWay };
    struct Row {
        const char* what;
        Fault fault;
        int error;              // 0: saving works
        const char* blocked;    // the entry named as in the way, or empty
    };
    const Row rows[] = {
        {"a folder the player can write", None, 0, ""},
        {"a folder the player can not write", ReadOnly, EACCES, ""},
        {"a leftover in a folder the player can not write", ReadOnlyWithALeftover, EACCES, ".tmp"},
        {"room for the save but not for another record", Full, ENOSPC, ""},
        {"a folder at the temporary name", FolderInTheWay, EISDIR, ".tmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from an empty save folder, so one row's leftovers do not reach the next.
        testenv::makeEmptyFolder(folder);
        std::unique_ptr<testenv::SmallFileSystem> full;
        if (row.fault == Full) {
            // Room for the record (three pages) and one page more.
            full = std::make_unique<testenv::SmallFileSystem>(folder, 16384);
            if (!full->failure().empty()) {
                std::cout << "[ SKIPPED  ] " << row.what << ": " << full->failure() << std::endl;
                continue;
            }
        }
        auto data = makeGameData();
        data->record()[vo::GameData::kBgmVolume] = 30;
        // A real save first, whose bytes the check must leave unchanged.
        ASSERT_EQ(data->save(0), vo::GameData::Saved);
        const std::string saved = testenv::readFile(savePath());
        if (row.fault == ReadOnlyWithALeftover)
            testenv::writeFile(temp, "half a record");
        if (row.fault == FolderInTheWay)
            fs::create_directory(temp);
        std::unique_ptr<testenv::AsOrdinaryUser> user;
        if (row.fault == ReadOnly || row.fault == ReadOnlyWithALeftover) {
            testenv::makeReadOnlyFolder(root, folder);
            user = std::make_unique<testenv::AsOrdinaryUser>();
            ASSERT_EQ(user->failure(), "");
        }
        clearLog();

        // canSave answers true only where the record-sized file could be written, synced and
        // removed.
        EXPECT_EQ(data->canSave(), row.error == 0);
        EXPECT_EQ(data->lastSaveError(), row.error) << std::strerror(row.error);
        EXPECT_EQ(data->isOutOfSpace(), row.error == ENOSPC);
        // blocked is a suffix of savePath; an empty suffix means no entry is named.
        EXPECT_EQ(data->blockedEntry(), *row.blocked ? savePath() + row.blocked : "");
        // The check sets the error and the blocked entry but not the untold flag, which only a
        // failed save raises.
        EXPECT_FALSE(data->isSaveFailureUntold()) << "the check is told by the start-up, not as a failed save";
        // Privileges come back before the save file is read and the folder listed.
        user.reset();
        EXPECT_TRUE(testenv::readFile(savePath()) == saved) << "the save file untouched";
        if (row.fault == None || row.fault == Full)
            EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << "the checking file is removed again";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // For None and Full only the save file may remain; in the other rows the entry at the
        // temporary name stays beside it.
        EXPECT_LE(names.size(), row.fault == None || row.fault == Full ? 1u : 2u) << "something else left in the folder";
    }
}

// A named pipe where the save file should be is never opened: it does not load, is kept aside
// under a new name like any file that does not load (still a pipe), and a new record is saved.
TEST_F(SaveRecordTest, ANamedPipeInPlaceOfTheSaveIsKeptAsideUnread)
{
    // The folder must exist before the pipe can be made at the save's path.
    std::filesystem::create_directories(vo::GameData::saveFolder());
    testenv::NamedPipe pipe(savePath());
    ASSERT_EQ(pipe.failure(), "");
    auto data = makeGameData();
    int exists = -1;
    int loaded = -1;
    // Both calls run under a five-second bound, since an open of the pipe for reading would wait
    // for a writer.
    EXPECT_TRUE(pipe.finishesWithin(std::chrono::seconds(5), [&] {
        exists = data->saveExists();
        loaded = data->load();
    })) << "the load waited on the named pipe";
    EXPECT_EQ(exists, vo::GameData::Exists);
    EXPECT_EQ(loaded, vo::GameData::LoadFailed);
    // Exactly one line names the save path, and it is this warning.
    EXPECT_EQ(testenv::linesWith(capturedText(), savePath()),
              "Warning: Save file is not a regular file, not read: " + savePath() + "\n")
        << "one line names the pipe, nothing opened it";
    // Level 1 is the default, so nothing from the pipe reached the statistics.
    EXPECT_EQ(vo::statistics->getBlock().currentLevel, 1) << "nothing taken";

    // Kept under .bad, the first kept name, which is free here.
    EXPECT_EQ(data->setAsideSave(), savePath() + ".bad");
    struct stat kept {};
    ASSERT_EQ(::lstat((savePath() + ".bad").c_str(), &kept), 0);
    // lstat neither follows nor opens the entry, so it reports the pipe as it is.
    EXPECT_TRUE(S_ISFIFO(kept.st_mode)) << "the pipe itself is kept, as it was";
    EXPECT_EQ(data->save(0), vo::GameData::Saved);
    EXPECT_EQ(testenv::readFile(savePath()).size(), 9980u);
}

// Where a second name can not be given (an ordinary user may not link another's file), the
// bytes are copied: from a regular file, never from a named pipe, which is not waited on.
TEST_F(SaveRecordTest, KeepingAsideCopiesOnlyARegularFile)
{
    namespace fs = std::filesystem;
    // On Linux, protected_hardlinks at 1 stops an unprivileged user from hard-linking a file they
    // do not own; without it keeping aside can link rather than copy, and this case shows nothing.
    if (testenv::readFile("/proc/sys/fs/protected_hardlinks").substr(0, 1) != "1") {
        std::cout << "[ SKIPPED  ] links to another's file are allowed here, nothing is copied" << std::endl;
        return;
    }
    const std::string folder = root + "/aside";
    fs::create_directories(folder);
    // Lets other users enter the test's root folder so the ordinary user can reach the folder
    // inside it.
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    // The folder belongs to the ordinary user, who may create the .bad name in it, while the file
    // and pipe made below stay owned by the test's own user.
    ASSERT_EQ(::chown(folder.c_str(), testenv::AsOrdinaryUser::kNobody, testenv::AsOrdinaryUser::kNobody), 0);
    const std::string file = folder + "/file";
    testenv::writeFile(file, "the bytes of a save");
    testenv::NamedPipe pipe(folder + "/pipe");
    ASSERT_EQ(pipe.failure(), "");
    testenv::AsOrdinaryUser user;
    ASSERT_EQ(user.failure(), "");

    // A placeholder, so a call that never returned shows as not answered.
    std::string kept = "(not answered)";
    int error = -1;
    EXPECT_EQ(vo::SaveFileImpl::keepAside(file, &error), file + ".bad");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(testenv::readFile(file + ".bad"), "the bytes of a save");
    struct stat copy {};
    ASSERT_EQ(::lstat((file + ".bad").c_str(), &copy), 0);
    // A link count of 1 shows a separate copy; a second name would make the count 2.
    EXPECT_EQ(copy.st_nlink, 1u) << "a copy, not a second name";

    // The keep-aside is bounded at five seconds, so an open that waited on the pipe fails the test
    // instead of hanging it.
    EXPECT_TRUE(pipe.finishesWithin(std::chrono::seconds(5), [&] { kept = vo::SaveFileImpl::keepAside(pipe.path(), &error); },
                                    [&] { user.restore(); }))
        << "keeping aside waited on the named pipe";
    EXPECT_EQ(kept, "");
    // EINVAL for a source that is not a regular file, with an empty kept name returned.
    EXPECT_EQ(error, EINVAL);
    EXPECT_FALSE(fs::exists(fs::symlink_status(pipe.path() + ".bad"))) << "no half-made copy";
    EXPECT_EQ(countStarting("Error: File keep aside failed (not a regular file): " + pipe.path()), 1)
        << capturedText();
}

// A file that could not be loaded and could not be moved aside (every kept name taken) is never
// saved over: each save tries to move it first and fails while it can not.
TEST_F(SaveRecordTest, AFileThatCouldNotBeMovedIsNeverSavedOver)
{
    // 300 bytes, far short of a record, so the load fails.
    const std::string junk(300, '\x33');
    std::filesystem::create_directories(vo::GameData::saveFolder());
    testenv::writeFile(savePath(), junk);
    // keptName(1) is ".bad" and any other n appends n, so 2 gives ".bad2" and 640 gives ".bad640".
    const auto keptName = [this](int n) { return savePath() + ".bad" + (n == 1 ? std::string() : std::to_string(n)); };
    // Takes every kept name from .bad to .bad1000.
    for (int n = 1; n <= 1000; ++n)
        testenv::writeFile(keptName(n), "taken");
    auto data = makeGameData();
    ASSERT_EQ(data->load(), vo::GameData::LoadFailed);
    // With no kept name free, setting aside returns an empty name and keeps EEXIST as an untold
    // failure.
    EXPECT_EQ(data->setAsideSave(), "");
    EXPECT_EQ(data->lastSaveError(), EEXIST);
    EXPECT_TRUE(data->isSaveFailureUntold());

    // The save refuses while the unloaded file can not be moved, so the junk stays at the save
    // path.
    EXPECT_EQ(data->save(0), vo::GameData::SaveFailed);
    EXPECT_TRUE(testenv::readFile(savePath()) == junk) << "saved over the file that could not be loaded";

    // Frees one name in the middle; the next save finds it, moves the junk there, then writes the
    // record.
    std::filesystem::remove(keptName(640));
    EXPECT_EQ(data->save(0), vo::GameData::Saved) << "moved aside first, then saved";
    EXPECT_EQ(testenv::readFile(keptName(640)), junk);
    EXPECT_EQ(testenv::readFile(savePath()).size(), 9980u);
    EXPECT_FALSE(data->isSaveFailureUntold());
}

// Every byte of a damaged record that indexes something is brought into range, and a whole
// run over it stays in bounds.
TEST_F(SaveRecordTest, AHostileRecordLoadsInRangeAndPlaysARun)
{
    // Every byte 0xff, then chosen bytes set to values past their ranges.
    std::string record(9980, '\xff');
    record[5] = char(200); // volumes
    record[6] = char(255);
    record[9] = char(200); // palette
    const size_t block = 24;
    // Within the block, bytes 24 to 26 are the selected body, engine and weapon, 27 to 29 the last
    // used parts, and 30 the level.
    record[block + 24] = char(250); // selected body
    record[block + 25] = 7;         // selected engine
    record[block + 26] = char(255); // random weapon: kept
    record[block + 27] = char(250); // last used parts
    record[block + 28] = 6;
    record[block + 29] = char(200);
    record[block + 30] = -5; // level
    for (size_t i = 0; i < 4; ++i)
        record[block + 168 + i] = char(0x7f); // palettes unlocked
    testenv::writeFile(savePath(), record);

    auto data = makeGameData();
    ASSERT_EQ(data->load(), 4);
    EXPECT_EQ(countCaptured("Save file held values out of range, brought into range: " + savePath()), 1) << capturedText();
    // Taken once and read again after the later loads, which write into the same block.
    vo::StatisticsBlock& b = vo::statistics->editBlock();
    EXPECT_EQ(data->lastColorPaletteID(), 0);
    EXPECT_EQ(data->record()[5], 100);
    EXPECT_EQ(data->record()[6], 100);
    // Weapon 255 is kept as the random choice, while body 250 and engine 7 go to 0.
    EXPECT_EQ((std::array<uint8_t, 3>{{0, 0, 255}}), b.selectedPlanePartBEW);
    EXPECT_EQ((std::array<uint8_t, 3>{{0, 0, 0}}), b.lastUsedPlanePartsBEW);
    EXPECT_EQ(b.currentLevel, 1);
    EXPECT_EQ(b.palettesUnlocked[0], 5u);
    for (const vo::Mission& m : b.missions) {
        EXPECT_LT(m.enemyKind, vo::Mission::kKindCount);
        EXPECT_LE(m.done, 1);
    }

    // The level is kept within 1 to 10: 255, read as -1, becomes 1, and 100 becomes 10.
    record[block + 30] = char(255); // level 255 reads -1
    testenv::writeFile(savePath(), record);
    ASSERT_EQ(data->load(), 4);
    EXPECT_EQ(b.currentLevel, 1);
    record[block + 30] = 100;
    testenv::writeFile(savePath(), record);
    ASSERT_EQ(data->load(), 4);
    EXPECT_EQ(b.currentLevel, 10);

    // A run over it: flight, mission choice, launch, kills, end, save.
    vo::Statistics& s = *vo::statistics;
    // The run's calls in game order on statistics from the repaired record, so an index left out
    // of range would reach its table here.
    s.beginFlight();
    s.chooseActiveMissions(s.currentParts());
    // All three slots must be filled from the repaired missions.
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_NE(s.activeMission(slot), nullptr);
    s.beginRun(nullptr);
    s.markFlownParts();
    // Kills of types 17 to 28, twelve in all, the flag alternating with the type's parity.
    for (int type = 17; type <= 28; ++type)
        s.addKill(type, type % 2 == 0);
    s.setRunScore(50000);
    s.recordCombo(12);
    s.endGame();
    // The save after the run still writes one record of 9980 bytes.
    ASSERT_EQ(data->save(0), 2);
    EXPECT_EQ(testenv::readFile(savePath()).size(), 9980u);
}

// One field at a time out of its range in a record that is otherwise clean: the load repairs
// it (the file kept aside first) to the value the game would have made. A mission field goes
// back to what the tuning file gives its slot, as in a new save.
TEST_F(SaveRecordTest, EachFieldOutOfRangeLoadsRepaired)
{
    // component gives category, part and tier and val gives target and enemy kind, so mission 0 is
    // category 1, part 3, tier 2, target 12, enemy kind 4.
    const std::string global = R"({"missions": [
        {"objective": 5, "condition": 2, "component": [1, 3, 2], "val": [12, 4]},
        {"objective": 0, "condition": 0, "component": [2, 1, 0], "val": [6, 1]}
    ]})";
    auto made = makeGameData(global);
    vo::StatisticsBlock& b = vo::statistics->editBlock();
    // Mission 0's progress 5 is below its target 12; mission 1 is done with progress 6, its
    // target.
    b.missions[0].progress = 5;
    b.missions[1].done = 1;
    b.missions[1].progress = 6;
    ASSERT_EQ(made->save(0), vo::GameData::Saved);
    const std::string clean = testenv::readFile(savePath());
    // The clean file loads without repair, so each row's repair below comes from its one changed
    // field.
    ASSERT_EQ(makeGameData(global)->load(), vo::GameData::Loaded);
    ASSERT_FALSE(vo::gameData->wasRepaired()) << capturedText();

    const size_t block = vo::GameData::kBlockOffset;
    // Missions start 180 bytes into the block, each kRecordSize bytes long.
    const size_t mission0 = block + 180;
    const size_t mission1 = mission0 + vo::Mission::kRecordSize;
    struct Row {
        const char* field;
        size_t offset;
        size_t width;
        // The value written, little-endian, over width bytes.
        int64_t stored;
        // The value the loaded record must hold in those bytes.
        uint32_t repaired;
    };
    // Mission offsets: 0 category, 1 part, 4 objective, 8 condition, 12 target, 16 enemy kind, 20
    // done, 24 progress; bad mission fields go back to the tuning's values, progress outside 0 to
    // the target goes to 0, and a done mission's progress goes to its target, 6.
    const Row rows[] = {
        {"bgmVolume", 5, 1, 101, 100},
        {"sfxVolume", 6, 1, 255, 100},
        {"lastColorPaletteID", 9, 1, 16, 0},
        {"selectedPlanePartBEW body", block + 24, 1, 6, 0},
        {"lastUsedPlanePartsBEW engine", block + 28, 1, 6, 0},
        {"currentLevel too high", block + 30, 1, 11, 10},
        {"currentLevel 0", block + 30, 1, 0, 1},
        {"palettesUnlocked", block + 168, 4, 6, 5},
        {"partUsed", block + 9924, 1, 2, 1},
        {"mission category", mission0 + 0, 1, 3, 1},
        {"mission part", mission0 + 1, 1, 6, 3},
        {"mission objective", mission0 + 4, 4, 8, 5},
        {"mission objective negative", mission0 + 4, 4, -1, 5},
        {"mission condition", mission0 + 8, 4, 1048576, 2},
        {"mission condition negative", mission0 + 8, 4, -2, 2},
        {"mission target", mission0 + 12, 4, -12, 12},
        {"mission enemy kind", mission0 + 16, 4, 11, 4},
        {"mission done", mission0 + 20, 1, 2, 1},
        {"mission progress negative", mission0 + 24, 4, -5, 0},
        {"mission progress past the target", mission0 + 24, 4, 13, 0},
        {"done mission's progress", mission1 + 24, 4, -1, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        std::string file = clean;
        for (size_t i = 0; i < row.width; ++i)
            file[row.offset + i] = static_cast<char>(static_cast<uint64_t>(row.stored) >> (8 * i));
        testenv::writeFile(savePath(), file);
        // Removing .bad lets every row keep its file under the same first name.
        std::filesystem::remove(savePath() + ".bad");
        clearLog();
        auto data = makeGameData(global);
        ASSERT_EQ(data->load(), vo::GameData::Loaded);
        EXPECT_TRUE(data->wasRepaired()) << "loads as a clean record";
        EXPECT_EQ(data->keptOriginal(), savePath() + ".bad");
        const std::array<uint8_t, vo::GameData::kRecordSize> loaded = data->recordBytes();
        uint32_t value = 0;
        for (size_t i = 0; i < row.width; ++i)
            value |= uint32_t(loaded[row.offset + i]) << (8 * i);
        EXPECT_EQ(value, row.repaired);
        // The clean record with only this field replaced, so any other byte the repair touched
        // fails the comparison.
        std::string expected = clean;
        for (size_t i = 0; i < row.width; ++i)
            expected[row.offset + i] = static_cast<char>(row.repaired >> (8 * i));
        EXPECT_TRUE(bytesOf(loaded) == expected) << "only the field out of range changed";
    }
}

// A tier is a choice, not a damage: 10 or more keeps a mission from ever being active, in the
// tuning file and in the save alike, and neither is changed.
TEST_F(SaveRecordTest, AMissionsTierIsKeptAsReadAndOneOfTenOrMoreIsNeverActive)
{
    // Mission 0 is category 0, part 2, tier 12; mission 1 is category 0, part 2, tier 3; mission 2
    // is category 1, part 4, tier 1.
    const std::string global = R"({"missions": [
        {"objective": 1, "condition": 0, "component": [0, 2, 12], "val": [5, 0]},
        {"objective": 1, "condition": 0, "component": [0, 2, 3], "val": [6, 0]},
        {"objective": 1, "condition": 0, "component": [1, 4, 1], "val": [7, 0]}
    ]})";
    const uint8_t parts[3] = {4, 0, 2}; // body, engine, weapon
    auto made = makeGameData(global);
    EXPECT_EQ(countStarting("Warning"), 0) << "a tier is no unknown value: " << capturedText();
    const vo::StatisticsBlock& fresh = vo::statistics->getBlock();
    EXPECT_EQ(fresh.missions[0].tier, 12) << "the tuning's tier as it is given";
    vo::statistics->chooseActiveMissions(parts);
    // Mission 0 also has part 2, but its tier 12 keeps it out, so slot 0 goes to mission 1.
    EXPECT_EQ(vo::statistics->activeMission(0), &fresh.missions[1]) << "the set-aside mission is never active";
    EXPECT_EQ(vo::statistics->activeMission(1), &fresh.missions[2]);
    ASSERT_EQ(made->save(0), vo::GameData::Saved);

    // The save's weapon mission and body mission moved to tiers 10 and 200.
    const size_t mission0 = vo::GameData::kBlockOffset + 180;
    std::string file = testenv::readFile(savePath());
    // Byte 2 of a mission is its tier; mission 1 gets 10 and mission 2 gets 200.
    file[mission0 + vo::Mission::kRecordSize + 2] = 10;
    file[mission0 + 2 * vo::Mission::kRecordSize + 2] = static_cast<char>(200);
    testenv::writeFile(savePath(), file);
    clearLog();
    auto data = makeGameData(global);
    ASSERT_EQ(data->load(), vo::GameData::Loaded);
    EXPECT_FALSE(data->wasRepaired()) << capturedText();
    // Nothing is kept aside, since nothing was repaired.
    EXPECT_FALSE(testenv::fileExists(savePath() + ".bad"));
    const vo::StatisticsBlock& loaded = vo::statistics->getBlock();
    EXPECT_EQ((std::vector<int>{loaded.missions[0].tier, loaded.missions[1].tier, loaded.missions[2].tier}),
              (std::vector<int>{12, 10, 200}));
    vo::statistics->chooseActiveMissions(parts);
    for (int slot : {0, 1}) {
        const vo::Mission* active = vo::statistics->activeMission(slot);
        ASSERT_NE(active, nullptr);
        // With both part missions at tier 10 or above, each slot falls to a mission of
        // kVictoryTier.
        EXPECT_EQ(active->tier, vo::Mission::kVictoryTier) << "slot " << slot << ": no mission of the part is active";
    }
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    // The record is written back byte for byte as read, the tiers included.
    EXPECT_TRUE(testenv::readFile(savePath()) == file) << "saved back as it was read";
}

// res/global.json shapes a new record: missions in order, part names, plane names.
TEST_F(SaveRecordTest, GlobalFileFillsMissionsPartNamesAndPlaneNames)
{
    auto data = makeGameData(R"({
        "missions": [
            {"objective": 0, "condition": 2, "component": [1, 3, 2], "val": [20, 4]},
            {"objective": 5, "component": [2, 4, 0], "val": [3, 9]}
        ],
        "customizetypes": {
            "body": {"standard": 0, "armor": 1},
            "engine": {"standard": 0, "jet": 1, "alsojet": 1},
            "weapon": {"guns": 0, "laser": 1, "spread": 2}
        },
        "planenames": [
            {"name": "Plucky Sparrow", "engine": 0, "body": 0, "weapon": 0},
            {"name": "Armoured Glint", "engine": 2, "body": 1, "weapon": 3}
        ]})");
    const vo::StatisticsBlock& b = vo::statistics->getBlock();
    const vo::Mission& m0 = b.missions[0];
    // Category, part and tier come in order from component [1, 3, 2]; target and enemy kind from
    // val [20, 4].
    EXPECT_EQ(m0.category, 1);
    EXPECT_EQ(m0.part, 3);
    EXPECT_EQ(m0.tier, 2);
    EXPECT_EQ(m0.objective_, 0);
    EXPECT_EQ(m0.condition, 2);
    EXPECT_EQ(m0.target, 20);
    EXPECT_EQ(m0.enemyKind, 4);
    EXPECT_EQ(b.missions[1].condition, 0) << "a missing member reads 0";
    EXPECT_EQ(b.missions[1].enemyKind, 9);
    EXPECT_EQ(b.missions[2].target, 0) << "records without an entry keep their default";

    EXPECT_EQ(data->getBodyName(1), "armor");
    EXPECT_EQ(data->getEngineName(1), "alsojet") << "two names on one index: the one that sorts first";
    EXPECT_EQ(data->getWeaponName(2), "spread");
    // An index past every listed weapon gives an empty name.
    EXPECT_EQ(data->getWeaponName(7), "");
    // A negative index gives one of the weapon names with no fixed choice, so only membership is
    // checked.
    const std::string any = data->getWeaponName(-1);
    EXPECT_TRUE(any == "guns" || any == "laser" || any == "spread") << any;

    // The arguments go engine, body, weapon, matching the entry's engine 2, body 1, weapon 3.
    EXPECT_EQ(data->getPlaneName(2, 1, 3).name, "Armoured Glint");
    // With engine and body swapped no entry matches, and the placeholder name is returned.
    EXPECT_EQ(data->getPlaneName(1, 2, 3).name, "???") << "engine comes first";
    EXPECT_EQ(data->getPlaneName(0, 0, 0).name, "Plucky Sparrow");
    EXPECT_EQ(countStarting("Warning"), 0) << capturedText();
}

// Each kind of bad res/global.json gives one warning and leaves the defaults in place.
TEST_F(SaveRecordTest, BadGlobalFilesLogOnceAndKeepDefaults)
{
    // 95 missions whose target is their index, so target 89 in the last slot shows that the first
    // 90 were kept.
    std::string many = R"({"missions": [)";
    for (int i = 0; i < 95; ++i)
        many += std::string(i ? "," : "") + R"({"objective": 1, "component": [0, 0, 0], "val": [)" + std::to_string(i) + ", 0]}";
    many += "]}";
    struct Row {
        const char* name;
        std::string text;
        const char* logged;
    };
    const Row rows[] = {
        {"too many missions", many, "\"missions\" holds 95 entries, only the first 90 are kept"},
        {"not JSON", "{ broken", "is missing or holds no game data"},
        {"no object", "[1, 2]", "is missing or holds no game data"},
        {"wrong types", R"({"missions": [{"objective": "x", "component": 5}], "customizetypes": 3,
                            "planenames": [{"name": 4, "body": "a"}, 7]})",
         "a value of \"objective\" is no number"},
        {"a mission out of range", R"({"missions": [{"objective": 9, "condition": 1048576, "component": [3, 6, 10],
                                                     "val": [-3, 11]}]})",
         "mission 0 holds category 3, part 6, objective 9, condition 1048576, enemy kind 11, target -3, which no "
         "mission knows (kept as it is)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearLog();
        manager->releaseAll();
        auto data = makeGameData(row.text);
        // Each bad file gives exactly one line of its own kind.
        EXPECT_EQ(countCaptured(row.logged), 1) << capturedText();
        // Whatever went wrong, exactly one line carries the Game data heading.
        EXPECT_EQ(countStarting("Warning: Game data: res/global.json"), 1) << capturedText();
        const vo::StatisticsBlock& b = vo::statistics->getBlock();
        if (std::string(row.name) == "too many missions") {
            EXPECT_EQ(b.missions[89].target, 89);
            // The first build's blimpKills stays zero, so the five extra missions were not written
            // into the builds after the mission table.
            EXPECT_EQ(b.builds[0].blimpKills, 0u) << "nothing written past the mission table";
        }
        if (std::string(row.name) == "a mission out of range") {
            const vo::Mission& m = b.missions[0];
            // Unlike a loaded save, a tuning mission out of range is kept unchanged.
            EXPECT_EQ((std::vector<int>{m.category, m.part, m.tier, m.objective_, m.condition, m.target, m.enemyKind}),
                      (std::vector<int>{3, 6, 10, 9, 1048576, -3, 11}))
                << "every value kept as the file gives it";
        }
        EXPECT_EQ(b.currentLevel, 1);
        EXPECT_EQ(data->getBodyName(0), "");
        EXPECT_EQ(data->getPlaneName(0, 0, 0).name, "???");
    }
    // No file at all: one line too.
    clearLog();
    manager->releaseAll();
    // The case of no file: global.json is removed from the data root.
    std::filesystem::remove(dataRoot + "res/global.json");
    makeGameData();
    EXPECT_EQ(countStarting("Warning: Game data: res/global.json is missing or holds no game data"), 1) << capturedText();
}

} // namespace
