#pragma once
// Settings and progress kept in the save record. For now this holds the record's bytes and
// the accessors the rest of the program already uses; saving and loading come with the
// save-record reader.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class ResourceManager;
}

namespace vo {

class GameData {
public:
    static constexpr size_t kRecordSize = 9980;

    explicit GameData(std::shared_ptr<eng::ResourceManager> resources = nullptr);
    virtual ~GameData();

    // 2 saved, 3 failed. Nothing is written yet, so this reports a failed save.
    int save(int unused);

    // Byte 4: a run starts with the tutorial. Byte 8: the SFMT mode is the current play mode.
    uint8_t& playTutorial() { return m_record[4]; }
    uint8_t& sfmt() { return m_record[8]; }

    // Display names of the parts by index (the keys of their res/player.json entries); -1 asks
    // for a random part. An index without a name gives the empty name, which the part readers
    // answer with the "original" record. The names come with the res/global.json reader.
    std::string getBodyName(int index) const { return lookupPartName(0, index); }
    std::string getEngineName(int index) const { return lookupPartName(1, index); }
    std::string getWeaponName(int index) const { return lookupPartName(2, index); }
    // Body, engine and weapon names by part index.
    std::array<std::vector<std::string>, 3> partNames;

    // Byte 9 of the record, a signed number 0..15.
    int8_t& lastColorPaletteID() { return reinterpret_cast<int8_t&>(m_record[9]); }
    std::array<uint8_t, kRecordSize>& record() { return m_record; }

private:
    std::string lookupPartName(int category, int index) const;

    std::weak_ptr<eng::ResourceManager> m_resources;
    std::array<uint8_t, kRecordSize> m_record{};
};

} // namespace vo
