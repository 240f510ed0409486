// Samplers, sampler names, texture components and their resources, without a window: links,
// settings records, names, and images kept in main memory only.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerName.h"
#include "engine/render/SamplerNameResource.h"
#include "engine/render/SamplerResource.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureResource.h"
#include "engine/render/TextureTarget.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/SamplerGraphicsImpl.h"
#include "mod/gfx-gles/eng/SamplerResourceData.h"
#include "support/LoggedCoreTest.h"
#include "mod/gfx-gles/eng/SamplerState.h"
#include "support/TestEnv.h"

#include "tests/engine/render/ImageFiles.h"

namespace {

// Four bytes, lowest first, as the texture resource files store their fields.
std::string putU32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

using imagefiles::png;

// Each test gets a resource manager rooted at the data directory, an initialized scene and a group
// named batch under the scene's root group; add() places components into that group.
class SamplerComponentsTest : public testenv::LoggedCoreTest {
protected:
    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "batch");
        // Clears the captured log so count() sees only lines written by the test itself.
        captured.str("");
    }

    void TearDown() override
    {
        // Releases in the reverse order of creation, group before scene before manager, and only
        // then runs the base TearDown.
        group.reset();
        scene.reset();
        manager.reset();
        LoggedCoreTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> add(const std::string& name)
    {
        return scene->addComponent<T>(group, name);
    }

    // Writes bytes into the data directory and asks the manager for that path under T's static
    // type; dynamic_pointer_cast gives null if the manager returns a resource of another class.
    template <class T>
    std::shared_ptr<T> load(const std::string& path, const std::string& bytes)
    {
        testenv::writeFile(dataRoot + path, bytes);
        return std::dynamic_pointer_cast<T>(manager->getResource(eng::Path(path), T::staticType()));
    }

    int count(const std::string& line) const { return countLines(line); }

    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<eng::Group> group;
};

TEST(SamplerSettingsTest, DefaultsAndTheirByteLayout)
{
    const eng::SamplerSettings defaults;
    const eng::SamplerSettings::Bytes bytes = defaults.toBytes();
    // Fields in file order: reserved, base level, border (4), compare func, compare mode, bias,
    // min, mag, min LOD, max LOD, max level, swizzles (4), wrap S, T, R.
    const int32_t expected[21] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1000, 1000, 1000, 2, 3, 4, 5, 3, 3, 3};
    // Each field is read in native byte order. Border and bias are floats whose default 0.0 has an
    // all-zero bit pattern, so they read as 0; the LOD fields read as -1000 and 1000, so they are
    // stored as integers.
    for (int i = 0; i < 21; ++i) {
        int32_t field = 0;
        std::memcpy(&field, bytes.data() + 4 * i, 4);
        EXPECT_EQ(field, expected[i]) << "field " << i + 1;
    }
    EXPECT_TRUE(defaults.indicesValid());

    eng::SamplerSettings changed;
    changed.setBorderColour(0.25f, 0.5f, 0.75f, 1.0f);
    changed.setLodBias(-1.5f);
    changed.setSwizzle(3, 1);
    changed.setSwizzle(4, 0); // no fifth component
    changed.setWrapR(0);
    // A round trip through the byte form keeps every changed field, floats included, and the
    // ignored fifth swizzle leaves the record equal to changed.
    const eng::SamplerSettings back = eng::SamplerSettings::fromBytes(changed.toBytes());
    EXPECT_TRUE(back == changed);
    EXPECT_EQ(back.borderColour[2], 0.75f);
    EXPECT_EQ(back.lodBias, -1.5f);
    EXPECT_EQ(back.swizzle[3], 1);
    EXPECT_EQ(back.wrapR, 0);
    EXPECT_TRUE(back != defaults);
}

TEST(SamplerSettingsTest, IndicesOutsideTheirTablesAreFound)
{
    eng::SamplerSettings s;
    // Four indices outside their tables: filter 6, wrap -1, compare function 9 and swizzle 77.
    s.setMinFilter(6);
    s.setWrapT(-1);
    s.setCompareFunc(9);
    s.setSwizzle(1, 77);
    EXPECT_FALSE(s.indicesValid());
    // Returns how many fields were put back to their defaults; afterwards the record equals a
    // default one.
    EXPECT_EQ(s.resetInvalidIndices(), 4);
    EXPECT_TRUE(s == eng::SamplerSettings());
    s.setCompareFunc(0); // "not applied" is a valid index
    // 5 is the last index of the filter table, so the record stays valid.
    s.setMagFilter(5);
    EXPECT_TRUE(s.indicesValid());
}

TEST_F(SamplerComponentsTest, TextureResourceFilesReplaceTheFieldsTheyHold)
{
    eng::SamplerSettings wanted;
    wanted.setMinFilter(1);
    wanted.setMagFilter(1);
    wanted.setWrapS(0);
    wanted.setMaxLevel(4);
    const auto bytesOf = [](const eng::SamplerSettings& s) {
        const auto b = s.toBytes();
        return std::string(b.begin(), b.end());
    };
    // The four-byte tag is not checked, since ANYT loads like TEXR; the bytes after it replace the
    // whole record.
    const auto whole = load<eng::TextureResource>("whole.tex", "ANYT" + bytesOf(wanted));
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->getSettings() == wanted);
    EXPECT_EQ(count("Warning: TextureResource::loadFile is not yet implemented"), 1);

    // A file holding only one field after the tag replaces just the first field, reserved, and
    // leaves the others at their defaults.
    const auto first = load<eng::TextureResource>("first.tex", "TEXR" + putU32(9));
    eng::SamplerSettings onlyFirst;
    onlyFirst.setReserved(9);
    EXPECT_TRUE(first->getSettings() == onlyFirst);

    eng::SamplerSettings broken = wanted;
    broken.setWrapT(12);
    broken.setMinFilter(-4);
    // Both broken fields are reset to defaults on load. wanted already has the default wrap T, so
    // mended only needs its min filter reset, and a single warning reports the count 2.
    const auto bad = load<eng::TextureResource>("bad.tex", "TEXR" + bytesOf(broken));
    eng::SamplerSettings mended = wanted;
    mended.setMinFilter(0);
    EXPECT_TRUE(bad->getSettings() == mended);
    EXPECT_EQ(count("Warning: " + dataRoot + "bad.tex: 2 sampler setting(s) outside their tables, defaults used"), 1)
        << captured.str();
}

TEST_F(SamplerComponentsTest, TextureTakesItsResourceSettingsAndLinksWrongWayRound)
{
    eng::SamplerSettings clamp;
    clamp.setWrapS(0);
    clamp.setWrapT(0);
    clamp.setWrapR(0);
    const auto b = clamp.toBytes();
    const auto resource = load<eng::TextureResource>("clamp.tex", "TEXR" + std::string(b.begin(), b.end()));
    auto texture = add<eng::Texture>("texture");
    // Binding copies the resource settings into the texture; a later setSettings replaces them.
    texture->bind(resource);
    EXPECT_TRUE(texture->getSettings() == clamp);
    eng::SamplerSettings other;
    other.setMagFilter(1);
    texture->setSettings(other);
    EXPECT_TRUE(texture->getSettings() == other);

    auto sampler = add<eng::Sampler>("sampler");
    captured.str("");
    // Linking from the texture side still makes the same link as from the sampler side, and logs
    // one inefficiency warning.
    texture->linkWith(sampler);
    EXPECT_EQ(count("Warning: Inefficiency: Linking Texture and Sampler wrong way round!"), 1) << captured.str();
    EXPECT_EQ(sampler->getTexture(), texture);
    EXPECT_TRUE(sampler->getSettings() == other);

    // The settings are read at each bind: a later change reaches the sampler.
    texture->setSettings(clamp);
    EXPECT_TRUE(sampler->getSettings() == clamp);
    // A texture linked with anything but a sampler first changes nothing.
    auto camera = add<eng::Camera>("camera");
    // Only that these calls return, with a camera listed first and with an empty list, is checked.
    texture->link({camera, sampler});
    texture->link({});
}

TEST_F(SamplerComponentsTest, SamplerLinksByTheFirstListedKindOnly)
{
    auto sampler = add<eng::Sampler>("sampler");
    auto texture = add<eng::Texture>("texture");
    auto name = add<eng::SamplerName>("name");
    name->setName("diffuseMap");

    // Only the first listed component is linked, so the name given second is ignored.
    sampler->link({texture, name});
    EXPECT_EQ(sampler->getTexture(), texture);
    EXPECT_FALSE(sampler->getSamplerNameComponent());
    EXPECT_EQ(sampler->getSamplerName(), "");

    // Linking a single name sets it without dropping the texture link.
    sampler->linkWith(name);
    EXPECT_EQ(sampler->getSamplerName(), "diffuseMap");
    EXPECT_EQ(sampler->getTexture(), texture) << "a name link keeps the texture";

    captured.str("");
    // An unsupported kind is refused with a warning naming its class, and the existing links stay.
    sampler->linkWith(add<eng::Camera>("camera"));
    EXPECT_EQ(count("Warning: Sampler links only with a SamplerName or a Texture, not with Camera"), 1)
        << captured.str();
    EXPECT_EQ(sampler->getSamplerName(), "diffuseMap");
    // An empty list and a list holding only null are both accepted; their result is not checked.
    sampler->link({});
    sampler->link({nullptr});

    captured.str("");
    auto second = add<eng::Sampler>("second");
    // The name side can start the link too; it logs a warning, and the sampler still gets the
    // name.
    name->linkWith(second);
    EXPECT_EQ(count("Warning: Linking Sampler and Sampler name wrong way round (inefficient)"), 1);
    EXPECT_EQ(second->getSamplerName(), "diffuseMap");
}

TEST_F(SamplerComponentsTest, LinksAreWeak)
{
    auto sampler = add<eng::Sampler>("sampler");
    auto texture = add<eng::Texture>("texture");
    auto name = add<eng::SamplerName>("name");
    eng::SamplerSettings linear;
    linear.setMinFilter(1);
    texture->setSettings(linear);
    name->setName("mask");
    sampler->linkWith(texture);
    sampler->linkWith(name);
    ASSERT_TRUE(sampler->getSettings() == linear);

    // Removing the texture from the group and dropping the test's pointer leave no owner, so the
    // sampler's weak link expires and it falls back to default settings.
    group->removeComponent(texture);
    texture.reset();
    EXPECT_TRUE(sampler->getSettings() == eng::SamplerSettings()) << "back to repeat and nearest";
    group->removeComponent(name);
    name.reset();
    EXPECT_EQ(sampler->getSamplerName(), "");
}

TEST_F(SamplerComponentsTest, SamplerNameComesFromItsResourceFirstLine)
{
    struct Case {
        const char* path;
        std::string bytes;
        std::string name;
    };
    // A line feed ends the name and is dropped, while a carriage return before it stays. A file
    // without a line feed gives all its text, and an empty file gives an empty name.
    const Case cases[] = {
        {"crlf.sn", "diffuseMap\r\nrest", "diffuseMap\r"},
        {"bare.sn", "normalMap", "normalMap"},
        {"lf.sn", "shadowMap\n", "shadowMap"},
        {"empty.sn", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto name = add<eng::SamplerName>(c.path);
        name->setName("own");
        EXPECT_EQ(name->getName(), "own");
        // Binding a resource replaces the name set with setName.
        name->bind(load<eng::SamplerNameResource>(c.path, c.bytes));
        EXPECT_EQ(name->getName(), c.name);
    }
}

TEST_F(SamplerComponentsTest, WithoutAWindowImagesAreKeptInMemoryOnly)
{
    std::string pixels;
    // Six RGBA pixels in row order; pixel i holds 10i, 10i+1, 10i+2 and alpha 255-i.
    for (int i = 0; i < 3 * 2; ++i)
        pixels += std::string{char(i * 10), char(i * 10 + 1), char(i * 10 + 2), char(255 - i)};
    const auto resource = load<eng::SamplerResource>("atlas.png", png(3, 2, 4, pixels));
    ASSERT_TRUE(resource);
    EXPECT_EQ(count("Warning: No OpenGL context: image " + dataRoot + "atlas.png is kept in main memory only"), 1) << captured.str();
    auto sampler = add<eng::Sampler>("sampler");
    // Texture name 0 means no OpenGL texture object. It stays 0 after binding, since the image
    // lives only in main memory, while the target kind comes from the resource.
    EXPECT_EQ(sampler->graphics().getTextureName(), 0u);
    EXPECT_EQ(sampler->graphics().getTargetKind(), eng::TextureTarget::Invalid) << "no resource yet";
    sampler->bind(resource);
    EXPECT_EQ(sampler->graphics().getTextureName(), 0u);
    EXPECT_EQ(sampler->graphics().getTargetKind(), eng::TextureTarget::Texture2D);
    const eng::ImageFormat image = sampler->getImage();
    EXPECT_EQ(image.getFormat(), eng::PixelFormat::Rgba8);
    EXPECT_EQ(image.getExtent(), (eng::ImageExtent{{3, 2, 1, 1}}));
    EXPECT_EQ(image.getData(), pixels);
    // Pixel (2, 1) is index 1*3+2 = 5 in row order, so its alpha is 255-5 = 250.
    EXPECT_EQ(image.getPixel32({{2, 1, 0, 0}})[3], 255 - 5);
}

TEST_F(SamplerComponentsTest, TextureTargetsConvertOrSayWhyNot)
{
    using eng::TextureTarget;
    EXPECT_EQ(eng::textureTargetName(TextureTarget::TextureCube), "TextureCube");
    // Count and an out-of-range value both print as Invalid.
    EXPECT_EQ(eng::textureTargetName(TextureTarget::Count), "Invalid");
    EXPECT_EQ(eng::textureTargetName(static_cast<TextureTarget>(99)), "Invalid");
    EXPECT_EQ(eng::toGlTextureTarget(TextureTarget::Texture2D), static_cast<GLenum>(GL_TEXTURE_2D));
    EXPECT_EQ(eng::toGlTextureTarget(TextureTarget::TextureCube), static_cast<GLenum>(GL_TEXTURE_CUBE_MAP));
    EXPECT_EQ(eng::toGlTextureTarget(TextureTarget::ProxyTextureRectangle),
              static_cast<GLenum>(GL_PROXY_TEXTURE_RECTANGLE));
    // Converting valid targets logs nothing.
    EXPECT_EQ(captured.str(), "");
    EXPECT_EQ(eng::toGlTextureTarget(TextureTarget::Invalid), 0u);
    EXPECT_EQ(eng::toGlTextureTarget(TextureTarget::Texture3DArray), 0u);
    // Count also converts to 0, but no error line naming Count is logged for it.
    EXPECT_EQ(eng::toGlTextureTarget(TextureTarget::Count), 0u);
    EXPECT_EQ(count("Error: Cannot convert to OpenGL texture type: Invalid"), 1) << captured.str();
    EXPECT_EQ(count("Error: Cannot convert to OpenGL texture type: Texture3DArray"), 1);
    EXPECT_EQ(count("Error: Cannot convert to OpenGL texture type: Count"), 0);

    EXPECT_EQ(eng::fromGlTextureTarget(GL_TEXTURE_3D), TextureTarget::Texture3D);
    EXPECT_EQ(eng::fromGlTextureTarget(GL_TEXTURE_CUBE_MAP), TextureTarget::TextureCube);
    // A GL target with no matching enumerator maps back to Invalid.
    EXPECT_EQ(eng::fromGlTextureTarget(GL_TEXTURE_1D), TextureTarget::Invalid);
}

} // namespace
