#pragma once
// The player's plane (object type 6): made by the launch submarine, flown by the held input of
// the player controller, hurt by the sea, space and enemies, healed while its weapon rests,
// and at health 0 destroyed into the game-over chain.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/player/BodyData.h"
#include "game/player/EngineData.h"
#include "game/player/PlayerProjectile.h"
#include "game/player/WeaponData.h"

namespace vo {

class Player : public PlayerProjectile {
public:
    // Sea and space levels used until the room's settings give others.
    static constexpr float kSeaLevel = 0.0f;
    static constexpr float kSpaceLevel = -1300.0f;
    static constexpr int kDripSteps = 40;
    static constexpr int kPoofSteps = 30;
    static constexpr float kSubmarineTopSpeed = 8.0f;

    // The plane's alarms.
    enum Alarm : int {
        FireAlarm = 0,            // the weapon may fire again
        GunAlarm = 1,             // the gun engine (the submarine's missiles) may fire again
        BombAlarm = 2,            // the bomb body may drop again
        LaserHumAlarm = 5,        // the submarine's laser hum stops unless fire renews it
        SfmtAchievementAlarm = 6, // a flight this long in the second mode earns its achievement
    };

    Player();
    ~Player() override;

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    void onCollision(const std::shared_ptr<Object>& other, eng::Hash ownKey, eng::Hash otherKey) override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;

    // The three part records, read afresh at every call.
    EngineData getEngineData() const { return loadEngineData(engineName); }
    BodyData getBodyData() const { return loadBodyData(bodyName); }
    WeaponData getWeaponData() const { return loadWeaponData(weaponName); }
    // The maxhealth of the body record.
    float getMaxHealth() const { return getBodyData().maxhealth; }
    std::shared_ptr<SpriteDefinition> getSpriteDefinition(eng::Hash key = eng::Hash("")) const { return getSprite(key); }

    bool isOnFire() const { return burnCounter > 0; }

    // Samples the player controller: turn and thrust axes, fire and the boost state.
    void readInput();
    // One flight step: regime, speed clamp, turning, boost, trails, physics, drawing, death,
    // healing and damage smoke.
    void fly();

    // Takes the boost state one step toward the thrust input (exposed for the state table).
    static int nextBoostState(int state, bool thrusting);
    // fmod over a frame count that may be 0 (a sprite without frames stays on frame 0).
    static float wrapFrame(float frame, int count);

    float turnInput = 0.0f;
    float thrustInput = 0.0f;
    float environmentPush = 0.0f;
    bool fireHeld = false;
    bool submarineMode = false;
    bool fireReady = true;
    bool bombReady = false;
    bool gunReady = false;
    std::shared_ptr<Object> laserGlow;
    float engineFrame = 0.0f;
    float laserFrame = 0.0f;
    int submarineStartDelay = 40;
    int dripCounter = 0;
    int poofCounter = 0;
    int boostState = 0;
    float health = 0.0f;
    float boostFrame = 0.0f;
    float lastHealth = 0.0f;
    float healthPulse = 1.0f;
    int burnCounter = 0;
    bool reloadStarted = false;
    int reloadCounter = 0;
    std::string engineName;
    std::string bodyName;
    std::string weaponName;

    // The shown-health uniform of the last step: (shown health, maxhealth, pulse, 0).
    eng::Vector4f healthRadius{0.0f, 0.0f, 0.0f, 0.0f};

private:
    void updateUniforms(const BodyData& body);
    void regime(const EngineData& engine, const BodyData& body, float waterRotation);
    void boost(const EngineData& engine, float& turnRate);
    void trails();
    void heal(const BodyData& body, const WeaponData& weapon);
    void smoke(const BodyData& body);
    void setUniform(const std::string& name, const eng::Vector4f& value) const;
    eng::Vector2f levels() const;
};

} // namespace vo
