#pragma once
// The plane's fights without a window: the player fixture with more parts (every weapon, the
// bomb body, the gun engine, the submarine), an application object holding the enemy records
// and the effect tables, a game sheet whose sprites have frames and, for the four large kinds,
// ready-made pixel masks, and a test enemy of any enemy type.
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "tests/game/framework/RoomFixture.h"
#include "engine/render/ImageFormat.h"
#include "game/enemies/Enemy.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/app/Volandros.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace combattest {

// An enemy of the type set in kNextType; nothing of its own but health and bounds.
class TestEnemy : public vo::Enemy {
public:
    TestEnemy() : Enemy(kNextType) {}
    static inline int kNextType = vo::ObjectType::Fighter;
};

// Laid key by key over the player fixture's file: the fights' parts, and a waterproof
// default engine so that no test loses health to the sea by accident.
inline const char* kCombatParts = R"({
  "engines": {
    "original": { "waterproof": true },
    "gungine": { "id": 4, "name": "gungine", "acceleration": 0.5 }
  },
  "bodyparts": {
    "bomb": { "id": 4, "name": "bomb" },
    "quick": { "id": 1, "name": "quick", "speedmodifier": 2 }
  },
  "weapons": {
    "spread": { "id": 2, "name": "spread", "interval": 8, "numbullets": 5, "spread": 10 },
    "missiles": { "id": 3, "name": "missiles", "interval": 2, "maxbullets": 3 },
    "cannon": { "id": 4, "name": "cannon", "interval": 10 },
    "submarine": { "id": 5, "name": "submarine" },
    "bogus": { "id": 6, "name": "bogus" },
    "spread1": { "id": 2, "name": "spread", "numbullets": 1, "spread": 10 },
    "spread2": { "id": 2, "name": "spread", "numbullets": 2, "spread": 10 },
    "spread4": { "id": 2, "name": "spread", "numbullets": 4, "spread": 10 },
    "spread0": { "id": 2, "name": "spread", "numbullets": 0, "spread": 10 }
  }
})";

// Part indices into the names below.
enum Body : uint8_t { BodyOriginal, BodyBomb, BodyNuke, BodyQuick };
enum Engine : uint8_t { EngineOriginal, EngineGun };
enum Weapon : uint8_t {
    WeaponOriginal, WeaponLaser, WeaponSpread, WeaponMissiles, WeaponCannon, WeaponSubmarine, WeaponBogus,
    WeaponSpread1, WeaponSpread2, WeaponSpread4, WeaponSpread0
};

class CombatTest : public playertest::PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        vo::JsonPropertyTreeResource parts{eng::Path("parts.json")};
        ASSERT_TRUE(parts.parse(kCombatParts, "parts.json"));
        Json::Value& file = tree->getRoot();
        for (const std::string& section : parts.getRoot().getMemberNames())
            for (const std::string& entry : parts.getRoot()[section].getMemberNames())
                for (const std::string& key : parts.getRoot()[section][entry].getMemberNames())
                    file[section][entry][key] = parts.getRoot()[section][entry][key];
        vo::gameData->partNames = {{{"original", "bomb", "nuke", "quick"},
                                    {"original", "gungine"},
                                    {"original", "laser", "spread", "missiles", "cannon", "submarine", "bogus",
                                     "spread1", "spread2", "spread4", "spread0"}}};
        vo::statistics = std::make_shared<vo::Statistics>();
        app = std::make_shared<vo::Volandros>(dataRoot);
        vo::application = app.get();
        vo::gameContent = app.get();
        app->fighterData.health = 12.0f;
        app->jetData.health = 20.0f;
        app->blimpData.health = 100.0f;

        sheet = std::make_shared<vo::SpriteSheet>();
        vo::spriteSheet = sheet;
        vo::spriteBatch = std::make_shared<vo::SpriteBatch>(sheet, 256);
        vo::nukeSpriteSheet = std::make_shared<vo::SpriteSheet>();
        vo::nukeSpriteBatch = std::make_shared<vo::SpriteBatch>(vo::nukeSpriteSheet, 64);
        defineEffects();
        for (const char* name : {"projectile_bullet", "projectile_plasmabullet", "laser_charge"})
            addSprite(name, 2, 4, 4);
        for (const char* name : {"projectile_spreadbullet", "projectile_plasmaball", "projectile_laser",
                                 "projectile_homing_missile", "projectile_bomb"})
            addSprite(name, 1, 4, 4);
        addSprite("uvromer", 1, 64, 32);
    }

    void TearDown() override
    {
        vo::gameCamera.reset();
        vo::currentRoom.reset();
        room.reset();
        vo::application = nullptr;
        vo::gameContent = nullptr;
        app.reset();
        vo::spriteBatch.reset();
        vo::spriteSheet.reset();
        vo::nukeSpriteBatch.reset();
        vo::nukeSpriteSheet.reset();
        vo::collisionMaskSheet.reset();
        vo::bigExplosionCount = 0;
        PlayerTest::TearDown();
    }

    // Drops every object with the room and starts a new one; the sound counts start again.
    void freshRoom()
    {
        room = std::make_shared<playertest::BareRoom>();
        vo::currentRoom = room;
        sounds->playCounts = {};
        sounds->stopCounts = {};
        vo::hitStopFrames = 0;
        hold({});
    }

    // A sprite of `frames` frames of the size; pivot at the frame centre.
    static std::shared_ptr<vo::SpriteDefinition> sprite(int frames, int width = 8, int height = 8)
    {
        return roomtest::spriteOf(width, height, frames);
    }

    void addSprite(const std::string& name, int frames, int width = 8, int height = 8)
    {
        sheet->addSprite(name, sprite(frames, width, height));
    }

    // A grey mask from rows of '#' (solid) and '.' (empty).
    static std::shared_ptr<eng::ImageFormat> greyMask(const std::vector<std::string>& rows)
    {
        std::string bytes;
        for (const std::string& row : rows)
            for (char c : row)
                bytes.push_back(c == '#' ? char(200) : char(0));
        const uint32_t w = rows.empty() ? 0 : static_cast<uint32_t>(rows[0].size());
        return std::make_shared<eng::ImageFormat>(bytes, eng::ImageExtent{{w, static_cast<uint32_t>(rows.size()), 1, 1}},
                                                  eng::PixelFormat::R8);
    }

    // A large-kind sprite whose mask is already cut.
    void addMaskedSprite(const std::string& name, const std::vector<std::string>& rows)
    {
        auto definition = sprite(1, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        definition->pixelMask = greyMask(rows);
        sheet->addSprite(name, definition);
    }

    // An enemy of the type at the point with the given health and bounds around its position.
    std::shared_ptr<TestEnemy> enemy(int type, eng::Vector2f at, float health = 50.0f,
                                     vo::Rect bounds = vo::Rect(eng::Vector2f(-10.0f, -10.0f), eng::Vector2f(10.0f, 10.0f)))
    {
        TestEnemy::kNextType = type;
        auto made = room->create<TestEnemy>(at);
        made->health = health;
        made->setBounds(bounds);
        return made;
    }

    template <class T>
    std::vector<std::shared_ptr<T>> objectsOf(int type) const
    {
        std::vector<std::shared_ptr<T>> list;
        for (const auto& entry : room->getObjectsOfType(type))
            if (auto object = std::dynamic_pointer_cast<T>(entry.lock()))
                list.push_back(object);
        return list;
    }

    // Every particle entry the fights make, drawn from sprite "p_" + name (4 frames, a
    // quarter frame per step, allowed below the sea), and the explosion entries from
    // "x_" + name with the frame counts given.
    void defineEffects()
    {
        for (const char* name : {"splashS", "splashM", "splashB", "bullet_hit", "smoke", "spreadfade", "plasma_hit",
                                 "watertrail", "poof", "missiletrail", "lasersplash", "repair", "smoke_long", "drip",
                                 "fireFlash", "spreadfireFlash", "missilefireFlash", "plasmafireflash", "planepart",
                                 "player_hit"}) {
            vo::FxParticleData& entry = app->getParticleDefinitions()[eng::Hash(name)];
            entry.spritename = std::string("p_") + name;
            entry.imagespeed = 0.25f;
            entry.allowbelowsea = true;
            addSprite(entry.spritename, 4);
        }
        const std::pair<const char*, int> explosions[] = {
            {"explode_tiny", 3}, {"explode_small", 4}, {"explode_medium", 6}, {"explode_big", 8}, {"PartFX", 3}};
        for (const auto& [name, frames] : explosions) {
            vo::FxExplosionData& entry = app->getExplosionDefinitions()[eng::Hash(name)];
            entry.spritename = std::string("x_") + name;
            addSprite(entry.spritename, frames);
        }
    }

    // Particles of the named entry now in the room (by their sprite, see defineEffects).
    int particlesNamed(const std::string& entry) const
    {
        int n = 0;
        for (const auto& weak : room->getObjectsOfType(vo::ObjectType::Generic))
            if (auto particle = std::dynamic_pointer_cast<vo::FxParticle>(weak.lock()))
                n += particle->definition.spritename == "p_" + entry;
        return n;
    }

    int explosionsNamed(const std::string& entry) const
    {
        int n = 0;
        for (const auto& explosion : objectsOf<vo::FxExplosion>(vo::ObjectType::FxExplosion))
            n += explosion->nameHash == eng::Hash(entry);
        return n;
    }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<vo::SpriteSheet> sheet;
};

} // namespace combattest
