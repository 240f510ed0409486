/*
 * Runs the nuke blast. While the blast phase lasts, each step rings the center with eight medium
 * explosions and sea splashes. At step 10, alarm 0 adds an 8-frame hit-stop, then arms a 5-frame
 * hit-stop one step later and the blast phase's end three steps later. After that the nuke sprite
 * plays one frame every two steps, and the blast is destroyed when the frames run out. Every step
 * it also drains all enemies, destroys jet wrecks and postpones the game over. It also hurts
 * enemies and removes enemy bullets inside its growing radius.
 */
#include "game/player/NukeExplosion.h"

#include "engine/Random.h"
#include "game/enemies/Enemy.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/hud/BecomeGameOver.h"
#include "game/player/PlayerProjectile.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

const eng::Hash kNukeKey("");
// Three of the six entries are small splashes, two medium and one big, so next() % 6 picks a small
// one about half the time.
const char* const kSplashes[] = {"splashS", "splashS", "splashS", "splashM", "splashM", "splashB"};

} // namespace

NukeExplosion::NukeExplosion() : Object(ObjectType::NukeExplosion)
{
    batch = nukeSpriteBatch;
}

void NukeExplosion::onCreate()
{
    setSprite("nuke", kNukeKey);
    depth = 0.5f;
    playSoundAt(Sound::Nuke, getPosition());
    setAlarm(FirstFreezeAlarm, 10);
}

void NukeExplosion::onAlarm(int index)
{
    switch (index) {
    case FirstFreezeAlarm:
        hitStopFrames += 8;
        setAlarm(BlastEndAlarm, 3);
        setAlarm(SecondFreezeAlarm, 1);
        break;
    case BlastEndAlarm:
        blastPhase = false;
        break;
    case SecondFreezeAlarm:
        hitStopFrames += 5;
        break;
    default:
        break;
    }
}

void NukeExplosion::step()
{
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    const eng::Vector2f p = getPosition();
    const int frames = getSpriteFrameCount(kNukeKey);
    // No frame is drawn during the blast phase, and frameCounter only advances after it, so the
    // sheet starts at frame 0 when the blast ends.
    if (!blastPhase) {
        if (frameCounter / 2 < frames)
            drawSprite(frameCounter / 2, kNukeKey);
        ++frameCounter;
    }
    // The game over is postponed on every step the blast lives.
    if (std::shared_ptr<BecomeGameOver> gameOver =
            std::dynamic_pointer_cast<BecomeGameOver>(room.findFirst(ObjectType::BecomeGameOver)))
        gameOver->postpone();
    // With f frames, the blast is destroyed once frameCounter reaches 2f: 12 frames last 24 steps.
    // A sheet with no frames destroys it on the first step. The rest of the step still runs either
    // way.
    if (frameCounter / 2 >= frames)
        destroy();

    // The enemy set is taken once and reused by the circle test below, so both see the same
    // enemies.
    const std::set<std::shared_ptr<Object>> enemies = getAllEnemies();
    for (const std::shared_ptr<Object>& object : enemies)
        if (std::shared_ptr<Enemy> enemy = asEnemy(object))
            enemy->health -= kDrain;

    // The room's lists are copied before objects are destroyed from them.
    for (const std::weak_ptr<Object>& entry : std::vector<std::weak_ptr<Object>>(room.getObjectsOfType(ObjectType::JetCrash)))
        if (std::shared_ptr<Object> wreck = entry.lock())
            wreck->destroy();

    if (blastPhase) {
        for (int i = 0; i < kRingSize; ++i) {
            createExplosion(p + rng().nextDirection2() * blastRadius, "explode_medium");
            const float x = p.x() + rng().nextSigned() * blastRadius * 0.5f;
            createParticle(eng::Vector2f(x, 0.0f), kSplashes[rng().next() % 6u]);
        }
    }

    // The radius grows by 10, then 30, then 50 and so on, reaching 90 after three steps, and keeps
    // growing after the blast phase. The ring uses the old radius and the circle test the new one:
    // on the first step the ring sits on the center and the circle is 10.
    blastRadius += radiusGrowth;
    radiusGrowth += 20.0f;

    for (const std::shared_ptr<Object>& object : enemies)
        if (std::shared_ptr<Enemy> enemy = asEnemy(object))
            if ((enemy->getPosition() - p).norm() < blastRadius)
                enemy->health -= kCircleDrain;

    for (const std::weak_ptr<Object>& entry : std::vector<std::weak_ptr<Object>>(room.getObjectsOfType(ObjectType::EBullet)))
        if (std::shared_ptr<Object> bullet = entry.lock())
            if ((bullet->getPosition() - p).norm() < blastRadius)
                bullet->destroy();
}

} // namespace vo
