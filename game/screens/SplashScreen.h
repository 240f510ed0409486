#pragma once
// The start-up sequence (object type 43), made by content loading at (0, 0) in the loading room
// once everything is loaded: the publisher's and the maker's logos, the connection of the
// platform layer, then the save check with its dialogs (loaded, created, or what went wrong)
// and the autosave notice. Loading runs frames until isDone is set.
//
// A save file that exists but can not be loaded is not a dead end: after the error dialog it is
// kept under a new name beside its place (GameData::setAsideSave) and a new record is created
// as on a first start. A record that loads only after values were brought into range is told
// as repaired, and waits for the player. When the file can not be moved, or a new record can
// not be written, or a loaded one could not be saved again, the player is told why (no space
// left, a folder the game can not write, or an entry in the way of the save) instead of the
// autosave notice, and goes on to play without saving.
#include <memory>

#include "game/framework/Object.h"

namespace vo {

class MissionUnlockMsg;
struct SplashDialog;

class SplashScreen : public Object {
public:
    // The dialog steps of the per-step code.
    enum State {
        Idle = 0,          // before the save check
        CreatePrompt = 1,  // "CREATE SAVE FILE" waits for a fire release
        Create = 3,        // the new record is written in this step
        Acknowledge = 4,   // a result dialog waits for a fire release
        Notice = 5,        // the autosave notice or the why-saving-fails message is shown in this step
        AutosaveShown = 6, // the autosave notice waits for a fire release
        LoadFailed = 7,    // the load error dialog waits for a fire release, then a new record is made
        Unsaved = 8,       // the why-saving-fails message waits for a fire release; play goes on unsaved
    };

    SplashScreen();
    ~SplashScreen() override;

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;

    int state = Idle;
    bool isDone = false;
    bool showLogo = false;
    // Full-view colour rectangle; a plain sprite holder drawn by the splash alone.
    std::shared_ptr<Object> background;
    std::shared_ptr<MissionUnlockMsg> dialog;

private:
    // The dialog on screen is replaced by a free dialog showing this one.
    void showDialog(const SplashDialog& shown);
    void checkSave();
    // Sets isDone, saying so in the log once.
    void finish();
    static bool fireReleased();
};

} // namespace vo
