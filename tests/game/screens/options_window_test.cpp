// The whole program in a real window under a stepping clock, played with keys as a player
// does: O on the title opens the options menu in the sky; a held Down moves the cursor at once
// and then every 5 steps; the volume rows change the effect and music gains; the palette row
// recolours the picture; a replayed cutscene holds the menu until it is over; a customized
// binding is written and found again by a second start; the credits roll to their "END" and
// a new flight starts, and P ends them at once, with statistics recording again after both.
// Frames are read back; OPTIONS_SCREENSHOT (a path prefix) writes the menu and the credits as
// PPM files. The log names no error, unknown sprite or refused file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WrittenBinding.h"
#include "engine/Window.h"
#include "game/app/Volandros.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Music.h"
#include "game/framework/ObjectType.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/screens/CreditText.h"
#include "game/screens/Credits.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/Options.h"
#include "game/world/UVromer.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

using screenstest::writtenBinding;

class OptionsWindowTest : public testenv::ProgramRunTest {
protected:
    // A key pressed and released through the window's event queue.
    void press(SDL_Keycode key)
    {
        ASSERT_TRUE(pushKey(key));
        steps(2);
    }
    // A key held for one step and let go. Held keys are sampled at the end of a step and
    // read in the next, so a release shows two steps after it.
    void tap(SDL_Keycode key)
    {
        held->keys = {key};
        steps(1);
        held->keys = {};
        steps(2);
    }
    testpixels::Frame frame() const { return testpixels::Frame::read(600, 400); }
    void shot(const testpixels::Frame& picture, const std::string& name) const
    {
        if (const char* prefix = std::getenv("OPTIONS_SCREENSHOT"))
            picture.writePpm((std::string(prefix) + name + ".ppm").c_str());
    }
    vo::Room& room() const { return *app->getRoom(); }
    std::shared_ptr<vo::Options> options() const
    {
        return std::dynamic_pointer_cast<vo::Options>(room().findFirst(vo::ObjectType::Options));
    }
    // A started program with the training done, its launch submarine waiting on the title.
    void toTitle()
    {
        startApp();
        ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
        vo::gameData->playTutorial() = 0;
        for (int i = 0; i < 300 && !titleWaits(); ++i)
            steps(1);
        ASSERT_TRUE(titleWaits());
    }
    bool titleWaits() const
    {
        auto submarine = std::dynamic_pointer_cast<vo::UVromer>(room().findFirst(vo::ObjectType::UVromer));
        return submarine && submarine->isIdle() && room().count(vo::ObjectType::Cutscenes) == 0;
    }
    void openMenu()
    {
        press(SDLK_o);
        ASSERT_TRUE(options()) << "O opens the menu";
    }
    void cursorTo(int row)
    {
        for (int i = 0; i < 12 && options()->cursor != row; ++i)
            tap(SDLK_DOWN);
        ASSERT_EQ(options()->cursor, row);
    }
    void endApp()
    {
        app->end();
        app.reset();
    }
    static std::string problems(const std::string& log)
    {
        std::string found;
        for (const std::string& line : testenv::splitLines(log))
            for (const char* problem : {"\tError\t", "\tCritical\t", "undefined sprite", "unknown sprite", "refused"})
                if (line.find(problem) != std::string::npos)
                    found += line + "\n";
        return found;
    }
};

TEST_F(OptionsWindowTest, TheMenuMovesItsCursorSetsVolumesAndPaletteAndReplaysACutscene)
{
    toTitle();
    vo::statistics->editBlock().palettesUnlocked = {1, 0, 0};
    vo::gameData->setCutscenePlayed(1);
    const testpixels::Frame title = frame();
    openMenu();
    EXPECT_EQ(room().getViewOrigin(), eng::Vector2f(0.0f, -800.0f));
    steps(30); // the Scientist walks in
    const testpixels::Frame menu = frame();
    EXPECT_GT(differing(title, menu), 30000) << "the sky, the rows and the presenter";
    shot(menu, "menu");

    // Down held: at once, then every 5 steps (from the step after the first sample).
    held->keys = {SDLK_DOWN};
    std::string moves;
    for (int i = 0; i < 12; ++i) {
        steps(1);
        moves += std::to_string(options()->cursor) + " ";
    }
    held->keys = {};
    steps(2);
    EXPECT_EQ(moves, "1 3 3 3 3 3 4 4 4 4 4 5 ");
    ASSERT_EQ(options()->cursor, vo::Options::kMusicRow);

    // Music row: left lowers the music object's gain, fire mutes it.
    auto tune = vo::music.lock();
    ASSERT_TRUE(tune) << "the title's music object";
    vo::gameData->record()[vo::GameData::kBgmVolume] = 80;
    tap(SDLK_LEFT);
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kBgmVolume], 70);
    EXPECT_FLOAT_EQ(tune->volume, 0.7f);
    tap(SDLK_x);
    EXPECT_FLOAT_EQ(tune->volume, 0.0f);
    EXPECT_EQ(options()->getRowText(vo::Options::kMusicRow), "music volume: muted");
    tap(SDLK_x);
    EXPECT_FLOAT_EQ(tune->volume, 0.7f);

    // Effects row: right and left change the effect gain.
    tap(SDLK_UP);
    ASSERT_EQ(options()->cursor, vo::Options::kSfxRow);
    vo::gameData->record()[vo::GameData::kSfxVolume] = 50;
    tap(SDLK_LEFT);
    tap(SDLK_LEFT);
    EXPECT_FLOAT_EQ(app->getAudioController()->getVolume(), 0.3f);
    EXPECT_EQ(options()->getRowText(vo::Options::kSfxRow), "sfx volume: 30%");

    // Palette row: the whole picture takes the new palette.
    tap(SDLK_UP);
    tap(SDLK_UP);
    ASSERT_EQ(options()->cursor, vo::Options::kPaletteRow);
    const testpixels::Frame before = frame();
    tap(SDLK_RIGHT);
    EXPECT_EQ(vo::currentPaletteIndex(), 1);
    EXPECT_EQ(vo::backgroundColour, vo::palettes[1][5]);
    steps(1);
    const testpixels::Frame recoloured = frame();
    EXPECT_GT(differing(before, recoloured), 100000) << "the sky and everything in it change colour";
    shot(recoloured, "palette1");
    tap(SDLK_RIGHT); // nothing else unlocked: back to 0
    EXPECT_EQ(vo::currentPaletteIndex(), 0);

    // Full screen on and off through the window; off comes back at the window's size.
    tap(SDLK_DOWN);
    ASSERT_EQ(options()->cursor, vo::Options::kFullscreenRow);
    tap(SDLK_x);
    EXPECT_TRUE(vo::window->isFullscreen());
    steps(1);
    EXPECT_EQ(options()->getRowText(vo::Options::kFullscreenRow), "fullscreen: on");
    tap(SDLK_RIGHT);
    EXPECT_FALSE(vo::window->isFullscreen());
    EXPECT_EQ(vo::window->getSize(), eng::Vector2i(600, 400));
    steps(1);
    EXPECT_EQ(options()->getRowText(vo::Options::kFullscreenRow), "fullscreen: off");

    // Cutscene row: a scene seen before plays; the menu waits for it.
    cursorTo(vo::Options::kCutsceneRow);
    tap(SDLK_RIGHT);
    EXPECT_EQ(options()->getRowText(vo::Options::kCutsceneRow), "watch cutscene (1/x): first part");
    tap(SDLK_x);
    auto scenes = std::dynamic_pointer_cast<vo::Cutscenes>(room().findFirst(vo::ObjectType::Cutscenes));
    ASSERT_TRUE(scenes);
    EXPECT_EQ(scenes->current(), 1);
    scenes.reset();
    steps(60);
    shot(frame(), "cutscene");
    press(SDLK_o);
    EXPECT_TRUE(options()) << "the toggle waits for the scene";
    int waited = 0;
    while (room().count(vo::ObjectType::Cutscenes) > 0 && waited < 4000) {
        steps(1);
        ++waited;
    }
    EXPECT_EQ(room().count(vo::ObjectType::Cutscenes), 0) << "the scene ends";
    ASSERT_TRUE(options());
    tap(SDLK_DOWN);
    EXPECT_EQ(options()->cursor, vo::Options::kCreditsRow) << "the menu reads input again";

    press(SDLK_o);
    EXPECT_FALSE(options());
    steps(2);
    EXPECT_EQ(room().getViewOrigin(), eng::Vector2f(-300.0f, -200.0f));
    tune.reset();
    endApp();
    EXPECT_EQ(problems(testenv::readFile("eng_Log.txt")), "");
}

TEST_F(OptionsWindowTest, ACustomizedBindingSurvivesARestart)
{
    toTitle();
    openMenu();
    cursorTo(vo::Options::kCustomizeRow);
    tap(SDLK_x);
    ASSERT_TRUE(options()->customizing);
    EXPECT_EQ(options()->getRowText(6), "[Press Pause/Start/Options] (ESCAPE:skip)");
    press(SDLK_q);
    EXPECT_EQ(options()->getRowText(6), "[Press Back/Select/Cancel] (ESCAPE:skip)");
    for (int i = 1; i < vo::Options::kPromptCount; ++i)
        press(SDLK_ESCAPE);
    EXPECT_FALSE(options()->customizing);
    EXPECT_EQ(options()->getRowText(6), "customize controls");
    const int q = vo::PlayerController::keyFromName("Q");
    EXPECT_EQ(vo::inputBindings.pause, q);
    EXPECT_EQ(vo::inputBindings.cancel, 47) << "skipped";
    endApp();
    const std::string file = testenv::readFile(vo::PlayerController::configPath());
    EXPECT_EQ(writtenBinding(file, "Pause"), "Q") << file;

    vo::inputBindings = vo::InputBindings();
    startApp();
    EXPECT_EQ(vo::inputBindings.pause, q) << "the second start reads it back";

    // And the last row closes the window, which ends the program.
    vo::gameData->playTutorial() = 0;
    for (int i = 0; i < 300 && !titleWaits(); ++i)
        steps(1);
    openMenu();
    tap(SDLK_UP);
    ASSERT_EQ(options()->cursor, vo::Options::kQuitRow);
    tap(SDLK_LEFT);
    EXPECT_FALSE(app->isDone()) << "left does not quit";
    tap(SDLK_x);
    EXPECT_TRUE(app->isDone());
    endApp();
    EXPECT_EQ(problems(testenv::readFile("eng_Log.txt")), "");
}

TEST_F(OptionsWindowTest, TheCreditsRollToTheirEndAndPEndsThemIntoANewFlight)
{
    toTitle();
    openMenu();
    cursorTo(vo::Options::kCreditsRow);
    tap(SDLK_x);
    ASSERT_EQ(room().count(vo::ObjectType::Credits), 1);
    EXPECT_FALSE(options());
    EXPECT_EQ(vo::statistics->recordingDisabled, 1);
    const uint32_t played = vo::statistics->getBlock().lifetimeTimePlayed;

    steps(vo::Credits::kDelay + 32);
    auto tune = vo::music.lock();
    ASSERT_TRUE(tune);
    EXPECT_EQ(tune->track, 6);
    EXPECT_EQ(room().count(vo::ObjectType::UVromer), 0) << "the submarine has gone";
    tune.reset();

    // Until the makers' line has risen well into the view.
    std::shared_ptr<vo::CreditText> makers;
    bool logoShown = false;
    int rolled = 0;
    for (; rolled < 2000 && !(makers && makers->getPosition().y() < -180.0f); ++rolled) {
        steps(1);
        if (auto logo = room().findFirst(vo::ObjectType::CreditsImg); logo && !logoShown && logo->getPosition().y() < -60.0f) {
            logoShown = true;
            shot(frame(), "logo");
        }
        if (!makers)
            for (const auto& entry : room().getObjectsOfType(vo::ObjectType::CreditText))
                if (auto line = std::dynamic_pointer_cast<vo::CreditText>(entry.lock()); line && line->getLine() == "KELVARN")
                    makers = line;
    }
    ASSERT_TRUE(makers);
    EXPECT_TRUE(logoShown);
    EXPECT_EQ(room().count(vo::ObjectType::CreditsImg), 2) << "the two heads (the logo has risen out of view)";
    makers.reset();
    shot(frame(), "credits");

    // On to "END", drawn every 30th step only: nobody looks meanwhile.
    app->setDrawInterval(30);
    int left = 8000;
    while (room().count(vo::ObjectType::Credits) > 0 && left-- > 0)
        steps(1);
    app->setDrawInterval(1);
    EXPECT_EQ(room().count(vo::ObjectType::Credits), 0) << "the credits end by themselves";
    EXPECT_EQ(room().count(vo::ObjectType::CreditText), 0);
    EXPECT_EQ(room().count(vo::ObjectType::UVromer), 1) << "a new flight";
    EXPECT_EQ(vo::statistics->recordingDisabled, 0);
    EXPECT_EQ(vo::statistics->getBlock().lifetimeTimePlayed, played) << "nothing was recorded meanwhile";
    steps(10);
    EXPECT_EQ(vo::statistics->getBlock().lifetimeTimePlayed, played + 10) << "recording again";

    // Again, and P ends them at once.
    for (int i = 0; i < 300 && !titleWaits(); ++i)
        steps(1);
    openMenu();
    cursorTo(vo::Options::kCreditsRow);
    tap(SDLK_x);
    ASSERT_EQ(room().count(vo::ObjectType::Credits), 1);
    steps(300);
    EXPECT_GT(room().count(vo::ObjectType::CreditText), 0);
    press(SDLK_p);
    EXPECT_EQ(room().count(vo::ObjectType::Credits), 0);
    EXPECT_EQ(room().count(vo::ObjectType::CreditText), 0);
    EXPECT_EQ(room().count(vo::ObjectType::UVromer), 1);
    EXPECT_EQ(vo::statistics->recordingDisabled, 0);
    const uint32_t after = vo::statistics->getBlock().lifetimeTimePlayed;
    steps(5);
    EXPECT_EQ(vo::statistics->getBlock().lifetimeTimePlayed, after + 5);

    endApp();
    EXPECT_EQ(problems(testenv::readFile("eng_Log.txt")), "");
}

} // namespace
