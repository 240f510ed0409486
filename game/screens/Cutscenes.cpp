/*
 * Plays the seven story scenes step by step. `play` starts a scene or queues it, and `start`
 * resets every actor's start values and recreates the backdrop. Each step grants the scene's
 * achievement, runs that scene's routine, then draws the backdrop and the border and advances the
 * step counter. Each routine moves its pieces by fixed amounts per step, changes phase at
 * step-count thresholds and ends with `next`, which starts the queued scene or destroys the
 * object. Every piece is drawn through this object's own sprite, with a falling layer counter
 * ordering the pieces of one step.
 */
#include "game/screens/Cutscenes.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/audio/Speaker.h"
#include "game/framework/Achievements.h"
#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/world/Effects.h"
#include "game/screens/ScreenKit.h"

namespace vo {

namespace {

// Indexed by the `Piece` enum, so both must keep the same order. Entries 16 and 17 share one
// sprite: the right dust is that sprite drawn mirrored, with x scale -1.
const char* const kPieceNames[Cutscenes::kPieceCount] = {
    "sprReflection",     "sprRadar",           "sprRadarLine",      "sprWaterLine",       "sprIncomingDot",
    "sprLuitenant",      "sprCommander",       "sprCaptain",        "sprChains",          "sprChainCenter",
    "sprClaw",           "sprChainRight",      "sprChainLeft",      "sprClawOpenBack",    "sprCrate",
    "sprClawOpenFront",  "sprDustLeft",        "sprDustLeft",       "sprLargeCrate",      "sprProfessorBody",
    "sprProfessorArms",  "sprBoatCloudsBack",  "sprBoatCloudsFront", "sprBoatExplosion",  "sprBoat",
    "sprAceSmoke",       "sprAceFront",        "sprAceBack",        "sprWater",           "sprSubShadow",
    "sprSubSmoke",       "sprSubBack",         "sprSubFront",       "sprQuorvell",        "sprBlimpClouds",
    "sprBlimbSmoke",     "sprBlimpZoom",       "sprBlimpCloudsZoom", "sprBlimb",          "sprPeople",
    "sprLight",          "sprProfessorBack",   "sprCore",           "sprCorePart",        "sprLensFlare",
    "sprProfessorDiabolic", "sprGeneralSalute", "sprLuitenantSalute", "sprProfessorSalute", "sprMedal",
};

// Piece indices.
enum Piece {
    // Values count up from 0 in the order of `kPieceNames`, so `piece(index)` names the matching
    // sprite.
    Reflection = 0, Radar, RadarLine, WaterLine, IncomingDot, Luitenant, Commander, Captain, Chains, ChainCenter,
    Claw, ChainRight, ChainLeft, ClawOpenBack, Crate, ClawOpenFront, DustLeft, DustRight, LargeCrate, ProfessorBody,
    ProfessorArms, BoatCloudsBack, BoatCloudsFront, BoatExplosion, Boat, AceSmoke, AceFront, AceBack, Water,
    SubShadow, SubSmoke, SubBack, SubFront, Quorvell, BlimpClouds, BlimbSmoke, BlimpZoom, BlimpCloudsZoom, Blimb,
    People, Light, ProfessorBack, Core, CorePart, LensFlare, ProfessorDiabolic,
};

// A bare sprite holder for the backdrop.
class Backdrop : public Object {
public:
    // Only holds the coloured backdrop sprite; the cutscene positions and draws it itself every
    // step.
    Backdrop() : Object(ObjectType::Generic) {}
};

// One entry per scene; -1 means the scene grants no achievement.
constexpr int kAchievements[Cutscenes::kSceneCount] = {-1, 7, 4, 5, 6, 0, 1};
// X scale that stretches a one-pixel water line across the whole view.
constexpr float kWide = 100000.0f;

} // namespace

// Pieces are drawn through this object, so its batch is the cutscene sheet's batch.
Cutscenes::Cutscenes() : Object(ObjectType::Cutscenes)
{
    batch = cutsceneSpriteBatch;
    eng::logMessage(eng::LogLevel::Info, "Cutscene created");
}

// The backdrop is a separate room object and does not go away with this one, so it is destroyed
// here too.
Cutscenes::~Cutscenes()
{
    eng::logMessage(eng::LogLevel::Info, "destroyed Cutscene");
    if (backdrop)
        backdrop->destroy();
}

// Out-of-range scenes get -1, the same value as a scene without an achievement.
int Cutscenes::achievementOf(int scene)
{
    return scene >= 0 && scene < kSceneCount ? kAchievements[scene] : -1;
}

void Cutscenes::play(int scene)
{
    // A bad number never stops a running scene; only an object with nothing playing removes
    // itself.
    if (scene < 0 || scene >= kSceneCount) {
        eng::logMessage(eng::LogLevel::Error, "Cutscene " + std::to_string(scene) + " does not exist");
        if (!playing)
            destroy();
        return;
    }
    started = 1;
    // While a scene runs, the new one waits in the queue; `next` takes it up when the current
    // scene ends.
    if (playing) {
        queue.push_back(scene);
    } else {
        currentScene = scene;
        start();
    }
    playing = 1;
}

void Cutscenes::next()
{
    if (queue.empty()) {
        destroy();
        return;
    }
    // The front is read into `currentScene` before `start`, which reads it, and popped afterwards.
    currentScene = queue.front();
    start();
    queue.pop_front();
}

void Cutscenes::start()
{
    // Scene routines branch on `phase` and `stepCounter`, so both must start from 0 for every
    // scene.
    phase = 0;
    stepCounter = 0;
    backdropFrame = 0;
    if (std::shared_ptr<AudioController> sounds = audio.lock()) {
        std::shared_ptr<eng::Speaker> music = sounds->hangarMusic.lock();
        if (music && !music->isPlaying()) {
            // The music plays at 80% of the background-music setting: 50% gives 0.5 * 0.8 = 0.4.
            music->setVolume(static_cast<float>(bgmVolumePercent()) / 100.0f * 0.8f);
            music->play();
        }
    }

    // Start values of every scene's actors.
    reflectionX = 0.0f;
    radarX = 200.0f;
    radarY = 196.0f;
    // `sweep` is kept in radians and converted back to degrees for drawing the line.
    sweep = 2.4f * kRadiansPerDegree;
    dotDistance = 124.0f;
    dotBearing = 3.6f;
    lieutenantX = commanderX = captainX = 0.0f;

    chainsX = 0.0f;
    clawAngle = -24.0f;
    clawTarget = 12.0f;
    clawX = -100.0f;
    crateY = 102.0f;
    crateSpeed = 0.0f;
    chainY = 102.0f;
    chainSpeed = 0.0f;
    bodyY = armsY = 0.0f;
    dustTimer = 0.0f;
    dustSpread = 32.0f;
    landed = 0;

    boatX = 4.0f;
    explosionX = -4.0f;
    cloudsX = 0.0f;

    // Scenes 3 and 4 reuse the `front`, `back` and `smoke` fields with their own start points;
    // only scene 4 sets `water`.
    if (currentScene == 3) {
        front = eng::Vector2f(215.0f, 136.0f);
        back = eng::Vector2f(267.0f, 162.0f);
        smoke = eng::Vector2f(231.0f, 95.0f);
        cloudsY = 160.0f;
    } else if (currentScene == 4) {
        water = eng::Vector2f(200.0f, 20.0f);
        smoke = eng::Vector2f(272.0f, 128.0f);
        back = eng::Vector2f(163.0f, 232.0f);
        front = eng::Vector2f(132.0f, 91.0f);
    } else {
        smoke = eng::Vector2f(300.0f, 180.0f);
        cloudsY = 0.0f;
    }
    blimp = eng::Vector2f(300.0f, 180.0f);
    blimpZoom = 1.0f;
    cloudsZoom = 1.0f;
    portraitFrame = 0.0f;

    professorX = 300.0f;
    lightX = 300.0f;
    flareAngle = 0.0f;
    diabolicY = 0.0f;

    // The name array is refilled on every start from the constant table.
    for (int i = 0; i < kPieceCount; ++i)
        pieceNames[static_cast<size_t>(i)] = kPieceNames[i];

    // One backdrop at a time: the one of a scene that ended goes with it.
    if (backdrop)
        backdrop->destroy();
    backdrop.reset();
    // Without a room no backdrop is made, and `step` then draws none.
    if (currentRoom) {
        backdrop = currentRoom->create<Backdrop>(0.0f, 0.0f);
        backdrop->depth = 0.52f;
        backdrop->setScale(600.0f, 400.0f);
        backdrop->batch = menuSpriteBatch;
        backdrop->setSprite("main_colors");
    }
}

// The hangar music stops only when no Screen-type object is left in the room; otherwise it keeps
// playing.
void Cutscenes::onDestroy()
{
    // "destroyed Cutscene" is said once, by the destructor, which every cutscene reaches.
    if (backdrop)
        backdrop->destroy();
    if (currentRoom && currentRoom->count(ObjectType::Screen) == 0)
        if (std::shared_ptr<AudioController> sounds = audio.lock())
            if (std::shared_ptr<eng::Speaker> music = sounds->hangarMusic.lock())
                music->stop();
}

// Same x and y scale.
void Cutscenes::drawPiece(const std::string& name, int frame, float x, float y, float scale, int count, float angle)
{
    drawPiece(name, frame, x, y, scale, scale, count, angle);
}

void Cutscenes::drawPiece(const std::string& name, int frame, float x, float y, float scaleX, float scaleY, int count,
                          float angle)
{
    // Frame -1 cycles by the step counter: with count 3 at step 7 it shows frame 7 % 3 = 1. A
    // count of 0 or less gives frame 0.
    if (frame == -1)
        frame = count > 0 ? stepCounter % count : 0;
    // Sprite names are the piece name plus the frame number, e.g. "sprClaw" frame 0 becomes
    // "sprClaw0".
    setSprite(name + std::to_string(frame));
    const eng::Radian a = eng::Radian::fromDegrees(angle);
    setDirection(std::cos(a.value), std::sin(a.value));
    setScale(scaleX, scaleY);
    const eng::Vector2f origin = ScreenKit::viewOrigin();
    setPosition(origin.x() + x, origin.y() + y);
    // The layer falls by one per piece. With `layer` reset to -200, the first piece gets (-201 -
    // 1000) * -0.0005 = 0.6005 and the second 0.601, so each later piece has a larger depth.
    layer -= 1;
    depth = static_cast<float>(layer - 1000) * -0.0005f;
    drawSprite(0);
}

void Cutscenes::step()
{
    // Nothing is drawn before `play` starts a scene or once the object is destroyed.
    if (!playing || destroyed)
        return;
    // Resetting the layer makes the depths of every step start from the same value.
    layer = -200;
    const int scene = currentScene;
    const int achievement = achievementOf(scene);
    // The unlock is requested on every step the scene plays, not only on its first step.
    if (achievement >= 0)
        Achievements::instance()->unlock(achievement);
    switch (scene) {
    case 0: sceneArrival(); break;
    case 1: sceneFirstPart(); break;
    case 2: sceneBoat(); break;
    case 3: sceneAce(); break;
    case 4: sceneSubmarine(); break;
    case 5: sceneBlimp(); break;
    case 6: sceneAllParts(); break;
    default: break;
    }
    if (backdrop) {
        const eng::Vector2f origin = ScreenKit::viewOrigin();
        // The backdrop is centred in the view, falling back to a 600x400 view without a room.
        const eng::Vector2i size = currentRoom ? currentRoom->getViewSize() : eng::Vector2i(600, 400);
        backdrop->setPosition(origin.x() + static_cast<float>(size.x()) * 0.5f,
                              origin.y() + static_cast<float>(size.y()) * 0.5f);
        backdrop->drawSprite(backdropFrame);
    }
    // The border goes through `drawPiece` last, so it gets the last layer of the step.
    drawPiece("sprBorder", 0, 0.0f, 0.0f);
    // When the scene routine called `next` during this step, `start` has set the counter to 0, so
    // the new scene's first step sees 1.
    stepCounter += 1;
}

void Cutscenes::sceneArrival()
{
    backdropFrame = 2;
    if (phase == 0) {
        drawPiece(piece(Reflection), 0, reflectionX, 0.0f);
        // The dot frame advances every few steps: step 20 gives int(6.0) % 8 = 6. The dot sits at
        // a polar offset from the radar centre, and that offset shrinks by 0.3 per step, from 124
        // to about 94 when phase 0 ends after step 100.
        drawPiece(piece(IncomingDot), static_cast<int>(static_cast<float>(stepCounter) * 0.3f) % 8,
                  radarX + dotDistance * std::cos(dotBearing), radarY + dotDistance * std::sin(dotBearing));
        drawPiece(piece(Radar), 0, radarX, radarY);
        // The line is drawn 500 px out along the sweep with x scale -1000, rotated to the sweep in
        // degrees; the sweep turns 0.2 radians per step.
        drawPiece(piece(RadarLine), 0, radarX + 500.0f * std::cos(sweep), radarY + 500.0f * std::sin(sweep), -1000.0f,
                  2.0f, 1, sweep * kDegreesPerRadian);
        if (dotDistance > 0.0f)
            dotDistance -= 0.3f;
        sweep += 0.2f;
        radarX += 0.2f;
        reflectionX -= 0.2f;
        if (stepCounter > 100)
            phase = 1;
    } else {
        drawPiece(piece(Luitenant), 0, lieutenantX, 0.0f);
        drawPiece(piece(Commander), 0, commanderX, 0.0f);
        drawPiece(piece(Captain), 0, captainX, 0.0f);
        lieutenantX -= 0.2f;
        captainX -= 0.1f;
        commanderX += 0.2f;
        if (stepCounter > 170)
            next();
    }
}

void Cutscenes::sceneFirstPart()
{
    backdropFrame = 5;
    if (phase == 0) {
        drawPiece(piece(Chains), 0, chainsX, chainY);
        const float hook = chainY - 102.0f;
        // From x -100 at 8 px per step, the claw reaches 300 after 50 steps. Meanwhile the chain
        // ends animate through 2 or 3 frames.
        if (clawX < 300.0f) {
            clawX += 8.0f;
            chainsX -= 12.0f;
            drawPiece(piece(ChainCenter), -1, 0.0f, hook, 1.0f, 2);
            drawPiece(piece(Claw), 0, clawX, chainY, 1.0f, 1, -clawAngle);
            drawPiece(piece(ChainRight), -1, 0.0f, hook, 1.0f, 3);
            drawPiece(piece(ChainLeft), -1, 0.0f, hook, 1.0f, 3);
        } else if (clawTarget != 0.0f || clawAngle > 1.0f) {
            // The claw first eases toward 12 degrees by 40% of the gap per step. Once it passes
            // 11, the target drops to 0, and once the angle is at or below 1 the third branch
            // opens the claw.
            if (clawAngle > clawTarget - 1.0f && clawTarget == 12.0f)
                clawTarget = 0.0f;
            clawAngle += (clawTarget - clawAngle) * 0.4f;
            drawPiece(piece(ChainCenter), 0, 0.0f, hook);
            drawPiece(piece(Claw), 0, clawX, chainY, 1.0f, 1, -clawAngle);
            drawPiece(piece(ChainRight), 0, 0.0f, hook);
            drawPiece(piece(ChainLeft), 0, 0.0f, hook);
        } else {
            drawPiece(piece(ChainCenter), 0, 0.0f, hook);
            drawPiece(piece(ClawOpenBack), 0, clawX, chainY);
            drawPiece(piece(Crate), 0, clawX, crateY);
            drawPiece(piece(ClawOpenFront), 0, clawX, chainY);
            drawPiece(piece(ChainRight), 0, 0.0f, hook);
            drawPiece(piece(ChainLeft), 0, 0.0f, hook);
            // The claw stays at 300 while the crate falls with a speed that grows by 2 each step.
            clawX = 300.0f;
            crateSpeed += 2.0f;
            crateY += crateSpeed;
        }
        // After step 80 the chain accelerates upward, and `hook` lifts the chain pieces with it.
        if (stepCounter > 80) {
            chainSpeed -= 2.0f;
            chainY += chainSpeed;
        }
        if (stepCounter > 100) {
            phase = 1;
            // The large crate of phase 1 starts 200 px above the ground, falling at 20.
            crateY = 200.0f;
            crateSpeed = 20.0f;
        }
    } else if (phase == 1) {
        // With `dustTimer` starting at 1 and falling by 0.2, the dust shows for about five steps,
        // its two halves moving 8 px further apart each step.
        if (dustTimer > 0.0f) {
            drawPiece(piece(DustLeft), 0, 311.0f - dustSpread, 255.0f);
            drawPiece(piece(DustRight), 0, 311.0f + dustSpread, 255.0f, -1.0f, 1.0f, 1, 0.0f);
            dustTimer -= 0.2f;
            dustSpread += 8.0f;
        }
        // `crateY` is the height above the ground. Below 0 the crate bounces with 30% of its speed
        // reversed: speed 40 becomes -12, then the speed step makes it -11 and lifts the crate to
        // 11. Dust starts only on the first landing.
        if (crateY < 0.0f) {
            if (!landed) {
                landed = 1;
                dustTimer = 1.0f;
                dustSpread = 32.0f;
            }
            crateSpeed *= -0.3f;
            crateY = 0.0f;
        }
        crateSpeed += 1.0f;
        crateY -= crateSpeed;
        drawPiece(piece(LargeCrate), 0, 311.0f, 255.0f - crateY);
        if (stepCounter > 140)
            phase = 2;
    } else {
        drawPiece(piece(ProfessorBody), 0, 0.0f, bodyY);
        drawPiece(piece(ProfessorArms), 0, 0.0f, armsY);
        bodyY += 0.05f;
        armsY -= 0.1f;
        if (stepCounter > 200)
            next();
    }
}

// A single phase of 80 steps. The back clouds move at half the front clouds' speed.
void Cutscenes::sceneBoat()
{
    backdropFrame = 5;
    drawPiece(piece(WaterLine), 0, 0.0f, 219.0f, kWide, 1.0f, 1, 0.0f);
    drawPiece(piece(BoatCloudsBack), 0, cloudsX * 0.5f, 0.0f);
    drawPiece(piece(BoatCloudsFront), 0, cloudsX, -80.0f);
    drawPiece(piece(BoatExplosion), 0, explosionX, 0.0f);
    drawPiece(piece(Boat), 0, boatX, 0.0f);
    explosionX += 0.1f;
    cloudsX -= 2.0f;
    boatX -= 0.1f;
    if (stepCounter > 80)
        next();
}

// The clouds rise 1 px per step; the back layer sits at half their height.
void Cutscenes::sceneAce()
{
    backdropFrame = 5;
    drawPiece(piece(BoatCloudsBack), 0, 0.0f, cloudsY * 0.5f);
    drawPiece(piece(BoatCloudsFront), 0, -40.0f, cloudsY);
    drawPiece(piece(AceSmoke), 0, smoke.x(), smoke.y());
    drawPiece(piece(AceFront), 0, front.x(), front.y());
    drawPiece(piece(AceBack), 0, back.x(), back.y());
    cloudsY -= 1.0f;
    smoke.x() -= 0.1f;
    front += eng::Vector2f(-0.1f, 0.1f);
    back += eng::Vector2f(0.1f, 0.05f);
    if (stepCounter > 80)
        next();
}

// Same timing and drift as the ace scene, with water moving right 0.2 px per step.
void Cutscenes::sceneSubmarine()
{
    backdropFrame = 5;
    drawPiece(piece(Water), 0, water.x(), water.y());
    drawPiece(piece(SubShadow), 0, 0.0f, 102.0f);
    drawPiece(piece(SubSmoke), 0, smoke.x(), smoke.y());
    drawPiece(piece(SubBack), 0, back.x(), back.y());
    drawPiece(piece(SubFront), 0, front.x(), front.y());
    water.x() += 0.2f;
    smoke.x() -= 0.1f;
    front += eng::Vector2f(-0.1f, 0.1f);
    back += eng::Vector2f(0.1f, 0.05f);
    if (stepCounter > 80)
        next();
}

void Cutscenes::sceneBlimp()
{
    // During the flash phase the frame is chosen below and must not be overwritten here.
    if (phase != 2)
        backdropFrame = 5;
    if (phase == 0) {
        if (stepCounter < 20)
            drawPiece(piece(WaterLine), 0, 0.0f, 240.0f, kWide, 1.0f, 1, 0.0f);
        // For 16 steps the zoom grows slowly, then by 4 per step. The portrait grows at (step -
        // 15) * 0.028571429, which reaches 1.0 at step 50.
        if (stepCounter < 16) {
            blimpZoom += 0.05f;
            cloudsZoom += 0.05f;
        } else {
            blimpZoom += 4.0f;
            cloudsZoom += 4.0f;
            drawPiece(piece(Quorvell), static_cast<int>(portraitFrame), 300.0f, 200.0f,
                      static_cast<float>(stepCounter - 15) * 0.028571429f);
        }
        drawPiece(piece(BlimpZoom), 0, blimp.x(), blimp.y(), blimpZoom);
        drawPiece(piece(BlimpCloudsZoom), 0, 300.0f, 200.0f, cloudsZoom);
        if (stepCounter > 50) {
            phase = 1;
            // The counter restarts so the phase-1 and flash thresholds count from this point.
            stepCounter = 0;
        }
    } else if (phase == 1) {
        // `portraitFrame` grows by 0.3 per step up to 15, and the modulo keeps the shown frame
        // within 0..14.
        drawPiece(piece(Quorvell), static_cast<int>(portraitFrame) % 15, 300.0f, 200.0f);
        if (portraitFrame < 15.0f)
            portraitFrame += 0.3f;
        if (stepCounter > 50)
            phase = 2;
    } else if (phase == 2) {
        // The flash.
        if (stepCounter <= 55) {
            backdropFrame = 2;
        } else if (stepCounter <= 65) {
            backdropFrame = 7;
        } else {
            backdropFrame = 5;
            phase = 3;
        }
    } else {
        drawPiece(piece(BlimpClouds), 0, 0.0f, cloudsY);
        drawPiece(piece(BlimbSmoke), 0, smoke.x(), smoke.y());
        drawPiece(piece(Blimb), 0, blimp.x(), blimp.y());
        cloudsY -= 0.1f;
        blimp.y() += 0.2f;
        smoke.y() += 0.1f;
        drawPiece(piece(People), 0, 0.0f, 0.0f);
        if (stepCounter > 140)
            next();
    }
}

void Cutscenes::sceneAllParts()
{
    if (phase == 0) {
        backdropFrame = 2;
        drawPiece(piece(Light), 0, lightX, 200.0f);
        drawPiece(piece(ProfessorBack), 0, professorX, 200.0f);
        professorX -= 0.1f;
        lightX += 0.1f;
        if (stepCounter > 30)
            phase = 1;
    } else if (phase == 1) {
        backdropFrame = 5;
        drawPiece(piece(Core), 0, 0.0f, 0.0f);
        // From step 46 the core part shakes by a fresh random offset each step, and the lens flare
        // turns by one degree per step.
        if (stepCounter < 46) {
            drawPiece(piece(CorePart), 0, 0.0f, 0.0f);
        } else {
            const float u = rng().nextSigned();
            const float v = rng().nextSigned();
            drawPiece(piece(CorePart), 0, u, v);
            drawPiece(piece(LensFlare), 0, 281.0f, 202.0f, 1.0f, 1, flareAngle);
            flareAngle += 1.0f;
        }
        if (stepCounter > 80)
            phase = 2;
    } else {
        backdropFrame = 2;
        drawPiece(piece(ProfessorBody), 0, 0.0f, bodyY);
        drawPiece(piece(ProfessorDiabolic), 0, 0.0f, diabolicY);
        bodyY += 0.05f;
        diabolicY -= 0.1f;
        if (stepCounter > 180)
            next();
    }
}

} // namespace vo
