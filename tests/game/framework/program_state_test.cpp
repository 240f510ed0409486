// The program-wide state: values before start, the palette selection with and without game
// data, the save names and the angle constants.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Object.h"
#include "game/framework/Statistics.h"

namespace {

// Runs first in its own program: nothing has touched the state yet.
TEST(ProgramState, StartsEmptyAndZero)
{
    EXPECT_EQ(vo::application, nullptr);
    EXPECT_FALSE(vo::applicationRef || vo::core || vo::resourceManager || vo::window || vo::random);
    EXPECT_FALSE(vo::playerController || vo::gameData || vo::statistics || vo::currentRoom || vo::scene);
    EXPECT_FALSE(vo::spriteBatch || vo::menuSpriteBatch || vo::collisionMaskSheet);
    EXPECT_TRUE(vo::camera.expired() && vo::cameraGroup.expired() && vo::audio.expired());
    EXPECT_FALSE(vo::paused);
    EXPECT_FALSE(vo::holdFire);
    EXPECT_FALSE(vo::resourcesModified);
    EXPECT_EQ(vo::hitStopFrames, 0);
    EXPECT_EQ(vo::frameCount, 0);
    EXPECT_EQ(vo::bigExplosionCount, 0);
    EXPECT_EQ(vo::shaderTime, 0.0f);
    EXPECT_EQ(vo::backgroundColour, eng::Vector4f::Zero());
    for (const vo::Palette& palette : vo::palettes)
        EXPECT_TRUE(palette.empty());
}

TEST(ProgramState, NamesAndAngleConstants)
{
    EXPECT_EQ(vo::saveFolderName, ".VOLANDROS");
    EXPECT_EQ(vo::versionText, "0.0.96e");
    EXPECT_EQ(vo::saveFileName, "save.0.0.96e");
    EXPECT_EQ(vo::kDegreesPerRadian, 57.295776f);
    EXPECT_EQ(vo::kRadiansPerDegree, 0.017453294f);
    // The engine converts with the same factor.
    EXPECT_EQ(vo::kRadiansPerDegree, eng::Radian::DegreeFactor);
}

class PaletteSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application's constructor sizes every palette to eight colours.
        vo::Volandros app("data/");
        for (size_t p = 0; p < vo::palettes.size(); ++p) {
            ASSERT_EQ(vo::palettes[p].size(), 8u);
            for (size_t c = 0; c < 8; ++c)
                vo::palettes[p][c] = eng::Vector4f(float(p), float(c), 0.0f, 1.0f);
        }
    }
    void TearDown() override
    {
        vo::gameData.reset();
        vo::statistics.reset();
    }
};

TEST_F(PaletteSelection, WithoutGameDataPaletteZeroIsSelected)
{
    EXPECT_EQ(vo::currentPaletteIndex(), 0);
    vo::currentPaletteIndex() = 7; // nowhere to keep it
    EXPECT_EQ(vo::currentPaletteIndex(), 0);
    EXPECT_EQ(vo::getCurrentPalette()[5], eng::Vector4f(0, 5, 0, 1));
}

TEST_F(PaletteSelection, TheSavedIndexSelectsAndStaysInRange)
{
    vo::gameData = std::make_shared<vo::GameData>();
    EXPECT_TRUE(vo::statistics); // made with the game data
    struct Row {
        int8_t saved;
        float expected; // palette served
    };
    const Row rows[] = {{0, 0}, {7, 7}, {15, 15}, {16, 0}, {-1, 0}, {127, 0}};
    for (const Row& row : rows) {
        vo::currentPaletteIndex() = row.saved;
        EXPECT_EQ(vo::gameData->record()[9], static_cast<uint8_t>(row.saved));
        const vo::Palette palette = vo::getCurrentPalette();
        ASSERT_EQ(palette.size(), 8u);
        EXPECT_EQ(palette[3], eng::Vector4f(row.expected, 3, 0, 1)) << "saved index " << int(row.saved);
    }
}

} // namespace

// A new record starts with the settings a first run needs: intro and tutorial on, music and
// effects at full volume, everything else 0.
TEST(GameDataDefaults, NewRecordHasTheFirstRunSettings)
{
    vo::GameData data;
    const auto& r = data.record();
    const struct { size_t offset; int value; const char* name; } fields[] = {
        {0, 0, "unlockedHangar"}, {3, 1, "playIntro"}, {4, 1, "playTutorial"},
        {5, 100, "bgmVolume"},    {6, 100, "sfxVolume"}, {8, 0, "SFMT"},
        {9, 0, "lastColorPaletteID"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.value, r[f.offset]) << f.name << " at offset " << f.offset;
}
