// The hangar page over a bare room: which cards a drum may show, which choices can be
// confirmed, the rows and drums worked with the keys, the confirmed parts in the statistics and
// the save, launching and going back to the results page, the slide, the plane name and the
// launch table on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MeasuringFonts.h"
#include "ScreensFixture.h"
#include "engine/Random.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/screens/Character.h"
#include "game/screens/CustomizeScreen.h"
#include "game/screens/MissionBlock.h"
#include "game/screens/Projector.h"
#include "support/TestEnv.h"

namespace {

using vo::CustomizeScreen;

TEST(HangarRules, ACardIsAvailableByItsBitOfTheCategorysMaskByte)
{
    struct Case {
        uint32_t mask;
        int category;
        int card;
        bool unlocked;
        const char* why;
    };
    // Each category has its own mask byte: weapons the low byte, bodies the next, engines the
    // third. Card n from 1 to 6 is bit n - 1, and random (card 0) needs bit 4, as card 5 does.
    // Worked: 0x00000400 has body byte 0x04, bit 2, so body card 3 is available.
    const Case cases[] = {
        {0x00010101, 0, 1, true, "part 0 of every category at the first start"},
        {0x00010101, 1, 1, true, ""},
        {0x00010101, 2, 1, true, ""},
        {0x00010101, 0, 2, false, "part 1 not yet"},
        {0x00010101, 0, 0, false, "random not yet"},
        {0x0000000f, 0, 0, false, "four parts: random still locked"},
        {0x00000010, 0, 0, true, "random comes with bit 4, the fifth part"},
        {0x00000010, 0, 5, true, "card 5 is bit 4 too"},
        {0x0000001f, 0, 6, false, "the sixth part is bit 5"},
        {0x00000020, 0, 6, true, ""},
        {0x00002000, 1, 6, true, "the body byte"},
        {0x00002000, 0, 6, false, "another category's bit counts for nothing"},
        {0x00200000, 2, 6, true, "the engine byte"},
        {0x00100000, 2, 0, true, ""},
        {0x00000400, 1, 3, true, "body part 2"},
        {0x00000400, 1, 2, false, ""},
        {0xffffffff, 0, 7, false, "no card 7"},
        {0xffffffff, 0, -1, false, "no card -1"},
        {0xffffffff, 3, 1, false, "no category 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomizeScreen::isCardUnlocked(c.mask, c.category, c.card), c.unlocked)
            << std::hex << "mask 0x" << c.mask << std::dec << ", category " << c.category << ", card " << c.card
            << ": expected " << c.unlocked << " (" << c.why << ")";
}

TEST(HangarRules, AChoiceIsConfirmedWithNoneOrAllOfTheDrumsOnTheSixthPart)
{
    struct Case {
        int weapon, body, engine;
        bool accepted;
    };
    // Card 6 is the sixth part; a build is accepted with no drum on it or with all three on it.
    // Other cards, random included, do not matter.
    const Case cases[] = {
        {1, 1, 1, true},  {0, 0, 0, true},  {5, 0, 3, true},  {6, 6, 6, true},  {6, 1, 1, false},
        {1, 6, 1, false}, {1, 1, 6, false}, {6, 6, 1, false}, {6, 0, 6, false}, {0, 6, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomizeScreen::canConfirm(c.weapon, c.body, c.engine), c.accepted)
            << "cards " << c.weapon << ", " << c.body << ", " << c.engine << ": expected " << c.accepted;
}

TEST(HangarRules, ACardShowsItsBackItsLockOrWhetherItIsChosen)
{
    struct Case {
        float facing;
        bool unlocked;
        int card, chosen, frame;
        const char* why;
    };
    // Worked: facing below 0 always shows frame 0, the back. Otherwise a locked card shows 4 if it
    // is card 6 and 3 if not, whether chosen or not; an available card shows 2 when chosen and 1
    // when not.
    const Case cases[] = {
        {-0.2f, true, 3, 3, 0, "facing away: the back, even when chosen"},
        {-1.0f, false, 6, 1, 0, "facing away: the back, even when locked"},
        {0.0f, false, 2, 1, 3, "edge on counts as facing"},
        {0.9f, false, 0, 1, 3, "locked random"},
        {0.9f, false, 6, 1, 4, "locked sixth part"},
        {0.9f, false, 6, 6, 4, "locked wins over chosen"},
        {0.9f, true, 6, 6, 2, "chosen"},
        {1.0f, true, 4, 6, 1, "available"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomizeScreen::cardFrame(c.facing, c.unlocked, c.card, c.chosen), c.frame)
            << "facing " << c.facing << ", unlocked " << c.unlocked << ", card " << c.card << ", chosen " << c.chosen
            << ": expected frame " << c.frame << " (" << c.why << ")";
}

TEST(HangarRules, CardsAndStoredPartsMapInByteArithmetic)
{
    // Part p is card p + 1 in byte arithmetic: part 255 wraps to card 0, and card 0 wraps back to
    // part 255.
    EXPECT_EQ(CustomizeScreen::cardOfPart(255), 0) << "random";
    EXPECT_EQ(CustomizeScreen::cardOfPart(0), 1);
    EXPECT_EQ(CustomizeScreen::cardOfPart(5), 6);
    EXPECT_EQ(CustomizeScreen::partOfCard(0), 255);
    EXPECT_EQ(CustomizeScreen::partOfCard(1), 0);
    EXPECT_EQ(CustomizeScreen::partOfCard(6), 5);
}

class HangarTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // The flight room counts the flights set up, which the launch test reads as
        // flights->starts.
        flights = useFlightRoom();
        // A test-owned audio controller, so that playCounts records each sound the page plays.
        sounds = std::make_shared<vo::AudioController>();
        vo::audio = sounds;
    }
    void TearDown() override
    {
        vo::audio.reset();
        sounds.reset();
        // vo::projectorDown is a global the projector sets; it is cleared here so that it does not
        // carry into the next test.
        vo::projectorDown = 0;
        ScreensTest::TearDown();
    }

    // The projector down and lit, showing the hangar.
    std::shared_ptr<CustomizeScreen> openHangar()
    {
        projector = room->create<vo::Projector>(0.0f, 0.0f);
        // Up to 100 steps for the projector to come down and light up; the expectation below
        // reports a failure to do so.
        for (int i = 0; i < 100 && !projector->lit; ++i)
            step();
        EXPECT_TRUE(projector->lit);
        projector->showScreen(vo::Projector::Hangar);
        auto page = std::dynamic_pointer_cast<CustomizeScreen>(projector->getCurrentPage());
        EXPECT_TRUE(page);
        step(5); // slid into place
        return page;
    }

    // One step with the key pressed.
    void tap(int key)
    {
        press(key);
        step();
        endStep();
    }

    std::vector<int> selected() const
    {
        // The stored order is body, engine, weapon, unlike getValues, which goes weapon, body,
        // engine.
        const uint8_t* p = vo::statistics->selectedParts();
        return {p[0], p[1], p[2]};
    }

    std::shared_ptr<screenstest::FlightRoom> flights;
    std::shared_ptr<vo::AudioController> sounds;
    std::shared_ptr<vo::Projector> projector;
};

TEST_F(HangarTest, DrumsTurnOnlyOntoAvailableCardsAndTheConfirmedPartsAreSaved)
{
    vo::StatisticsBlock& block = vo::statistics->editBlock();
    // Weapons 0..2, bodies 0..4 (so random too), engines 0 and the sixth.
    block.unlockChecksum = 0x00211f07;
    block.selectedPlanePartBEW = {0, 0, 0};
    // The figures of the run just flown, which the statistics page shows after the hangar.
    block.prevNumKills = 7;
    block.prevTimePlayed = 900;
    block.numEnemyKills[1] = 4;
    auto page = openHangar();
    ASSERT_TRUE(page);
    // Stored part 0 in each category shows as card 1.
    EXPECT_EQ(page->getValues(), (std::array<int8_t, 3>{{1, 1, 1}}));
    EXPECT_EQ(page->getRow(), CustomizeScreen::PageLevel);
    EXPECT_TRUE(projector->lit);

    tap(vo::inputBindings.fire);
    EXPECT_EQ(page->getRow(), CustomizeScreen::WeaponRow);
    EXPECT_EQ(sounds->playCounts[vo::Sound::Swap], 1u) << "sndswap";
    step();
    EXPECT_FALSE(projector->lit) << "a part row turns the light off";

    const unsigned hangarSounds = sounds->playCounts[vo::Sound::Hangar];
    // Random needs weapon bit 4, which 0x07 lacks, so the turn is refused.
    tap(vo::inputBindings.left);
    EXPECT_EQ(page->getValues()[0], 1) << "random is locked: the drum stays";
    for (int i = 0; i < 4; ++i)
        tap(vo::inputBindings.right);
    EXPECT_EQ(page->getValues()[0], 3) << "weapon part 2 is the last available";
    // Worked: one left and four rights make five turns, though only two of them moved the drum
    // (from 1 to 3).
    EXPECT_EQ(sounds->playCounts[vo::Sound::Hangar], hangarSounds + 5) << "every turn sounds, moved or not";

    tap(vo::inputBindings.down);
    EXPECT_EQ(page->getRow(), CustomizeScreen::BodyRow);
    tap(vo::inputBindings.left);
    EXPECT_EQ(page->getValues()[1], 0) << "the body drum reaches random";
    tap(vo::inputBindings.down);
    tap(vo::inputBindings.down);
    EXPECT_EQ(page->getRow(), CustomizeScreen::EngineRow) << "the last row stays";
    tap(vo::inputBindings.right);
    // Card 6 is unlocked, yet the drum stays on 1: a turn does not jump over the locked cards 2 to
    // 5.
    EXPECT_EQ(page->getValues()[2], 1) << "engine parts 1..4 locked: card 6 is not reached past them";

    tap(vo::inputBindings.fire);
    EXPECT_EQ(page->getRow(), CustomizeScreen::PageLevel);
    // Worked: weapon card 3 is part 2, body card 0 is part 255, engine card 1 is part 0.
    EXPECT_EQ(selected(), (std::vector<int>{255, 0, 2})) << "body random, engine 0, weapon 2";
    EXPECT_EQ(vo::statistics->currentParts()[0], 5) << "a random body flies as 5 until drawn";
    EXPECT_LT(vo::statistics->lastUsedParts()[0], 5) << "and is drawn among the five bodies";
    EXPECT_EQ(block.prevNumKills, 7) << "the last run's kills stay until the next launch";
    EXPECT_EQ(block.prevTimePlayed, 900) << "and its time";
    EXPECT_EQ(block.numEnemyKills[1], 4) << "and its kills by kind";

    // The save remembers the choice.
    ASSERT_EQ(vo::gameData->save(0), vo::GameData::Saved);
    // The weapon part is overwritten after saving, so the 2 read back below can only have come
    // from the load.
    vo::statistics->editBlock().selectedPlanePartBEW[2] = 0;
    ASSERT_EQ(vo::gameData->load(), vo::GameData::Loaded);
    EXPECT_EQ(selected(), (std::vector<int>{255, 0, 2}));
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kHangarVisited], 1) << "the hangar has been opened";
    EXPECT_EQ(undefinedSprites(), "");
}

TEST_F(HangarTest, OneDrumOnTheSixthPartIsRefusedAllThreeAreTaken)
{
    // All six bits in every byte, so each drum can reach card 6; stored part 4 starts each drum on
    // card 5.
    vo::statistics->editBlock().unlockChecksum = 0x003f3f3f;
    vo::statistics->editBlock().selectedPlanePartBEW = {4, 4, 4};
    auto page = openHangar();
    ASSERT_TRUE(page);
    tap(vo::inputBindings.fire);
    for (int row = 0; row < 3; ++row) {
        tap(vo::inputBindings.right);
        EXPECT_EQ(page->getValues()[static_cast<size_t>(row)], 6);
        const unsigned swaps = sounds->playCounts[vo::Sound::Swap];
        tap(vo::inputBindings.fire);
        if (row < 2) {
            // The part rows number from 1 (weapon), so row + 1 is the row the refused press left
            // open.
            EXPECT_EQ(page->getRow(), row + 1) << "refused with " << row + 1 << " drum(s) on the sixth part";
            EXPECT_EQ(sounds->playCounts[vo::Sound::Swap], swaps) << "a refusal is silent";
            EXPECT_EQ(selected(), (std::vector<int>{4, 4, 4}));
            tap(vo::inputBindings.down);
        } else {
            EXPECT_EQ(page->getRow(), CustomizeScreen::PageLevel);
            EXPECT_EQ(sounds->playCounts[vo::Sound::Swap], swaps + 1);
        }
    }
    // All three drums on card 6 are stored as part 5.
    EXPECT_EQ(selected(), (std::vector<int>{5, 5, 5}));
}

TEST_F(HangarTest, UpLaunchesFireWinsOverUpAndLeftGoesBackToTheResults)
{
    auto page = openHangar();
    ASSERT_TRUE(page);
    // press without a step, so Up and Fire are both down in the step that tap runs.
    press(vo::inputBindings.up);
    tap(vo::inputBindings.fire);
    EXPECT_EQ(page->getRow(), CustomizeScreen::WeaponRow) << "Up and Fire together: the weapon row opens";
    EXPECT_FALSE(page->destroyed);
    tap(vo::inputBindings.up);
    EXPECT_EQ(page->getRow(), CustomizeScreen::WeaponRow) << "Up in the first row stays there";
    EXPECT_FALSE(page->destroyed) << "no launch from a part row";
    // Fire confirms the unchanged build and returns to the page level, where Up launches.
    tap(vo::inputBindings.fire);

    tap(vo::inputBindings.up);
    EXPECT_TRUE(page->destroyed);
    EXPECT_EQ(flights->starts, 1) << "the projector closed and set up the next flight";
    EXPECT_TRUE(projector->rising);

    // A new projector: Left at the page level brings the results page back.
    for (int i = 0; i < 100 && room->count(vo::ObjectType::Screen) > 0; ++i)
        step();
    page = openHangar();
    tap(vo::inputBindings.left);
    EXPECT_TRUE(page->destroyed);
    EXPECT_EQ(projector->page, vo::Projector::Results);
    EXPECT_EQ(projector->getCharacter()->requestedType, 0) << "the General presents the results";
}

TEST_F(HangarTest, ThePageSlidesInAndRightBumpsItOnlyWhenInPlace)
{
    projector = room->create<vo::Projector>(0.0f, 0.0f);
    for (int i = 0; i < 100 && !projector->lit; ++i)
        step();
    projector->showScreen(vo::Projector::Hangar);
    auto page = std::dynamic_pointer_cast<CustomizeScreen>(projector->getCurrentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageOffset, -100);
    std::vector<int> offsets;
    for (int i = 0; i < 3; ++i) {
        press(vo::inputBindings.right);
        step();
        endStep();
        offsets.push_back(page->pageOffset);
    }
    // Worked: the page starts at -100 and moves 30 a step, to -70, -40 and -10; no bump and no
    // deny sound while it moves.
    EXPECT_EQ(offsets, (std::vector<int>{-70, -40, -10})) << "Right while sliding does nothing";
    EXPECT_EQ(sounds->playCounts[vo::Sound::Deny], 0u);
    // The fourth step brings the page in place before it reads the keys.
    tap(vo::inputBindings.right);
    // The page reaches 0 and then bumps to 5, and the deny sound plays.
    EXPECT_EQ(page->pageOffset, 5) << "the page bumps right for one step";
    EXPECT_EQ(sounds->playCounts[vo::Sound::Deny], 1u) << "snddeny";
    step();
    EXPECT_EQ(page->pageOffset, 0);
}

TEST_F(HangarTest, ThePlaneNameIsUnknownWhileADrumIsOnRandom)
{
    // The game's own part and plane names (the fixture's first game data found none).
    manager->releaseAll();
    makeGameData(testenv::readFile(testenv::builtDataDir() + "/res/global.json"));
    vo::statistics->editBlock().unlockChecksum = 0x001f1f1f;
    ASSERT_FALSE(vo::gameData->planeNames.empty()) << "the data names planes";
    const vo::PlaneName name = vo::gameData->planeNames.front();
    // Parts below 5 are cards 1 to 5, all opened by the 0x1f bytes set above.
    ASSERT_TRUE(name.body < 5 && name.engine < 5 && name.weapon < 5) << name.name;
    vo::statistics->editBlock().selectedPlanePartBEW = {name.body, name.engine, name.weapon};
    auto page = openHangar();
    ASSERT_TRUE(page);
    std::string upper = name.name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(page->getText(CustomizeScreen::PlaneName)->getText(), "'" + upper + "'");
    EXPECT_EQ(page->getText(CustomizeScreen::PlaneNameLeft)->getText(), "'" + upper + "'");

    tap(vo::inputBindings.fire);
    tap(vo::inputBindings.down);
    // The body card is at most 5, so six lefts are enough to reach random; the ASSERT checks it
    // ended there.
    for (int i = 0; i < 6; ++i)
        tap(vo::inputBindings.left);
    ASSERT_EQ(page->getValues()[1], 0);
    EXPECT_EQ(page->getText(CustomizeScreen::PlaneName)->getText(), "???");
    EXPECT_EQ(page->getText(CustomizeScreen::RowName)->getText(), "random");
}

TEST_F(HangarTest, ALongPartDescriptionIsDrawnInLinesBesideThePlane)
{
    const std::string descr = "Plated all over. Slow, but it takes a beating and keeps on flying home.";
    auto parts = std::make_shared<vo::JsonPropertyTreeResource>(eng::Path("res/player.json"));
    ASSERT_TRUE(parts->parse("{ \"bodyparts\": { \"original\": { \"descr\": \"" + descr +
                                 "\" } }, \"engines\": { \"original\": {} }, \"weapons\": { \"original\": {} } }",
                             "res/player.json"));
    const auto savedTree = vo::playerDataTree;
    // The global part tree is swapped for one body, engine and weapon, each named original, and
    // put back at the end.
    vo::playerDataTree = parts;
    vo::gameData->partNames = {{{"original"}, {"original"}, {"original"}}};
    auto page = openHangar();
    ASSERT_TRUE(page);
    tap(vo::inputBindings.fire);
    tap(vo::inputBindings.down);
    ASSERT_EQ(page->getRow(), 2) << "the body row";
    ASSERT_EQ(page->getValues()[1], 1) << "the first body";
    const auto& text = page->getText(CustomizeScreen::RowDescription);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getText(), descr);
    EXPECT_EQ(text->getWrapWidth(), 178) << "drawn from x = 417 to the view's right edge, in lines";
    // In the game's medium font that is more than one line.
    const std::string lines = ext::TextBuilder::wrap(
        screenstest::measuringBuilder(nullptr)->font(nullptr, "gfx/fonts/fntm.fnt"), descr, text->getWrapWidth());
    EXPECT_GE(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    vo::playerDataTree = savedTree;
}

TEST_F(HangarTest, ARandomDrumTurnsAtThePageLevelAndSettlesOnRandomInARow)
{
    vo::random = std::make_shared<eng::Random>(7);
    vo::statistics->editBlock().unlockChecksum = 0x001f1f1f;
    vo::statistics->editBlock().selectedPlanePartBEW = {255, 0, 0}; // body random
    auto page = openHangar();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->getValues()[1], 0);
    float turned = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // The largest turn of the body drum over a single step; spin is measured in cards.
        const float before = page->getSpin()[1];
        step();
        turned = std::max(turned, std::fabs(page->getSpin()[1] - before));
    }
    EXPECT_GT(turned, 1.0f) << "the random drum keeps turning";
    // The weapon drum rests at spin 1.0, which is card 1.
    EXPECT_NEAR(page->getSpin()[0], 1.0f, 1e-3f) << "a chosen drum rests on its card";

    tap(vo::inputBindings.fire);
    step(30);
    // Inside a part row the random drum stops at spin 0, the random card.
    EXPECT_NEAR(page->getSpin()[1], 0.0f, 1e-3f) << "in a part row it settles on the random card";
    vo::random.reset();
}

TEST_F(HangarTest, ThePauseKeyPrintsTheLaunchCountOfEveryBuild)
{
    // Worked: index 1 * 64 + 2 * 8 + 3 = 83 is body 1, engine 2, weapon 3, printed as 3 - 1 - 2
    // (weapon, body, engine).
    vo::statistics->editBlock().builds[1 * 64 + 2 * 8 + 3].games = 17;
    auto page = openHangar();
    ASSERT_TRUE(page);
    tap(vo::inputBindings.fire); // whatever the row
    // Standard output is captured before the tap, so the whole table printed by Pause is in out.
    testing::internal::CaptureStdout();
    tap(vo::inputBindings.pause);
    const std::string out = testing::internal::GetCapturedStdout();
    // Every line ends in a line feed and a carriage return, the header included.
    const std::string start = "Printing all PLanes: weapon, body, engine format \n\r"
                              "vromertype 0 , aka: 0 - 0 - 0 - times launched: 0 \n\r"
                              "vromertype 1 , aka: 1 - 0 - 0 - times launched: 0 \n\r";
    EXPECT_EQ(out.substr(0, start.size()), start) << "the header, then weapon fastest";
    const std::string last = "vromertype 292 , aka: 4 - 4 - 4 - times launched: 0 \n\r";
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
    size_t lines = 0;
    for (size_t at = out.find("vromertype "); at != std::string::npos; at = out.find("vromertype ", at + 1))
        ++lines;
    // Each of the three parts runs from 0 to 4, so 5 * 5 * 5 = 125 lines; index 292 = 4 * 64 + 4 *
    // 8 + 4 is the last of them.
    EXPECT_EQ(lines, 125u);
    const std::string counted = "vromertype 83 , aka: 3 - 1 - 2 - times launched: 17 \n\r";
    EXPECT_NE(out.find(counted), std::string::npos) << "expected: " << counted;
}

TEST_F(HangarTest, LeavingAndReopeningLeavesNothingOfTheOldPage)
{
    auto page = openHangar();
    ASSERT_TRUE(page);
    std::vector<std::weak_ptr<vo::MissionBlock>> oldPanels;
    for (int i = 0; i < 3; ++i) {
        oldPanels.push_back(page->getMissionPanel(i));
        ASSERT_TRUE(page->getMissionPanel(i));
    }
    // The counts from the first opening, compared after the page is reopened.
    const int generic = room->count(vo::ObjectType::Generic);
    const int panels = room->count(vo::ObjectType::MissionBlock);
    EXPECT_EQ(panels, 3);
    std::weak_ptr<vo::Text> title = page->getText(CustomizeScreen::Title);
    tap(vo::inputBindings.left);
    ASSERT_TRUE(page->destroyed);
    page.reset();
    // Two steps for the room to remove the page and everything it made.
    step(2);
    EXPECT_TRUE(title.expired()) << "the texts went with the page";
    for (const auto& old : oldPanels)
        EXPECT_TRUE(old.expired()) << "and so did the panels";
    projector->showScreen(vo::Projector::Hangar);
    step(3);
    EXPECT_EQ(room->count(vo::ObjectType::MissionBlock), panels);
    // Equal counts mean the reopened page made a fresh set and nothing of the old one stayed.
    EXPECT_EQ(room->count(vo::ObjectType::Generic), generic) << "as many parts and texts as the first time";
}

} // namespace
