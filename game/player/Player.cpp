/*
 * Builds, flies, heals, damages and destroys the player's plane each step. The constructor takes
 * the part names from the statistics' last used parts, and onCreate turns them into sprites,
 * alarms, starting health and either submarine mode or an upward launch. step runs readInput, then
 * fly, then the shader uniforms. fly runs the environment regime, boost, trails, physics, drawing,
 * death, firing, healing and smoke in that order. Every part record is reloaded by name on each
 * call, so no record is cached between steps, and the alarms set in onCreate feed the ready flags
 * read by firing and healing.
 */
#include "game/player/Player.h"

#include <array>
#include <cmath>

#include "engine/Random.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "game/enemies/Enemy.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Music.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteDefinition.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/BecomeGameOver.h"
#include "game/framework/Achievements.h"
#include "game/framework/GameContent.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxBoost.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"
#include "game/world/SeaCeilingContact.h"
#include "game/player/NukeExplosion.h"
#include "game/player/PlayerSettings.h"
#include "game/player/PlayerWeapons.h"
#include "game/player/SubmarineMode.h"
#include "game/framework/Sound.h"

namespace vo {

namespace {

// Sprite slot keys: each part sprite is set under one of these in onCreate and drawn by it in fly
// and boost.
const eng::Hash kBodyKey("body");
const eng::Hash kWingsKey("wings");
const eng::Hash kEngineKey("engine");
const eng::Hash kBoostStartKey("boost_start");
const eng::Hash kBoostLoopKey("boost_loop");
const eng::Hash kBoostIdleKey("boost_idle");

// Index of the achievement unlocked by SfmtAchievementAlarm.
constexpr int kAchievementSfmt = 8;

// A particle made through the room at the point and set up by name; empty without a room.
std::shared_ptr<FxParticle> particle(const eng::Vector2f& at, const std::string& name)
{
    return createParticle(at, name);
}

void playSound(int id, const eng::Vector2f& at)
{
    playSoundAt(id, at);
}

// The laser charge glow at the nose: a plain object the plane moves and draws.
class LaserGlow : public Object {
public:
    LaserGlow() : Object(ObjectType::Generic) {}
};

} // namespace

Player::Player() : PlayerProjectile(ObjectType::Player)
{
    if (statistics) {
        // Byte 0 indexes the body, byte 1 the engine and byte 2 the weapon; the names stay empty
        // when gameData is absent.
        const uint8_t* parts = statistics->lastUsedParts();
        if (gameData) {
            bodyName = gameData->getBodyName(parts[0]);
            engineName = gameData->getEngineName(parts[1]);
            weaponName = gameData->getWeaponName(parts[2]);
        }
        if (std::shared_ptr<BackController> back = BackController::instance.lock())
            back->setParts(parts[0], parts[1], parts[2]);
        statistics->markFlownParts();
    }
}

// Stops the laser sound and the run's music and releases the glow, so none of them outlives the
// plane.
Player::~Player()
{
    stopSound(Sound::Laser);
    laserGlow.reset();
    if (std::shared_ptr<Music> run = music.lock())
        run->stop();
}

void Player::onCreate()
{
    const WeaponData weapon = getWeaponData();
    const BodyData body = getBodyData();
    const EngineData engine = getEngineData();

    setSprite(body.sprite, kBodyKey);
    setSprite(weapon.sprite, kWingsKey);
    setSprite(engine.booststartsprite, kBoostStartKey);
    setSprite(engine.boostloopsprite, kBoostLoopKey);
    // The idle sprite is optional; boost only draws it when the engine names one.
    if (!engine.boostidlesprite.empty())
        setSprite(engine.boostidlesprite, kBoostIdleKey);
    setSprite(engine.sprite, kEngineKey);

    depth = 0.5031f;
    // fireReady starts true, and this alarm only re-arms it after the weapon's interval.
    setAlarm(FireAlarm, weapon.interval);

    // Every run reads the enemy records of its play mode.
    if (gameData && gameData->sfmt()) {
        playSound(Sound::Sfmt, getPosition());
        if (gameContent)
            gameContent->loadSfmtGameData();
    } else if (gameContent) {
        gameContent->loadGameData();
    }

    if (currentRoom) {
        // The glow is its own room object and fly moves it to the plane every step; without a room
        // laserGlow stays empty and fly skips it.
        laserGlow = currentRoom->create<LaserGlow>(getPosition());
        laserGlow->setSprite("laser_charge");
        laserGlow->depth = 0.50275f;
    }

    if (engine.name == "gungine")
        setAlarm(GunAlarm, 8);
    if (body.name == "bomb")
        setAlarm(BombAlarm, 40);

    health = body.maxhealth;

    // A submarine weapon hands placement to SubmarineMode; any other weapon launches from (0, -10)
    // straight up at 12 per step.
    if (SubmarineMode::isSubmarineWeapon(weapon)) {
        SubmarineMode::enter(*this);
    } else {
        submarineMode = false;
        setPosition(0.0f, -10.0f);
        velocity = eng::Vector2f(0.0f, -12.0f);
        setDirection(0.0f, -1.0f);
    }

    // After 510 steps the alarm unlocks the second-mode achievement, provided that mode is still
    // active.
    setAlarm(SfmtAchievementAlarm, 510);
    reloadStarted = false;
    reloadCounter = 0;

    // The music layers are chosen by the three part ids.
    if (std::shared_ptr<Music> run = music.lock())
        run->play(engine.id, weapon.id, body.id);
    playSound(Sound::Launch, getPosition());
}

void Player::step()
{
    if (statistics)
        statistics->countTimePlayed();
    readInput();
    fly();
    const BodyData body = getBodyData();
    updateUniforms(body);
    if (currentRoom)
        if (auto layered = std::dynamic_pointer_cast<Music>(currentRoom->findFirst(ObjectType::Music)))
            layered->followPlane(fireReady, boostState == 1 || boostState == 2, health > body.maxhealth / 3.0f);
}

void Player::readInput()
{
    if (!playerController)
        return;
    const eng::Vector2f axes = *playerController->getAxes();
    turnInput = axes.x();
    // Only negative (forward) y input counts as thrust; backward input reads as 0.
    thrustInput = axes.y() > 0.0f ? 0.0f : axes.y();
    fireHeld = playerController->isFireHeld();
    boostState = nextBoostState(boostState, thrustInput < 0.0f);
}

// States: 0 idle, 1 starting, 2 looping, 3 ending. One tapped step runs 0→1, then on release
// 1→2→3→0, so even a tap gives two boosting steps and one ending step; thrust during state 3 jumps
// straight back to 2.
int Player::nextBoostState(int state, bool thrusting)
{
    if (thrusting) {
        if (state == 1 || state == 3)
            return 2;
        if (state == 0)
            return 1;
        return state;
    }
    if (state == 3)
        return 0;
    if (state == 2)
        return 3;
    if (state == 1)
        return 2;
    return state;
}

float Player::wrapFrame(float frame, int count)
{
    // Example: frame 7.5 over 6 frames gives 1.5; a count of 0 gives frame 0 instead of a division
    // by zero.
    return count > 0 ? std::fmod(frame, static_cast<float>(count)) : 0.0f;
}

eng::Vector2f Player::levels() const
{
    // x is the sea level and y the space level; y grows downward, so space lies at negative y.
    eng::Vector2f result(kSeaLevel, kSpaceLevel);
    if (currentRoom)
        currentRoom->getLevels(result);
    return result;
}

void Player::regime(const EngineData& engine, const BodyData& body, float waterRotation)
{
    const eng::Vector2f level = levels();
    const eng::Vector2f p = getPosition();
    const bool lowHealth = body.maxhealth / 3.0f > health;
    // Below the sea: a splash at the surface and drips for the next 40 steps; health is lost
    // unless the engine is waterproof, at the low-health rate once health is under a third of
    // maxhealth.
    if (p.y() > level.x()) {
        particle(eng::Vector2f(p.x(), 0.0f), "splashS");
        dripCounter = kDripSteps;
        if (!engine.waterproof) {
            particle(p, "player_hit");
            health -= lowHealth ? engine.waterdmglowhp : engine.waterdmg;
        }
        // environmentPush grows every step spent underwater, so the upward shove strengthens the
        // longer the plane stays in.
        environmentPush += engine.wateracceleration;
        velocity.y() -= environmentPush + engine.waterforce;
        float a = angleDegrees(getDirection());
        if (a < 0.0f)
            a += 360.0f;
        // Heading angles in [90, 260) turn one way and those above 280 or below 90 the other, so
        // the heading is turned by waterRotation each step; 260 to 280 is left alone.
        if (a >= 90.0f && a < 260.0f)
            a += waterRotation;
        else if (a > 280.0f || a < 90.0f)
            a -= waterRotation;
        const eng::Vector2f d = fromDegrees(a);
        setDirection(d.x(), d.y());
    } else if (p.y() < level.y()) {
        poofCounter = kPoofSteps;
        particle(p, "player_hit");
        health -= lowHealth ? engine.spacedmglowhp : engine.spacedmg;
        environmentPush += engine.spaceacceleration;
        velocity.y() += environmentPush + engine.spaceforce;
        // In space the heading follows the velocity, unless the velocity is zero.
        const eng::Vector2f d = normalised(velocity);
        if (d.squaredNorm() > 0.0f)
            setDirection(d.x(), d.y());
    } else if (static_cast<double>(environmentPush) > 0.1) {
        environmentPush *= 0.8f;
    } else {
        environmentPush = 0.0f;
    }
}

void Player::boost(const EngineData& engine, float& turnRate)
{
    const eng::Vector2f p = getPosition();
    if (boostState == 1 || boostState == 2) {
        // Together with the 0.5 that fly adds, the engine animates twice as fast while boosting.
        engineFrame += 0.5f;
        boostFrame += 0.4f;
        turnRate = engine.turnspeedboost;
        if (engine.name != "gungine") {
            const int startFrames = getSpriteFrameCount(kBoostStartKey);
            // The start sprite plays once from frame 0, because state 3 resets boostFrame; after
            // its frames run out the loop sprite repeats.
            if (static_cast<float>(startFrames) > boostFrame && !engine.booststartsprite.empty()) {
                drawSprite(static_cast<int>(boostFrame), kBoostStartKey);
                // boostFrame is 0.4 only on the first boosting step after a reset, so the
                // superboost circle spawns once per boost.
                if (engine.booststartsprite == "fx_superbooststart" && boostFrame <= 0.4f && currentRoom) {
                    std::shared_ptr<FxParticle> circle = currentRoom->create<FxParticle>(p);
                    circle->velocity = velocity * 0.7f;
                    circle->setup("bigboostcircle");
                    const eng::Vector2f d = getDirection();
                    circle->setDirection(d.x(), d.y());
                }
            } else {
                const float f = wrapFrame(boostFrame, getSpriteFrameCount(kBoostLoopKey));
                drawSprite(static_cast<int>(f), kBoostLoopKey);
                if (f <= 0.4f && engine.name == "hover") {
                    if (std::shared_ptr<FxParticle> fade = particle(p, "boosthover_fade")) {
                        const eng::Vector2f d = getDirection();
                        fade->setDirection(d.x(), d.y());
                    }
                }
            }
            // The gungine skips the boost sprites and this thrust, but it still gets the faster
            // turning and the boost probe.
            velocity += normalised(getDirection()) * engine.acceleration * getBodyData().speedmodifier;
        }
        if (currentRoom) {
            // The probe is created at the origin and then placed 16 units behind the nose, moving
            // backward at 16.
            std::shared_ptr<FxBoost> probe = currentRoom->create<FxBoost>(eng::Vector2f(0.0f, 0.0f));
            probe->velocity += -16.0f * getDirection();
            const eng::Vector2f at = p - 16.0f * getDirection();
            probe->setPosition(at.x(), at.y());
        }
    } else if (boostState == 3) {
        boostFrame = 0.0f;
        if (!engine.boostendparticle.empty()) {
            if (std::shared_ptr<FxParticle> end = particle(p, engine.boostendparticle)) {
                const eng::Vector2f d = getDirection();
                end->setDirection(d.x(), d.y());
            }
        }
        playSound(Sound::Unboost, p);
    } else if (!engine.boostidlesprite.empty()) {
        boostFrame += 0.4f;
        drawSprite(static_cast<int>(wrapFrame(boostFrame, getSpriteFrameCount(kBoostIdleKey))), kBoostIdleKey);
    }
}

void Player::trails()
{
    const eng::Vector2f p = getPosition();
    const float s = getSpeed();
    // The water trail only shows for y above -160 and speeds over 3. Example: speed 4 at y -40
    // gives image index |(1 - 0.5) * 10 + 1| = 6.
    if (p.y() > -160.0f && s > 3.0f) {
        if (std::shared_ptr<FxParticle> trail = particle(eng::Vector2f(p.x(), 0.0f), "watertrail")) {
            if (velocity.x() > 0.0f)
                trail->setScale(-1.0f, 1.0f);
            else
                trail->setScale(1.0f, 1.0f);
            trail->setImageIndex(std::fabs((1.0f - 0.125f * s) * 10.0f - 0.025f * p.y()));
        }
    }
    trailAfterContact(dripCounter, poofCounter, p, velocity, DripMaking::SetUpThenJitter, ParticleStart::MovedByEntry);
    // A fire spawns when burnCounter beats a random 0..20, so with 10 steps left the chance is
    // about one half, and 20 or more always burns.
    if (burnCounter > 0) {
        --burnCounter;
        if (static_cast<float>(burnCounter) > 20.0f * rng().nextUnit() && currentRoom) {
            std::shared_ptr<FxExplosion> fire = currentRoom->create<FxExplosion>(p);
            const float r1 = rng().nextSigned();
            const float r2 = rng().nextSigned();
            fire->setPosition(p.x() + 2.0f * r2, p.y() + 2.0f * r1);
            fire->setup("PartFX");
        }
    }
}

void Player::fly()
{
    const WeaponData weapon = getWeaponData();
    const EngineData engine = getEngineData();
    const BodyData body = getBodyData();
    const float waterRotation = loadPlayerSettings().waterrotationforcedegrees;

    regime(engine, body, waterRotation);

    if (SubmarineMode::isSubmarineWeapon(weapon)) {
        SubmarineMode::fly(*this, body);
        return;
    }

    // Speed is clamped between the engine minimum and the body's share of the engine maximum
    // before the forces below are added.
    if (getSpeed() < engine.minimumspeed)
        setSpeed(engine.minimumspeed);
    const float top = body.speedmodifier * engine.maximumspeed;
    if (getSpeed() > top)
        setSpeed(top);

    // Thrust sets the boosted turn rate, and boost overrides it again while boost state is 1 or 2.
    float turnRate = thrustInput != 0.0f ? engine.turnspeedboost : engine.turnspeed;
    if (boostState == 1)
        playSound(Sound::Boost, getPosition());
    engineFrame += 0.5f;
    boost(engine, turnRate);

    // Holding fire with the laser cuts turning to a third.
    if (weapon.name == "laser" && fireHeld)
        turnRate *= 0.3333333f;

    // Positive turnInput lowers the heading angle by turnRate degrees per step.
    const eng::Vector2f heading = fromDegrees(angleDegrees(getDirection()) - turnInput * turnRate);
    setDirection(heading.x(), heading.y());

    trails();

    velocity.y() += engine.gravity;
    setSpeed(getSpeed() - engine.friction);
    velocity += normalised(velocity) * engine.motionadddirection;
    velocity += normalised(getDirection()) * engine.motionaddimageangle;

    if (laserGlow) {
        const eng::Vector2f p = getPosition();
        laserGlow->setPosition(p.x(), p.y());
        laserGlow->velocity = velocity;
        const eng::Vector2f d = getDirection();
        laserGlow->setDirection(d.x(), d.y());
    }

    engineFrame = wrapFrame(engineFrame, getSpriteFrameCount(kEngineKey));
    // The wings' vertical scale is |direction.y|, so they flatten to nothing when the plane flies
    // level.
    setSpriteScale(kWingsKey, 1.0f, std::fabs(getDirection().y()));
    drawSprite(static_cast<int>(engineFrame), kEngineKey);
    drawSprite(0, kBodyKey);
    drawSprite(0, kWingsKey);

    // Death returns before firing, healing and smoke; health is set to 0 after destroy so that it
    // never reads negative afterwards.
    if (health <= 0.0f) {
        destroy();
        health = 0.0f;
        return;
    }

    PlayerWeapons::fire(*this, weapon, body, engine);
    heal(body, weapon);
    smoke(body);
}

void Player::heal(const BodyData& body, const WeaponData& weapon)
{
    // Healing only runs while the weapon is ready and health is below maxhealth.
    if (!fireReady || !(body.maxhealth > health))
        return;
    bool paused = false;
    if (weapon.name == "missiles") {
        const int missiles = currentRoom ? currentRoom->count(ObjectType::HomingMissile) : 0;
        // The missile weapon pauses healing while the room holds maxbullets or more homing
        // missiles or a reload is counting; the repair effects still play.
        paused = missiles >= weapon.maxbullets || reloadCounter > 0;
    }
    if (!paused)
        health += body.healingspd;
    const eng::Vector2f p = getPosition();
    if (health >= body.maxhealth) {
        // At full health ten repair particles ring the plane 12 units out, 36 degrees apart,
        // starting from a random angle.
        float a = 2.0f * 3.1415927f * rng().nextUnit();
        for (int i = 0; i < 10; ++i) {
            a += 36.0f * kRadiansPerDegree;
            const eng::Vector2f ring = 12.0f * eng::Vector2f(std::cos(a), std::sin(a));
            if (std::shared_ptr<FxParticle> repair = particle(p, "repair")) {
                const eng::Vector2f at = p + ring + velocity;
                repair->setPosition(at.x(), at.y());
                repair->velocity += ring;
            }
        }
        playSound(Sound::Healed, p);
    } else {
        const float r1 = rng().nextSigned();
        const float r2 = rng().nextSigned();
        if (std::shared_ptr<FxParticle> repair = particle(p + eng::Vector2f(4.0f * r2, 4.0f * r1), "repair"))
            repair->velocity += eng::Vector2f(0.0f, -3.0f);
        playSound(Sound::Heal, p);
    }
}

void Player::smoke(const BodyData& body)
{
    // Smoke shows with chance 1 - health/maxhealth per step: a random share of maxhealth must
    // exceed health.
    if (!(body.maxhealth > health) || !(rng().nextUnit() * body.maxhealth > health) || !currentRoom)
        return;
    const eng::Vector2f p = getPosition();
    const eng::Vector2f direction = rng().nextDirection2();
    // The puff lands up to a quarter of the missing health away from the plane and drifts outward
    // at that offset.
    const eng::Vector2f d = direction * (rng().nextUnit() * (body.maxhealth - health) * 0.25f);
    std::shared_ptr<FxParticle> puff = currentRoom->create<FxParticle>(p + d);
    puff->velocity = d;
    puff->setup("smoke_long");
    // Below half health, one step in three also adds a tiny explosion.
    if (body.maxhealth * 0.5f > health && rng().next() % 3u == 0) {
        const float r1 = rng().nextSigned();
        const float r2 = rng().nextSigned();
        currentRoom->create<FxExplosion>(p + eng::Vector2f(3.0f * r2, 3.0f * r1))->setup("explode_tiny");
    }
}

void Player::setUniform(const std::string& name, const eng::Vector4f& value) const
{
    // The uniforms go to the shader on the camera group; without the group or the shader nothing
    // is set.
    std::shared_ptr<eng::Group> group = cameraGroup.lock();
    if (!group)
        return;
    if (std::shared_ptr<eng::Shader> shader = group->getComponent<eng::Shader>())
        shader->setUniform(name, value);
}

void Player::updateUniforms(const BodyData& body)
{
    // The pulse restarts at 0 on any drop in health since the last step and grows 0.2 per step, so
    // it reaches 1 five steps after the last damage.
    if (lastHealth > health)
        healthPulse = 0.0f;
    else
        healthPulse += 0.2f;
    float shown = health;
    const float ratio = body.maxhealth != 0.0f ? health / body.maxhealth : 0.0f;
    // Above 60% health and with the pulse settled, the shader is shown full health. Example: 70 of
    // 100, five steps after a hit, shows 100.
    if (ratio >= 0.0f && ratio > 0.6f && healthPulse >= 1.0f)
        shown = body.maxhealth;
    healthRadius = eng::Vector4f(shown, body.maxhealth, healthPulse, 0.0f);
    setUniform("healthRadius", healthRadius);
    const eng::Vector2f p = getPosition();
    setUniform("playerPosition", eng::Vector4f(p.x(), p.y(), 0.0f, 0.0f));
    lastHealth = health;
}

void Player::onAlarm(int index)
{
    switch (index) {
    case FireAlarm:
        fireReady = true;
        break;
    case GunAlarm:
        gunReady = true;
        break;
    case BombAlarm:
        bombReady = true;
        break;
    case LaserHumAlarm:
        stopSound(Sound::Laser);
        break;
    case SfmtAchievementAlarm:
        if (gameData && gameData->sfmt())
            Achievements::instance()->unlock(kAchievementSfmt);
        break;
    default:
        break;
    }
}

// The plane has no reaction of its own to a hit it deals.
void Player::hit(const eng::Vector2f&) {}

void Player::onCollision(const std::shared_ptr<Object>& other, eng::Hash, eng::Hash)
{
    std::shared_ptr<Enemy> enemy = asEnemy(other);
    if (!enemy || enemy->health <= 0.0f)
        return;
    // The damage applied here is the value set at the end of the previous landed collision, 0
    // before the first; this touch's speed sets the next one.
    const bool landed = hitEnemy(other);
    // In submarine mode every touch of a still-live enemy is damaged and fed back, whether or not
    // the kind's rule landed.
    if (submarineMode) {
        if (enemy->health <= 0.0f)
            return;
        enemy->health -= damage;
        hit(getPosition());
        onEnemyHit(other);
    } else if (!landed) {
        return;
    }
    const BodyData body = getBodyData();
    const float speed = getSpeed();
    damage = speed * body.impactdealdmgmult;
    // Enemies left under the body's critical health take extra damage scaled by speed.
    if (body.impactdealcritical > enemy->health)
        damage += speed * body.impactdealcriticaldmg;
    // A recoiling body slows by impactspeedmult and loses health in proportion to the speed left
    // after that.
    if (body.impactrecvdmgmult != 0.0f) {
        setSpeed(speed * body.impactspeedmult);
        health -= getSpeed() * body.impactrecvdmgmult;
        particle(getPosition(), "player_hit");
    }
    if (!submarineMode)
        hitStopFrames += 2;
    if (gameCamera)
        gameCamera->shake += body.impactcamshake;
    playSound(Sound::PlayerHit, getPosition());
}

void Player::onDestroy()
{
    stopSound(Sound::Laser);
    laserGlow.reset();
    const BodyData body = getBodyData();
    const eng::Vector2f p = getPosition();
    playSound(Sound::PlayerDie, p);
    // The health uniform is set to full, so the screen's health display is back at full after the
    // death.
    setUniform("healthRadius", eng::Vector4f(body.maxhealth, body.maxhealth, 0.0f, 0.0f));
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    room.create<BecomeGameOver>(eng::Vector2f(0.0f, 0.0f));
    // The nuke body (by name or id 5) sets the combo count to 1 and ends in a NukeExplosion with a
    // longer hit stop; any other body gets one big explosion.
    if (body.name == "nuke" || body.id == 5) {
        if (std::shared_ptr<BackController> back = BackController::instance.lock())
            back->setComboCount(1);
        hitStopFrames += 20;
        room.create<NukeExplosion>(p);
    } else {
        hitStopFrames += 10;
        std::shared_ptr<FxExplosion> big = room.create<FxExplosion>(p);
        big->velocity = velocity * 0.25f;
        big->setup("explode_big");
    }
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<FxExplosion> small = room.create<FxExplosion>(p);
        const float u = rng().nextUnit();
        small->velocity = 4.0f * u * rng().nextDirection2();
        // Each tiny explosion starts 0 to 3 steps' travel along its own random velocity.
        const float n = static_cast<float>(rng().next() & 3u);
        const eng::Vector2f at = p + small->velocity * n;
        small->setPosition(at.x(), at.y());
        small->setup("explode_tiny");
    }
    if (dripCounter > 0) {
        --dripCounter;
        for (int i = 0; i < 10; ++i) {
            if (std::shared_ptr<FxParticle> drip = particle(p, "drip")) {
                const eng::Vector2f dir = rng().nextDirection2();
                drip->velocity = dir * (5.0f * rng().nextUnit() + 4.0f);
            }
        }
    }
    if (poofCounter > 0) {
        --poofCounter;
        // A poof appears with chance poofCounter out of 20.
        if (static_cast<int>(rng().next() % 20u) < poofCounter) {
            if (std::shared_ptr<FxParticle> poof = particle(p, "poof")) {
                const eng::Vector2f dir = rng().nextDirection2();
                poof->velocity = dir * (5.0f * rng().nextUnit() + 4.0f);
            }
        }
    }
}

} // namespace vo
