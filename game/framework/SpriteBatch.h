#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "game/framework/SpriteRecord.h"

namespace vo {

class SpriteSheet;

// Gathers the sprites objects submit during one room update. Drawing them (the batch mesh
// and its scene components) is added with the sprite drawing; objects only use the sheet and
// add records.
class SpriteBatch {
public:
    SpriteBatch(std::shared_ptr<SpriteSheet> sheet, unsigned reserve);

    void add(const SpriteRecord& record) { records.push_back(record); }
    // Empties the records, keeping their storage.
    void clear() { records.clear(); }

    const std::shared_ptr<SpriteSheet>& getSheet() const { return sheet; }
    const std::vector<SpriteRecord>& getRecords() const { return records; }

    // (atlas width, atlas height, 0, 0), written by the batch's maker.
    eng::Vector4f sheetSize{2048.0f, 2048.0f, 0.0f, 0.0f};

private:
    std::shared_ptr<SpriteSheet> sheet;
    std::vector<SpriteRecord> records;
};

} // namespace vo
