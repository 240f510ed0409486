// The results page over a bare room: the announcements one per fire release, the notice of a
// failed save before them, the play-mode switch, launching, the locked and the open hangar, the
// slide-in, the text groups the page builds and what its end leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/screens/CustomizeScreen.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/Projector.h"
#include "game/screens/ResultsScreen.h"
#include "game/screens/StatsScreen.h"
#include "support/HeldKeys.h"

namespace {

// Fixture over a flight room with a view camera, an audio controller installed as the global audio
// so play counts can be checked, and held keys installed as the input state so fire can be held
// and released.
class ResultsTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        camera = std::make_unique<roomtest::ViewCamera>(core);
        flights = useFlightRoom();
        sounds = std::make_shared<vo::AudioController>();
        vo::audio = sounds;
        held = std::make_shared<testenv::HeldKeys>();
        eng::setInputState(held);
    }
    void TearDown() override
    {
        // The test's hold on the projector is dropped before the input state and the base room are
        // torn down.
        projector.reset();
        eng::setInputState(nullptr);
        vo::audio.reset();
        sounds.reset();
        vo::projectorDown = 0;
        ScreensTest::TearDown();
        // The camera is released only after the base teardown.
        camera.reset();
    }

    // The projector down and lit, showing the results page.
    std::shared_ptr<vo::ResultsScreen> openResults()
    {
        projector = room->create<vo::Projector>(0.0f, 0.0f);
        // Up to 100 application steps, stopping as soon as the frame is lit and its page is open.
        for (int i = 0; i < 100 && !projector->lit; ++i)
            sample();
        auto page = std::dynamic_pointer_cast<vo::ResultsScreen>(projector->getCurrentPage());
        EXPECT_TRUE(page);
        return page;
    }

    // One step as the application runs it: the step, then the controller's sampling.
    void sample()
    {
        step();
        // Like the application, the controller samples its input after the step, and endStep then
        // finishes the step.
        controller->endFrame();
        endStep();
    }
    void tap(int key)
    {
        press(key);
        sample();
    }
    // Fire held for a step, then let go: the step after sees the release.
    void releaseFire()
    {
        // The fire binding is turned into an SDL key and held for one sampled step. After the key
        // is cleared, the second sample gives the sampled release a step in which it is read.
        held->keys.insert(eng::keyToSdlKey(vo::inputBindings.fire));
        sample();
        held->keys.clear();
        sample();
        sample();
    }
    // Announcement panels are MissionUnlockMsg objects, so their count in the room is the number
    // of panels showing.
    int messages() const { return room->count(vo::ObjectType::MissionUnlockMsg); }

    std::unique_ptr<roomtest::ViewCamera> camera;
    std::shared_ptr<screenstest::FlightRoom> flights;
    std::shared_ptr<vo::AudioController> sounds;
    std::shared_ptr<testenv::HeldKeys> held;
    std::shared_ptr<vo::Projector> projector;
};

TEST_F(ResultsTest, ThreeEventsShowOnePanelEachAndTheLastReleaseKeepsTheMode)
{
    // The second play mode must be unlocked, or a fire release does nothing (see the next test).
    vo::gameData->unlockSfmt();
    // Three events are queued before the page opens; the first shows at once and each release
    // brings on the next.
    vo::statistics->queueUnlockEvent(vo::UnlockEvent{vo::UnlockEvent::LevelUp, 2, 17000});
    vo::statistics->queueUnlockEvent(vo::UnlockEvent{vo::UnlockEvent::Hangar, 0, 0});
    vo::statistics->queueUnlockEvent(vo::UnlockEvent{vo::UnlockEvent::PlayMode, 0, 0});
    auto page = openResults();
    ASSERT_TRUE(page);
    EXPECT_EQ(messages(), 1) << "the first event at once";
    // A weak pointer, so the test can see the panel go without keeping it alive.
    std::weak_ptr<vo::MissionUnlockMsg> first = page->getMessage();

    // Up and right are ignored while a panel is up: the page stays.
    tap(vo::inputBindings.up);
    EXPECT_FALSE(page->destroyed) << "no launch while a panel is up";
    tap(vo::inputBindings.right);
    EXPECT_FALSE(page->destroyed);

    // Releases 1 and 2 replace the panel with the next event and release 3 closes the last one;
    // none of them touches the mode.
    for (int release = 1; release <= 3; ++release) {
        releaseFire();
        EXPECT_EQ(messages(), release < 3 ? 1 : 0) << "after release " << release;
        EXPECT_EQ(vo::gameData->sfmt(), 0) << "a release that closes a panel does not switch the mode";
    }
    EXPECT_TRUE(first.expired()) << "a dismissed panel is gone";
    EXPECT_EQ(sounds->playCounts[vo::Sound::Swap], 0u);

    // The fourth release meets no panel, so it switches the mode, plays the swap sound once and
    // names the other mode in the prompt.
    releaseFire();
    EXPECT_EQ(vo::gameData->sfmt(), 1) << "with no panel a release switches the mode";
    EXPECT_EQ(sounds->playCounts[vo::Sound::Swap], 1u);
    EXPECT_EQ(page->getModePrompt()->getText(), "PRESS      NORMAL");
    releaseFire();
    EXPECT_EQ(vo::gameData->sfmt(), 0);
    EXPECT_EQ(page->getModePrompt()->getText(), "PRESS      SFMT");
}

TEST_F(ResultsTest, WithTheSecondModeLockedFireDoesNothing)
{
    auto page = openResults();
    ASSERT_TRUE(page);
    releaseFire();
    releaseFire();
    EXPECT_EQ(vo::gameData->sfmt(), 0);
    EXPECT_EQ(sounds->playCounts[vo::Sound::Swap], 0u);
    // With the mode locked the prompt holds a single space.
    EXPECT_EQ(page->getModePrompt()->getText(), " ");
}

TEST_F(ResultsTest, ModeSwitchRebuildsTheBestScoreLinesOnly)
{
    vo::gameData->unlockSfmt();
    // Different best scores for the two modes, so the switch has something to rebuild.
    vo::statistics->editBlock().highScore = 1234;
    vo::statistics->editBlock().highScoreSFMT = 987654321;
    auto page = openResults();
    ASSERT_TRUE(page);
    // Debug names of the page group's children, skipping null children; a multiset, because a name
    // could appear twice.
    auto names = [&] {
        std::multiset<std::string> found;
        for (const auto& child : page->getPageGroup()->getChildren())
            if (child)
                found.insert(child->getDebugName());
        return found;
    };
    const std::multiset<std::string> expected{"RESULT group", "stats group", "hangar group", "LAST 0", "LAST 1",
                                              "LAST score 0", "LAST score 1", "BEST 0", "BEST 1",
                                              "BEST score 0", "BEST score 1"};
    EXPECT_EQ(names(), expected);
    // Copies of the children's shared pointers, kept so the old objects stay alive and can be
    // compared by identity after the switch.
    std::vector<std::shared_ptr<eng::Component>> before(page->getPageGroup()->getChildren().begin(),
                                                        page->getPageGroup()->getChildren().end());
    releaseFire();
    ASSERT_EQ(vo::gameData->sfmt(), 1);
    EXPECT_EQ(names(), expected) << "the two best-score groups replaced, nothing added";
    std::set<std::string> rebuilt;
    const auto& now = page->getPageGroup()->getChildren();
    // A child from before that is no longer in the group was replaced; only the two best-score
    // groups may be.
    for (const auto& old : before)
        if (old && std::find(now.begin(), now.end(), old) == now.end())
            rebuilt.insert(old->getDebugName());
    EXPECT_EQ(rebuilt, (std::set<std::string>{"BEST score 0", "BEST score 1"}));
}

TEST_F(ResultsTest, UpLaunchesTheNextFlight)
{
    auto page = openResults();
    ASSERT_TRUE(page);
    // With no panel up, Up ends the page, starts one flight and makes the frame rise.
    tap(vo::inputBindings.up);
    EXPECT_TRUE(page->destroyed);
    EXPECT_EQ(flights->starts, 1);
    EXPECT_TRUE(projector->rising);
}

TEST_F(ResultsTest, LeftOpensTheStatisticsPage)
{
    auto page = openResults();
    ASSERT_TRUE(page);
    tap(vo::inputBindings.left);
    EXPECT_TRUE(page->destroyed);
    EXPECT_EQ(projector->page, vo::Projector::Stats);
    EXPECT_TRUE(std::dynamic_pointer_cast<vo::StatsScreen>(projector->getCurrentPage()));
}

TEST_F(ResultsTest, RightOpensTheHangarOnlyOnceItIsUnlocked)
{
    auto page = openResults();
    ASSERT_TRUE(page);
    // While the hangar is locked, right plays the deny sound and nudges the page 5 to the right;
    // the next step brings it back to 0.
    tap(vo::inputBindings.right);
    EXPECT_FALSE(page->destroyed);
    EXPECT_EQ(sounds->playCounts[vo::Sound::Deny], 1u) << "snddeny";
    EXPECT_EQ(page->slideOffset, 5) << "the page twitches right";
    sample();
    EXPECT_EQ(page->slideOffset, 0);

    vo::gameData->unlockHangar();
    tap(vo::inputBindings.right);
    EXPECT_TRUE(page->destroyed);
    EXPECT_EQ(projector->page, vo::Projector::Hangar);
    auto hangar = std::dynamic_pointer_cast<vo::CustomizeScreen>(projector->getCurrentPage());
    ASSERT_TRUE(hangar);

    // Back from the hangar: the page slides in from the right and takes keys from the fourth step.
    step(5);
    tap(vo::inputBindings.left);
    auto back = std::dynamic_pointer_cast<vo::ResultsScreen>(projector->getCurrentPage());
    ASSERT_TRUE(back);
    // The returning page starts 100 to the right and closes 30 per step (100, 70, 40, 10),
    // ignoring keys until the fourth step.
    EXPECT_EQ(back->slideOffset, 100);
    std::vector<int> offsets;
    for (int i = 0; i < 3; ++i) {
        press(vo::inputBindings.right);
        sample();
        offsets.push_back(back->slideOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{70, 40, 10}));
    EXPECT_FALSE(back->destroyed) << "no page change while sliding";
    tap(vo::inputBindings.right);
    EXPECT_TRUE(back->destroyed) << "the fourth step takes the key";
}

TEST_F(ResultsTest, ItsEndTakesTheNewMarkerTheTextsAndTheGroups)
{
    vo::gameData->unlockHangar();
    auto page = openResults();
    ASSERT_TRUE(page);
    // One more step after opening, before the marker and group are taken.
    sample();
    std::weak_ptr<vo::Object> marker = page->getNewMarker();
    std::weak_ptr<eng::Group> group = page->getPageGroup();
    ASSERT_FALSE(marker.expired());
    EXPECT_GT(vo::menuSpriteBatch->getRecords().size(), 0u);
    // The hangar is unlocked, so right leaves the results page.
    tap(vo::inputBindings.right);
    // Dropping the local pointer leaves the room as the only owner, so the expiry checks below
    // show what the page's end removed.
    page.reset();
    step(2);
    EXPECT_TRUE(marker.expired()) << "the blinking marker went with the page";
    // The group passes if it was freed or is merely detached from the scene.
    EXPECT_TRUE(group.expired() || !group.lock()->getParent()) << "the page's group left the scene";
    EXPECT_EQ(undefinedSprites(), "");
}

// A save that fails when the projector comes down is told on the results page before the run's
// announcements, at every results page while saves keep failing (the hangar a request opens
// waits behind it), and no more once a save works.
TEST_F(ResultsTest, AFailedSaveIsToldFirstAndAgainWhileSavesFail)
{
    // A file where the save folder belongs: saving fails for every user.
    std::string folder = vo::GameData::saveFolder();
    // Trailing slashes are stripped so the path names the folder itself, and the file below takes
    // its place.
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    std::filesystem::remove_all(folder);
    // A plain file where the save folder should be makes every save under it fail.
    testenv::writeFile(folder, "not a folder");
    // Gives "(no panel)" for a null panel or one without a title, so a failed expectation prints
    // something readable.
    const auto title = [](const std::shared_ptr<vo::MissionUnlockMsg>& panel) {
        return panel && panel->titleText ? panel->titleText->getText() : std::string("(no panel)");
    };
    // Destroys the current projector, waits two steps for it and its parts to go, then lowers a
    // new one with the given request and returns its results page, or null when another page
    // opened.
    const auto reopen = [this](bool fromTitle) {
        projector->destroy();
        step(2);
        projector = room->create<vo::Projector>(0.0f, 0.0f);
        projector->openedFromTitle = fromTitle ? 1 : 0;
        for (int i = 0; i < 100 && !projector->lit; ++i)
            sample();
        return std::dynamic_pointer_cast<vo::ResultsScreen>(projector->getCurrentPage());
    };

    // One run event queued, to check that the notice comes before it.
    vo::statistics->queueUnlockEvent(vo::UnlockEvent{vo::UnlockEvent::LevelUp, 2, 17000});
    auto page = openResults();
    ASSERT_TRUE(page);
    std::shared_ptr<vo::MissionUnlockMsg> notice = page->getMessage();
    ASSERT_EQ(title(notice), "!! NOT SAVED !!");
    EXPECT_EQ(notice->hintText->getText(), "Your progress could not be saved:");
    EXPECT_EQ(notice->hintLine2->getText(), "the game can not write to");
    const std::string named = notice->hintLine3->getText();
    // The notice may shorten the path to ".../" plus its tail; the tail without that prefix must
    // appear in the folder path.
    EXPECT_NE(folder.find(named.compare(0, 4, ".../") == 0 ? named.substr(4) : named), std::string::npos)
        << "\"" << named << "\" names " << folder;
    EXPECT_EQ(notice->promptText->getText(), "PRESS [X]");
    // Up cannot launch while the notice is up.
    tap(vo::inputBindings.up);
    EXPECT_FALSE(page->destroyed) << "no launch while the notice is up";
    releaseFire();
    EXPECT_EQ(title(page->getMessage()), "LEVEL 2!") << "the run's announcement after it";
    releaseFire();
    EXPECT_EQ(messages(), 0);

    // The next time the projector comes down the save fails again, and is told again; a request
    // for the hangar opens the results page for it.
    vo::gameData->unlockHangar();
    // The hangar is unlocked and asked for, yet the failed save shows the results page with the
    // notice first.
    page = reopen(true);
    ASSERT_TRUE(page) << "the results page, not the hangar";
    EXPECT_EQ(title(page->getMessage()), "!! NOT SAVED !!");
    releaseFire();
    EXPECT_EQ(messages(), 0);

    // Saving works again: nothing to tell, and the hangar opens as asked.
    std::filesystem::remove(folder);
    page = reopen(false);
    ASSERT_TRUE(page);
    EXPECT_EQ(messages(), 0);
    EXPECT_TRUE(testenv::fileExists(vo::GameData::savePath()));
    // With the save working, a request from the title opens the hangar, so no results page comes
    // back.
    EXPECT_FALSE(reopen(true)) << "no results page when the hangar is asked for";
    EXPECT_TRUE(std::dynamic_pointer_cast<vo::CustomizeScreen>(projector->getCurrentPage()));
}

} // namespace
