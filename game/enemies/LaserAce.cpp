#include "game/enemies/LaserAce.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/AceLaser.h"
#include "game/enemies/LaserDeath.h"
#include "game/enemies/Missile.h"
#include "game/framework/EnemyData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/Effects.h"

namespace vo {

LaserAce::LaserAce() : BaseAce(ObjectType::LaserAce) {}

void LaserAce::step()
{
    turnFactor = burstLeft > 0 ? kBurstTurnFactor : 1.0f;
    BaseAce::step();
}

void LaserAce::onAlarm(int index)
{
    BaseAce::onAlarm(index);
    if (index == AlarmAttack)
        burst();
    else if (index == AlarmShot)
        beamStep();
}

void LaserAce::burst()
{
    setAlarm(AlarmAttack, aceAlarmSteps(90.0f + rng().nextUnit() * 120.0f));
    const std::shared_ptr<Object> aim = target.lock();
    if (!aim)
        return;
    // Out of range the burst is not refilled: a single beam step follows.
    if ((aim->getPosition() - getPosition()).norm() < kBurstRange)
        burstLeft = record().bulletspersalvo;
    setAlarm(AlarmShot, 1);
}

void LaserAce::beamStep()
{
    if (!currentRoom)
        return;
    const eng::Vector2f p = getPosition();
    std::shared_ptr<AceLaser> beam = currentRoom->create<AceLaser>(0.0f, 0.0f);
    if (std::shared_ptr<Object> aim = target.lock())
        beam->traceBeam(aim, p, nose());
    --burstLeft;
    if (burstLeft > 0) {
        setAlarm(AlarmShot, 1);
    } else if (sfmtMode()) {
        for (int i = 0; i < kBurstMissiles; ++i) {
            std::shared_ptr<Missile> missile = currentRoom->create<Missile>(p);
            missile->setTarget(target);
            const float a = rng().nextUnit() * 6.28f;
            missile->velocity = eng::Vector2f(std::cos(a), std::sin(a)) * 5.0f;
        }
    }
}

void LaserAce::onDestroy()
{
    // No enemy destroy event here: a laser ace's death does not hold off a running game over.
    if (!currentRoom)
        return;
    const eng::Vector2f p = getPosition();
    std::shared_ptr<LaserDeath> remains = currentRoom->create<LaserDeath>(p);
    if (std::shared_ptr<Object> aim = target.lock())
        remains->start(aim, p);
    else
        remains->destroy(); // never started, it would only linger until the room is cleared
}

} // namespace vo
