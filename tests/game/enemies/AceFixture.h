#pragma once
// The aces, the laser ace and the submarines in a bare room: the enemies' fixture with their
// sprites (the bodies smaller than the wings' spread so that the bounds tell which one set them),
// their effect entries, and kind records whose numbers the tests name.
#include <memory>
#include <string>

#include "EnemyFixture.h"
#include "game/enemies/Ace.h"
#include "game/enemies/LaserAce.h"
#include "game/framework/EnemyData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/hud/BecomeGameOver.h"
#include "game/world/FxBoost.h"

namespace acetest {

namespace T = vo::ObjectType;

class AceTest : public enemytest::EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        addSprite("ace_wings", 1, 30, 6);
        addSprite("ace_body", 1, 20, 10);
        addSprite("laserace_wings", 1, 30, 6);
        addSprite("laserace_body", 1, 20, 10);
        addSprite("fx_aceboost_start", 4);
        addSprite("fx_aceboost_loop", 3);
        addSprite("projectile_Elaser", 6, 1, 9);
        addSprite("submarine", 1, 120, 30);
        addSprite("submarine_sink", 1, 120, 40);
        addSprite("acemarine", 1, 200, 40);
        addSprite("acemarine_gun", 3, 14, 14);
        addSprite("projectile_artillery_bullet", 1, 4, 4);
        for (const char* name : {"ace_boostend", "splashSub", "boostsplash"}) {
            vo::FxParticleData& entry = app->getParticleDefinitions()[eng::Hash(name)];
            entry.spritename = std::string("p_") + name;
            entry.imagespeed = 0.25f;
            entry.allowbelowsea = true;
            addSprite(entry.spritename, 4);
        }
        setAceRecords();
    }

    // The records the tests name; a plane's creation reads them afresh, so planePlease sets
    // them again.
    void setAceRecords()
    {
        setRecords();
        for (vo::AceData* data : {&app->aceData, &app->laserAceData}) {
            vo::AceData& d = *data;
            d = vo::AceData();
            const bool laser = data == &app->laserAceData;
            d.difficultyweight = laser ? 55.0f : 45.0f;
            d.health = 60.0f;
            d.wingssprite = laser ? "laserace_wings" : "ace_wings";
            d.bodysprite = laser ? "laserace_body" : "ace_body";
            d.initvelocity = 6.0f;
            d.gravity = 0.15f;
            d.friction = 0.03f;
            d.reaction = 0.3f;
            d.boostdstplayer = 600.0f;
            d.boostdstspeed = 4.0f;
            d.maxspeed = 9.0f;
            d.environmentaldmg = 0.5f;
            d.environmentalYforce = 0.9f;
            d.bulletspersalvo = laser ? 5 : 3;
            d.bulletspeed = 10.0f;
            d.bulletfireinterval = 4;
            d.maxspeedvariance = 2.0f;
            d.airethinktimer = 40.0f;
            d.airethinktimerrand = 40.0f;
        }

        vo::SubmarineData& sub = app->submarineData;
        sub.difficultyweight = 30.0f;
        sub.health = 70.0f;
        sub.sprite = "submarine";
        sub.initvelocity = -0.5f;
        sub.surfacetimer = 30;
        sub.bulletspersalvo = 3;
        sub.firesalvotimer = 10;
        sub.projectilefireinterval = 20;

        vo::AcemarineData& boss = app->acemarineData;
        boss.difficultyweight = 200.0f;
        boss.health = 500.0f;
        boss.sprite = "acemarine";
        boss.spritegun = "acemarine_gun";
        boss.initvelocity = -0.4f;
        boss.surfacetimer = 50;
        boss.sinkingtimer = 40;
        boss.sinkingspeed = 0.5f;
        boss.bulletspersalvo = 2;
        boss.firesalvotimer = 5;
        boss.firstacelaunchinterval = 10;
        boss.acelaunchinterval = 30;
        boss.projectilefireinterval = 6;
    }

    std::shared_ptr<vo::Player> acePlane()
    {
        auto plane = launch();
        setAceRecords();
        return plane;
    }

    // An ace of the kind made the way the spawner makes it, then put where the test wants it
    // (high above the sea) with the velocity and heading given and its weapons' and thoughts'
    // alarms far off.
    template <class Kind>
    std::shared_ptr<Kind> ace(std::shared_ptr<vo::Object> aim, eng::Vector2f at, eng::Vector2f v,
                              eng::Vector2f heading = eng::Vector2f(1.0f, 0.0f))
    {
        auto made = room->create<Kind>(eng::Vector2f(0.0f, 0.0f));
        if (aim)
            made->setTarget(aim);
        made->setPosition(at.x(), at.y());
        made->velocity = v;
        made->setDirection(heading.x(), heading.y());
        for (int alarm : {0, 1, 3})
            made->setAlarm(alarm, 1000);
        return made;
    }

    int boostPuffs() const
    {
        int n = 0;
        for (const auto& entry : room->getObjectsOfType(T::Generic))
            n += std::dynamic_pointer_cast<vo::FxBoost>(entry.lock()) != nullptr;
        return n;
    }

    // A running game-over transition with `left` steps to go.
    std::shared_ptr<vo::BecomeGameOver> pendingGameOver(int left)
    {
        auto transition = room->create<vo::BecomeGameOver>(eng::Vector2f(0.0f, 0.0f));
        transition->setAlarm(0, left);
        return transition;
    }

    static int alarmOf(const vo::Object& object, int index)
    {
        int left = -99999;
        object.getAlarm(index, left);
        return left;
    }
};

} // namespace acetest
