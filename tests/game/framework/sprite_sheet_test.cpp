// Sprite sheets read from atlas JSON: both layouts, lookups, and the entries that are refused.
#include <gtest/gtest.h>

#include <json/json.h>

#include <sstream>

#include "game/framework/SpriteSheet.h"
#include "RoomFixture.h"

namespace {

using roomtest::RoomTest;

// Parses the text with JsonCpp; a parse failure is recorded as a non-fatal test failure with the
// parser's errors and the text, and the test then goes on with whatever `root` holds.
Json::Value parseSheet(const std::string& text)
{
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors << "\n" << text;
    return root;
}

// Turns a definition into one comparable line, so a whole sprite is checked with a single string
// compare; a null pointer, as from a refused or missing sprite, gives "none". A definition with no
// frames ends in "frames" with nothing after it, as the "missing subs" case expects. Example: "5x4
// origin -2,-2 hull 1,2,3,4 frames 10,20 15,20".
std::string describe(const std::shared_ptr<vo::SpriteDefinition>& d)
{
    if (!d)
        return "none";
    std::ostringstream out;
    // Reads exactly four hull values by index.
    out << d->width << "x" << d->height << " origin " << d->originX << "," << d->originY << " hull " << d->hull[0]
        << "," << d->hull[1] << "," << d->hull[2] << "," << d->hull[3] << " frames";
    for (const auto& f : d->frames)
        out << " " << f.first << "," << f.second;
    return out.str();
}

// The table test empties and reads the fixture's `captured` log text around each load.
class SpriteSheetTest : public RoomTest {
protected:
    // Loads the text into a fresh 2048 x 1024 sheet and answers the description of `name`.
    std::string loadAndDescribe(const std::string& text, const std::string& name)
    {
        // A fresh sheet on each call, so no definitions carry over from one table case to the
        // next.
        sheet = std::make_shared<vo::SpriteSheet>();
        // Set before loading because the bounds checks use it: "subs": [2040, 0] with width 10
        // reaches 2050, past 2048, and is refused.
        sheet->setAtlasSize(2048, 1024);
        // This path is the prefix the refusal messages carry, as in "gfx/test.json: sprite \"a\"
        // refused".
        sheet->load(parseSheet(text), "gfx/test.json");
        return describe(sheet->getSprite(name));
    }
    std::shared_ptr<vo::SpriteSheet> sheet;
};

TEST_F(SpriteSheetTest, LayoutTable)
{
    // `expected` is compared whole; `logged` only has to appear somewhere in the captured log.
    struct Case {
        const char* what;
        const char* json;
        const char* sprite;
        const char* expected;   // description, or "none"
        const char* logged;     // a text the log must hold, or ""
    };
    // The expected origins follow one pattern. A plain sprite's origin is its centre minus half
    // its size: size 5x4 with centre 0,0 gives -2,-2. A page sprite's origin is the given origin
    // minus the entry's offset minus half its crop: 5 - 1 - 8/2 = 0 and 7 - 2 - 6/2 = 2. Each page
    // frame becomes its own sprite, named pName followed by the frame's index ("spr1" is entry 7).
    // "tp": 1 adds 2048 to x: 10 + 2048 = 2058.
    const Case cases[] = {
        // plain layout
        {"plain sprite with centre and two frames",
         R"({"sprites": [{"name": "a", "size": [5, 4], "hull": [1, 2, 3, 4], "center": [0, 0], "subs": [10, 20, 15, 20]}]})",
         "a", "5x4 origin -2,-2 hull 1,2,3,4 frames 10,20 15,20", ""},
        {"no centre keeps the pivot in the middle", R"({"sprites": [{"name": "a", "size": [6, 6], "subs": [0, 0]}]})",
         "a", "6x6 origin 0,0 hull 0,0,0,0 frames 0,0", ""},
        {"missing subs: no frames", R"({"sprites": [{"name": "a", "size": [6, 6]}]})", "a",
         "6x6 origin 0,0 hull 0,0,0,0 frames", ""},
        {"reals are truncated", R"({"sprites": [{"name": "a", "size": [6.9, 2.2], "subs": [1.5, 2.5]}]})", "a",
         "6x2 origin 0,0 hull 0,0,0,0 frames 1,2", ""},
        {"a later sprite of the same name wins",
         R"({"sprites": [{"name": "a", "size": [1, 1], "subs": [0, 0]}, {"name": "a", "size": [2, 2], "subs": [4, 4]}]})",
         "a", "2x2 origin 0,0 hull 0,0,0,0 frames 4,4", ""},
        {"style in capitals is the plain layout",
         R"({"style": "GM", "sprites": [{"name": "a", "size": [1, 1], "subs": [0, 0]}]})", "a",
         "1x1 origin 0,0 hull 0,0,0,0 frames 0,0", ""},
        {"style with more letters is the plain layout",
         R"({"style": "gmx", "sprites": [{"name": "a", "size": [1, 1], "subs": [0, 0]}]})", "a",
         "1x1 origin 0,0 hull 0,0,0,0 frames 0,0", ""},
        // texture-page layout
        {"page sprite from entry list",
         R"({"style": "gm", "entries": [{}, {}, {}, {"x": 10, "y": 20, "CropWidth": 8, "CropHeight": 6, "XOffset": 1, "YOffset": 2},
             {}, {}, {}, {"x": 100, "y": 0, "CropWidth": 4, "CropHeight": 4, "tp": 0}],
             "sprites": [{"pName": "spr", "xOrigin": 5, "yOrigin": 7, "entry": [3, 7]}]})",
         "spr1", "4x4 origin 3,5 hull 0,0,0,0 frames 100,0", ""},
        {"page sprite frame 0", R"({"style": "gm", "entries": [{"x": 10, "y": 20, "CropWidth": 8, "CropHeight": 6, "XOffset": 1, "YOffset": 2}],
             "sprites": [{"pName": "spr", "xOrigin": 5, "yOrigin": 7, "entry": [0]}]})",
         "spr0", "8x6 origin 0,2 hull 0,0,0,0 frames 10,20", ""},
        {"TPEntryIndex when entry is empty",
         R"({"style": "gm", "entries": [{}, {}, {"x": 3, "y": 4, "CropWidth": 2, "CropHeight": 2}],
             "sprites": [{"pName": "s", "entry": [], "TPEntryIndex": [2]}]})",
         "s0", "2x2 origin -1,-1 hull 0,0,0,0 frames 3,4", ""},
        {"second page lies 2048 to the right",
         R"({"style": "gm", "entries": [{"x": 10, "y": 0, "CropWidth": 2, "CropHeight": 2, "tp": 1}],
             "sprites": [{"pName": "s", "entry": [0]}]})",
         "s0", "2x2 origin -1,-1 hull 0,0,0,0 frames 2058,0", ""},
        // refused entries
        {"size of three numbers", R"({"sprites": [{"name": "a", "size": [1, 2, 3], "subs": [0, 0]}]})", "a", "none",
         "gfx/test.json: sprite \"a\" refused: \"size\" needs 2 numbers"},
        {"hull of two numbers", R"({"sprites": [{"name": "a", "size": [1, 1], "hull": [1, 2], "subs": [0, 0]}]})",
         "a", "none", "sprite \"a\" refused: \"hull\" needs 4 numbers"},
        {"odd subs", R"({"sprites": [{"name": "a", "size": [1, 1], "subs": [0, 0, 5]}]})", "a", "none",
         "sprite \"a\" refused: \"subs\" needs pairs"},
        {"frame past the right edge", R"({"sprites": [{"name": "a", "size": [10, 10], "subs": [2040, 0]}]})", "a",
         "none", "sprite \"a\" refused: frame 0 lies outside the atlas"},
        {"frame past the bottom", R"({"sprites": [{"name": "a", "size": [10, 10], "subs": [0, 0, 0, 1020]}]})", "a",
         "none", "sprite \"a\" refused: frame 1 lies outside the atlas"},
        {"negative frame", R"({"sprites": [{"name": "a", "size": [1, 1], "subs": [-1, 0]}]})", "a", "none",
         "sprite \"a\" refused: frame 0 lies outside"},
        {"negative size", R"({"sprites": [{"name": "a", "size": [-4, 1], "subs": [0, 0]}]})", "a", "none",
         "sprite \"a\" refused: negative size"},
        {"text where a number belongs", R"({"sprites": [{"name": "a", "size": ["big", 1], "subs": [0, 0]}]})", "a",
         "none", "gfx/test.json: sprite \"a\" refused"},
        {"number too large", R"({"sprites": [{"name": "a", "size": [1, 1], "subs": [0, 99999999999]}]})", "a",
         "none", "sprite \"a\" refused"},
        {"number as a name", R"({"sprites": [{"name": 7, "size": [1, 1], "subs": [0, 0]}]})", "7", "none",
         "sprite \"7\" refused: \"name\" is no text"},
        {"entry number past the list",
         R"({"style": "gm", "entries": [{"x": 0, "y": 0, "CropWidth": 2, "CropHeight": 2}],
             "sprites": [{"pName": "s", "entry": [0, 1]}]})",
         "s0", "none", "sprite \"s\" refused: frame 1 names entry 1, which does not exist"},
        {"negative entry number",
         R"({"style": "gm", "entries": [{"CropWidth": 2, "CropHeight": 2}], "sprites": [{"pName": "s", "entry": [-1]}]})",
         "s0", "none", "frame 0 names entry -1"},
        {"entry outside its page",
         R"({"style": "gm", "entries": [{"x": 2047, "y": 0, "CropWidth": 2, "CropHeight": 2}],
             "sprites": [{"pName": "s", "entry": [0]}]})",
         "s0", "none", "entry 0 refused: its rectangle lies outside the atlas"},
        {"entry with a text value",
         R"({"style": "gm", "entries": [{"x": "left", "CropWidth": 2, "CropHeight": 2}],
             "sprites": [{"pName": "s", "entry": [0]}]})",
         "s0", "none", "names the refused entry 0"},
        {"sprites not an array", R"({"sprites": {"name": "a"}})", "a", "none", "\"sprites\" is not an array"},
        {"sprite not an object", R"({"sprites": [3]})", "a", "none", "refused: entry 0 is not an object"},
    };
    for (const Case& c : cases) {
        // Empties the log so that a message from an earlier case cannot satisfy this case's check.
        captured.str("");
        EXPECT_EQ(loadAndDescribe(c.json, c.sprite), c.expected) << c.what;
        // An empty `logged` skips the log check; such cases are only checked by their description.
        if (*c.logged)
            EXPECT_NE(captured.str().find(c.logged), std::string::npos)
                << c.what << "\nexpected in the log: " << c.logged << "\nlog:\n" << captured.str();
    }
}

// Refusal is per sprite: the bad sprite before "good" does not stop "good" from loading.
TEST_F(SpriteSheetTest, ARefusedSpriteLeavesTheOthers)
{
    EXPECT_EQ(loadAndDescribe(R"({"sprites": [{"name": "bad", "size": [1]}, {"name": "good", "size": [1, 1], "subs": [0, 0]}]})",
                              "good"),
              "1x1 origin 0,0 hull 0,0,0,0 frames 0,0");
    // A page sprite with one bad frame adds none of its frames.
    EXPECT_EQ(loadAndDescribe(R"({"style": "gm", "entries": [{"CropWidth": 2, "CropHeight": 2}],
                                  "sprites": [{"pName": "s", "entry": [0, 5]}]})",
                              "s0"),
              "none");
}

// The texture, shader and filter strings come from top-level keys and are replaced on every load,
// while definitions accumulate across loads.
TEST_F(SpriteSheetTest, StringsAndStyleSelection)
{
    // No atlas size is set here; none of these loads has frames to check against it.
    sheet = std::make_shared<vo::SpriteSheet>();
    sheet->load(parseSheet(R"({"texture": "gfx/t.png", "shader": "gfx/shaders/batch.shader", "filter": "batch"})"), "f");
    EXPECT_EQ(sheet->texture, "gfx/t.png");
    EXPECT_EQ(sheet->shader, "gfx/shaders/batch.shader");
    EXPECT_EQ(sheet->filter, "batch");
    EXPECT_TRUE(sheet->getDefinitions().empty());
    // A second load overwrites the strings (absent ones become empty) and adds to the map.
    sheet->load(parseSheet(R"({"texture": "x.png", "sprites": [{"name": "a", "size": [1, 1]}]})"), "g");
    EXPECT_EQ(sheet->texture, "x.png");
    EXPECT_EQ(sheet->shader, "");
    EXPECT_EQ(sheet->filter, "");
    EXPECT_EQ(sheet->getDefinitions().size(), 1u);
    // A boolean reads as its word; a page layout with no sprites adds nothing.
    sheet->load(parseSheet(R"({"texture": true, "style": "gm", "entries": [{}]})"), "h");
    EXPECT_EQ(sheet->texture, "true");
    EXPECT_EQ(sheet->getDefinitions().size(), 1u);
}

// A lookup of an unknown name answers null, logs only on the first miss of that name, and leaves
// an entry in the definitions map.
TEST_F(SpriteSheetTest, UnknownNamesAreLoggedOnce)
{
    sheet = std::make_shared<vo::SpriteSheet>();
    EXPECT_EQ(sheet->getSprite("ghost"), nullptr);
    EXPECT_EQ(sheet->getSprite("ghost"), nullptr);
    // Two misses of the same name produce one log line.
    EXPECT_EQ(countCaptured("Setting to undefined sprite: ghost"), 1) << capturedText();
    EXPECT_EQ(sheet->getSpriteByKey(eng::Hash("other")), nullptr);
    // The lookup by hash adds no "undefined sprite" line, so the count is still the one from
    // "ghost".
    EXPECT_EQ(countCaptured("undefined sprite"), 1) << capturedText();
    // Two entries: one from the "ghost" misses and one from the "other" key lookup.
    EXPECT_EQ(sheet->getDefinitions().size(), 2u);
    // The empty name is a key like any other.
    sheet->load(parseSheet(R"({"sprites": [{"name": "", "size": [3, 3], "subs": [1, 1]}]})"), "f");
    // The loaded "" sprite is found, so the earlier misses did not keep an empty name from
    // resolving to a loaded definition.
    EXPECT_EQ(describe(sheet->getSprite("")), "3x3 origin 0,0 hull 0,0,0,0 frames 1,1");
}

} // namespace
