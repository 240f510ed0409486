#pragma once
// The program's application object: starts the engine services in their fixed order, turns
// frames of any length into fixed game steps of 1/30 s, and shuts everything down in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Timer.h"
#include "game/framework/GameContent.h"

namespace vo {

class AudioController;
class BackController;
class Room;

// The application is also the run's content (vo::gameContent): the active play mode's enemy
// records and settings, the effect definitions and their trees.
class Volandros : public eng::Application, public GameContent {
public:
    // The frame's constants.
    static constexpr double kMaxFrame = 1.0 / 15.0;
    static constexpr double kStep = 1.0 / 30.0;
    static constexpr float kSlowStep = 0.3f;
    // Frames content loading runs before the splash sequence; the loading bar's divisor.
    static constexpr int kLoadingFrames = 121;

    // The shader programs loading builds, a frame per row. Each program is built under each of
    // the row's sets of defines (joined; empty for none): a sprite batch's also under the batch's
    // upright define, the water under each band's.
    struct WarmUpRow {
        const char* file;
        const char* vertex;
        const char* fragment;
        std::vector<std::string> defineSets;
    };
    static const std::vector<WarmUpRow>& warmUpRows();

    explicit Volandros(std::string dataRoot = "../data/");
    ~Volandros() override;

    void start() override;
    void end() override;
    // One frame: at most two fixed steps, one window update after a frame that stepped, and
    // once start-up has finished a sleep until the next step is due. Time left over after the
    // steps counts toward the next frame; only what the clamp cuts off is dropped.
    void update() override;
    bool isDone() override { return done; }

    // Replaces the back controller (the old one is released first) and sets the new one up.
    void createBackController();
    // Start-up's content phase: the loading room, every asset one frame at a time, the shared
    // sheets and batches, the game data and sound, the splash sequence. Returns at the first
    // frame after which the program is done.
    void loadContent();
    // Fills the sixteen palettes and their names and sets the background colour.
    static void loadPalettes();

    // out = root[section][key] of the active enemies file, converted to float or int. The
    // application is reached through vo::applicationRef, whatever object this is called on.
    // Without an application or file the value reads as null (0); a value of another JSON
    // type is logged naming the file and leaves out as it was.
    void getEnemyFloat(float& out, const std::string& section, const std::string& key) const;
    void getEnemyInt(int& out, const std::string& section, const std::string& key) const;
    // root[section][key] of the active enemies file as text ("" when absent or no text).
    std::string getEnemyString(const std::string& section, const std::string& key) const;

    // What stopped start-up from making the game (a missing atlas, say); empty when nothing did.
    // The program says it on stderr and exits with status 1.
    const std::string& getFailure() const { return failure; }

    const std::shared_ptr<Room>& getRoom() const { return room; }
    const std::shared_ptr<BackController>& getBackController() const { return backController; }
    const std::shared_ptr<AudioController>& getAudioController() const { return audioController; }
    bool isSleepEnabled() const { return sleepEnabled; }
    double getFrameTime() const { return frameTime; }

    // Seams. The idle sleep in seconds (whole milliseconds of eng::Thread::sleep unless replaced); the room the frame drives
    // (also made the current room); the names of the start-up and shutdown stages as each one
    // finishes.
    void setSleeper(std::function<void(float)> sleeper) { sleep = std::move(sleeper); }
    void setRoom(std::shared_ptr<Room> newRoom);
    void setSleepEnabled(bool on) { sleepEnabled = on; }
    // Seam: the window is updated (scene, events, drawing) after every nth frame that stepped
    // only; 1, the default, is every one. Long runs without a viewer step faster this way.
    void setDrawInterval(int frames) { drawInterval = frames > 1 ? frames : 1; }
    using StageObserver = std::function<void(const std::string&)>;
    void setStageObserver(StageObserver observer) { stageObserver = std::move(observer); }

private:
    void step();
    // One loading frame; false once the program is done.
    bool loadingFrame();
    // The loading phases, each running one frame per item; false once the program is done.
    bool warmUpShaders();
    bool loadImages();
    bool loadMusic();
    bool loadSounds();
    bool loadDataFiles();
    bool loadAtlases();
    bool makeSpriteBatches();
    // Fetches one file through the resource manager as the type and lets go of it (it stays in
    // the cache); one frame.
    bool fetchItem(const std::string& path, int type);
    void fail(const std::string& message);
    void stage(const char* name) const
    {
        if (stageObserver)
            stageObserver(name);
    }

    std::shared_ptr<Room> room;
    std::shared_ptr<BackController> backController;
    std::shared_ptr<AudioController> audioController;
    bool sleepEnabled = false;
    int drawInterval = 1;
    int framesSinceDraw = 0;
    bool done = false;
    eng::Timer frameTimer;
    double frameTime = 0.0;
    double carried = 0.0; // time past the last step when frameTimer was restarted
    std::string failure;

    std::string dataRoot;
    std::function<void(float)> sleep;
    StageObserver stageObserver;
};

} // namespace vo
