// The whole program from a launch to a death and on to the next flight: the game-over chain
// brings the projector down, its light-up clears the world but the kept kinds, the due
// milestone's cutscene plays first, the save is written, and Up under the frame sets up a new
// flight with a new back controller and nothing left of the old run.
//
// With VOLANDROS_SHOTS naming a folder, the window is written there (PPM) at the opening, the
// milestone cutscene and the projector with its presenter, for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreensRunFixture.h"
#include "engine/Window.h"
#include "engine/audio/Speaker.h"
#include "engine/render/PipelineDescription.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Scene.h"
#include "game/app/Volandros.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/hud/BackController.h"
#include "game/player/Player.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/Projector.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

using screenstest::shot;

class GameOverRunTest : public screenstest::ScreensRunTest {
protected:
    std::vector<std::shared_ptr<vo::Object>> everything() const
    {
        std::vector<std::shared_ptr<vo::Object>> all;
        for (int type = 0; type < vo::ObjectType::Count; ++type)
            for (const auto& entry : std::vector<std::weak_ptr<vo::Object>>(room()->getObjectsOfType(type)))
                if (auto object = entry.lock())
                    all.push_back(object);
        return all;
    }

    bool reflectSkipped() const
    {
        for (const auto& c : vo::scene->getComponents(eng::RenderPipeline::staticType()))
            if (auto pipeline = std::dynamic_pointer_cast<eng::RenderPipeline>(c))
                return pipeline->getDescription().findCommand("reflectpass").skip;
        return false;
    }

    void pressUp()
    {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_UP;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
    }
};

TEST_F(GameOverRunTest, FromLaunchToDeathToTheNextFlight)
{
    startApp();
    ASSERT_TRUE(vo::window && room()) << "needs a display";
    // A player past the tutorial (the save of a new player has it on).
    ASSERT_TRUE(vo::gameData);
    vo::gameData->playTutorial() = 0;

    // The opening, then Up held until the submarine has launched the plane.
    run(90);
    EXPECT_EQ(room()->count(vo::ObjectType::Cutscenes), 1) << "the first start plays the arrival";
    shot("opening");
    std::shared_ptr<vo::AudioController> sounds = vo::audio.lock();
    ASSERT_TRUE(sounds);
    auto hangarMusic = sounds->hangarMusic.lock();
    ASSERT_TRUE(hangarMusic);
    EXPECT_TRUE(hangarMusic->isPlaying()) << "a cutscene plays the hangar music";
    held->keys = {SDLK_UP};
    const int launch = runUntil([&] { return room()->count(vo::ObjectType::Player) == 1; }, 400);
    ASSERT_EQ(room()->count(vo::ObjectType::Player), 1) << "no launch after " << launch << " frames";
    held->keys = {};
    run(40);
    EXPECT_FALSE(hangarMusic->isPlaying()) << "the arrival, with no projector about, stopped it when it went";

    // The part that this run unlocks makes a milestone due; the save is written afresh later.
    vo::gameData->unlockHangar();
    std::remove(vo::GameData::savePath().c_str());
    std::weak_ptr<vo::BackController> oldBack = app->getBackController();
    ASSERT_FALSE(oldBack.expired());

    auto plane = std::dynamic_pointer_cast<vo::Player>(room()->findFirst(vo::ObjectType::Player));
    ASSERT_TRUE(plane);
    plane->health = -10.0f;
    plane.reset();
    const int dying = runUntil([&] { return room()->count(vo::ObjectType::Player) == 0; }, 10);
    ASSERT_EQ(room()->count(vo::ObjectType::Player), 0) << "the plane did not die in " << dying << " frames";

    const int toProjector = runUntil([&] { return room()->count(vo::ObjectType::Screen) > 0; }, 200);
    EXPECT_GE(toProjector, 20) << "the projector comes after the game over's countdown";
    EXPECT_LE(toProjector, 35);
    auto projector = std::dynamic_pointer_cast<vo::Projector>(room()->findFirst(vo::ObjectType::Screen));
    ASSERT_TRUE(projector);

    runUntil([] { return vo::projectorDown != 0; }, 40);
    ASSERT_EQ(vo::projectorDown, 1) << "the light came on";
    std::set<int> kept;
    for (const auto& object : everything())
        if (!object->destroyed)
            kept.insert(object->type);
    for (int type : kept)
        EXPECT_TRUE(type == 4 || type == 16 || (type >= 18 && type <= 27) || type == 49)
            << "type " << type << " survived the light-up";
    EXPECT_TRUE(reflectSkipped());

    // The milestone's cutscene holds the page.
    run(60);
    auto cutscenes = std::dynamic_pointer_cast<vo::Cutscenes>(room()->findFirst(vo::ObjectType::Cutscenes));
    ASSERT_TRUE(cutscenes) << "the first part's cutscene";
    EXPECT_EQ(cutscenes->current(), 1);
    EXPECT_FALSE(projector->getCurrentPage());
    EXPECT_TRUE(vo::gameData->isCutscenePlayed(1));
    run(60);
    shot("cutscene_first_part");
    const int waited = runUntil([&] { return projector->getCurrentPage() != nullptr; }, 200);
    ASSERT_TRUE(projector->getCurrentPage()) << "no page after " << waited << " more frames";
    EXPECT_EQ(room()->count(vo::ObjectType::Cutscenes), 0);
    EXPECT_TRUE(testenv::fileExists(vo::GameData::savePath())) << "saved when the page opened";
    ASSERT_TRUE(projector->getSpeaker());
    EXPECT_TRUE(projector->getSpeaker()->isPlaying()) << "the projector's own loop";
    EXPECT_TRUE(hangarMusic->isPlaying()) << "the cutscene started the hangar music and the projector kept it";
    EXPECT_GE(sounds->playCounts[vo::Sound::ProjectorStart], 1u) << "the projector's start sound";
    run(30);
    shot("projector");

    // Everything of the old run that the frame does not own.
    std::vector<std::weak_ptr<vo::Object>> oldRun;
    for (const auto& object : everything())
        if (object->type != 4 && object->type != 5 && object->type != 49)
            oldRun.push_back(object);
    pressUp();
    run(2);
    EXPECT_TRUE(projector->rising) << "Up closed the menu";
    EXPECT_FALSE(hangarMusic->isPlaying());
    EXPECT_FALSE(projector->getSpeaker()->isPlaying());
    EXPECT_TRUE(oldBack.expired()) << "a new back controller for the new flight";
    EXPECT_TRUE(app->getBackController());
    for (const auto& gone : oldRun)
        if (auto object = gone.lock())
            ADD_FAILURE() << "an object of type " << object->type << " of the old run is still there";
    EXPECT_EQ(room()->count(vo::ObjectType::UVromer), 1) << "the next flight's submarine";
    EXPECT_FALSE(reflectSkipped());

    const int rise = runUntil([&] { return room()->count(vo::ObjectType::Screen) == 0; }, 100);
    EXPECT_LT(rise, 40) << "the frame rose and went";
    run(40);
    EXPECT_EQ(vo::projectorDown, 0) << "the new submarine cleared the flag";
    held->keys = {SDLK_UP};
    runUntil([&] { return room()->count(vo::ObjectType::Player) == 1; }, 200);
    EXPECT_EQ(room()->count(vo::ObjectType::Player), 1) << "the next flight launches";
    held->keys = {};

    // Let go of what this test held, so that the program's own end releases every sound.
    hangarMusic.reset();
    sounds.reset();
    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";
}

} // namespace
