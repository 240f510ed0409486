#pragma once
// An enemy's kill in a bare current room: an application object holding the kind records,
// fresh statistics, a back controller published as the instance (without its texts), a
// plane stand-in the enemies can target, and a test enemy of any enemy type.
#include <memory>
#include <string>

#include "game/app/Volandros.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/Globals.h"
#include "game/framework/RoomFixture.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/ScoreText.h"
#include "game/hud/Text.h"

namespace enemytest {

// An enemy of the type set in kNextType with nothing of its own.
class TestEnemy : public vo::Enemy {
public:
    TestEnemy() : Enemy(kNextType) {}
    static inline int kNextType = vo::ObjectType::Fighter;
};

class ScoringTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        room->setViewSize(600, 400);
        vo::currentRoom = room;
        vo::statistics = std::make_shared<vo::Statistics>();
        app = std::make_shared<vo::Volandros>(dataRoot);
        vo::application = app.get();
        vo::gameContent = app.get();
        back = std::make_shared<vo::BackController>();
        vo::BackController::instance = back;
        plane = make("plane", vo::ObjectType::Player);
    }

    void TearDown() override
    {
        vo::currentRoom.reset();
        room.reset();
        back.reset();
        vo::application = nullptr;
        vo::gameContent = nullptr;
        app.reset();
        vo::statistics.reset();
        RoomTest::TearDown();
    }

    // A live enemy of the type at the point, aimed at the plane when `targeted`.
    std::shared_ptr<TestEnemy> enemy(int type, eng::Vector2f at = eng::Vector2f(50.0f, -100.0f), bool targeted = true)
    {
        TestEnemy::kNextType = type;
        auto made = room->create<TestEnemy>(at);
        made->health = 10.0f;
        if (targeted)
            made->setTarget(plane);
        return made;
    }

    // Shoots the enemy down and lets the room run the step that removes it.
    void kill(const std::shared_ptr<TestEnemy>& target)
    {
        target->health = -1.0f;
        target->destroy();
        room->update();
    }

    // The newest score pop-up in the room, or empty.
    std::shared_ptr<vo::ScoreText> lastPopup() const
    {
        std::shared_ptr<vo::ScoreText> last;
        for (const std::weak_ptr<vo::Object>& entry : room->getObjectsOfType(vo::ObjectType::ScoreText))
            if (auto popup = std::dynamic_pointer_cast<vo::ScoreText>(entry.lock()))
                last = popup;
        return last;
    }

    // The number the pop-up shows (" " when it shows none).
    static std::string shown(const std::shared_ptr<vo::ScoreText>& popup)
    {
        return popup && popup->getLabel() ? popup->getLabel()->getText() : std::string("(no pop-up)");
    }

    int fighterKills() const { return vo::statistics->getBlock().numEnemyKills[1]; }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<vo::BackController> back;
    std::shared_ptr<vo::Object> plane;
};

} // namespace enemytest
