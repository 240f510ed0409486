#pragma once
// A player following the training's instructions in the whole program: the keys each step asks
// for, and the script's help where a person would aim or dodge: a fighter lined up in front of
// the guns when no kill has come, enemy bullets at the plane when the repair step waits for a
// hit, and a cleared sky while the plane repairs.
#include <SDL.h>

#include <memory>
#include <set>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Fighter.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/Tutorial.h"
#include "game/player/Player.h"

namespace testenv {

// Holds the first fighter just ahead of the plane, where its bullets go: the script's aim.
inline void lineUpFighter(vo::Room& room, const vo::Player& p)
{
    auto fighter = std::dynamic_pointer_cast<vo::Fighter>(room.findFirst(vo::ObjectType::Fighter));
    if (!fighter || fighter->health <= 0.0f)
        return;
    const eng::Vector2f ahead = p.getPosition() + p.getDirection() * 48.0f;
    fighter->setPosition(ahead.x(), ahead.y());
    fighter->velocity = p.getVelocity();
}

// Takes the live enemies and their shots out of play (no kills are scored for them).
inline void clearSky(vo::Room& room)
{
    std::vector<int> types{vo::ObjectType::EBullet, vo::ObjectType::ArtilleryBullet};
    for (int type : vo::enemyTypes())
        types.push_back(type);
    for (int type : types) {
        for (const auto& entry : std::vector<std::weak_ptr<vo::Object>>(room.getObjectsOfType(type)))
            if (auto object = entry.lock()) {
                auto enemy = std::dynamic_pointer_cast<vo::Enemy>(object);
                if (!enemy || enemy->health > 0.0f)
                    object->destroy();
            }
    }
}

// Enemy bullets at the plane, as a fight would bring them.
inline void takeHit(vo::Room& room, const vo::Player& p)
{
    for (int i = 0; i < 2; ++i) {
        auto bullet = room.create<vo::EBullet>(0.0f, 0.0f);
        bullet->velocity = p.getVelocity();
        bullet->setPosition(p.getPosition().x(), p.getPosition().y());
    }
}

// Whether the training is over for good: its closing message is up and the save no longer asks
// for it.
inline bool trainingComplete(const vo::Room& room)
{
    return room.count(vo::ObjectType::MissionText) > 0 && vo::gameData->playTutorial() == 0;
}

struct Trainee {
    // The keys a player following the instruction holds on this frame of the step.
    static std::set<int> follow(const vo::Tutorial& t, int frame)
    {
        switch (t.tutorialStep) {
        case 0:
            return {SDLK_UP};
        case 1:
            // Circles one way, then the other.
            return {t.stepCounter < 60 ? SDLK_LEFT : SDLK_RIGHT};
        case 2:
            return {SDLK_x, SDLK_LEFT};
        case 3:
            // Thrust in short pulses, then none once enough were let go.
            if (t.thrustReleases < 6 && frame % 8 < 4)
                return {SDLK_UP, SDLK_LEFT};
            return {SDLK_LEFT};
        default:
            return {SDLK_LEFT};
        }
    }

    // The keys to hold on this frame, the script's help given to the plane, if one flies.
    std::set<int> play(vo::Room& room, const vo::Tutorial& t, const std::shared_ptr<vo::Player>& p, int frame)
    {
        if (p) {
            if (t.tutorialStep == 2 && t.stepCounter > 30 && vo::statistics->getBlock().prevNumKills == 0)
                lineUpFighter(room, *p);
            // The repair step asks for a hit; arrange one if the fight has not brought it.
            if (t.tutorialStep == 4 && !t.damaged && t.stepCounter > 60 && hitsArranged < 20) {
                takeHit(room, *p);
                ++hitsArranged;
            }
            // Once hit, the plane needs a quiet sky to repair in: a player flies clear of the
            // fight; the script clears the sky instead.
            if (t.tutorialStep == 4 && t.damaged)
                clearSky(room);
        }
        return follow(t, frame);
    }

    int hitsArranged = 0;
};

} // namespace testenv
