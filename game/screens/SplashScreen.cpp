/*
 * Runs the start-up sequence as a chain of alarms followed by a per-step dialog state machine. The
 * publisher logo shows for 60 steps and the maker logo for 30. The platform layer then connects,
 * and its sync is polled every step; checkSave runs only once the sync is done. checkSave loads
 * the record or offers a new one, shows the result through showDialog and sets state. step then
 * moves state on fire releases until finish. Whether the autosave notice or the unavailable
 * message comes last depends on gameData->saveReady.
 */
#include "game/screens/SplashScreen.h"

#include <string>

#include "engine/Log.h"
#include "game/framework/Achievements.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/SaveNotice.h"
#include "game/screens/SplashDialog.h"

namespace vo {

namespace {

// Alarm slots. The chain in onAlarm runs Publisher, Maker, Connect, Sync (re-armed until done),
// SaveCheck. LoadedShown then AutosaveShown is armed only after a save has loaded.
constexpr int kAlarmPublisher = 0;
constexpr int kAlarmMaker = 1;
constexpr int kAlarmSaveCheck = 2;
constexpr int kAlarmLoadedShown = 3;
constexpr int kAlarmAutosaveShown = 4;
constexpr int kAlarmConnect = 5;
constexpr int kAlarmSync = 6;

} // namespace

// onCreate gives the background this same batch, so the batch must be set here first.
SplashScreen::SplashScreen() : Object(ObjectType::SplashScreen) { batch = menuSpriteBatch; }

SplashScreen::~SplashScreen() = default;

void SplashScreen::finish()
{
    // finish can be reached from both step and onAlarm; the test before setting isDone keeps the
    // log line to the first call.
    if (!isDone)
        eng::logMessage(eng::LogLevel::Info, "Start-up sequence done");
    isDone = true;
}

// With no player controller this is false, so every state that waits for a release stays put.
bool SplashScreen::fireReleased() { return playerController && playerController->isFireReleased(); }

void SplashScreen::onCreate()
{
    depth = 0.5f;
    setPosition(0.0f, 0.0f);
    // A zero delay starts the chain, and the publisher logo is its first stage.
    setAlarm(kAlarmPublisher, 0);
    background = std::make_shared<Object>(ObjectType::Generic);
    background->batch = batch;
    background->depth = 0.25f;
    background->setScale(600.0f, 400.0f);
    background->setSprite("main_colors");
}

void SplashScreen::showDialog(const SplashDialog& shown)
{
    if (dialog) {
        dialog->destroy();
        dialog.reset();
    }
    if (!currentRoom)
        return;
    eng::logMessage(eng::LogLevel::Info, "Start-up dialog: " + shown.title);
    dialog = currentRoom->create<MissionUnlockMsg>(0.0f, 0.0f);
    // Reads lines[0] to lines[2], so every SplashDialog passed here needs at least three lines.
    dialog->showEvent(UnlockEvent{UnlockEvent::FreeDialog, 0, 0}, shown.title, shown.lines[0], shown.lines[1],
                      shown.lines[2], shown.prompt);
}

void SplashScreen::checkSave()
{
    showLogo = false;
    if (!gameData)
        return;
    // Only Exists and Missing are handled; any other result shows no dialog and leaves state
    // unchanged.
    const int exists = gameData->saveExists();
    if (exists == GameData::Exists) {
        if (gameData->load() == GameData::Loaded) {
            // A save that loads is no promise that the next one can be written (a folder made
            // read-only, a full disk): tried now, so that the notice after this dialog says so
            // instead of the autosave.
            gameData->saveReady = gameData->canSave() ? 1 : 0;
            if (gameData->wasRepaired()) {
                // Told, and answered by the player: no timer moves on from it.
                showDialog(SaveNotice::repaired(gameData->keptOriginal()));
                state = Acknowledge;
                return;
            }
            showDialog(SplashDialog::get(SplashDialog::Loaded));
            // After 60 steps kAlarmLoadedShown moves to Notice without a press. A release during
            // Acknowledge gets there sooner.
            setAlarm(kAlarmLoadedShown, 60);
            state = Acknowledge;
            return;
        }
        showDialog(SplashDialog::get(SplashDialog::LoadFailed));
        // The unreadable file is kept under another name and a new record is made in its
        // place; one that can not even be moved leaves saving unavailable.
        if (!gameData->setAsideSave().empty()) {
            // step offers a new record once the player releases fire on the error dialog.
            state = LoadFailed;
        } else {
            // With saveReady at 0, the Notice step shows the unavailable message instead of the
            // autosave notice.
            gameData->saveReady = 0;
            state = Acknowledge;
        }
    } else if (exists == GameData::Missing) {
        showDialog(SplashDialog::get(SplashDialog::CreateOffer));
        state = CreatePrompt;
    }
}

void SplashScreen::onAlarm(int index)
{
    switch (index) {
    case kAlarmPublisher:
        setSprite("tarrowby_logo");
        showLogo = true;
        setAlarm(kAlarmMaker, 60);
        break;
    case kAlarmMaker:
        setSprite("kelvarn_logo");
        showLogo = true;
        setAlarm(kAlarmConnect, 30);
        break;
    case kAlarmConnect: {
        const std::shared_ptr<Achievements>& platform = Achievements::instance();
        platform->connect();
        platform->beginSync();
        setAlarm(kAlarmSync, 1);
        break;
    }
    case kAlarmSync:
        // Checked once per step until the sync reports done; the save check is then armed with no
        // delay.
        if (Achievements::instance()->isSyncDone())
            setAlarm(kAlarmSaveCheck, 0);
        else
            setAlarm(kAlarmSync, 1);
        break;
    case kAlarmSaveCheck: checkSave(); break;
    case kAlarmLoadedShown:
        state = Notice;
        // This is the only place the autosave timer is armed. On the Created path the autosave
        // notice ends only on a release.
        setAlarm(kAlarmAutosaveShown, 60);
        break;
    case kAlarmAutosaveShown:
        // Only the autosave notice ends by itself; why saving fails waits for the player.
        if (state == AutosaveShown)
            finish();
        break;
    default: break;
    }
}

void SplashScreen::step()
{
    if (background)
        background->drawSprite(5);
    if (showLogo)
        drawSprite(0);

    switch (state) {
    // The write happens on the step after the release, in the Create state.
    case CreatePrompt:
        if (fireReleased())
            state = Create;
        break;
    case Create:
        if (gameData) {
            gameData->saveReady = 1;
            const int result = gameData->save(1);
            // Acknowledge follows either outcome; the saveReady value set here decides what Notice
            // shows next.
            state = Acknowledge;
            if (result == GameData::Saved) {
                gameData->saveReady = 1;
                showDialog(SplashDialog::get(SplashDialog::Created));
            } else {
                gameData->saveReady = 0;
                showDialog(SplashDialog::get(SplashDialog::CreateFailed));
            }
        }
        break;
    case Acknowledge:
        if (fireReleased())
            state = Notice;
        break;
    case Notice:
        // Notice lasts one step: it picks the closing dialog and moves on to a waiting state.
        if (gameData && gameData->saveReady == 1) {
            state = AutosaveShown;
            showDialog(SplashDialog::get(SplashDialog::Autosave));
        } else {
            state = Unsaved;
            showDialog(SaveNotice::unavailable());
        }
        break;
    case AutosaveShown:
    case Unsaved:
        if (fireReleased())
            finish();
        break;
    case LoadFailed:
        if (fireReleased()) {
            showDialog(SplashDialog::get(SplashDialog::CreateOffer));
            state = CreatePrompt;
        }
        break;
    default: break;
    }
}

} // namespace vo
