/*
 * Tests the named-colour table, the nearest-name lookup and the RGB/HSV conversions. The table
 * must have a fixed row count, names of 3 to 25 characters, no repeated names, 24-bit values in
 * strictly rising order, and some rows pinned to known colours. nearestColourName turns float
 * components into bytes that wrap outside 0 to 1, and every row must come back as its own nearest
 * name. rgbToHsv and hsvToRgb work on four-component vectors whose fourth component passes through
 * unchanged, and converting to HSV and back must return the input.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Colour.h"

namespace {

using eng::Vector3f;
using eng::Vector4f;

TEST(ColourTable, ShapeAndPinnedRows)
{
    ASSERT_EQ(eng::colourNameCount(), 1567);
    std::set<std::string> names;
    for (int row = 0; row < eng::colourNameCount(); ++row) {
        const eng::NamedColour& c = eng::namedColour(row);
        const std::string name = c.name;
        EXPECT_GE(name.size(), 3u) << row;
        EXPECT_LE(name.size(), 25u) << row;
        EXPECT_LE(c.value, 0xFFFFFFu) << row;
        EXPECT_TRUE(names.insert(name).second) << name;
        if (row > 0) {
            // Strictly rising values also mean no two rows share a value, so each row's index is
            // fixed by its value.
            EXPECT_LT(eng::namedColour(row - 1).value, c.value) << row;
        }
    }
    const std::pair<int, std::pair<uint32_t, const char*>> pinned[] = {
        {0, {0x000000, "Black"}},   {1, {0x000080, "Navy Blue"}}, {2, {0x0000C8, "Dark Blue"}},
        {3, {0x0000FF, "Blue"}},    {35, {0x00FF00, "Green"}},    {611, {0x808080, "Gray"}},
        {1435, {0xFF0000, "Red"}},  {1561, {0xFFFF00, "Yellow"}}, {1566, {0xFFFFFF, "White"}},
    };
    for (const auto& p : pinned) {
        EXPECT_EQ(eng::namedColour(p.first).value, p.second.first) << p.first;
        EXPECT_STREQ(eng::namedColour(p.first).name, p.second.second) << p.first;
    }
}

TEST(ColourNames, NearestName)
{
    const std::pair<Vector3f, const char*> cases[] = {
        {{1, 0, 0}, "Red"},
        {{0, 0, 1}, "Blue"},
        {{0, 0, 0}, "Black"},
        {{1, 1, 1}, "White"},
        {{0.5f, 0.5f, 0.5f}, "Gray"}, // bytes 127 reach row (128, 128, 128)
        {{0.99f, 0.99f, 0.01f}, "Yellow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::nearestColourName(c.first), c.second) << c.first.transpose();
}

TEST(ColourNames, EveryRowIsItsOwnNearest)
{
    for (int row = 0; row < eng::colourNameCount(); ++row) {
        const eng::NamedColour& c = eng::namedColour(row);
        // Each row's value is unpacked into 0 to 1 floats; the 1e-4 nudge keeps scaling back by
        // 255 from truncating to the byte below.
        const Vector3f rgb((c.value >> 16 & 0xFF) / 255.0f + 1e-4f, (c.value >> 8 & 0xFF) / 255.0f + 1e-4f,
                           (c.value & 0xFF) / 255.0f + 1e-4f);
        ASSERT_EQ(eng::nearestColourName(rgb), c.name) << row;
    }
}

// Out-of-range components keep only the low 8 bits of their byte: 2.0 gives 510, low byte 254.
TEST(ColourNames, ComponentsOutsideZeroToOneWrap)
{
    EXPECT_EQ(eng::nearestColourName({2.0f, 0, 0}), eng::nearestColourName({254.0f / 255.0f + 1e-4f, 0, 0}));
    // 1 + 1/255 scales to 256, whose low byte is 0, so the result is pure black.
    EXPECT_EQ(eng::nearestColourName({1.0f + 1.0f / 255.0f + 1e-4f, 0, 0}), "Black");
}

TEST(Colour, RgbToHsv)
{
    const std::pair<Vector4f, Vector4f> cases[] = {
        {{1, 0, 0, 0.3f}, {0, 1, 1, 0.3f}},
        {{0, 0, 1, 0.7f}, {2.0f / 3, 1, 1, 0.7f}},
        {{0, 1, 0, 1}, {1.0f / 3, 1, 1, 1}},
        {{0.4f, 0.4f, 0.4f, 0.5f}, {0, 0, 0.4f, 0.5f}},
        {{1, 0, 0.5f, 1}, {11.0f / 12, 1, 1, 1}}, // the hue wraps below 0
    };
    for (const auto& c : cases)
        EXPECT_TRUE(eng::rgbToHsv(c.first).isApprox(c.second, 1e-5f)) << eng::rgbToHsv(c.first).transpose();
}

TEST(Colour, HsvToRgb)
{
    const std::pair<Vector4f, Vector4f> cases[] = {
        {{0, 1, 1, 0.3f}, {1, 0, 0, 0.3f}},
        {{1, 1, 1, 0.5f}, {1, 0, 1, 0.5f}}, // h = 1 falls to the last case with f = 0
        {{0.5f, 0, 0.25f, 1}, {0.25f, 0.25f, 0.25f, 1}},
        {{1.0f / 3, 1, 1, 1}, {0, 1, 0, 1}},
        {{0.75f, 0.5f, 1, 1}, {0.75f, 0.5f, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(eng::hsvToRgb(c.first).isApprox(c.second, 1e-5f)) << eng::hsvToRgb(c.first).transpose();
}

TEST(Colour, RoundTripThroughHsv)
{
    for (const Vector4f& rgb : {Vector4f(0.2f, 0.9f, 0.5f, 1), Vector4f(0.9f, 0.1f, 0.3f, 0.2f),
                                Vector4f(0.3f, 0.3f, 0.8f, 0)}) {
        // Each round trip must come back within 1e-5, alpha included.
        EXPECT_TRUE(eng::hsvToRgb(eng::rgbToHsv(rgb)).isApprox(rgb, 1e-5f)) << rgb.transpose();
    }
    EXPECT_FLOAT_EQ(eng::minComponent({0.2f, 0.9f, 0.5f}), 0.2f);
    EXPECT_FLOAT_EQ(eng::maxComponent({0.2f, 0.9f, 0.5f}), 0.9f);
}

} // namespace
