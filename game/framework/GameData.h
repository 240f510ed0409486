#pragma once
// The player's settings and progress between runs of the program: the 9980-byte save record
// (settings in its first 24 bytes, the statistics block after them) kept in the per-user
// folder, and what res/global.json says about missions, part names and plane names.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class ResourceManager;
}

namespace vo {

class JsonPropertyTreeResource;

// A named part combination.
struct PlaneName {
    std::string name;
    uint8_t body = 0;
    uint8_t engine = 0;
    uint8_t weapon = 0;
    uint32_t key() const { return uint32_t(body) | uint32_t(engine) << 8 | uint32_t(weapon) << 16; }
};

class GameData {
public:
    static constexpr size_t kRecordSize = 9980;
    static constexpr size_t kBlockOffset = 24;
    static constexpr int kMissionTableSize = 90;

    // Settings bytes of the record.
    static constexpr size_t kUnlockedHangar = 0;
    static constexpr size_t kHangarVisited = 1;
    static constexpr size_t kIsLoadedFromFile = 2;
    static constexpr size_t kPlayIntro = 3;
    static constexpr size_t kPlayTutorial = 4;
    static constexpr size_t kBgmVolume = 5;
    static constexpr size_t kSfxVolume = 6;
    static constexpr size_t kUnlockedSfmt = 7;
    static constexpr size_t kSfmt = 8;
    static constexpr size_t kLastColorPaletteID = 9;
    static constexpr size_t kCutsceneIsPlayed = 10; // 11 flags
    static constexpr int kCutsceneCount = 11;

    // Results of save, load and saveExists.
    enum Result { Saved = 2, SaveFailed = 3, Loaded = 4, LoadFailed = 5, Exists = 0, Missing = 8, StorageReady = 10 };

    // Reads res/global.json through the resource manager (none: no missions, part or plane
    // names) and makes the statistics.
    explicit GameData(std::shared_ptr<eng::ResourceManager> resources = nullptr);
    virtual ~GameData();

    // 2 saved, 3 failed. The whole record replaces the file at once: a save that stops half
    // way leaves the previous record. A failed save is remembered until a save works.
    int save(int unused);
    // 4 loaded, 5 not. A file shorter than the record changes nothing, nor does one that is not
    // a regular file (a named pipe, a folder), which is never opened. A record that needed
    // values brought into range loads repaired, its file first kept under a new name beside
    // it (see SaveFileImpl::keepAside), since the next save replaces it.
    int load();
    // 0 when the save file exists, 8 when not. Makes the save folder.
    int saveExists();
    // A save file that could not be loaded is kept under a new name beside the place of the
    // next one (see SaveFileImpl::setAside); the new path, empty when it could not be moved.
    // A file that could not be moved is never saved over: each save tries to move it again
    // first and fails while it can not.
    std::string setAsideSave();

    // The system's error number of the last failed save (or of a file that could not be set
    // aside); 0 when the last save worked.
    int lastSaveError() const { return m_saveError; }
    // Whether the system answered the last failure with no space (or no quota) left, rather
    // than with no access.
    bool isOutOfSpace() const;
    // A failed save the player has not been told of: every failed save sets it, a save that
    // works clears it. takeSaveFailure answers it and clears it, for whoever tells the player.
    bool isSaveFailureUntold() const { return m_saveFailureUntold; }
    bool takeSaveFailure();
    // Whether a save can be written now, asked before the player is promised autosaves: a
    // record's worth of bytes is written beside the save file, synced and removed again, so
    // that a folder that can not be written, a full disk or an entry in the way shows at once.
    // The save file is not touched. When it can not, the reason is kept as for a failed save
    // (lastSaveError, isOutOfSpace, blockedEntry), but no failed save waits to be told.
    bool canSave();
    // The entry in the way of the last failed save (or check) that could not be removed: the
    // path taken at the save's temporary name; empty when nothing was in the way.
    const std::string& blockedEntry() const { return m_blockedEntry; }
    // Whether the last load had to bring values into range, and the name its file's bytes are
    // kept under (empty when they could not be kept).
    bool wasRepaired() const { return m_repaired; }
    const std::string& keptOriginal() const { return m_keptOriginal; }
    // The save file: the per-user folder ".VOLANDROS" + "save." + version.
    static std::string saveFolder();
    static std::string savePath();

    // Fixed answers of the local storage.
    void beginStorageCheck() {}
    int getStorageState() const { return StorageReady; }
    int getSaveState() const { return StorageReady; }
    uint64_t getRequiredSpace() const { return 0x40000; }
    bool isSaveAllowed() const { return true; }
    // Only a remote store could delete; the local file stays.
    int deleteSave() { return 0; }
    // Every value of the record on standard output, for development.
    void printReport() const;

    uint8_t& playTutorial() { return m_record[kPlayTutorial]; }
    uint8_t& sfmt() { return m_record[kSfmt]; }
    // Byte 9 of the record, a signed number 0..15.
    int8_t& lastColorPaletteID() { return reinterpret_cast<int8_t&>(m_record[kLastColorPaletteID]); }
    bool isCutscenePlayed(int i) const { return i >= 0 && i < kCutsceneCount && m_record[kCutsceneIsPlayed + size_t(i)]; }
    void setCutscenePlayed(int i)
    {
        if (i >= 0 && i < kCutsceneCount)
            m_record[kCutsceneIsPlayed + size_t(i)] = 1;
    }
    void unlockSfmt() { m_record[kUnlockedSfmt] = 1; }
    bool isSfmtUnlocked() const { return m_record[kUnlockedSfmt] != 0; }
    bool isHangarUnlocked() const { return m_record[kUnlockedHangar] != 0; }
    void unlockHangar() { m_record[kUnlockedHangar] = 1; }
    std::array<uint8_t, kRecordSize>& record() { return m_record; }

    // Display names of the parts by index; -1 asks for a random part. An index without a name
    // gives the empty name.
    std::string getBodyName(int index) const { return lookupPartName(0, index); }
    std::string getEngineName(int index) const { return lookupPartName(1, index); }
    std::string getWeaponName(int index) const { return lookupPartName(2, index); }
    // The named combination, or "???" with all parts 0. Engine first.
    PlaneName getPlaneName(int engine, int body, int weapon) const;

    // Body, engine and weapon names by part index (res/global.json "customizetypes": where
    // two names share an index the one that sorts first holds it).
    std::array<std::vector<std::string>, 3> partNames;
    std::vector<PlaneName> planeNames;
    std::weak_ptr<JsonPropertyTreeResource> globalTree;

    // Whether saving works: written by the start-up sequence, never saved.
    uint8_t saveReady = 0;
    uint8_t achievementsEnabled = 1;

    // Takes stored record bytes into the settings and the statistics, every index and bound brought
    // into range; answers whether something had to be changed. Used by load.
    bool takeRecord(const uint8_t* bytes);
    // The record as it would be saved: settings plus the statistics block.
    std::array<uint8_t, kRecordSize> recordBytes() const;

private:
    std::string lookupPartName(int category, int index) const;
    void readGlobal(const std::shared_ptr<JsonPropertyTreeResource>& tree);

    std::weak_ptr<eng::ResourceManager> m_resources;
    std::array<uint8_t, kRecordSize> m_record{};
    int m_saveError = 0;
    bool m_saveFailureUntold = false;
    bool m_unloadedInPlace = false;
    bool m_repaired = false;
    std::string m_keptOriginal;
    std::string m_blockedEntry;
};

} // namespace vo
