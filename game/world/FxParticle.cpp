/*
 * Named sprite particles. setup copies an entry from the particle table and draws its random start
 * values. step ages the particle, applies gravity, friction and scaling, draws the current frame
 * and destroys the particle when a limit is reached. createParticle ties the two together through
 * the current room, with a choice of where the start motion applies.
 */
#include "game/world/FxParticle.h"

#include <cmath>

#include "engine/Random.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/world/Effects.h"

namespace vo {

namespace {

const eng::Hash kParticleKey("");

// Without a global generator these yield 0 and +x, so setup still works, just without randomness.
float randomUnit()
{
    return random ? random->nextUnit() : 0.0f;
}

eng::Vector2f randomDirection()
{
    return random ? random->nextDirection2() : eng::Vector2f(1.0f, 0.0f);
}

} // namespace

FxParticleTable& particleTable()
{
    static FxParticleTable own;
    if (gameContent)
        return gameContent->getParticleDefinitions();
    return own;
}

FxParticle::FxParticle() : Object(ObjectType::Generic) {}

void FxParticle::setup(const std::string& name)
{
    if (name == "splashM")
        playSoundAt(Sound::SplashMedium, getPosition());
    else if (name == "splashB")
        playSoundAt(Sound::SplashLarge, getPosition());
    definition = particleDefinition(particleTable(), name);
    setSprite(definition.spritename, kParticleKey);
    setDepth(definition.depth);

    if (definition.imageanglerand != 0.0f) {
        // imageanglerand is in degrees; for example, 90 gives a heading anywhere in the first
        // quarter turn.
        const float a = randomUnit() * definition.imageanglerand * kRadiansPerDegree;
        setDirection(std::cos(a), std::sin(a));
    }
    imageSpeed = definition.imagespeed + randomUnit() * definition.imagespeedrand;
    // The random part is truncated. For example, ttl 10, ttlrand 5 and a draw of 0.9 give 10 + 4 =
    // 14.
    timeToLive = definition.ttl + static_cast<int>(randomUnit() * static_cast<float>(definition.ttlrand));
    if (definition.initvelocity != 0.0f)
        velocity += randomDirection() * definition.initvelocity;
    if (definition.vspeedrand != 0.0f)
        velocity.y() += randomUnit() * definition.vspeedrand;
    if (definition.initvelocityrand != 0.0f)
        velocity += randomDirection() * definition.initvelocityrand;
    // Moves the particle once by its start velocity, so it does not appear exactly at the point it
    // was made at.
    const eng::Vector2f p = getPosition() + velocity;
    setPosition(p.x(), p.y());
}

void FxParticle::setImageIndex(float v)
{
    const int n = getSpriteFrameCount(kParticleKey);
    if (n <= 0 || !std::isfinite(v))
        return;
    const float r = std::fmod(v, static_cast<float>(n));
    // With n = 4: v = 6 gives 2, and v = -1 gives r = -1 and an index of 3.
    imageIndex = v >= 0.0f ? r : static_cast<float>(n) + r;
    // -n, -2n, ... leave r at -0 and the index at n: that is frame 0 again.
    if (imageIndex >= static_cast<float>(n))
        imageIndex -= static_cast<float>(n);
}

void FxParticle::step()
{
    ++age;
    // A timeToLive of 0 means no age limit.
    if (timeToLive != 0 && age > timeToLive)
        destroy();
    if (getPosition().y() > 0.0f && !definition.allowbelowsea)
        destroy();
    if (definition.scaley != 0.0f) {
        eng::Vector2f& s = getScale();
        s.y() += definition.scaley;
        // A negative scaley shrinks the particle until it disappears, once its height falls below
        // zero.
        if (s.y() < 0.0f)
            destroy();
    }
    velocity.y() += definition.vspeed;
    if (definition.friction != 0.0f)
        setSpeed(getSpeed() - definition.friction);
    // Plane parts leave a smoke trail, one particle per step.
    if (definition.spritename == "fx_planepart")
        createParticle(getPosition(), "smoke");

    const int n = getSpriteFrameCount(kParticleKey);
    // Nothing to draw without frames: the particle goes in its first step.
    if (n <= 0 || !std::isfinite(imageIndex)) {
        destroy();
        return;
    }
    // Past the last frame, the particle either ends or wraps; a non-looping particle is never
    // drawn past its last frame.
    if (static_cast<int>(imageIndex) >= n) {
        if (!definition.loop) {
            destroy();
            return;
        }
        // Wrapped whole, so a speed above the frame count still lands on a frame.
        imageIndex = std::fmod(imageIndex, static_cast<float>(n));
    }
    drawSprite(static_cast<int>(imageIndex), kParticleKey);
    // The index advances after the draw, so frame 0 is shown on the first step.
    imageIndex += imageSpeed;
}

std::shared_ptr<FxParticle> createParticle(const eng::Vector2f& point, const std::string& name, ParticleStart start,
                                           const std::optional<eng::Vector2f>& velocity)
{
    if (!currentRoom)
        return nullptr;
    const bool atPoint = start == ParticleStart::AtPoint;
    // An AtPoint particle is made at the origin and moved after setup. This discards setup's start
    // offset, and a given velocity replaces the one setup drew.
    std::shared_ptr<FxParticle> particle = currentRoom->create<FxParticle>(atPoint ? eng::Vector2f(0.0f, 0.0f) : point);
    particle->setup(name);
    if (velocity)
        particle->velocity = *velocity;
    if (atPoint)
        particle->setPosition(point.x(), point.y());
    return particle;
}

} // namespace vo
