/*
 * Tests the Renderer component's default state and its pass and define sets. It also tests how
 * material files are read into a RendererResource and then merged into a renderer. Material bytes
 * are built by small encoders, written and loaded through the fixture's data and resource-manager
 * helpers, and the log rows from each load are kept for checks. Binary "MATE" files, the one-line
 * "TEXT" form, repeated reads into one material, and truncated or oversized input fed straight to
 * readMaterial from a string stream are all covered.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "PipelineFixture.h"
#include "engine/Hash.h"
#include "engine/render/MaterialData.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererResource.h"

namespace {

// Encodes v as four bytes, lowest byte first, so u32(1) is 01 00 00 00 and u32(0x0102) is 02 01 00
// 00; every count and version in the test files uses this order.
std::string u32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Copies the float's bit pattern into an integer with memcpy, which is well defined where a
// pointer cast is not, then writes it with u32.
std::string f32(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u32(u);
}

// Appends one NUL byte, the terminator the reader expects after each flag and uniform name, so
// cstr("A") is two bytes long.
std::string cstr(const std::string& s) { return s + std::string(1, '\0'); }

// Sixteen distinct bytes 1 through 16, so a shifted or partial copy of the material values would
// not compare equal.
std::string values16()
{
    std::string v;
    for (int i = 0; i < 16; ++i)
        v += static_cast<char>(i + 1);
    return v;
}

// A "MATE" material with the flags A and B and three uniforms.
std::string mateFile(const std::string& tag = "MATE", uint32_t version = 1)
{
    // Layout: 4-byte tag, 4-byte version and 16 value bytes (24 bytes in all), then a flag count
    // with NUL-terminated names, then a uniform count with, per uniform, a NUL-terminated name and
    // four floats.
    std::string f = tag + u32(version) + values16();
    f += u32(2) + cstr("A") + cstr("B");
    f += u32(3);
    f += cstr("tint") + f32(1) + f32(0.5f) + f32(0.25f) + f32(1);
    f += cstr("glow") + f32(2) + f32(2) + f32(2) + f32(2);
    f += cstr("tint") + f32(0) + f32(0) + f32(0) + f32(1); // a repeated name keeps the last value
    return f;
}

class RendererTest : public rendertest::RenderTest {
protected:
    std::shared_ptr<eng::Renderer> makeRenderer()
    {
        return std::make_shared<eng::Renderer>(std::weak_ptr<eng::Group>(), "renderer");
    }

    // Writes the file, marks the log, loads it as resource type 7 (the type a new Renderer reports
    // from getResourceType) and keeps in rows only what that load logged; the cast gives null if
    // the manager returns another kind of resource.
    std::shared_ptr<eng::RendererResource> material(const std::string& path, const std::string& bytes)
    {
        writeData(path, bytes);
        mark();
        auto r = std::dynamic_pointer_cast<eng::RendererResource>(manager->getResource(eng::Path(path), 7));
        rows = rowsSinceMark();
        return r;
    }

    // Log rows of the last material() call, replaced at each call.
    std::vector<restest::LogRow> rows;
};

TEST_F(RendererTest, NewRendererDrawsInNoPassWithUntouchedState)
{
    const auto r = makeRenderer();
    EXPECT_EQ(r->getType(), 16);
    EXPECT_EQ(r->getResourceType(), 7);
    EXPECT_EQ(r->getWriteMask(), 31);
    EXPECT_EQ(r->getBlendMode(), 0);
    EXPECT_EQ(r->getDepthCompare(), eng::CompareFunc::Default);
    EXPECT_EQ(r->getPrimitiveMode(), 0);
    EXPECT_EQ(r->getInstanceCount(), 1);
    EXPECT_TRUE(r->getPasses().empty());
    EXPECT_TRUE(r->getDefines().empty());
    // The graphics object exists from construction and points back to the renderer that owns it.
    ASSERT_NE(r->getGraphics(), nullptr);
    EXPECT_EQ(r->getGraphics()->getRenderer(), r.get());
}

TEST_F(RendererTest, PassesAndDefinesAreSets)
{
    const auto r = makeRenderer();
    // Adding a pass twice and removing one never added leave the set as if each name had been
    // added once.
    r->addPass(eng::Hash("text"));
    r->addPass(eng::Hash("text"));
    r->addPass(eng::Hash("post"));
    r->removePass(eng::Hash("menu"));
    EXPECT_EQ(r->getPasses(), (std::set<eng::Hash>{eng::Hash("text"), eng::Hash("post")}));
    r->removePass(eng::Hash("text"));
    EXPECT_EQ(r->getPasses(), std::set<eng::Hash>{eng::Hash("post")});

    r->addDefine("SKINNED");
    r->addDefine("ALPHA");
    r->addDefine("SKINNED");
    r->removeDefine("NONE");
    EXPECT_EQ(r->getDefines(), (std::set<std::string>{"ALPHA", "SKINNED"}));
    r->removeDefine("ALPHA");
    EXPECT_EQ(r->getDefines(), std::set<std::string>{"SKINNED"});

    r->setBlendMode(eng::Renderer::AlphaBlending);
    r->setPrimitiveMode(eng::Renderer::Lines);
    r->setDepthCompare(eng::CompareFunc::GreaterOrEqual);
    r->setWriteMask(eng::Renderer::WriteDepth);
    EXPECT_EQ(r->getBlendMode(), 1);
    EXPECT_EQ(r->getPrimitiveMode(), 1);
    EXPECT_EQ(r->getDepthCompare(), eng::CompareFunc::GreaterOrEqual);
    EXPECT_EQ(r->getWriteMask(), 16);
}

TEST_F(RendererTest, MaterialFlagsBecomeDefinesAndItsPassesAreAdded)
{
    const auto m = material("mat/a.mat", mateFile());
    ASSERT_TRUE(m);
    // A well-formed file logs this warning and the counts it read, but no error.
    EXPECT_TRUE(has(rows, "Warning", "Renderer resources are a work in progress!")) << rows;
    EXPECT_TRUE(has(rows, "Debug", "Flag count is 2")) << rows;
    EXPECT_TRUE(has(rows, "Debug", "Uniform count is 3")) << rows;
    EXPECT_EQ(count(rows, "Error"), 0) << rows;
    EXPECT_EQ(m->getFlags(), (std::set<std::string>{"A", "B"}));
    // The renderer check at the end of this test expects Hash("") where this single material pass
    // lands, so this value is the same pass as the empty name.
    EXPECT_EQ(m->getPasses(), std::set<eng::Hash>{eng::Hash(5381u)});

    const eng::MaterialData& data = m->getMaterial();
    EXPECT_EQ(data.resource, m.get());
    EXPECT_EQ(std::string(data.values.begin(), data.values.end()), values16());
    // Three uniform entries give only two names, because the repeated tint overwrites the first
    // one.
    ASSERT_EQ(data.uniforms.size(), 2u);
    EXPECT_EQ(data.uniforms.at("tint"), eng::Vector4f(0, 0, 0, 1));
    EXPECT_EQ(data.uniforms.at("glow"), eng::Vector4f(2, 2, 2, 2));

    const auto r = makeRenderer();
    r->addPass(eng::Hash("sprites"));
    // Loading into a renderer takes the same cached resource, copies its flags into the defines
    // and adds its passes to the ones already set, so sprites stays.
    r->loadResource(manager, eng::Path("mat/a.mat"));
    EXPECT_EQ(r->getResource(), m);
    EXPECT_EQ(r->getDefines(), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(r->getPasses(), (std::set<eng::Hash>{eng::Hash("sprites"), eng::Hash("")}))
        << "passes added in code stay; the empty name comes with every material";
}

TEST_F(RendererTest, TextFormAddsOneTrimmedPass)
{
    // The text form takes the rest of the first line after the tag, trailing spaces trimmed, as
    // one pass name; the text after the newline is not read as binary, so no flags or uniforms
    // appear.
    const auto m = material("mat/glow.mat", "TEXT glow  \nMATE and anything else");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getPasses(), (std::set<eng::Hash>{eng::Hash(""), eng::Hash("glow")}));
    EXPECT_TRUE(m->getFlags().empty());
    EXPECT_TRUE(m->getMaterial().uniforms.empty());

    const auto r = makeRenderer();
    r->loadResource(manager, eng::Path("mat/glow.mat"));
    EXPECT_EQ(r->getPasses().count(eng::Hash("glow")), 1u);
}

TEST_F(RendererTest, WrongTagOrVersionIsReportedAndReadAnyway)
{
    // A wrong tag or version is logged as an error, but reading goes on, so flags and uniforms
    // still come out as they would from a good file.
    const auto tagged = material("mat/x.mat", mateFile("MATX"));
    EXPECT_TRUE(has(rows, "Error", "Header is MATX, expected MATE")) << rows;
    EXPECT_EQ(tagged->getFlags().size(), 2u);
    const auto versioned = material("mat/v.mat", mateFile("MATE", 2));
    EXPECT_TRUE(has(rows, "Error", "Version is 2, expected 1")) << rows;
    EXPECT_EQ(versioned->getMaterial().uniforms.size(), 2u);
}

TEST_F(RendererTest, ReloadAddsToWhatIsThere)
{
    // readMaterial is called directly three times on one material with no reset; each read adds
    // flags, uniforms and passes to what the earlier reads left.
    eng::RendererResource resource{eng::Path("m.mat")};
    std::istringstream first("MATE" + u32(1) + values16() + u32(1) + cstr("A") + u32(1) + cstr("u") + f32(1) +
                             f32(1) + f32(1) + f32(1));
    readMaterial(first, resource.getMaterial(), "m.mat");
    std::istringstream second("MATE" + u32(1) + values16() + u32(1) + cstr("B") + u32(1) + cstr("v") + f32(2) +
                              f32(2) + f32(2) + f32(2));
    readMaterial(second, resource.getMaterial(), "m.mat");
    std::istringstream third("TEXT shadow");
    readMaterial(third, resource.getMaterial(), "m.mat");
    EXPECT_EQ(resource.getFlags(), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(resource.getMaterial().uniforms.size(), 2u);
    // The binary reads add no pass beyond the empty name, and the text read adds shadow.
    EXPECT_EQ(resource.getPasses(), (std::set<eng::Hash>{eng::Hash(""), eng::Hash("shadow")}));
}

// One corrupt input, with the error text expected and the number of flags and uniforms that must
// survive the fault.
struct CorruptCase {
    std::string label;
    std::string bytes;
    std::string error; // after "Material file mat/bad.mat: "
    size_t flags;      // flags kept from before the fault
    size_t uniforms;
};

TEST_F(RendererTest, CutOrOversizedMaterialsStopWithTheFileNamed)
{
    // The 24-byte header that every later case builds on.
    const std::string head = "MATE" + u32(1) + values16();
    const std::string flags = u32(2) + cstr("A") + cstr("B");
    // Worked sizes: after the huge flag count, only cstr("A") is left, 2 bytes. After the uniform
    // count of 2, 18 bytes follow: the 2-byte name u plus 16 float bytes. With an unterminated
    // "B", flag 1 (counted from zero) fails after A is kept. In the cut uniform case the first
    // uniform is complete, and the second, a 19-byte name plus one float, ends early, so one
    // uniform is kept.
    const std::vector<CorruptCase> cases = {
        {"empty file", "", "too short for its tag; nothing read", 0, 0},
        {"tag only", "MATE", "ends before its version; nothing more read", 0, 0},
        {"values cut", "MATE" + u32(1) + "abc", "ends before its 16 material values; nothing more read", 0, 0},
        {"no flag count", head, "ends before its flag count; nothing more read", 0, 0},
        {"flag count beyond the file", head + u32(0xFFFFFFFFu) + cstr("A"),
         "flag count 4294967295 does not fit the 2 bytes left; nothing more read", 0, 0},
        {"flag without its end", head + u32(2) + cstr("A") + "B", "flag 1 has no end; nothing more read", 1, 0},
        {"no uniform count", head + flags, "ends before its uniform count; nothing more read", 2, 0},
        {"uniform count beyond the file", head + flags + u32(2) + cstr("u") + f32(1) + f32(1) + f32(1) + f32(1),
         "uniform count 2 does not fit the 18 bytes left; nothing more read", 2, 0},
        {"uniform cut inside its floats", head + flags + u32(2) + cstr("u") + f32(1) + f32(1) + f32(1) + f32(1) +
                                              cstr("vvvvvvvvvvvvvvvvvv") + f32(1),
         "uniform 1 is cut off; nothing more read", 2, 1},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh resource per case, so the counts reflect only that case's input.
        eng::RendererResource resource{eng::Path("mat/bad.mat")};
        std::istringstream in(c.bytes);
        mark();
        readMaterial(in, resource.getMaterial(), "mat/bad.mat");
        const auto r = rowsSinceMark();
        EXPECT_TRUE(has(r, "Error", "Material file mat/bad.mat: " + c.error)) << r;
        EXPECT_EQ(resource.getFlags().size(), c.flags);
        EXPECT_EQ(resource.getMaterial().uniforms.size(), c.uniforms);
        // Wherever the read stops, the pass set still holds the empty name and nothing else.
        EXPECT_EQ(resource.getPasses(), std::set<eng::Hash>{eng::Hash("")});
    }
}

} // namespace
