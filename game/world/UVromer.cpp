/*
 * Runs the title-screen vessel. It rises from kStartY until AlarmRisen stops it and shows the
 * mission panels, then waits idle for input. Up launches it, creating the player plane, spawner,
 * background parallax and camera; down opens the projector, and cancel closes the window. While it
 * moves it throws splash and drip particles at the sea line, and AlarmMusic restarts the music
 * whenever it is gone. The mission panels are held only weakly, and closePanels tells each live
 * one to close.
 */
#include "game/world/UVromer.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Music.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/Tutorial.h"
#include "game/player/Player.h"
#include "game/screens/MissionBlock.h"
#include "game/screens/Projector.h"
#include "game/world/BGParallax.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

// Sets the value only when the camera group is alive and carries a shader.
void setPostUniform(const std::string& name, const eng::Vector4f& value)
{
    std::shared_ptr<eng::Group> group = cameraGroup.lock();
    if (!group)
        return;
    if (std::shared_ptr<eng::Shader> shader = group->getComponent<eng::Shader>())
        shader->setUniform(name, value);
}


bool tutorialFlight()
{
    return gameData && gameData->playTutorial() != 0;
}

} // namespace

UVromer::UVromer() : Object(ObjectType::UVromer) {}

UVromer::~UVromer()
{
    closePanels();
    for (std::weak_ptr<Object>& panel : missionPanels)
        panel.reset();
}

void UVromer::closePanels()
{
    // onDestroy is called directly on each panel that still exists; panels already gone are
    // skipped.
    for (std::weak_ptr<Object>& ref : missionPanels)
        if (std::shared_ptr<Object> panel = ref.lock())
            panel->onDestroy();
}

void UVromer::onCreate()
{
    holdFire = false;
    projectorDown = 0; // a new flight: the enemies' cosmetic particles come back
    setSprite("uvromer");
    setDepth(-7.0f);
    setPosition(0.0f, kStartY);
    velocity.y() = kRiseSpeed;
    setAlarm(AlarmRisen, kRiseSteps);
    setAlarm(AlarmMusic, 0);
    if (statistics) {
        statistics->beginFlight();
        statistics->chooseActiveMissions(statistics->currentParts());
    }
    // A tutorial flight turns missions off and adds the tutorial overlay.
    if (tutorialFlight() && currentRoom) {
        if (statistics)
            statistics->missionsDisabled = 1;
        currentRoom->create<Tutorial>(eng::Vector2f(0.0f, 0.0f));
    }
}

bool UVromer::isIdle() const
{
    if (launched)
        return false;
    // Movement counts as stopped below 1e-5 in either axis, so idling begins only after AlarmRisen
    // zeroes the velocity.
    if (std::fabs(velocity.x()) > 1e-5f || std::fabs(velocity.y()) > 1e-5f)
        return false;
    if (!currentRoom)
        return true;
    return !currentRoom->findFirst(ObjectType::Screen) && currentRoom->count(ObjectType::Options) == 0 &&
           currentRoom->count(ObjectType::Credits) == 0;
}

void UVromer::step()
{
    // Whenever the music object is gone, the music alarm is rearmed.
    if (!music.lock())
        setAlarm(AlarmMusic, 0);

    setPostUniform("healthRadius", eng::Vector4f(16.0f, 16.0f, 1.6f, 0.0f));
    setPostUniform("playerPosition", eng::Vector4f(1.0f, 1.0f, 0.0f, 0.0f));

    if (velocity.y() != 0.0f && currentRoom) {
        Room& room = *currentRoom;
        const float x = getPosition().x() + rng().nextSigned() * 200.0f;
        // While the vessel moves, a "splashSub" forms each step within ±200 units of it on the sea
        // line.
        std::shared_ptr<FxParticle> splash = room.create<FxParticle>(eng::Vector2f(x, 0.0f));
        splash->setup("splashSub");
        for (int i = 0; i < 2; ++i) {
            std::shared_ptr<FxParticle> drip = room.create<FxParticle>(eng::Vector2f(0.0f, 0.0f));
            drip->setup("drip");
            const eng::Vector2f s = splash->getPosition();
            // Each drip starts within ±20 units of the splash, with vx one eighth of that offset
            // and vy from -3 to -4 upward. It is placed one step along that motion from the sea
            // line.
            const float tx = s.x() + rng().nextSigned() * 20.0f;
            const float vy = -3.0f - rng().nextUnit();
            const float vx = (tx - s.x()) * 0.125f;
            drip->velocity = eng::Vector2f(vx, vy);
            drip->setPosition(tx + vx, vy);
        }
    }

    if (isIdle() && playerController) {
        const eng::Vector2f axes = *playerController->getAxes();
        // The first up input locks in the launch: isIdle is false from then on, and the removal
        // alarm and the sink speed take over.
        if (axes.y() < 0.0f) {
            launched = true;
            setAlarm(AlarmRemove, kRemoveAfterLaunch);
            velocity.y() = kSinkSpeed;
            launch();
        } else if (axes.y() > 0.0f && !tutorialFlight() && currentRoom &&
                   currentRoom->count(ObjectType::Options) == 0) {
            std::shared_ptr<Projector> projector = currentRoom->create<Projector>(eng::Vector2f(0.0f, 0.0f));
            projector->openedFromTitle = 1;
            closePanels();
        } else if (playerController->isKeyDown(inputBindings.cancel)) { // held now, not this step's record
            if (window)
                window->close();
        }
    }

    drawSprite(0);
}

void UVromer::onAlarm(int index)
{
    switch (index) {
    case AlarmRemove:
        destroy();
        break;
    case AlarmRisen: {
        velocity = eng::Vector2f(0.0f, 0.0f);
        if (statistics)
            statistics->notifyLaunch();
        if (tutorialFlight() || !currentRoom)
            break;
        // The panels are kept as weak references, so they can go away on their own without this
        // object keeping them alive.
        const std::array<std::shared_ptr<MissionBlock>, 3> panels = MissionBlock::showActiveMissions();
        for (size_t i = 0; i < missionPanels.size(); ++i)
            missionPanels[i] = panels[i];
        break;
    }
    case AlarmMusic:
        // Music starts only when none is playing and neither options nor credits are open.
        if (!music.lock() && currentRoom && currentRoom->count(ObjectType::Options) == 0 &&
            currentRoom->count(ObjectType::Credits) == 0)
            startMusic();
        break;
    default:
        break;
    }
}

void UVromer::launch()
{
    if (statistics)
        statistics->missionsDisabled = tutorialFlight() ? 1 : 0;
    closePanels();
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    // The plane is made first because the statistics, the back controller, the spawner and the
    // camera are all handed it.
    std::shared_ptr<Player> plane = room.create<Player>(eng::Vector2f(0.0f, 0.0f));
    eng::logMessage(eng::LogLevel::Info, "Plane launched: " + plane->bodyName + " / " + plane->engineName + " / " +
                                             plane->weaponName);
    if (statistics)
        statistics->beginRun(plane);
    if (std::shared_ptr<BackController> back = BackController::instance.lock())
        back->setPlayer(plane);
    std::shared_ptr<SpawnCoordinator> spawner = room.create<SpawnCoordinator>(eng::Vector2f(0.0f, 0.0f));
    spawner->setTarget(plane);
    room.create<BGParallax>(eng::Vector2f(0.0f, 0.0f));
    // gameCamera is the global that explosions add their shake to.
    gameCamera = room.create<CameraBehaviour>(eng::Vector2f(0.0f, 0.0f));
    gameCamera->setPlayer(plane);
    gameCamera->setCameraGroup(cameraGroup);
}

void UVromer::startMusic()
{
    if (!currentRoom)
        return;
    std::shared_ptr<Music> run = currentRoom->create<Music>(eng::Vector2f(0.0f, 0.0f));
    music = run;
    if (statistics) {
        const uint8_t* parts = statistics->lastUsedParts();
        // The first three entries of the last used parts are passed to the music.
        run->setPlaneParts(parts[0], parts[1], parts[2]);
    }
}

} // namespace vo
