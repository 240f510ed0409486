#pragma once
// Checks of a built palette-index atlas for the inventory tests: reading its plain-layout JSON
// and grey texture from the built data root, and the checks every sheet must pass (the names
// the game asks for with enough frames, frames inside the atlas that show something in palette
// levels only, sane hulls, no two frames sharing pixels).
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StbDecoder.h"

#include "support/TestEnv.h"

namespace atlascheck {

struct Need {
    const char* name;
    int frames;
};

struct Sprite {
    int w = 0, h = 0;
    int hull[4] = {0, 0, 0, 0};
    int cx = 0, cy = 0;
    std::vector<std::pair<int, int>> frames;
};

struct Sheet {
    Json::Value json;
    std::map<std::string, Sprite> sprites;
    std::vector<std::string> names;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, channels = 0;

    // Reads `jsonPath` (relative to the built data root) and the texture it names; an empty
    // sheet when either is missing.
    static Sheet load(const std::string& jsonPath)
    {
        Sheet sheet;
        std::ifstream in(testenv::builtDataDir() + "/" + jsonPath);
        if (!in)
            return sheet;
        in >> sheet.json;
        for (const Json::Value& e : sheet.json["sprites"]) {
            Sprite s;
            s.w = e["size"][0].asInt();
            s.h = e["size"][1].asInt();
            for (Json::ArrayIndex i = 0; i < 4; ++i)
                s.hull[i] = e["hull"][i].asInt();
            s.cx = e["center"][0].asInt();
            s.cy = e["center"][1].asInt();
            for (Json::ArrayIndex i = 0; i + 1 < e["subs"].size(); i += 2)
                s.frames.emplace_back(e["subs"][i].asInt(), e["subs"][i + 1].asInt());
            sheet.names.push_back(e["name"].asString());
            sheet.sprites[e["name"].asString()] = s;
        }
        const std::string png = testenv::builtDataDir() + "/" + sheet.json["texture"].asString();
        int n = 0;
        if (stbi_uc* p = stbi_load(png.c_str(), &sheet.width, &sheet.height, &n, 0)) {
            sheet.channels = n;
            sheet.pixels.assign(p, p + static_cast<size_t>(sheet.width) * sheet.height * n);
            stbi_image_free(p);
        }
        return sheet;
    }

    bool loaded() const { return !pixels.empty(); }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Grey level of pixel (x, y) of frame f of a sprite.
    uint8_t at(const Sprite& s, size_t f, int x, int y) const
    {
        return at(s.frames[f].first + x, s.frames[f].second + y);
    }
    bool has(const std::string& name) const { return sprites.count(name) != 0; }
};

inline void expectInventory(const Sheet& sheet, const std::vector<Need>& inventory)
{
    for (const Need& need : inventory) {
        auto it = sheet.sprites.find(need.name);
        if (it == sheet.sprites.end()) {
            ADD_FAILURE() << "missing sprite " << need.name;
            continue;
        }
        EXPECT_GE(static_cast<int>(it->second.frames.size()), need.frames)
            << need.name << ": expected at least " << need.frames << " frames, has " << it->second.frames.size();
    }
    std::set<std::string> unique(sheet.names.begin(), sheet.names.end());
    EXPECT_EQ(unique.size(), sheet.names.size()) << "a sprite name is written twice";
}

inline void expectFramesInsideVisibleAndOnPalette(const Sheet& sheet)
{
    ASSERT_TRUE(sheet.loaded());
    ASSERT_EQ(1, sheet.channels);
    for (const auto& [name, s] : sheet.sprites) {
        ASSERT_GT(s.w, 0) << name;
        ASSERT_GT(s.h, 0) << name;
        ASSERT_FALSE(s.frames.empty()) << name;
        for (size_t f = 0; f < s.frames.size(); ++f) {
            const auto [fx, fy] = s.frames[f];
            ASSERT_TRUE(fx >= 0 && fy >= 0 && fx + s.w <= sheet.width && fy + s.h <= sheet.height)
                << name << " frame " << f << " at " << fx << "," << fy << " size " << s.w << "x" << s.h;
            int visible = 0, offPalette = 0;
            for (int y = 0; y < s.h; ++y) {
                for (int x = 0; x < s.w; ++x) {
                    const int g = sheet.at(fx + x, fy + y);
                    visible += g != 0;
                    offPalette += g != 0 && (g % 32) != 16;
                }
            }
            EXPECT_GT(visible, 0) << name << " frame " << f << " is empty";
            EXPECT_EQ(0, offPalette) << name << " frame " << f << " has grey levels between palette indices";
        }
        // The hull is a box of frame pixels, right and bottom exclusive.
        EXPECT_TRUE(0 <= s.hull[0] && s.hull[0] < s.hull[2] && s.hull[2] <= s.w && 0 <= s.hull[1] &&
                    s.hull[1] < s.hull[3] && s.hull[3] <= s.h)
            << name << " hull " << s.hull[0] << "," << s.hull[1] << "," << s.hull[2] << "," << s.hull[3];
    }
}

inline void expectNoSharedPixels(const Sheet& sheet)
{
    struct Box {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Box> boxes;
    for (const auto& [name, s] : sheet.sprites)
        for (const auto& [fx, fy] : s.frames)
            boxes.push_back({name, fx, fy, s.w, s.h});
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << a.name << " and " << b.name << " overlap at " << a.x << "," << a.y;
        }
}

} // namespace atlascheck
