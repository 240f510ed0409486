#pragma once
// The enemies in a bare room: the fights' fixture (application with records and effect
// tables, a game sheet, sound counts, the player's plane on demand) with the sprites of the
// jets, boats, guns and missiles, their effect entries, and small kind records whose numbers
// the tests name.
#include <memory>
#include <string>

#include "../player/CombatFixture.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/EnemyData.h"
#include "game/framework/SpawnSettings.h"

namespace enemytest {

// A fighter record under which it flies and shoots now and then.
inline void flyingFighter(vo::FighterData& f)
{
    f.difficultyweight = 10.0f;
    f.health = 12.0f;
    f.wingssprite = "fighter_wings";
    f.bodysprite = "fighter_body";
    f.initvelocity = 4.0f;
    f.minspeed = 3.0f;
    f.maxspeed = 5.5f;
    f.fireInterval = 60;
    f.fireintervalrand = 60;
    f.minfiredist = 400.0f;
    f.bulletspeed = 7.0f;
    f.reaction = 0.28f;
    f.airethinktimer = 40.0f;
    f.airethinktimerrand = 30.0f;
}

// A plain object standing in for a target.
class Marker : public vo::Object {
public:
    Marker() : Object(vo::ObjectType::Generic) {}
};

class EnemyTest : public combattest::CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        for (const char* name : {"jet_wings", "jet_body", "jet_wings_crash", "jet_body_crash", "boat",
                                 "small_boat_sink", "enemy_missile", "projectile_artillery_bullet",
                                 "projectile_ebullet"})
            addSprite(name, 1, 16, 8);
        addSprite("fx_jetboost", 3);
        addSprite("boat_gun", 3, 12, 6);
        for (const char* name : {"jet_trail", "boattrail", "EBigFlash", "ebullet_fade"}) {
            vo::FxParticleData& entry = app->getParticleDefinitions()[eng::Hash(name)];
            entry.spritename = std::string("p_") + name;
            entry.imagespeed = 0.25f;
            entry.allowbelowsea = true;
            addSprite(entry.spritename, 4);
        }
        setRecords();
    }

    // The kind records the tests name. A plane's creation reads the records afresh from the
    // (absent) file, so planePlease sets them again.
    void setRecords()
    {
        vo::JetData& jet = app->jetData;
        jet.difficultyweight = 18.0f;
        jet.health = 16.0f;
        jet.wingssprite = "jet_wings";
        jet.bodysprite = "jet_body";
        jet.speed = 8.0f;
        jet.initvelocity = 8.0f;
        jet.maxvspeed = 4.0f;
        jet.vspeedthrottler = 1.0f;
        jet.turndistance = 700.0f;
        jet.fireinterval = 18.0f;
        jet.bulletspeed = 12.0f;

        vo::BoatData& boat = app->boatData;
        boat.difficultyweight = 20.0f;
        boat.health = 40.0f;
        boat.sprite = "boat";
        boat.spritegun = "boat_gun";
        boat.initvelocity = 1.0f;
        boat.bulletspersalvo = 3;
        boat.firesalvotimer = 100;
        boat.salvofirelimiterperboatmultiplier = 20.0f;
        boat.bulletfireinterval = 10;
        boat.bulletspeed = 8.0f;
        boat.gunrotationspeed = 3.0f;

        vo::MissileData& missile = app->missileData;
        missile.difficultyweight = 2.0f;
        missile.health = 3.0f;
        missile.sprite = "enemy_missile";
        missile.initvelocity = -3.0f;
        missile.activationtimer = 25;
        missile.damageonhit = 10.0f;

        app->fighterData.difficultyweight = 10.0f;
        app->fighterData.health = 12.0f;
    }

    std::shared_ptr<vo::Player> planePlease()
    {
        auto plane = launch();
        setRecords();
        return plane;
    }

    // Room updates as the application runs them (frozen during hit-stop).
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            stepOnce();
    }

    // The first object of the class among those of the type.
    template <class T>
    std::shared_ptr<T> first(int type) const
    {
        for (const auto& entry : room->getObjectsOfType(type))
            if (auto found = std::dynamic_pointer_cast<T>(entry.lock()))
                return found;
        return nullptr;
    }

    // A plain object standing in for the target, at the point.
    std::shared_ptr<Marker> marker(eng::Vector2f at) { return room->create<Marker>(at); }
};

} // namespace enemytest
