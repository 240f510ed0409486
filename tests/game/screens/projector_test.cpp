// The projector frame over a bare room: its descent and light-up, what the light-up keeps,
// the wait for cutscenes, the first page and its presenter, the save, and the close that sets
// up the next flight and lets the frame rise and go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "ScreensFixture.h"
#include "game/framework/GameData.h"
#include "game/screens/Character.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/ResultsScreen.h"
#include "game/screens/Projector.h"
#include "support/TestEnv.h"

namespace {

// Fixture over a flight room whose palettes are filled so each colour names itself, which lets a
// test read the chosen palette and colour straight from the global background colour.
class ProjectorTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        flights = useFlightRoom();
        // Each of the 8 colours is (palette index, colour index, 0, 1), so for example Vector4f(2,
        // 3, 0, 1) can only be colour 3 of palette 2.
        for (size_t p = 0; p < vo::palettes.size(); ++p) {
            vo::palettes[p].clear();
            for (int c = 0; c < 8; ++c)
                vo::palettes[p].push_back(eng::Vector4f(float(p), float(c), 0, 1));
        }
        // Palette 2 is selected so that a colour taken from the current palette can be told apart
        // from one taken from palette 0.
        vo::currentPaletteIndex() = 2;
        // projectorDown is a global that outlives a test, so it is cleared before each one;
        // otherwise a finished descent from an earlier test would look done at once.
        vo::projectorDown = 0;
    }
    void TearDown() override
    {
        // The palettes and the descent flag are globals shared by every test, so they are emptied
        // again rather than left for the next fixture.
        for (auto& p : vo::palettes)
            p.clear();
        vo::projectorDown = 0;
        ScreensTest::TearDown();
    }

    // Steps until the condition holds (at most `bound`); the number of steps taken.
    template <class F>
    int stepsUntil(F condition, int bound = 500)
    {
        // The condition is checked before each step, so the result is 0 when it already holds.
        // Reaching the bound returns the bound without failing, so callers must check the count.
        int n = 0;
        while (!condition() && n < bound) {
            step();
            ++n;
        }
        return n;
    }

    // Counts the flights started, which the close through Up is expected to raise.
    std::shared_ptr<screenstest::FlightRoom> flights;
};

TEST_F(ProjectorTest, ItComesDownLightsUpThenSavesAndOpensTheResultsPageWithTheGeneral)
{
    // Nothing may be saved before the frame is ready.
    ASSERT_FALSE(testenv::fileExists(savePath()));
    auto projector = room->create<vo::Projector>(0.0f, 0.0f);
    ASSERT_TRUE(projector->getCharacter());
    EXPECT_EQ(projector->getCharacter()->type, vo::ObjectType::Screen) << "the presenter counts as a screen";
    // Eight screens: the frame, its six parts and the presenter, who is typed as a screen.
    EXPECT_EQ(room->count(vo::ObjectType::Screen), 8) << "frame, six parts, presenter";

    // The flag turns on at step 16: 15 steps of drop, then the step that lights it.
    EXPECT_EQ(stepsUntil([] { return vo::projectorDown != 0; }), 16) << "15 steps of drop, then the light";
    EXPECT_EQ(vo::backgroundColour, eng::Vector4f(2, 3, 0, 1)) << "colour 3 of the current palette";
    EXPECT_EQ(projector->getCharacter()->depth, 0.9995f);
    EXPECT_EQ(projector->getCharacter()->requestedType, 0);
    EXPECT_FALSE(projector->lit);
    EXPECT_FALSE(testenv::fileExists(savePath()));

    // Counted from the step the flag turned on, so the page opens 16 + 20 = 36 steps after
    // creation.
    EXPECT_EQ(stepsUntil([&] { return projector->lit != 0; }), 20) << "20 light steps and the ready step";
    EXPECT_FALSE(projector->ready);
    EXPECT_TRUE(testenv::fileExists(savePath())) << "saved when the frame is ready";
    auto page = std::dynamic_pointer_cast<vo::ResultsScreen>(projector->getCurrentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getProjector().lock(), projector);
    EXPECT_EQ(projector->page, vo::Projector::Results);
    EXPECT_EQ(projector->getCharacter()->requestedType, 0);
    // Two more steps so the page's sprites are drawn before the log is searched for undefined
    // names.
    step(2);
    EXPECT_EQ(undefinedSprites(), "");
}

TEST_F(ProjectorTest, TheLightUpKeepsScreensGunsEnemiesAndCutscenesOnly)
{
    // One probe of every object type from 1 up to Count - 1, so the kept set below covers every
    // type.
    std::vector<std::shared_ptr<roomtest::Probe>> probes;
    for (int type = 1; type < vo::ObjectType::Count; ++type)
        probes.push_back(make("type " + std::to_string(type), type));
    room->create<vo::Projector>(0.0f, 0.0f);
    stepsUntil([] { return vo::projectorDown != 0; });
    std::set<int> kept;
    int destroyEvents = 0;
    for (const auto& probe : probes)
        if (!probe->destroyed)
            kept.insert(probe->type);
    for (const std::string& line : takeJournal())
        destroyEvents += line.rfind("destroy ", 0) == 0;
    EXPECT_EQ(kept, (std::set<int>{4, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 49}));
    // Every cleared probe must have had exactly one destroy event, and no kept probe may have had
    // one.
    EXPECT_EQ(destroyEvents, int(probes.size() - kept.size())) << "the cleared objects get their destroy event";
}

TEST_F(ProjectorTest, APlayingCutsceneHoldsThePageTheSoundAndTheSave)
{
    auto cutscenes = room->create<vo::Cutscenes>(0.0f, 0.0f);
    cutscenes->play(3);
    auto projector = room->create<vo::Projector>(0.0f, 0.0f);
    // 60 steps is enough for the descent and the light-up, so only the cutscene is holding the
    // page back.
    step(60);
    EXPECT_TRUE(projector->ready) << "down and lit up, waiting";
    EXPECT_FALSE(projector->getCurrentPage());
    EXPECT_FALSE(testenv::fileExists(savePath()));
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 1) << "the light-up keeps the cutscene";
    const int waited = stepsUntil([&] { return projector->lit != 0; });
    // The wait ends 23 steps after step 60, which is the step after the cutscene is gone.
    EXPECT_EQ(waited, 82 - 60 + 1) << "the page opens in the step after the cutscene went";
    EXPECT_TRUE(testenv::fileExists(savePath()));
}

TEST_F(ProjectorTest, TheHangarFirstRequestNeedsTheHangarUnlocked)
{
    for (bool unlocked : {false, true}) {
        // Both cases run in one test; the first projector is destroyed before the second is
        // created.
        vo::gameData->record()[vo::GameData::kUnlockedHangar] = unlocked ? 1 : 0;
        auto projector = room->create<vo::Projector>(0.0f, 0.0f);
        projector->openedFromTitle = 1;
        stepsUntil([&] { return projector->lit != 0; });
        EXPECT_EQ(projector->page, unlocked ? vo::Projector::Hangar : vo::Projector::Results);
        EXPECT_EQ(projector->getCharacter()->requestedType, unlocked ? 1 : 0);
        EXPECT_TRUE(projector->getCurrentPage());
        projector->destroy();
        // The destroy event marks the parts, and they are removed in the next pass, hence two
        // steps.
        step(2); // what its destroy event marks goes in the next removal pass
        EXPECT_EQ(room->count(vo::ObjectType::Screen), 0) << "the frame takes its parts, page and presenter";
    }
}

TEST_F(ProjectorTest, TheDarkBackdropIsDrawnOnlyWhileTheLightIsOff)
{
    // "projector_bg" at its depth, stretched over the frame's drop, while the frame comes down,
    // while a page turns the light off and while it rises; nothing stands in for it while lit.
    const auto sprite = vo::menuSpriteBatch->getSheet()->getSprite("projector_bg");
    ASSERT_TRUE(sprite && !sprite->frames.empty());
    // Backdrop records are picked out by the atlas position of the sprite's first frame, not by
    // name.
    const auto backdrops = [&] {
        std::vector<vo::SpriteRecord> found;
        for (const vo::SpriteRecord& r : vo::menuSpriteBatch->getRecords())
            if (r.atlasX == static_cast<float>(sprite->frames[0].first) &&
                r.atlasY == static_cast<float>(sprite->frames[0].second))
                found.push_back(r);
        return found;
    };
    auto projector = room->create<vo::Projector>(0.0f, 0.0f);
    struct Phase {
        const char* what;
        std::function<void()> go;
        bool drawn;
    };
    // The phases act in turn on the same projector, so their order is needed: it must be lit
    // before the page turns the light off, and close comes last.
    const Phase phases[] = {
        {"coming down", [&] { step(3); }, true},
        {"lit", [&] { stepsUntil([&] { return projector->lit != 0; }); step(); }, false},
        {"light turned off by a page", [&] { projector->setLit(false); step(); }, true},
        {"light on again", [&] { projector->setLit(true); step(); }, false},
        {"rising", [&] { projector->close(); step(); }, true},
    };
    for (const Phase& phase : phases) {
        phase.go();
        const std::vector<vo::SpriteRecord> drawn = backdrops();
        EXPECT_EQ(drawn.size(), phase.drawn ? 1u : 0u) << phase.what;
        for (const vo::SpriteRecord& r : drawn) {
            EXPECT_FLOAT_EQ(r.depth, 0.50275f) << phase.what;
            EXPECT_FLOAT_EQ(r.scaleX, 1200.0f) << phase.what;
            // The backdrop covers twice the frame's current drop, so it grows and shrinks with the
            // frame.
            EXPECT_FLOAT_EQ(r.scaleY, 2.0f * projector->drop) << phase.what;
        }
        // Nothing else is stretched over the view behind the frame while the light is on.
        int covers = 0;
        // A record at least 600 wide drawn in front of depth 0.51 counts as a cover over the view;
        // while lit there must be none at all.
        for (const vo::SpriteRecord& r : vo::menuSpriteBatch->getRecords())
            covers += r.scaleX >= 600.0f && r.depth < 0.51f;
        EXPECT_EQ(covers, phase.drawn ? 1 : 0) << phase.what;
    }
}

TEST_F(ProjectorTest, UpClosesTheMenuSetsUpTheNextFlightAndTheFrameRisesAway)
{
    auto projector = room->create<vo::Projector>(0.0f, 0.0f);
    stepsUntil([&] { return projector->lit != 0; });
    auto gun = make("gun", 16);
    auto fighter = make("fighter", 18);
    auto page = projector->getCurrentPage();
    ASSERT_TRUE(page);
    // Clears the journal so that only events caused by the close are checked below.
    takeJournal();

    press(vo::inputBindings.up);
    step();
    // endStep finishes the step so that the erasures and the flight start below are visible.
    endStep();
    EXPECT_EQ(flights->starts, 1);
    EXPECT_TRUE(projector->rising);
    EXPECT_FALSE(projector->lit);
    EXPECT_EQ(room->count(16) + room->count(18), 0) << "the last run's objects are erased";
    for (const std::string& line : takeJournal())
        EXPECT_NE(line.rfind("destroy ", 0), 0u) << "erased without their destroy event: " << line;
    EXPECT_TRUE(page->destroyed);
    EXPECT_EQ(projector->getCharacter()->state, vo::Character::Exiting);

    // The frame must take more than 6 and fewer than 30 steps to rise out and remove every screen.
    const int rise = stepsUntil([&] { return room->count(vo::ObjectType::Screen) == 0; });
    EXPECT_GT(rise, 6);
    EXPECT_LT(rise, 30);
    // (2, 5, 0, 1) is colour 5 of the current palette 2.
    EXPECT_EQ(vo::backgroundColour, eng::Vector4f(2, 5, 0, 1)) << "colour 5 once the frame rises";

    auto again = room->create<vo::Projector>(0.0f, 0.0f);
    stepsUntil([&] { return again->lit != 0; });
    // Page number 9 opens nothing, so the old page goes and no new one takes its place.
    again->showScreen(9);
    step(2); // the page goes in the first pass, the parts it marks in the next
    EXPECT_FALSE(again->getCurrentPage()) << "no page for an unknown number";
    // The frame, its six parts and the presenter remain.
    EXPECT_EQ(room->count(vo::ObjectType::Screen), 8);
}

} // namespace
