/*
 * Checks how a render pipeline JSON file is parsed into a PipelineDescription, and how the pieces
 * around that description behave. PipelineTest::parse feeds a text to a fresh
 * RenderPipelineResource and collects the log rows written since a mark. withBuffer and
 * withCommand wrap one entry in an otherwise minimal file, and expectLogged looks for each
 * expected row among those collected. Table-driven cases cover buffer entries, which become
 * targets keyed by their name's hash, then command entries, then whole files that are accepted or
 * refused; each fault is logged rather than thrown. Further tests cover reparsing, command lookup
 * with its scratch fallback, the dirty flag's logging, the pipeline component sharing its
 * resource's description, and the helpers CompareFunc, splitString, Viewport and glCullFace.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PipelineFixture.h"
#include "engine/Hash.h"
#include "engine/render/CompareFunc.h"
#include "engine/render/PipelineDescription.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderPipelineResource.h"

namespace {

using rendertest::LogRow;

// One log row a case expects: its level and its line text.
struct Expected {
    std::string level;
    std::string line;
};

class PipelineTest : public rendertest::RenderTest {
protected:
    // Parses the JSON text into a fresh resource; the log rows it wrote are in `rows`.
    eng::PipelineDescription parse(const std::string& json, const std::string& file = "gfx/pipelines/test.json")
    {
        // A fresh resource on each call, so no description from an earlier parse remains.
        eng::RenderPipelineResource resource{eng::Path(file)};
        std::istringstream in(json);
        // Marks the log so that rows holds only this parse's output.
        mark();
        resource.parse(in, file);
        rows = rowsSinceMark();
        return resource.getDescription();
    }

    // A file holding only the given buffer entries, with no commands and writeout "w".
    static std::string withBuffer(const std::string& buffer)
    {
        return R"({"name": "p", "buffers": [)" + buffer + R"(], "commands": [], "writeout": "w"})";
    }
    // A file holding only the given command entries, with no buffers and writeout "w".
    static std::string withCommand(const std::string& command)
    {
        return R"({"name": "p", "buffers": [], "commands": [)" + command + R"(], "writeout": "w"})";
    }

    // Checks only that each expected row appears somewhere in rows. Order and extra rows are not
    // checked, so an empty list checks nothing.
    void expectLogged(const std::vector<Expected>& lines)
    {
        for (const Expected& e : lines)
            EXPECT_TRUE(has(rows, e.level, e.line)) << "expected " << e.level << ": " << e.line << "\nactual:\n" << rows;
    }

    std::vector<LogRow> rows;
};

// ---------------------------------------------------------------------------------------------
// Buffers

struct BufferCase {
    std::string label;
    std::string json;
    eng::PixelFormat format;
    float scale;
    // fixedSize, fixedWidth and fixedHeight are set only by a "WxH" scale text; a numeric scale
    // leaves them false and 0.
    bool fixedSize;
    int width, height;
    bool depthBuffer, filter;
    std::string streamName;
    eng::PixelStreamDirection direction;
    std::vector<Expected> logged;
};

TEST_F(PipelineTest, BufferEntriesReadEachSettingOrTheirDefault)
{
    using F = eng::PixelFormat;
    // Scale accepts numbers above 0 up to 16384, with true read as 1. Out-of-range values keep 1
    // and log an error, while a value beyond a float logs a different one. "640x480" sets the
    // fixed size and leaves scale at 1. A missing or unknown format gives InvalidFormat, and
    // format names are case-sensitive. "pixelstream" is a flat list of key and value tokens; a
    // list that ends early keeps what was read before.
    const std::vector<BufferCase> cases = {
        {"relative half size", R"({"name": "half", "scale": 0.5, "format": "Rgba8"})", F::Rgba8, 0.5f, false, 0, 0,
         false, false, "", eng::PixelStreamNone, {{"Debug", "Added buffer half"}}},
        {"true counts as 1", R"({"name": "b", "scale": true, "format": "R8"})", F::R8, 1.0f, false, 0, 0, false, false,
         "", eng::PixelStreamNone, {}},
        {"false counts as 0, which gives no pixels", R"({"name": "b", "scale": false, "format": "R8"})", F::R8, 1.0f,
         false, 0, 0, false, false, "", eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"scale\" 0 is not above 0 and at "
                    "most 16384; 1 is kept"}}},
        {"scale far beyond any texture", R"({"name": "b", "scale": 1e30, "format": "R8"})", F::R8, 1.0f, false, 0, 0,
         false, false, "", eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"scale\" 1e+30 is not above 0 and "
                    "at most 16384; 1 is kept"}}},
        {"negative scale", R"({"name": "b", "scale": -2, "format": "R8"})", F::R8, 1.0f, false, 0, 0, false, false, "",
         eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"scale\" -2 is not above 0 and at "
                    "most 16384; 1 is kept"}}},
        {"largest scale", R"({"name": "b", "scale": 16384, "format": "R8"})", F::R8, 16384.0f, false, 0, 0, false,
         false, "", eng::PixelStreamNone, {}},
        {"fixed size text", R"({"name": "shot", "scale": "640x480", "format": "Rgba16f", "depthbuffer": true,
                                "filter": true})",
         F::Rgba16f, 1.0f, true, 640, 480, true, true, "", eng::PixelStreamNone,
         {{"Debug", "Render target fixed resolution: 640,480"}}},
        {"no scale", R"({"name": "b", "format": "Rgb32f"})", F::Rgb32f, 1.0f, false, 0, 0, false, false, "",
         eng::PixelStreamNone, {{"Warning", "No buffer scale given, defaulting to 1."}}},
        {"no format", R"({"name": "b", "scale": 1})", F::InvalidFormat, 1.0f, false, 0, 0, false, false, "",
         eng::PixelStreamNone, {{"Error", "Invalid format: "}}},
        {"format names are case-sensitive", R"({"name": "b", "scale": 1, "format": "rgba8"})", F::InvalidFormat, 1.0f,
         false, 0, 0, false, false, "", eng::PixelStreamNone, {{"Error", "Invalid format: rgba8"}}},
        {"InvalidFormat is refused by name", R"({"name": "b", "scale": 1, "format": "InvalidFormat"})",
         F::InvalidFormat, 1.0f, false, 0, 0, false, false, "", eng::PixelStreamNone,
         {{"Error", "Invalid format: InvalidFormat"}}},
        {"pixel stream name and direction", R"({"name": "b", "scale": 1, "format": "Rgba8",
                                               "pixelstream": ["name", "shot", "type", "down"]})",
         F::Rgba8, 1.0f, false, 0, 0, false, false, "shot", eng::PixelStreamDown, {}},
        {"pixel stream unknown direction", R"({"name": "b", "scale": 1, "format": "Rgba8",
                                              "pixelstream": ["type", "sideways", "bogus"]})",
         F::Rgba8, 1.0f, false, 0, 0, false, false, "", eng::PixelStreamNone,
         {{"Error", "Unrecognized pixel stream type: sideways"}, {"Error", "Unrecognized token: bogus"}}},
        {"pixel stream cut short", R"({"name": "b", "scale": 1, "format": "Rgba8", "pixelstream": ["type", "up", "name"]})",
         F::Rgba8, 1.0f, false, 0, 0, false, false, "", eng::PixelStreamUp,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"pixelstream\" ends after \"name\""}}},
        // Faulty values: logged with the file's name, the default kept, nothing thrown.
        {"size text without x", R"({"name": "b", "scale": "640", "format": "R8"})", F::R8, 1.0f, false, 0, 0, false,
         false, "", eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"scale\" \"640\" is not a size from "
                    "1x1 to 16384x16384; 1 is kept"}}},
        {"size text of zero width", R"({"name": "b", "scale": "0x480", "format": "R8"})", F::R8, 1.0f, false, 0, 0,
         false, false, "", eng::PixelStreamNone, {}},
        {"size text far too large", R"({"name": "b", "scale": "99999999999x2", "format": "R8"})", F::R8, 1.0f, false,
         0, 0, false, false, "", eng::PixelStreamNone, {}},
        {"scale as an array", R"({"name": "b", "scale": [2], "format": "R8"})", F::R8, 1.0f, false, 0, 0, false, false,
         "", eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"scale\" is neither a number nor a "
                    "size text; 1 is kept"}}},
        {"scale beyond a float", R"({"name": "b", "scale": 1e300, "format": "R8"})", F::R8, 1.0f, false, 0, 0, false,
         false, "", eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"scale\" is out of range; ignored"}}},
        {"text where a boolean is read", R"({"name": "b", "scale": 1, "format": "R8", "depthbuffer": "yes"})", F::R8,
         1.0f, false, 0, 0, false, false, "", eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"b\": \"depthbuffer\" is not a boolean; "
                    "read as false"}}},
        {"number where a text is read", R"({"name": 7, "scale": 1, "format": ["R8"]})", F::InvalidFormat, 1.0f, false,
         0, 0, false, false, "", eng::PixelStreamNone,
         {{"Error", "Render pipeline file gfx/pipelines/test.json: a buffer name is not a text; read as empty"},
          {"Error", "Render pipeline file gfx/pipelines/test.json: buffer \"\": \"format\" is not a text; read as "
                    "empty"}}},
    };
    for (const BufferCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case is the only entry in its file's buffer list.
        const eng::PipelineDescription d = parse(withBuffer(c.json));
        // A faulty entry still yields exactly one target, holding defaults wherever values were
        // refused.
        ASSERT_EQ(d.targets.size(), 1u) << rows;
        const eng::RenderTargetDesc& t = d.targets.begin()->second;
        // Targets are keyed by the hash of their stored name, including the empty name a non-text
        // name is read as.
        EXPECT_EQ(d.targets.begin()->first, eng::Hash(t.name).value());
        EXPECT_EQ(t.format, c.format);
        // Exact float comparison holds because every expected scale is exactly representable.
        EXPECT_EQ(t.scale, c.scale);
        EXPECT_EQ(t.fixedSize, c.fixedSize);
        EXPECT_EQ(t.fixedWidth, c.width);
        EXPECT_EQ(t.fixedHeight, c.height);
        EXPECT_EQ(t.depthBuffer, c.depthBuffer);
        EXPECT_EQ(t.filter, c.filter);
        EXPECT_EQ(t.pixelStreamName, c.streamName);
        EXPECT_EQ(t.pixelStreamDirection, c.direction);
        expectLogged(c.logged);
    }
}

TEST_F(PipelineTest, BuffersOfOneNameLeaveTheLaterEntry)
{
    // Three entries share two names: the later "a" replaces the earlier one, leaving two targets.
    const eng::PipelineDescription d = parse(withBuffer(R"({"name": "a", "scale": 1, "format": "R8"},
                                                           {"name": "b", "scale": 1, "format": "R8"},
                                                           {"name": "a", "scale": 0.25, "format": "Rg16"})"));
    ASSERT_EQ(d.targets.size(), 2u);
    const eng::RenderTargetDesc& a = d.targets.at(eng::Hash("a").value());
    EXPECT_EQ(a.scale, 0.25f);
    EXPECT_EQ(a.format, eng::PixelFormat::Rg16);
    // Kept in ascending hash order, whatever the file order.
    EXPECT_LT(d.targets.begin()->first, std::next(d.targets.begin())->first);
}

// ---------------------------------------------------------------------------------------------
// Commands

TEST_F(PipelineTest, CommandReadsEveryKey)
{
    // The reader accepts // comments inside the JSON. "pre" is a flat token list: "clear color"
    // and "clear depth" switch the clears on, "clearcolor" takes four text values, and
    // "cleardepth" takes one number.
    const eng::PipelineDescription d = parse(withCommand(R"({
        // comments are allowed
        "name": "scene", "source": {"name": "defaultcamera"}, "target": "colour",
        "vertex": "vs", "fragment": "fs", "geometry": "",
        "skip": true, "skipempty": true, "type": "deferredlightloop", "filter": ["sprites", "text"],
        "buffersources": [["colour", "tex0", "color"], ["colour", "depthTex", "depth"]],
        "pre": ["clear", "color", "clear", "depth", "clearcolor", "0", "0", "0.5", "1", "cleardepth", 1.0],
        "cull": "back", "compareFunc": "NotEqual", "viewport": [0.5, 0, 1, 1], "scissor": [0, 0.25, 1, 0.75]
    })"));
    ASSERT_EQ(d.commands.size(), 1u) << rows;
    const eng::RenderCommand& c = d.commands[0];
    EXPECT_EQ(c.name, "scene");
    EXPECT_EQ(c.source, "defaultcamera");
    EXPECT_EQ(c.target, "colour");
    EXPECT_EQ(c.vertex, "vs");
    EXPECT_EQ(c.fragment, "fs");
    EXPECT_EQ(c.geometry, "");
    EXPECT_TRUE(c.skip);
    EXPECT_TRUE(c.skipEmpty);
    EXPECT_EQ(c.type, eng::DeferredLightLoop);
    EXPECT_EQ(c.filters, (std::vector<std::string>{"sprites", "text"}));
    // Buffer sources are triples of buffer, sampler and kind; the kind "depth" marks a depth
    // source.
    ASSERT_EQ(c.bufferSources.size(), 2u);
    EXPECT_EQ(c.bufferSources[0].buffer, "colour");
    EXPECT_EQ(c.bufferSources[0].sampler, "tex0");
    EXPECT_FALSE(c.bufferSources[0].depth);
    EXPECT_TRUE(c.bufferSources[1].depth);
    EXPECT_TRUE(c.clearColor);
    EXPECT_TRUE(c.clearDepth);
    EXPECT_EQ(c.clearColorValue[0], 0.0f);
    EXPECT_EQ(c.clearColorValue[2], 0.5f);
    EXPECT_EQ(c.clearColorValue[3], 1.0f);
    EXPECT_EQ(c.clearDepthValue, 1.0f);
    EXPECT_EQ(c.cull, eng::CullBack);
    EXPECT_EQ(c.compareFunc, eng::CompareFunc::NotEqual);
    EXPECT_TRUE(c.viewport.isPresent());
    // Viewport and scissor lists read as x0, y0, x1, y1, so [0.5, 0, 1, 1] gives x0 0.5 and x1 1.
    EXPECT_EQ(c.viewport.x0(), 0.5f);
    EXPECT_EQ(c.viewport.x1(), 1.0f);
    EXPECT_TRUE(c.scissor.isPresent());
    EXPECT_EQ(c.scissor.y0(), 0.25f);
    EXPECT_EQ(c.scissor.y1(), 0.75f);
    expectLogged({{"Debug", "Added command scene"}, {"Debug", "Added buffer sources colour tex0"}});
    // A file that uses every key may log no Error row at all.
    EXPECT_EQ(count(rows, "Error"), 0) << rows;
}

struct CommandCase {
    std::string label;
    std::string json;
    // Runs the case's own expectations on the single parsed command.
    std::function<void(const eng::RenderCommand&)> check;
    std::vector<Expected> logged;
};

TEST_F(PipelineTest, CommandDefaultsAndFaultyValues)
{
    // Prefix of every error row that names its file.
    const std::string file = "Render pipeline file gfx/pipelines/test.json: ";
    // A missing compareFunc gives Less, while a name that fails to parse gives Default. An unknown
    // type falls back to RenderPass, and an unknown cull to CullNeither. A rejected viewport keeps
    // the whole area that Viewport() holds, while a rejected scissor leaves no scissor present.
    const std::vector<CommandCase> cases = {
        {"only a name", R"({"name": "c"})",
         [](const eng::RenderCommand& c) {
             EXPECT_EQ(c.source, "");
             EXPECT_EQ(c.target, "");
             EXPECT_EQ(c.vertex, "");
             EXPECT_EQ(c.geometry, "");
             EXPECT_EQ(c.type, eng::RenderPass);
             EXPECT_EQ(c.compareFunc, eng::CompareFunc::Less);
             EXPECT_EQ(c.cull, eng::CullNeither);
             EXPECT_FALSE(c.skip);
             EXPECT_FALSE(c.skipEmpty);
             EXPECT_FALSE(c.clearColor);
             EXPECT_EQ(c.clearDepthValue, 1.0f);
             EXPECT_TRUE(c.filters.empty());
             EXPECT_TRUE(c.viewport == eng::Viewport());
             EXPECT_FALSE(c.scissor.isPresent());
         },
         {}},
        {"unsupported type", R"({"name": "c", "type": "blur"})",
         [](const eng::RenderCommand& c) { EXPECT_EQ(c.type, eng::RenderPass); },
         {{"Error", "Command type not supported: \"blur\""}}},
        {"shadow loop and particle update", R"({"name": "c", "type": "particleupdate"})",
         [](const eng::RenderCommand& c) { EXPECT_EQ(c.type, eng::ParticleUpdate); }, {}},
        {"compare names are case-sensitive", R"({"name": "c", "compareFunc": "less"})",
         [](const eng::RenderCommand& c) { EXPECT_EQ(c.compareFunc, eng::CompareFunc::Default); },
         {{"Error", "Cannot parse \"less\" as CompareFuncValue!"}}},
        {"unknown cull", R"({"name": "c", "cull": "sideways"})",
         [](const eng::RenderCommand& c) { EXPECT_EQ(c.cull, eng::CullNeither); },
         {{"Error", "Unrecognized cull option: sideways"}}},
        {"viewport object", R"({"name": "c", "viewport": {"w": 640}})",
         [](const eng::RenderCommand& c) { EXPECT_TRUE(c.viewport == eng::Viewport()); },
         {{"Error", "Fixed size viewports not supported yet."}}},
        {"viewport too short", R"({"name": "c", "viewport": [0.5, 0.5]})",
         [](const eng::RenderCommand& c) { EXPECT_TRUE(c.viewport == eng::Viewport()); },
         {{"Error", file + "command \"c\": \"viewport\" has fewer than four values; the whole area is kept"}}},
        {"viewport text value", R"({"name": "c", "viewport": [0, "a", 1, 1]})",
         [](const eng::RenderCommand& c) { EXPECT_TRUE(c.viewport == eng::Viewport()); },
         {{"Error", file + "command \"c\": a \"viewport\" value is not a number; ignored"}}},
        {"viewport far beyond any texture", R"({"name": "c", "viewport": [0, 0, 1e12, 1]})",
         [](const eng::RenderCommand& c) { EXPECT_TRUE(c.viewport == eng::Viewport()); },
         {{"Error", file + "command \"c\": \"viewport\" holds a value beyond -16384 to 16384; the whole area is "
                           "kept"}}},
        {"viewport without area", R"({"name": "c", "viewport": [0.5, 0, 0.5, 1]})",
         [](const eng::RenderCommand& c) { EXPECT_TRUE(c.viewport == eng::Viewport()); },
         {{"Error", file + "command \"c\": \"viewport\" gives no area (x1 <= x0 or y1 <= y0); the whole area is "
                           "kept"}}},
        {"viewport turned over", R"({"name": "c", "viewport": [0, 1, 1, 0]})",
         [](const eng::RenderCommand& c) { EXPECT_TRUE(c.viewport == eng::Viewport()); },
         {{"Error", file + "command \"c\": \"viewport\" gives no area (x1 <= x0 or y1 <= y0); the whole area is "
                           "kept"}}},
        {"skipempty not a boolean", R"({"name": "c", "skipempty": "yes"})",
         [](const eng::RenderCommand& c) { EXPECT_FALSE(c.skipEmpty); },
         {{"Error", file + "command \"c\": \"skipempty\" is not a boolean; read as false"}}},
        {"scissor not a list", R"({"name": "c", "scissor": {"y1": 0.5}})",
         [](const eng::RenderCommand& c) { EXPECT_FALSE(c.scissor.isPresent()); },
         {{"Error", file + "command \"c\": \"scissor\" is not a list of four numbers; the whole viewport is drawn"}}},
        {"scissor too short", R"({"name": "c", "scissor": [0, 0, 1]})",
         [](const eng::RenderCommand& c) { EXPECT_FALSE(c.scissor.isPresent()); },
         {{"Error", file + "command \"c\": \"scissor\" has fewer than four values; the whole viewport is drawn"}}},
        {"scissor text value", R"({"name": "c", "scissor": [0, 0, "1", 1]})",
         [](const eng::RenderCommand& c) { EXPECT_FALSE(c.scissor.isPresent()); },
         {{"Error", file + "command \"c\": a \"scissor\" value is not a number; ignored"}}},
        {"scissor far beyond any texture", R"({"name": "c", "scissor": [-1e30, 0, 1, 1]})",
         [](const eng::RenderCommand& c) { EXPECT_FALSE(c.scissor.isPresent()); },
         {{"Error", file + "command \"c\": \"scissor\" holds a value beyond -16384 to 16384; the whole viewport "
                           "is drawn"}}},
        {"scissor without area", R"({"name": "c", "scissor": [0, 0.5, 1, 0.5]})",
         [](const eng::RenderCommand& c) { EXPECT_FALSE(c.scissor.isPresent()); },
         {{"Error", file + "command \"c\": \"scissor\" gives no area (x1 <= x0 or y1 <= y0); the whole viewport "
                           "is drawn"}}},
        {"scissor beside a viewport", R"({"name": "c", "viewport": [0, 0, 0.5, 1], "scissor": [0, 0, 1, 0.5]})",
         [](const eng::RenderCommand& c) {
             EXPECT_EQ(c.viewport.x1(), 0.5f);
             EXPECT_EQ(c.scissor.x1(), 1.0f);
             EXPECT_EQ(c.scissor.y1(), 0.5f);
         },
         {}},
        {"pre steps unknown", R"({"name": "c", "pre": ["clear", "stencil", "wipe"]})",
         [](const eng::RenderCommand& c) { EXPECT_FALSE(c.clearColor || c.clearDepth); },
         {{"Error", "Unknown clear: stencil"}, {"Error", "Unknown pre-command: wipe"}}},
        {"clear colour cut short", R"({"name": "c", "pre": ["clear", "color", "clearcolor", "1", "1"]})",
         [](const eng::RenderCommand& c) {
             // The clear flag is still set, but the colour keeps 0 because its values were cut
             // short.
             EXPECT_TRUE(c.clearColor);
             EXPECT_EQ(c.clearColorValue[0], 0.0f);
         },
         {{"Error", file + "command \"c\": \"pre\" ends before the values of \"clearcolor\""}}},
        {"clear colour given as numbers", R"({"name": "c", "pre": ["clearcolor", 1, "0.25", "0", "1"]})",
         [](const eng::RenderCommand& c) {
             // A number where text is read counts as empty and gives 0; the texts after it are
             // still read.
             EXPECT_EQ(c.clearColorValue[0], 0.0f);
             EXPECT_EQ(c.clearColorValue[1], 0.25f);
         },
         {{"Error", file + "command \"c\": a \"clearcolor\" value is not a text; read as empty"}}},
        {"clear depth given as text", R"({"name": "c", "pre": ["cleardepth", "0.5"]})",
         [](const eng::RenderCommand& c) { EXPECT_EQ(c.clearDepthValue, 1.0f); },
         {{"Error", file + "command \"c\": the \"cleardepth\" value is not a number; ignored"}}},
        {"short buffer source", R"({"name": "c", "buffersources": [["a", "s"], ["b", "t", "x"], "c"]})",
         [](const eng::RenderCommand& c) {
             // Of the three entries, only the full triple ["b", "t", "x"] becomes a source.
             ASSERT_EQ(c.bufferSources.size(), 1u);
             EXPECT_EQ(c.bufferSources[0].buffer, "b");
         },
         {{"Error", file + "command \"c\": a buffer source has fewer than three values; skipped"},
          {"Error", file + "command \"c\": a buffer source is not a list; read as empty"}}},
        {"source given as text", R"({"name": "c", "source": "defaultcamera"})",
         [](const eng::RenderCommand& c) { EXPECT_EQ(c.source, ""); },
         {{"Error", file + "command \"c\": \"source\" is not an object; no source"}}},
        {"filter of mixed values", R"({"name": "c", "filter": ["a", 3, {"b": 1}, true]})",
         [](const eng::RenderCommand& c) {
             // The number and the object read as empty, while true is read as the text "true".
             EXPECT_EQ(c.filters, (std::vector<std::string>{"a", "", "", "true"}));
         },
         {{"Error", file + "command \"c\": \"filter\" holds a value that is not a text; read as empty"}}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.label);
        const eng::PipelineDescription d = parse(withCommand(c.json));
        // Faulty values never drop the command entry: each case yields one command.
        ASSERT_EQ(d.commands.size(), 1u) << rows;
        c.check(d.commands[0]);
        expectLogged(c.logged);
    }
}

// ---------------------------------------------------------------------------------------------
// Whole files

struct FileCase {
    std::string label;
    std::string json;
    // Expected counts of targets and commands after the parse.
    size_t targets, commands;
    std::string writeout;
    std::vector<Expected> logged;
};

TEST_F(PipelineTest, WholeFilesAcceptedOrRefused)
{
    // The row for a refused file, whose description is then empty.
    const std::string refused = "Render pipeline file gfx/pipelines/test.json holds no pipeline; the description is empty";
    // 5000 nested brackets, beyond the reader's nesting limit.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // A refused file (no buffers, no commands, no writeout, text that is not JSON, an array root)
    // leaves an empty description even where some keys were fine; "no commands" keeps none of its
    // buffer. Lists may also be objects, whose values are read as entries.
    const std::vector<FileCase> cases = {
        {"empty lists are valid", R"({"name": "empty", "buffers": [], "commands": [], "writeout": "out"})", 0, 0, "out",
         {{"Debug", "Parsing render pipeline empty from file."}, {"Verbose", "Render pipeline flagged dirty"}}},
        {"lists given as objects", R"({"buffers": {"z": {"name": "z", "scale": 1, "format": "R8"},
                                                   "a": {"name": "a", "scale": 1, "format": "R8"}},
                                       "commands": {"x": {"name": "x"}}, "writeout": "w"})",
         2, 1, "w", {}},
        {"no buffers", R"({"commands": [], "writeout": "w"})", 0, 0, "", {{"Error", "No buffers"}, {"Error", refused}}},
        {"no commands", R"({"buffers": [{"name": "a", "scale": 1}], "writeout": "w"})", 0, 0, "",
         {{"Error", "No commands"}}},
        {"no writeout", R"({"buffers": [], "commands": []})", 0, 0, "", {{"Error", "No writeout"}}},
        {"not JSON", "{\"buffers\": [", 0, 0, "", {{"Error", "No buffers"}, {"Error", refused}}},
        {"root is an array", R"([{"buffers": []}])", 0, 0, "", {{"Error", "No buffers"}}},
        {"nesting beyond the reader's limit", R"({"buffers": )" + deep + "}", 0, 0, "", {{"Error", "No buffers"}}},
        {"lists of the wrong kind", R"({"buffers": 3, "commands": "x", "writeout": ["w"]})", 0, 0, "",
         {{"Error", "Render pipeline file gfx/pipelines/test.json: \"buffers\" is not a list; read as empty"},
          {"Error", "Render pipeline file gfx/pipelines/test.json: \"writeout\" is not a text; read as empty"}}},
        {"entries that are not objects", R"({"buffers": [1, "b"], "commands": [null], "writeout": "w"})", 0, 0, "w",
         {{"Error", "Render pipeline file gfx/pipelines/test.json: a \"buffers\" entry is not an object; skipped"},
          {"Error", "Render pipeline file gfx/pipelines/test.json: a \"commands\" entry is not an object; skipped"}}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.label);
        eng::PipelineDescription d;
        // No case throws; every fault appears only in the log.
        ASSERT_NO_THROW(d = parse(c.json));
        EXPECT_EQ(d.targets.size(), c.targets);
        EXPECT_EQ(d.commands.size(), c.commands);
        EXPECT_EQ(d.writeout, c.writeout);
        EXPECT_TRUE(d.isDirty()) << "every parse leaves the description dirty";
        expectLogged(c.logged);
    }
    // The parse error comes with the JSON reader's own text after the fixed beginning.
    parse("{\"buffers\": [");
    const auto failed = std::find_if(rows.begin(), rows.end(), [](const LogRow& r) {
        return r.line.rfind("failed parsing pipeline file: ", 0) == 0;
    });
    ASSERT_NE(failed, rows.end()) << rows;
    // The row is longer than the prefix, so the reader's own text follows it.
    EXPECT_GT(failed->line.size(), std::string("failed parsing pipeline file: ").size());
}

TEST_F(PipelineTest, ReparseReplacesTheDescription)
{
    eng::RenderPipelineResource resource{eng::Path("p.json")};
    std::istringstream first(withCommand(R"({"name": "a"}, {"name": "b"})"));
    resource.parse(first, "p.json");
    resource.getDescription().flagClean();
    std::istringstream second(R"({"buffers": []})");
    // The second file lacks commands and a writeout, so it is refused. The first file's commands
    // go, and the description turns dirty again even though flagClean was called in between.
    resource.parse(second, "p.json");
    EXPECT_TRUE(resource.getDescription().commands.empty());
    EXPECT_EQ(resource.getDescription().writeout, "");
    EXPECT_TRUE(resource.getDescription().isDirty());
}

// ---------------------------------------------------------------------------------------------
// Looking commands up, dirty flag, components

TEST_F(PipelineTest, FindCommandThirdUnknownAndEmpty)
{
    eng::PipelineDescription d = parse(withCommand(R"({"name": "scene"}, {"name": "post"}, {"name": "reflectpass"},
                                                      {"name": "reflectpass", "skip": true})"));
    // With duplicate names, the first match (index 2) wins over the later skipped entry.
    EXPECT_EQ(&d.findCommand("reflectpass"), &d.commands[2]);
    // An unknown name falls back to the first command, not to a scratch command, whenever commands
    // exist.
    EXPECT_EQ(&d.findCommand("cutscenePass"), &d.commands[0]);
    EXPECT_EQ(&d.findCommand("reflectpas"), &d.commands[0]) << "names compare whole";
    // The result is a reference into commands, so writing through it changes the description.
    d.findCommand("reflectpass").skip = true;
    EXPECT_TRUE(d.commands[2].skip);

    eng::PipelineDescription empty;
    mark();
    // With no commands, a scratch command is returned and a warning is logged; the description
    // itself stays empty.
    eng::RenderCommand& scratch = empty.findCommand("reflectpass");
    scratch.skip = true;
    scratch.clearColorValue[0] = 0.5f;
    EXPECT_TRUE(empty.commands.empty());
    EXPECT_TRUE(has(rowsSinceMark(), "Warning",
                    "Render pipeline has no commands; a scratch command stands in for \"reflectpass\""))
        << rowsSinceMark();
    // Each call hands out a fresh scratch command: earlier writes are gone.
    eng::RenderCommand& again = empty.findCommand("cutscenePass");
    EXPECT_FALSE(again.skip);
    EXPECT_EQ(again.clearColorValue[0], 0.0f);
}

TEST_F(PipelineTest, DirtyFlagLogsOncePerChange)
{
    eng::PipelineDescription d;
    // A freshly built description starts clean.
    EXPECT_FALSE(d.isDirty());
    mark();
    // Cleaning an already clean description logs nothing, so the first row is the change to dirty.
    d.flagClean();
    d.flagDirty();
    // A copy carries the dirty flag, and making it logs nothing.
    eng::PipelineDescription copy = d;
    EXPECT_TRUE(copy.isDirty());
    d.flagClean();
    // The second flagClean finds the description clean and logs nothing, leaving two rows in all.
    d.flagClean();
    const auto r = rowsSinceMark();
    ASSERT_EQ(r.size(), 2u) << r;
    EXPECT_EQ(r[0].line, "Render pipeline flagged dirty");
    EXPECT_EQ(r[0].level, "Verbose");
    EXPECT_EQ(r[1].line, "Render pipeline flagged clean");
    EXPECT_FALSE(d.isDirty());
}

TEST_F(PipelineTest, ComponentGivesItsResourcesDescription)
{
    // Built with an empty weak_ptr as its group.
    auto pipeline = std::make_shared<eng::RenderPipeline>(std::weak_ptr<eng::Group>(), "pipeline");
    EXPECT_FALSE(pipeline->hasResource());
    // Without a resource, the component still hands out an empty description.
    EXPECT_TRUE(pipeline->getDescription().commands.empty());
    EXPECT_EQ(pipeline->getType(), 23);
    EXPECT_EQ(pipeline->getResourceType(), 23);

    writeData("gfx/pipelines/cube.json", withCommand(R"({"name": "scene"}, {"name": "reflectpass"})"));
    // Loaded through the manager, the resource parses the file just written.
    pipeline->loadResource(manager, eng::Path("gfx/pipelines/cube.json"));
    ASSERT_TRUE(pipeline->hasResource());
    EXPECT_EQ(pipeline->getResource()->getType(), 23);
    EXPECT_EQ(pipeline->getDescription().commands.size(), 2u);
    EXPECT_TRUE(pipeline->getDescription().isDirty());
    // A change the game makes through the lookup stays in the resource's description.
    pipeline->getDescription().findCommand("reflectpass").skip = true;
    auto resource = std::dynamic_pointer_cast<eng::RenderPipelineResource>(pipeline->getResource());
    // The component and the resource share the description, so the write made through the
    // component shows in the resource.
    EXPECT_TRUE(resource->getDescription().commands[1].skip);

    writeData("gfx/pipelines/broken.json", "{");
    // Fetched straight from the manager by type 23, the broken file is refused and its row logged.
    manager->getResource(eng::Path("gfx/pipelines/broken.json"), 23);
    EXPECT_TRUE(logged("Error", "Render pipeline file gfx/pipelines/broken.json holds no pipeline; the description is empty"));
}

// ---------------------------------------------------------------------------------------------
// Small pieces

TEST_F(PipelineTest, CompareFuncNamesAndDepthFunctions)
{
    // Each value's index, name and OpenGL depth function; Default maps to 0.
    const std::vector<std::pair<std::string, uint32_t>> table = {
        {"Default", 0}, {"LessOrEqual", GL_LEQUAL}, {"GreaterOrEqual", GL_GEQUAL}, {"Less", GL_LESS},
        {"Greater", GL_GREATER}, {"Equal", GL_EQUAL}, {"NotEqual", GL_NOTEQUAL}, {"Always", GL_ALWAYS},
        {"Never", GL_NEVER},
    };
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        EXPECT_EQ(eng::CompareFunc::toString(i), table[i].first);
        EXPECT_EQ(eng::CompareFunc::fromString(table[i].first), i);
        EXPECT_EQ(eng::CompareFunc::glDepthFunction(i), table[i].second) << table[i].first;
    }
    mark();
    // Out-of-range values print "Default" and log an error row each; glDepthFunction gives 0 for
    // them.
    EXPECT_EQ(eng::CompareFunc::toString(9), "Default");
    EXPECT_EQ(eng::CompareFunc::toString(-1), "Default");
    EXPECT_EQ(eng::CompareFunc::glDepthFunction(9), 0u);
    EXPECT_EQ(eng::CompareFunc::fromString("NotEqual"), eng::CompareFunc::NotEqual);
    // Names are not trimmed: "Less " with a trailing space fails to parse and gives Default.
    EXPECT_EQ(eng::CompareFunc::fromString("Less "), eng::CompareFunc::Default);
    const auto r = rowsSinceMark();
    EXPECT_TRUE(has(r, "Error", "Cannot cast CompareFuncValue to string: 9")) << r;
    EXPECT_TRUE(has(r, "Error", "Cannot cast CompareFuncValue to string: -1")) << r;
    EXPECT_TRUE(has(r, "Error", "Cannot parse \"Less \" as CompareFuncValue!")) << r;
}

TEST(SplitString, PiecesAsLineReadsGiveThem)
{
    // The expected pieces are those repeated std::getline calls with delimiter 'x' give. An empty
    // text gives none, a trailing empty piece is dropped, and leading or inner empty pieces stay.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"640x480", {"640", "480"}},
        {"640x", {"640"}},
        {"x480", {"", "480"}},
        {"1xx2", {"1", "", "2"}},
        {"abc", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::splitString(c.first, 'x'), c.second) << "text \"" << c.first << "\"";
}

TEST(ViewportValue, EqualityScalingAndCopies)
{
    // A default-built viewport covers 0..1 on both axes and counts as present.
    const eng::Viewport whole;
    EXPECT_TRUE(whole.isPresent());
    EXPECT_TRUE(whole == eng::Viewport(eng::Vector2f(0, 0), eng::Vector2f(1, 1)));
    EXPECT_FALSE(eng::Viewport::absent() == eng::Viewport::absent()) << "absent viewports are never equal";
    EXPECT_FALSE(whole == eng::Viewport::absent());

    const eng::Viewport half(eng::Vector2f(0.5f, 0.0f), eng::Vector2f(1.0f, 1.0f));
    // Scaling multiplies each coordinate: x0 0.5 × 0.5 = 0.25, y1 1 × 0.5 = 0.5.
    const eng::Viewport scaled = half * 0.5f;
    EXPECT_EQ(scaled.x0(), 0.25f);
    EXPECT_EQ(scaled.y1(), 0.5f);
    EXPECT_TRUE(eng::Viewport::absent() * 0.5f == whole) << "an absent viewport scales to the whole area";

    eng::RenderCommand command;
    command.viewport = half;
    // Copies of a command keep its viewport, an absent one included.
    const eng::RenderCommand copy = command;
    EXPECT_TRUE(copy.viewport == half);
    command.viewport = eng::Viewport::absent();
    EXPECT_FALSE(eng::RenderCommand(command).viewport.isPresent());
}

TEST(CullFaces, OpenGlFaceOfEachMode)
{
    EXPECT_EQ(eng::glCullFace(eng::CullNeither), 0u);
    EXPECT_EQ(eng::glCullFace(eng::CullBack), static_cast<uint32_t>(GL_BACK));
    EXPECT_EQ(eng::glCullFace(eng::CullFront), static_cast<uint32_t>(GL_FRONT));
    EXPECT_EQ(eng::glCullFace(eng::CullBoth), static_cast<uint32_t>(GL_FRONT_AND_BACK));
    // A value outside the modes gives 0, as CullNeither does.
    EXPECT_EQ(eng::glCullFace(7), 0u);
}

} // namespace
