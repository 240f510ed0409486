#pragma once
// The big boat and the blimp in a bare room: the enemies' fixture with the heavies' sprites
// (hulls, guns, animated part, wrecks), the big boat's wake entry, and kind records whose
// numbers the tests name.
#include <memory>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/BigBoat.h"
#include "game/enemies/Blimp.h"
#include "game/framework/Globals.h"

namespace heavytest {

class HeavyTest : public enemytest::EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        addSprite("big_boat", 1, 316, 76);
        addSprite("big_boat_sink", 1, 316, 76);
        addSprite("big_boat_gun", 3, 32, 16);
        addSprite("blimp", 1, 352, 184);
        addSprite("blimp_die", 1, 352, 184);
        addSprite("blimp_anim", 4, 22, 60);
        addSprite("blimp_gun", 3, 24, 12);
        vo::FxParticleData& wake = app->getParticleDefinitions()[eng::Hash("bigboattrail")];
        wake.spritename = "p_bigboattrail";
        wake.imagespeed = 0.25f;
        wake.allowbelowsea = true;
        addSprite(wake.spritename, 4);
        setHeavyRecords();
    }

    // The tests that run a step with the projector down put it back up.
    void TearDown() override
    {
        vo::projectorDown = 0;
        EnemyTest::TearDown();
    }

    void setHeavyRecords()
    {
        vo::BigBoatData& big = app->bigBoatData;
        big.difficultyweight = 90.0f;
        big.health = 320.0f;
        big.sprite = "big_boat";
        big.spritegun = "big_boat_gun";
        big.initvelocity = 0.6f;
        big.velocityvariance = 0.4f;
        big.bulletspersalvo = 3;
        big.firesalvotimer = 100;
        big.firesalvotimerrand = 0.0f;
        big.bulletfireinterval = 6;
        big.bulletspeed = 11.0f;
        big.gunrotationspeed = 2.5f;

        vo::BlimpData& blimp = app->blimpData;
        blimp.difficultyweight = 250.0f;
        blimp.health = 120.0f;
        blimp.sprite = "unused_blimp_sprite";
        blimp.spritegun = "blimp_gun";
        blimp.initvelocity = 0.4f;
        blimp.velocityvariance = 0.3f;
        blimp.bulletspersalvo = 4;
        blimp.firesalvotimer = 100;
        blimp.firesalvotimerrand = 0.0f;
        blimp.spawnCeilingOffset = -150.0f;
        blimp.bulletfireinterval = 5;
        blimp.bulletspeed = 99.0f;      // unused: the gun record's speed counts
        blimp.gunrotationspeed = 77.0f; // unused: the guns turn at 5
        blimp.spawnfallspeed = 3.0f;
        blimp.fallnumframes = 20;

        app->blimpArtilleryData.name = "blimp_artillery";
        app->blimpArtilleryData.bulletspeed = 9.0f;
        app->blimpArtilleryData.gunrotationspeed = 33.0f; // the blimp sets its own turn rate
    }

    // A plane reads the records afresh from the (absent) file: they are set again.
    std::shared_ptr<vo::Player> planePlease()
    {
        auto plane = EnemyTest::planePlease();
        setHeavyRecords();
        return plane;
    }

    // Made the way the spawner makes them: at (0, 0), placing themselves, then aimed.
    template <class T>
    std::shared_ptr<T> made(std::shared_ptr<vo::Object> aim)
    {
        auto heavy = room->create<T>(eng::Vector2f(0.0f, 0.0f));
        heavy->setTarget(aim);
        return heavy;
    }

    // In a fresh room, a target at the point and a heavy made heading the way asked (the
    // heading is drawn: the room starts again until it fits).
    template <class T>
    std::shared_ptr<T> heading(bool right, eng::Vector2f aimAt, std::shared_ptr<enemytest::Marker>& aim)
    {
        for (int tries = 0; tries < 64; ++tries) {
            freshRoom();
            aim = marker(aimAt);
            auto heavy = made<T>(aim);
            if ((heavy->velocity.x() > 0.0f) == right)
                return heavy;
        }
        ADD_FAILURE() << "no heading " << (right ? "right" : "left") << " in 64 draws";
        return nullptr;
    }

    // The index of the one gun whose recoil runs (fired this step), -1 for none, -2 for more.
    template <size_t N>
    static int firedGun(const std::array<std::weak_ptr<vo::ArtilleryGun>, N>& guns, int recoil)
    {
        int fired = -1;
        for (size_t i = 0; i < N; ++i)
            if (auto gun = guns[i].lock())
                if (gun->recoilFrame == recoil)
                    fired = fired == -1 ? static_cast<int>(i) : -2;
        return fired;
    }
};

} // namespace heavytest
