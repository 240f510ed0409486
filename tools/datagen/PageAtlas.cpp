/*
 * Builds a texture-page atlas. Each frame of every drawable sprite is drawn and cropped to its
 * visible pixels, then the crops are shelf-packed onto one page, tallest first, and copied into a
 * grey buffer. Crops are numbered in draw order, and that index links a sprite's "entry" list to
 * the page's "entries" array, so the packing order never changes the numbering. A failing sprite
 * or frame is reported and skipped while the rest are still written, and write returns false; a
 * frame that does not fit stops the whole page.
 */
#include "PageAtlas.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>

#include "ShelfPacker.h"

namespace datagen {

namespace {

// Holds one frame through cropping, packing and copying; the packer sets x and y.
struct Crop {
    int left = 0, top = 0, width = 0, height = 0;  // inside the uncropped frame
    int frameW = 0, frameH = 0;
    std::vector<uint8_t> grey;                    // the uncropped frame
    int x = 0, y = 0;                             // place in the atlas
};

// The box around the frame's visible pixels, grown to even sides where the frame allows: the
// reader halves the crop's size with integer division, so an odd side would set the frame
// half a pixel off its pivot and make animation frames of different crops shimmer.
bool cropFrame(Crop& c)
{
    // The bounds start inverted, so any nonzero pixel tightens them; if right is still -1
    // afterwards, no pixel was set.
    int left = c.frameW, top = c.frameH, right = -1, bottom = -1;
    for (int y = 0; y < c.frameH; ++y)
        for (int x = 0; x < c.frameW; ++x)
            if (c.grey[static_cast<size_t>(y) * c.frameW + x]) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return false;
    int w = right - left + 1, h = bottom - top + 1;
    // The crop grows to the right first, otherwise to the left; a crop already spanning the whole
    // frame keeps its odd side. For example, in a frame 16 wide with visible pixels at x 3..7, w
    // is 5, and since 3+5 < 16 it grows to 6, covering 3..8.
    if (w % 2) {
        if (left + w < c.frameW)
            ++w;
        else if (left > 0)
            --left, ++w;
    }
    if (h % 2) {
        if (top + h < c.frameH)
            ++h;
        else if (top > 0)
            --top, ++h;
    }
    c.left = left;
    c.top = top;
    c.width = w;
    c.height = h;
    return true;
}

} // namespace

bool PageAtlas::write(const Output& out, const std::string& jsonPath) const
{
    bool ok = true;
    std::vector<Crop> crops;
    Json::Value sprites(Json::arrayValue);
    for (const SpriteSpec& s : m_specs) {
        // A sprite that drawable rejects is left out of the JSON entirely, but the page is still
        // written.
        if (!drawable(s, jsonPath)) {
            ok = false;
            continue;
        }
        Json::Value entry(Json::arrayValue);
        for (int f = 0; f < s.frames; ++f) {
            Crop c;
            c.frameW = s.width;
            c.frameH = s.height;
            c.grey = drawSpriteFrame(s, f);
            // A frame that draws nothing gets no entry, so this sprite's entry list has fewer
            // items than s.frames.
            if (!cropFrame(c)) {
                std::fprintf(stderr, "datagen: %s: sprite %s frame %d draws nothing\n",
                             jsonPath.c_str(), s.name.c_str(), f);
                ok = false;
                continue;
            }
            // The index is the crop's position in crops, which is also its position in the entries
            // array written below.
            entry.append(static_cast<int>(crops.size()));
            crops.push_back(std::move(c));
        }
        // Without a center, the pivot is the frame's middle by integer division; a 15x20 frame
        // pivots at 7,10.
        const std::array<int, 2> pivot = s.center ? *s.center : std::array<int, 2>{s.width / 2, s.height / 2};
        Json::Value e(Json::objectValue);
        e["pName"] = s.name;
        e["xOrigin"] = pivot[0];
        e["yOrigin"] = pivot[1];
        e["entry"] = entry;
        sprites.append(e);
    }

    // Tall crops first, so each shelf wastes little; ties keep the sprites' order.
    std::vector<size_t> order(crops.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps crops of equal height in draw order, so the same specs give the same
    // layout on every run.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return crops[a].height > crops[b].height; });
    ShelfPacker packer(m_width, m_height);
    std::vector<uint8_t> page(static_cast<size_t>(m_width) * m_height, 0);
    for (size_t i : order) {
        Crop& c = crops[i];
        if (!packer.place(c.width, c.height, c.x, c.y)) {
            // The message compares the area of all crops with the page's area, which separates a
            // page that is too small overall from space lost to packing.
            long area = 0;
            for (const Crop& o : crops)
                area += static_cast<long>(o.width) * o.height;
            std::fprintf(stderr, "datagen: %s: no room for a %dx%d frame (the frames cover %ld of %ld pixels)\n",
                         jsonPath.c_str(), c.width, c.height, area, static_cast<long>(m_width) * m_height);
            return false;
        }
        // Copies the crop's pixels from its offset inside the uncropped frame to its packed place
        // on the page.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                page[static_cast<size_t>(c.y + y) * m_width + c.x + x] =
                    c.grey[static_cast<size_t>(c.top + y) * c.frameW + c.left + x];
    }

    Json::Value entries(Json::arrayValue);
    for (const Crop& c : crops) {
        Json::Value e(Json::objectValue);
        e["x"] = c.x;
        e["y"] = c.y;
        e["w"] = c.width;
        e["h"] = c.height;
        // The crop's place and size inside the uncropped frame; w and h equal CropWidth and
        // CropHeight because nothing is scaled.
        e["XOffset"] = c.left;
        e["YOffset"] = c.top;
        e["CropWidth"] = c.width;
        e["CropHeight"] = c.height;
        e["ow"] = c.frameW;
        e["oh"] = c.frameH;
        // Every entry is on page 0.
        e["tp"] = 0;
        entries.append(e);
    }
    Json::Value root(Json::objectValue);
    root["style"] = "gm";
    root["entries"] = entries;
    root["sprites"] = sprites;
    // writeFiles runs before ok is tested, so the files are written even when some sprite or frame
    // failed.
    return writeFiles(out, jsonPath, root, page) && ok;
}

} // namespace datagen
