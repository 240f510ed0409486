#pragma once
// A palette-index atlas: sprites drawn with cairo (antialiasing off) into one-channel grey
// frames, where grey level = palette index x 32 + 16 and grey 0 is empty; packed with the shelf
// packer and written as a grey PNG plus the plain-layout atlas JSON the game reads.
#include <cairo.h>
#include <json/json.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Output.h"

namespace datagen {

// Grey level of palette index 0..7.
inline int paletteLevel(int index) { return index * 32 + 16; }
// Sets cairo's source to palette index 0..7 (drawn on the atlas's alpha-only surfaces).
void setIndex(cairo_t* cr, int index);
// Clears a rectangle back to empty (grey 0).
void clearRect(cairo_t* cr, double x, double y, double w, double h);

struct SpriteSpec {
    std::string name;
    int width = 0, height = 0;
    int frames = 1;
    // Pivot in frame pixels from the top-left corner; absent: the frame centre.
    std::optional<std::array<int, 2>> center;
    // Collision hull (left, top, right, bottom) in frame pixels; absent: the bounding box of
    // every non-empty pixel over all frames.
    std::optional<std::array<int, 4>> hull;
    // Draws frame f (0-based) into a fresh, empty width x height surface.
    std::function<void(cairo_t*, int frame)> draw;
};

// Draws frame f of a sprite into a fresh width x height grey frame (row-major, 0 empty).
std::vector<uint8_t> drawSpriteFrame(const SpriteSpec& sprite, int frame);

class Atlas {
public:
    Atlas(std::string texture, int width, int height, std::string shader, std::string filter);
    virtual ~Atlas() = default;

    void add(SpriteSpec sprite) { m_specs.push_back(std::move(sprite)); }
    // Draws, packs and writes the PNG and the JSON. False when a sprite does not fit, draws
    // nothing visible, or a file cannot be written.
    virtual bool write(const Output& out, const std::string& jsonPath) const;

protected:
    // False, with a message naming the file, for a sprite without size, frames or drawing.
    static bool drawable(const SpriteSpec& s, const std::string& jsonPath);
    // Completes the JSON root with the texture, shader and filter, and writes it and the page.
    bool writeFiles(const Output& out, const std::string& jsonPath, Json::Value& root,
                    const std::vector<uint8_t>& page) const;

    std::string m_texture, m_shader, m_filter;
    int m_width, m_height;
    std::vector<SpriteSpec> m_specs;
};

} // namespace datagen
