/*
 * Makes the remains of a laser ace. start() throws the beams and the explosion and arms a short
 * alarm, and any alarm destroys the object.
 */
#include "game/enemies/LaserDeath.h"

#include "engine/Random.h"
#include "game/enemies/AceLaser.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"

namespace vo {

LaserDeath::LaserDeath() : Object(ObjectType::LaserDeath) {}

void LaserDeath::start(const std::shared_ptr<Object>& aim, const eng::Vector2f& at)
{
    // Beams need a room, and the explosion is skipped while the projector is down. The alarm is
    // armed in every case.
    if (currentRoom)
        for (int i = 0; i < kBeams; ++i) {
            std::shared_ptr<AceLaser> beam = currentRoom->create<AceLaser>(at);
            beam->start(aim, at, rng().nextDirection2());
        }
    if (!projectorDown)
        createExplosion(getPosition(), "explode_big");
    setAlarm(AlarmGone, kLifeSteps);
}

void LaserDeath::onAlarm(int)
{
    destroy();
}

} // namespace vo
