/*
 * Turns sprite specs into one palette-index texture page and the JSON that describes it. drawFrame
 * draws each frame of a sprite, one at a time, onto an alpha-only cairo surface. The shelf packer
 * then gives the frame a place, and the frame is copied into the page. The same pass collects each
 * sprite's drawn bounds and the page positions of its frames. write builds one JSON entry per
 * sprite, and writeFiles adds the fields shared by the whole atlas and writes the JSON and a
 * one-channel PNG. A sprite's draw callback uses setIndex and clearRect to put palette levels on
 * those surfaces.
 */
#include "Atlas.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ShelfPacker.h"

namespace datagen {

// The colour channels do not matter on an A8 surface; only the alpha carries the level. With the
// SOURCE operator set by drawFrame, index 3 is stored as grey 112.
void setIndex(cairo_t* cr, int index)
{
    cairo_set_source_rgba(cr, 0, 0, 0, paletteLevel(index) / 255.0);
}

void clearRect(cairo_t* cr, double x, double y, double w, double h)
{
    // The save and restore put the caller's operator back after the CLEAR fill.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// One drawn frame and the page position the packer gives it.
struct Frame {
    int x = 0, y = 0;
    std::vector<uint8_t> grey;
};

// Draws one frame on an alpha-only surface: what is drawn replaces what is below (so a
// palette index is never blended into another), with antialiasing off.
std::vector<uint8_t> drawFrame(const SpriteSpec& s, int frame)
{
    // Alpha-only, so each pixel is one byte holding the grey level.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, s.width, s.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    s.draw(cr, frame);
    cairo_destroy(cr);
    // Flushes before reading, so every cairo drawing has reached the pixel data.
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> grey(static_cast<size_t>(s.width) * s.height);
    // Copies row by row because the surface stride can be wider than the frame.
    for (int y = 0; y < s.height; ++y)
        std::memcpy(&grey[static_cast<size_t>(y) * s.width], data + y * stride, s.width);
    cairo_surface_destroy(surface);
    return grey;
}

// Builds a JSON array from a short list of ints, for size, hull and center.
Json::Value intArray(std::initializer_list<int> values)
{
    Json::Value a(Json::arrayValue);
    for (int v : values)
        a.append(v);
    return a;
}

} // namespace

Atlas::Atlas(std::string texture, int width, int height, std::string shader, std::string filter)
    : m_texture(std::move(texture)), m_shader(std::move(shader)), m_filter(std::move(filter)),
      m_width(width), m_height(height)
{
}

bool Atlas::write(const Output& out, const std::string& jsonPath) const
{
    // The packer and the page cover the whole atlas; the page starts all zero, that is, empty.
    ShelfPacker packer(m_width, m_height);
    std::vector<uint8_t> page(static_cast<size_t>(m_width) * m_height, 0);
    Json::Value sprites(Json::arrayValue);
    bool ok = true;

    for (const SpriteSpec& s : m_specs) {
        // An undrawable sprite is left out of the JSON but does not stop the others. The result is
        // still false.
        if (!drawable(s, jsonPath)) {
            ok = false;
            continue;
        }
        // These start inverted, so the first non-empty pixel sets all four. They span every frame
        // of the sprite.
        int left = s.width, top = s.height, right = -1, bottom = -1;
        Json::Value subs(Json::arrayValue);
        for (int f = 0; f < s.frames; ++f) {
            Frame fr;
            fr.grey = drawFrame(s, f);
            // Each frame takes a full width x height slot; empty margins are not trimmed. With no
            // room, the function returns at once and writes no file.
            if (!packer.place(s.width, s.height, fr.x, fr.y)) {
                std::fprintf(stderr, "datagen: %s: no room for %s frame %d\n", jsonPath.c_str(),
                             s.name.c_str(), f);
                return false;
            }
            for (int y = 0; y < s.height; ++y) {
                for (int x = 0; x < s.width; ++x) {
                    const uint8_t g = fr.grey[static_cast<size_t>(y) * s.width + x];
                    page[static_cast<size_t>(fr.y + y) * m_width + fr.x + x] = g;
                    if (g) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                        right = std::max(right, x);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            // subs holds an x, y pair for each frame, in frame order.
            subs.append(fr.x);
            subs.append(fr.y);
        }
        // right stays -1 only if no frame set any pixel. The sprite is still listed, but the write
        // reports failure.
        if (right < 0) {
            std::fprintf(stderr, "datagen: %s: sprite %s draws nothing\n", jsonPath.c_str(),
                         s.name.c_str());
            ok = false;
        }
        Json::Value e(Json::objectValue);
        e["name"] = s.name;
        e["size"] = intArray({s.width, s.height});
        if (s.hull)
            e["hull"] = intArray({(*s.hull)[0], (*s.hull)[1], (*s.hull)[2], (*s.hull)[3]});
        else
            e["hull"] = intArray({left, top, right + 1, bottom + 1});
        // The default pivot uses integer halves, so a 15 x 9 sprite gets 7, 4.
        const std::array<int, 2> c = s.center ? *s.center : std::array<int, 2>{s.width / 2, s.height / 2};
        e["center"] = intArray({c[0], c[1]});
        e["subs"] = subs;
        sprites.append(e);
    }

    Json::Value root(Json::objectValue);
    root["sprites"] = sprites;
    return writeFiles(out, jsonPath, root, page) && ok;
}

bool Atlas::drawable(const SpriteSpec& s, const std::string& jsonPath)
{
    if (s.width > 0 && s.height > 0 && s.frames > 0 && s.draw)
        return true;
    std::fprintf(stderr, "datagen: %s: sprite %s has no size, frames or drawing\n", jsonPath.c_str(),
                 s.name.c_str());
    return false;
}

bool Atlas::writeFiles(const Output& out, const std::string& jsonPath, Json::Value& root,
                       const std::vector<uint8_t>& page) const
{
    root["texture"] = m_texture;
    root["shader"] = m_shader;
    root["filter"] = m_filter;
    Json::StreamWriterBuilder w;
    w["indentation"] = " ";
    // writePng is called before `&& ok`, so the PNG is still written when the JSON write fails.
    bool ok = out.write(jsonPath, Json::writeString(w, root) + "\n");
    ok = writePng(out, m_texture, m_width, m_height, 1, page) && ok;
    return ok;
}

} // namespace datagen

namespace datagen {

// Draws one frame on its own, with no packing or bounds.
std::vector<uint8_t> drawSpriteFrame(const SpriteSpec& sprite, int frame)
{
    return drawFrame(sprite, frame);
}

} // namespace datagen
