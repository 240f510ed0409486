#include "game/enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Convert.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/GameContent.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/BecomeGameOver.h"
#include "game/hud/ScoreText.h"

namespace vo {

namespace {

// The combo stops multiplying at this many kills.
constexpr int32_t kMaxComboFactor = 20;
// Below this the difficulty rises twice as fast after each kill.
constexpr float kFastRiseBelow = 240.0f;

} // namespace

Enemy::Enemy(int type) : Object(type) {}

bool sfmtMode()
{
    return gameData && gameData->sfmt() != 0;
}

Enemy::~Enemy()
{
    if (!settled)
        scoreKill();
    target.reset();
}

void Enemy::onCreate() {}

void Enemy::onDestroy()
{
    if (!currentRoom)
        return;
    if (auto transition = std::dynamic_pointer_cast<BecomeGameOver>(currentRoom->findFirst(ObjectType::BecomeGameOver)))
        transition->postpone();
}

void Enemy::onRelease(Room& from)
{
    if (settled)
        return;
    settled = true;
    // A room torn down, or one that is no longer current, scores nothing: the pop-up and the
    // statistics belong to the flight being played.
    if (currentRoom.get() == &from)
        scoreKill();
}

void Enemy::setTarget(std::weak_ptr<Object> newTarget) { target = std::move(newTarget); }

int32_t Enemy::killPoints(int32_t comboCount, float difficultyweight)
{
    const float factor = static_cast<float>(std::min(comboCount, kMaxComboFactor));
    const float points = factor * difficultyweight;
    // A record weight too large or not a number must not turn into an undefined conversion.
    if (!std::isfinite(points) || std::fabs(points) >= 2147483648.0f)
        return 0;
    return static_cast<int32_t>(points);
}

float Enemy::raisedDifficulty(float difficulty, float difficultyweight)
{
    float raised = difficulty + (difficultyweight * 0.16666667f + 3.0f);
    if (raised < kFastRiseBelow)
        raised += 3.0f;
    return raised;
}

void Enemy::scoreKill()
{
    settled = true;
    if (health > 0.0f || !currentRoom)
        return;
    const std::shared_ptr<Room> room = currentRoom;
    const std::shared_ptr<BackController> back = BackController::instance.lock();

    if (!target.expired() && back)
        back->addComboKill();
    const std::shared_ptr<ScoreText> popup = room->create<ScoreText>(getPosition());
    const EnemyData data = gameContent ? gameContent->getEnemyData(type) : EnemyData();
    const int32_t points = killPoints(back ? back->getComboCount() : 0, data.difficultyweight);
    if (back)
        back->addScore(points);
    if (popup)
        popup->setText(eng::toString<int>(points), "gfx/fonts/fntmb");
    if (statistics)
        statistics->addKill(type, hitByBomb != 0);
    if (auto coordinator = std::dynamic_pointer_cast<SpawnCoordinator>(room->findFirst(ObjectType::SpawnCoordinator)))
        coordinator->difficulty = raisedDifficulty(coordinator->difficulty, data.difficultyweight);
}

} // namespace vo
