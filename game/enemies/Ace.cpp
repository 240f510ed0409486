#include "game/enemies/Ace.h"

#include "engine/Random.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Missile.h"
#include "game/framework/EnemyData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/Effects.h"

namespace vo {

Ace::Ace() : BaseAce(ObjectType::Ace) {}

void Ace::step()
{
    // Read as the alarm map's subscript would: an alarm 2 never set is made with count 0
    // here, so it fires at the end of the ace's first step. Past that step a fired alarm
    // keeps counting below 0, so the slow turn holds in every step but the firing one.
    int bullet = 0;
    if (!getAlarm(AlarmShot, bullet))
        setAlarm(AlarmShot, 0);
    turnFactor = bullet != 0 ? kSalvoTurnFactor : 1.0f;
    BaseAce::step();
}

void Ace::onAlarm(int index)
{
    BaseAce::onAlarm(index);
    if (index == AlarmAttack)
        salvo();
    else if (index == AlarmShot)
        shot();
}

void Ace::salvo()
{
    setAlarm(AlarmAttack, aceAlarmSteps(40.0f + rng().nextUnit() * 60.0f));
    if (target.expired())
        return;
    burstLeft = record().bulletspersalvo;
    setAlarm(AlarmShot, 3);
}

void Ace::shot()
{
    const AceData& data = record();
    const eng::Vector2f p = getPosition();
    if (getSpeed() < kShotSpeedLimit && currentRoom) {
        std::shared_ptr<EBullet> bullet = currentRoom->create<EBullet>(0.0f, 0.0f);
        const eng::Vector2f w = nose() * data.bulletspeed;
        bullet->velocity = w;
        const eng::Vector2f at = p + w;
        bullet->setPosition(at.x(), at.y());
    }
    --burstLeft;
    if (burstLeft > 0) {
        setAlarm(AlarmShot, aceAlarmSteps(static_cast<float>(data.bulletfireinterval)));
    } else if (sfmtMode() && currentRoom) {
        std::shared_ptr<Missile> missile = currentRoom->create<Missile>(p);
        missile->setTarget(target);
        missile->velocity = normalised(velocity) * 5.0f;
    }
}

} // namespace vo
