#include "game/player/PlayerProjectile.h"

#include "game/enemies/Enemy.h"

namespace vo {

PlayerProjectile::PlayerProjectile(int type) : Object(type)
{
    for (int bit = ObjectType::Fighter; bit <= ObjectType::AceMarine; ++bit)
        collisionMask.set(static_cast<size_t>(bit));
}

void PlayerProjectile::hit(const eng::Vector2f&) {}

bool PlayerProjectile::hitEnemy(const std::shared_ptr<Object>& other)
{
    std::shared_ptr<Enemy> enemy = asEnemy(other);
    if (!enemy)
        return false;
    enemy->health -= damage;
    return true;
}

void PlayerProjectile::onEnemyHit(const std::shared_ptr<Object>&) {}

std::shared_ptr<Enemy> asEnemy(const std::shared_ptr<Object>& other)
{
    if (!other || other->type < ObjectType::Fighter || other->type > ObjectType::AceMarine)
        return nullptr;
    return std::dynamic_pointer_cast<Enemy>(other);
}

} // namespace vo
