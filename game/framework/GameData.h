#pragma once
// Settings and progress kept in the save record. For now this holds the record's bytes and
// the accessors the rest of the program already uses; saving and loading come with the
// save-record reader.
#include <array>
#include <cstdint>
#include <memory>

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

    // Byte 9 of the record, a signed number 0..15.
    int8_t& lastColorPaletteID() { return reinterpret_cast<int8_t&>(m_record[9]); }
    std::array<uint8_t, kRecordSize>& record() { return m_record; }

private:
    std::weak_ptr<eng::ResourceManager> m_resources;
    std::array<uint8_t, kRecordSize> m_record{};
};

} // namespace vo
