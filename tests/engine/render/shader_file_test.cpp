// Shader text files: sampler names, sections and what a reload keeps. No GL needed.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Hash.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/ShaderResource.h"
#include "engine/render/ShaderResourceGraphicsImpl.h"
#include "engine/resources/FileCache.h"

namespace {

using Sections = std::map<std::string, std::string>;
using Names = std::vector<std::string>;

// One table row: the text given to read(), and the sampler names and section map expected
// afterwards; what goes to SCOPED_TRACE so a failing row names itself.
struct ShaderFileCase {
    const char* what;
    std::string text;
    Names samplers;
    Sections sections;
};

// Prints each section as [name] = "text" on its own line, in the map's key order, so a failed
// comparison shows both maps side by side; line feeds inside the text print as real line breaks.
std::string describe(const Sections& sections)
{
    std::ostringstream out;
    for (const auto& s : sections)
        out << "[" << s.first << "] = \"" << s.second << "\"\n";
    return out.str();
}

// Wraps each name in angle brackets with nothing between them, so empty names stay visible: {"a",
// "", "b"} prints as <a><><b>.
std::string describe(const Names& names)
{
    std::string out;
    for (const std::string& n : names)
        out += "<" + n + ">";
    return out;
}

TEST(ShaderFile, SplitsSamplerNamesAndSections)
{
    // Together the rows pin down how read() parses: the first line holds the sampler names, split
    // at each blank; later lines are split into sections at ">>" headers; indentation, trailing
    // blanks and carriage returns are stripped, and every kept line ends in a line feed.
    const std::vector<ShaderFileCase> cases = {
        {"two samplers, two sections, indentation gone, line breaks kept",
         "diffuse normalMap\n>> vs <<\n    void main() {\n\tgl_Position = vec4(0.0);   \n  }\n>>fs<<\nvoid main() {}\n",
         {"diffuse", "normalMap"},
         {{"vs", "void main() {\ngl_Position = vec4(0.0);\n}\n"}, {"fs", "void main() {}\n"}}},
        {"blanks around the header name and text after << are dropped",
         "\n  >>   main vertex  << anything here\nA\n",
         {},
         {{"main vertex", "A\n"}}},
        {"a header without << takes the rest of the line",
         "\n>> frag\nB\n",
         {},
         {{"frag", "B\n"}}},
        {"lines before the first header begin the first section",
         "s\n// shared\n#define X 1\n>>vs<<\nbody\n>>fs<<\nother\n",
         {"s"},
         {{"vs", "// shared\n#define X 1\nbody\n"}, {"fs", "other\n"}}},
        {"one line only gives one empty section with an empty name",
         "tex", {"tex"}, {{"", ""}}},
        {"one line ending in a line feed is the same",
         "tex\n", {"tex"}, {{"", ""}}},
        {"an empty file", "", {}, {{"", ""}}},
        {"two blanks give an empty sampler name; a trailing blank of the line is trimmed away",
         "a  b \r\n>>v\nx\r\n", {"a", "", "b"}, {{"v", "x\n"}}},
        {"an all-blank first line names no samplers", " \t \n>>v<<\ny\n", {}, {{"v", "y\n"}}},
        {"a file without headers keeps its text under the empty name",
         "\nline one\n  line two\n", {}, {{"", "line one\nline two\n"}}},
        {"a second section with the same name replaces the first",
         "\n>>v<<\nfirst\n>>f<<\nmiddle\n>>v<<\nsecond\n", {}, {{"v", "second\n"}, {"f", "middle\n"}}},
        {"empty lines inside a section stay as line breaks",
         "\n>>v<<\na\n\n\nb", {}, {{"v", "a\n\n\nb\n"}}},
        {">> in the middle of a line is source text", "\n>>v<<\nx >> 2;\n", {}, {{"v", "x >> 2;\n"}}},
        {"a header with an empty name stores nothing: its text runs on into the next section",
         "\npre\n>> <<\nbody\n>>v\nz\n", {}, {{"v", "pre\nbody\nz\n"}}},
    };
    // Each row gets a fresh object, because read() keeps sections the new text lacks (see the next
    // test), so a shared object would carry sections from one row into the next.
    for (const ShaderFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built with nullptr; only read() and the two public members are used here.
        eng::ShaderResourceGraphicsImpl file(nullptr);
        std::istringstream in(c.text);
        file.read(in);
        // On failure, both vectors are printed through describe so empty names can be seen.
        EXPECT_EQ(file.samplerNames, c.samplers) << "expected " << describe(c.samplers) << "\nactual   "
                                                 << describe(file.samplerNames);
        EXPECT_EQ(file.sections, c.sections) << "expected\n" << describe(c.sections) << "actual\n"
                                             << describe(file.sections);
    }
}

// Trace: the first read gives samplers {a, b} and sections v and f; the second read gives {c} and
// only v, so the sampler list is replaced, v is overwritten and f survives from the first read.
TEST(ShaderFile, RereadRebuildsSamplersAndKeepsSectionsTheNewFileLacks)
{
    eng::ShaderResourceGraphicsImpl file(nullptr);
    std::istringstream first("a b\n>>v<<\nold v\n>>f<<\nold f\n");
    file.read(first);
    std::istringstream second("c\n>>v<<\nnew v\n");
    file.read(second);
    EXPECT_EQ(file.samplerNames, Names({"c"}));
    EXPECT_EQ(file.sections, Sections({{"v", "new v\n"}, {"f", "old f\n"}})) << describe(file.sections);
}

// Parses a file through the resource's loadFile path rather than through a stream, then checks
// that the graphics object exposes the sections.
TEST(ShaderFile, ResourceReadsItsCachedFileAndAnswersItsSamplerNames)
{
    eng::ShaderResource resource(eng::Path("gfx/shaders/sprite.shader"));
    EXPECT_EQ(resource.getType(), 14);
    // Before any file is loaded, the resource reports no sampler names.
    EXPECT_TRUE(resource.getSamplerNames().empty());
    eng::CachedFile file(0, eng::Path("gfx/shaders/sprite.shader"));
    // setData gives the cached file its text directly, so nothing is read from disk.
    file.setData("atlas mask\n>>vs<<\nvoid main(){}\n>>fs<<\nvoid main(){}\n");
    resource.loadFile(file);
    EXPECT_EQ(resource.getSamplerNames(), Names({"atlas", "mask"}));
    ASSERT_NE(resource.getGraphics(), nullptr);
    // The graphics object points back to the resource that owns it.
    EXPECT_EQ(resource.getGraphics()->getResource(), &resource);
    EXPECT_TRUE(resource.getGraphics()->hasSection("vs"));
    EXPECT_EQ(resource.getGraphics()->getSection("fs"), "void main(){}\n");
    // Asking for a section the file lacks gives an empty string, not a failure.
    EXPECT_EQ(resource.getGraphics()->getSection("gs"), "");
}

// The joined text tags each field: "|v:" + vertex + "|f:" + fragment + "|g:" + geometry + "|p:" +
// defines, and hash is the Hash of that text.
TEST(ProgramKey, HashesTheJoinedKeyText)
{
    const eng::ProgramKey key("vs", "fs", "", "SKINNED|SHADOW|");
    EXPECT_EQ(eng::ProgramKey::joined("vs", "fs", "", "SKINNED|SHADOW|"), "|v:vs|f:fs|g:|p:SKINNED|SHADOW|");
    EXPECT_EQ(key.hash, eng::Hash("|v:vs|f:fs|g:|p:SKINNED|SHADOW|"));
    EXPECT_EQ(key.vertex, "vs");
    EXPECT_EQ(key.fragment, "fs");
    EXPECT_EQ(key.geometry, "");
    EXPECT_EQ(key.defines, "SKINNED|SHADOW|");
    // Moving a name between fields changes the key.
    EXPECT_NE(eng::ProgramKey("vs", "fs", "", "").hash, eng::ProgramKey("vs", "", "fs", "").hash);
}

} // namespace
