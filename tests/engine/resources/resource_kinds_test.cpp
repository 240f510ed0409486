/*
 * Loads each resource kind from small files written under the fixture's data root. For each kind
 * it checks the fields the reader fills, what it keeps when a file is short or malformed, and
 * which log rows it writes. Binary records are assembled with u32 and f32, both of which write
 * little-endian bytes. The fixture's load writes the file, asks the manager for that path with the
 * kind's own staticType and downcasts the result. Range checks on texture sizes taken from light
 * and particle files are gathered in one table-driven test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/CameraResource.h"
#include "engine/render/LightResource.h"
#include "engine/render/ParticleEmitterResource.h"
#include "engine/render/SamplerNameResource.h"
#include "engine/render/InterpreterResource.h"
#include "engine/render/SkinnerResource.h"
#include "engine/render/TextureResource.h"
#include "engine/resources/GroupResource.h"
#include "engine/resources/TransformResource.h"
#include "engine/scene/Types.h"
#include "ResourceFixture.h"

namespace {

// Writes the low byte first, matching the byte order the readers expect for 32-bit fields.
std::string u32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// memcpy moves the float's bit pattern into an integer without breaking aliasing rules, so f32(1)
// writes the IEEE bits of 1.0f in little-endian order.
std::string f32(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u32(u);
}

class ResourceKindsTest : public restest::ResourceTest {
protected:
    template <class T>
    std::shared_ptr<T> load(const std::string& path, const std::string& bytes)
    {
        writeData(path, bytes);
        // dynamic_pointer_cast gives null when the manager returns an object of another class. The
        // manager hands back whatever object it already holds for the path, so each test uses a
        // fresh file name.
        return std::dynamic_pointer_cast<T>(manager->getResource(eng::Path(path), T::staticType()));
    }
};

TEST_F(ResourceKindsTest, TransformReadsMat4RecordAndKeepsIdentityWhenShort)
{
    // The record is a 4-byte tag, a 4-byte count and 16 floats of 4 bytes, 72 bytes in all. The
    // float at position i holds i + 1.
    std::string record = "MAT4" + u32(1);
    for (int i = 0; i < 16; ++i)
        record += f32(static_cast<float>(i + 1));
    const auto t = load<eng::TransformResource>("t.mat", record);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getMatrix()(0, 0), 1.0f);
    // The floats fill the matrix column by column: the second value (2) lands at row 1 of column
    // 0, and the thirteenth (13) at row 0 of column 3.
    EXPECT_EQ(t->getMatrix()(1, 0), 2.0f); // column after column
    EXPECT_EQ(t->getMatrix()(0, 3), 13.0f);

    // 71 bytes is one short of the 72-byte record, so nothing is taken and the matrix keeps its
    // identity value.
    const auto shortOne = load<eng::TransformResource>("short.mat", record.substr(0, 71));
    ASSERT_TRUE(shortOne);
    EXPECT_EQ(shortOne->getMatrix(), eng::Matrix4f::Identity());
    EXPECT_TRUE(logged("Error", "Transform record rejected (the record is shorter than 72 bytes), matrix kept: short.mat"));

    // The tag and the count are each checked on their own, and either mismatch keeps the identity
    // matrix and logs its own reason.
    std::string wrongTag = record;
    wrongTag.replace(0, 4, "MAT3");
    EXPECT_EQ(load<eng::TransformResource>("tag.mat", wrongTag)->getMatrix(), eng::Matrix4f::Identity());
    std::string twoCount = record;
    twoCount.replace(4, 4, u32(2));
    EXPECT_EQ(load<eng::TransformResource>("count.mat", twoCount)->getMatrix(), eng::Matrix4f::Identity());
    EXPECT_TRUE(logged("Error", "Transform record rejected (the tag is not MAT4), matrix kept: tag.mat"));
    EXPECT_TRUE(logged("Error", "Transform record rejected (the count is not 1), matrix kept: count.mat"));
}

TEST_F(ResourceKindsTest, GroupKeepsWholeFile)
{
    // The length argument keeps the embedded zero bytes that a plain C-string literal would cut
    // off at. The group must keep all 10 bytes unchanged.
    const std::string bytes("\x04\x01\x00\x00\x00\x14\x01\x02\x03\x04", 10);
    const auto g = load<eng::GroupResource>("g.grp", bytes);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->bytes(), bytes);
}

TEST_F(ResourceKindsTest, CameraReadsTaggedPerspective)
{
    // The text form is the tag CAM followed by the field of view in degrees, the aspect, the near
    // plane and the far plane.
    const auto c = load<eng::CameraResource>("c.cam", "CAM 45 1.5 0.1 100");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->fovYDegrees, 45.0f);
    EXPECT_FLOAT_EQ(c->aspect, 1.5f);
    EXPECT_FLOAT_EQ(c->nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(c->farPlane, 100.0f);

    // "CAMERA" does not match the tag, so no field is read (the field of view stays 0) and a
    // Warning is logged instead.
    const auto bad = load<eng::CameraResource>("bad.cam", "CAMERA 45 1.5 0.1 100");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->fovYDegrees, 0.0f);
    EXPECT_TRUE(logged("Warning", "Camera resource is invalid!"));
}

TEST_F(ResourceKindsTest, LightTextForm)
{
    // The text values after TEXT are four colour components, the radius, the field of view, then
    // the shadow width and height. mapCount and auxValue are not in this text, so the checks at
    // 561 and 562 see the values the text form leaves there.
    const auto l = load<eng::LightResource>("l.light", "TEXT 1 0.5 0.25 1 10 0 512 256");
    ASSERT_TRUE(l);
    EXPECT_FLOAT_EQ(l->colour[1], 0.5f);
    EXPECT_FLOAT_EQ(l->colour[2], 0.25f);
    EXPECT_FLOAT_EQ(l->radius, 10.0f);
    EXPECT_EQ(l->shadowWidth, 512u);
    EXPECT_EQ(l->shadowHeight, 256u);
    EXPECT_EQ(l->mapCount, 0u);
    EXPECT_FLOAT_EQ(l->auxValue, 0.005f);
    EXPECT_TRUE(rowsStartingWith("Light props").empty());
}

TEST_F(ResourceKindsTest, LightBinaryFormAndShortFile)
{
    // The binary record holds the tag, four colour floats, radius, field of view, map count,
    // shadow width, shadow height, a zero word and auxValue. That is 4 + 9 × 4 + 8 = 48 bytes.
    std::string record = "LGHT" + f32(1) + f32(0.5f) + f32(0.25f) + f32(1) + f32(10) + f32(45) + u32(2) + u32(128) +
                         u32(64) + u32(0) + f32(0.01f);
    ASSERT_EQ(record.size(), 48u);
    const auto l = load<eng::LightResource>("b.light", record);
    ASSERT_TRUE(l);
    EXPECT_FLOAT_EQ(l->fieldOfView, 45.0f);
    EXPECT_EQ(l->mapCount, 2u);
    EXPECT_EQ(l->shadowWidth, 128u);
    EXPECT_EQ(l->shadowHeight, 64u);
    EXPECT_FLOAT_EQ(l->auxValue, 0.01f);
    EXPECT_TRUE(logged("Info", "Light reloading."));
    EXPECT_TRUE(logged("Debug", "Map count: 2"));

    // Cut inside the radius: colour read, the rest unchanged.
    const auto cut = load<eng::LightResource>("cut.light", record.substr(0, 22));
    // Twenty-two bytes hold the 4-byte tag, the 16 bytes of colour and half of the radius. So
    // colour[3] is read as 1, while the radius stays 0 and the shadow width keeps its default of
    // 1024.
    ASSERT_TRUE(cut);
    EXPECT_FLOAT_EQ(cut->colour[3], 1.0f);
    EXPECT_EQ(cut->radius, 0.0f);
    EXPECT_EQ(cut->shadowWidth, 1024u);

    // Too short even for the tag (a missing file among them): nothing read, but the light
    // still reports what it holds.
    for (const char* bytes : {"", "LG"}) {
        // The count of rows seen so far goes into the file name so each iteration asks for a new
        // path. A reused name would return the held object without reading it again.
        const size_t before = rowsStartingWith("Light reloading.").size();
        const auto tiny = load<eng::LightResource>(std::string("tiny") + std::to_string(before) + ".light", bytes);
        ASSERT_TRUE(tiny);
        EXPECT_EQ(tiny->radius, 0.0f);
        EXPECT_EQ(tiny->shadowWidth, 1024u);
        // Even with nothing read, each load must add exactly one "Light reloading." row.
        EXPECT_EQ(rowsStartingWith("Light reloading.").size(), before + 1) << '"' << bytes << '"';
    }
}

TEST_F(ResourceKindsTest, SkeletonJointsAndCutOffRecord)
{
    // Each joint record is a 32-bit parent index followed by a NUL-terminated name, and the length
    // 5 keeps the terminator of "root". 0xFFFFFFFF reads back as parent -1, meaning no parent.
    const std::string joints = u32(0xFFFFFFFFu) + std::string("root", 5) + u32(0) + std::string("arm", 4);
    const auto s = load<eng::SkinnerResource>("s.skel", joints);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->getJointCount(), 2u);
    EXPECT_EQ(s->getJoints()[0].name, "root");
    EXPECT_EQ(s->getParent(0), -1);
    EXPECT_EQ(s->getParent(1), 0);
    EXPECT_EQ(s->getJoints()[1].name, "arm");
    // An index past the last joint also gives -1 rather than failing.
    EXPECT_EQ(s->getParent(7), -1);
    EXPECT_EQ(rowsStartingWith("Skinner resource: Joint name ").size(), 2u);
    EXPECT_TRUE(logged("Debug", "Skinner resource: Joint name root parent -1"));
    EXPECT_TRUE(logged("Debug", "Skinner resource: Joint name arm parent 0"));

    // A record cut off by the end is dropped and reported; the whole ones stay.
    for (const std::string& tail : {std::string("\x01\x00", 2), u32(1) + "hand"}) {
        // readJoints is called directly on a local object here. The tails are two bytes of a
        // parent index, or a parent plus a name with no terminator. Both make it return false
        // while the two whole joints stay.
        eng::SkinnerResource cut{eng::Path("cut.skel")};
        EXPECT_FALSE(cut.readJoints(joints + tail));
        EXPECT_EQ(cut.getJointCount(), 2u);
    }
    // A single stray byte after the joints takes the same path through the manager and is logged
    // with the count of joints kept.
    const auto viaFile = load<eng::SkinnerResource>("file.skel", joints + "\x01");
    ASSERT_TRUE(viaFile);
    EXPECT_EQ(viaFile->getJointCount(), 2u);
    EXPECT_TRUE(logged("Error", "Skeleton file ends inside a joint record after 2 joints: file.skel"));
}

TEST_F(ResourceKindsTest, SamplerNameIsFirstLine)
{
    // The name runs up to the first line break. A file with no break gives all of its text, and an
    // empty file gives an empty name.
    EXPECT_EQ(load<eng::SamplerNameResource>("a.sn", "diffuseMap\nsecond")->getName(), "diffuseMap");
    EXPECT_EQ(load<eng::SamplerNameResource>("b.sn", "normalMap")->getName(), "normalMap");
    EXPECT_EQ(load<eng::SamplerNameResource>("c.sn", "")->getName(), "");
}

TEST_F(ResourceKindsTest, ParticleLayoutReadsWholeValuesOnly)
{
    // After the PART tag come four 32-bit values: component count, component type, width and
    // height.
    const auto p = load<eng::ParticleEmitterResource>("p.part", "PART" + u32(3) + u32(0x1401) + u32(64) + u32(32));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->components, 3);
    EXPECT_EQ(p->componentType, 0x1401);
    EXPECT_EQ(p->width, 64);
    EXPECT_EQ(p->height, 32);

    // Only two of the component type's four bytes are present, so that field keeps kGlFloat and
    // the width keeps 1. Values are taken only when all four of their bytes are there.
    const auto cut = load<eng::ParticleEmitterResource>("cut.part", "PART" + u32(2) + "\x05\x00");
    EXPECT_EQ(cut->components, 2);
    EXPECT_EQ(cut->componentType, eng::ParticleEmitterResource::kGlFloat);
    EXPECT_EQ(cut->width, 1);
}

// Sizes that will make textures are taken only within range; otherwise the previous ones
// stay and a Warning names the file.
TEST_F(ResourceKindsTest, TextureSizesFromFilesAreRangeChecked)
{
    // These six floats are the four colour values, radius 10 and field of view 45. They are the
    // bytes between the tag and the map count in the binary light record.
    const std::string colours = f32(1) + f32(1) + f32(1) + f32(1) + f32(10) + f32(45);
    struct LightCase {
        const char* name;
        std::string bytes;
        uint32_t width, height;
        bool warned;
    };
    // The ceiling of 16384 is inclusive, and a height of 0 passes. When either value is out of
    // range, both revert to 1024 × 1024 together. A file that ends after the width takes the width
    // and keeps the default height without a warning.
    const std::vector<LightCase> lights = {
        {"text_ok", "TEXT 1 1 1 1 10 45 16384 0", 16384, 0, false},
        {"text_wide", "TEXT 1 1 1 1 10 45 16385 64", 1024, 1024, true},
        {"text_high", "TEXT 1 1 1 1 10 45 64 4294967295", 1024, 1024, true},
        {"text_width_only", "TEXT 1 1 1 1 10 45 512", 512, 1024, false},
        {"bin_ok", "LGHT" + colours + u32(1) + u32(256) + u32(128) + u32(0) + f32(0.5f), 256, 128, false},
        {"bin_huge", "LGHT" + colours + u32(1) + u32(0x40000000u) + u32(0x40000000u) + u32(0) + f32(0.5f), 1024, 1024,
         true},
        {"bin_width_only", "LGHT" + colours + u32(1) + u32(300), 300, 1024, false},
    };
    for (const LightCase& c : lights) {
        const std::string path = std::string(c.name) + ".light";
        const auto l = load<eng::LightResource>(path, c.bytes);
        ASSERT_TRUE(l) << c.name;
        EXPECT_EQ(l->shadowWidth, c.width) << c.name;
        EXPECT_EQ(l->shadowHeight, c.height) << c.name;
        const std::vector<restest::LogRow> rows = rowsStartingWith("Light shadow size ");
        // Rows from earlier cases stay in the log, so a warning counts only when it is at level
        // Warning and ends with this case's own path.
        const bool warned = std::any_of(rows.begin(), rows.end(), [&](const restest::LogRow& r) {
            return r.level == "Warning" && r.line.size() > path.size() &&
                   r.line.compare(r.line.size() - path.size(), path.size(), path) == 0;
        });
        EXPECT_EQ(warned, c.warned) << c.name;
    }
    EXPECT_TRUE(logged("Warning", "Light shadow size 16385 x 64 is beyond 16384, kept 1024 x 1024: text_wide.light"));

    struct ParticleCase {
        const char* name;
        std::string bytes;
        int32_t width, height;
    };
    // A width of 0xFFFFFFFF is read as the signed value -1 and refused. In all three bad cases
    // both sizes fall back to 1 × 1.
    const std::vector<ParticleCase> particles = {
        {"ok", "PART" + u32(4) + u32(0x1406) + u32(16384) + u32(2), 16384, 2},
        {"negative", "PART" + u32(4) + u32(0x1406) + u32(0xFFFFFFFFu) + u32(2), 1, 1},
        {"huge", "PART" + u32(4) + u32(0x1406) + u32(64) + u32(0x7FFFFFFFu), 1, 1},
        {"width_only", "PART" + u32(4) + u32(0x1406) + u32(20000), 1, 1},
    };
    for (const ParticleCase& c : particles) {
        const auto p = load<eng::ParticleEmitterResource>(std::string(c.name) + ".part", c.bytes);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->width, c.width) << c.name;
        EXPECT_EQ(p->height, c.height) << c.name;
    }
    EXPECT_TRUE(logged("Warning", "Particle state size -1 x 2 is out of range, kept 1 x 1: negative.part"));
}

TEST_F(ResourceKindsTest, TextureRecordShortFileKeepsDefaultsBeyond)
{
    // Two 32-bit values after TEXR set the reserved field and the base level. Every other setting
    // must equal a default-constructed SamplerSettings.
    const auto t = load<eng::TextureResource>("t.tex", "TEXR" + u32(7) + u32(1));
    ASSERT_TRUE(t);
    eng::SamplerSettings expected;
    expected.setReserved(7);
    expected.setBaseLevel(1);
    EXPECT_TRUE(t->getSettings() == expected);
    EXPECT_TRUE(logged("Warning", "TextureResource::loadFile is not yet implemented"));
}

TEST_F(ResourceKindsTest, ScriptTextLeavesStreamWhereItWas)
{
    // The string constructor with length 7 keeps the embedded NUL. After get() the stream sits at
    // 1, and readScriptText must leave it there when it returns.
    std::istringstream in(std::string("abc\0def", 7));
    in.get();
    eng::readScriptText(in);
    EXPECT_EQ(in.tellg(), std::streampos(1));
    EXPECT_TRUE(load<eng::InterpreterResource>("s.script", "print"));
}

} // namespace
