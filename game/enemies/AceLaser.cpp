/*
 * Drives a laser ace's beam. start arms a lasting beam, step destroys the beam once its life is at
 * or below 0 and otherwise retraces it toward its weak target, and traceBeam places and draws the
 * sprite and tests the target against the line.
 */
#include "game/enemies/AceLaser.h"

#include "engine/Random.h"
#include "game/enemies/EnemyBullet.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

constexpr float kLaserDepth = 0.5025f;
constexpr const char* kSprite = "projectile_Elaser";

} // namespace

AceLaser::AceLaser() : Object(ObjectType::AceLaser) {}

void AceLaser::onCreate()
{
    setSprite(kSprite);
    depth = kLaserDepth;
}

void AceLaser::start(std::weak_ptr<Object> aim, const eng::Vector2f& from, const eng::Vector2f& along)
{
    origin = from;
    direction = along;
    target = std::move(aim);
    life = kLastingLife;
    // With a draw of 0.4 the rate is 0.7, so life is 4, 3.3, 2.6, 1.9, 1.2, 0.5 across six traced
    // steps and the beam goes on the seventh.
    fadeRate = (rng().nextUnit() + 1.0f) * 0.5f;
    setSprite(kSprite);
}

void AceLaser::step()
{
    // A one-step beam starts at -1, so its first step only destroys it.
    if (life <= 0.0f) {
        destroy();
        return;
    }
    if (std::shared_ptr<Object> aim = target.lock())
        traceBeam(aim, origin, direction);
    life -= fadeRate;
}

void AceLaser::traceBeam(const std::shared_ptr<Object>& aim, const eng::Vector2f& from, const eng::Vector2f& along)
{
    const eng::Hash key("");
    setSpriteScale(key, kLength, 1.0f);
    const eng::Vector2f end = from + along * kLength;
    setPosition(end.x(), end.y());
    setDirection(along.x(), along.y());
    if (life < 0.0f) {
        setSprite(kSprite);
        drawSprite(0);
    } else {
        // Frame 5 minus the rounded life: life 4 draws frame 1, life 0.5 frame 4.
        drawSprite(5 - static_cast<int>(life + 0.5f));
    }

    if (!aim)
        return;
    const eng::Vector2f t = aim->getPosition() - from;
    // a is how far the target lies along a unit direction; along * a - t is its offset from the
    // line, and a > 0 keeps targets behind the origin out.
    const float a = t.dot(along);
    if (a > 0.0f && (along * a - t).squaredNorm() < kHitDistanceSquared) {
        // Only a Player loses health, but any target gets the hit effects.
        if (auto plane = std::dynamic_pointer_cast<Player>(aim))
            plane->health -= damage;
        hit(aim->getPosition());
    }
}

void AceLaser::hit(const eng::Vector2f& point)
{
    if (gameCamera)
        gameCamera->shake += 3.0f;
    hitStopFrames += 1;
    dampMusicLead();
    playSoundAt(Sound::PlayerHit, point);
    createParticle(point, "bullet_hit");
}

} // namespace vo
