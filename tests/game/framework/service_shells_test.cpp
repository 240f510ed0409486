// The shells of the enemies, HUD and screens that the framework already talks to: their
// fields after construction and the few calls the framework relies on.
#include <gtest/gtest.h>

#include "game/enemies/BaseAce.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/BecomeGameOver.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/MissionBlock.h"
#include "game/screens/Options.h"
#include "game/screens/Projector.h"
#include "game/screens/SplashScreen.h"

namespace {

// Room whose afterStep does nothing, so updating it in these tests runs only the room's own step
// work.
class PlainRoom : public vo::Room {
public:
    void afterStep() override {}
};

class Shells : public ::testing::Test {
protected:
    // The room becomes vo::currentRoom, so code that reads that global while a test runs finds
    // this room.
    void SetUp() override
    {
        room = std::make_shared<PlainRoom>();
        vo::currentRoom = room;
    }
    // Every global a test here may touch (room, game data, statistics, frame count) is reset, so
    // no state carries into the next test.
    void TearDown() override
    {
        vo::currentRoom.reset();
        vo::gameData.reset();
        vo::statistics.reset();
        vo::frameCount = 0;
    }
    std::shared_ptr<PlainRoom> room;
};

TEST_F(Shells, ObjectTypesAndFieldsAfterConstruction)
{
    struct Row {
        std::shared_ptr<vo::Object> object;
        int type;
    };
    // Objects made through create(x, y) get their type from their class; Enemy and BaseAce are
    // built outside the room with the type passed in, and must keep that type.
    const Row rows[] = {
        {room->create<vo::SpawnCoordinator>(0, 0), 45}, {room->create<vo::BecomeGameOver>(0, 0), 46},
        {room->create<vo::Cutscenes>(0, 0), 49},
        {room->create<vo::Projector>(0, 0), 4},         {room->create<vo::MissionBlock>(3, 4), 50},
        {room->create<vo::Options>(0, 0), 53},          {room->create<vo::SplashScreen>(0, 0), 43},
        {std::make_shared<vo::Enemy>(18), 18},          {std::make_shared<vo::BaseAce>(22), 22},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.object->type, row.type);
    // The MissionBlock was created at (3, 4); findFirst(50) finds it by type, and its position
    // must be the one it was created at.
    EXPECT_EQ(room->findFirst(50)->getPosition(), eng::Vector2f(3, 4));

    // A new Enemy has zero health, no bomb hits and an empty weak target; setTarget stores a weak
    // reference that locks to the same plane while the test holds it.
    auto enemy = std::make_shared<vo::Enemy>(20);
    EXPECT_EQ(enemy->health, 0.0f);
    EXPECT_EQ(enemy->hitByBomb, 0);
    EXPECT_TRUE(enemy->target.expired());
    auto plane = std::make_shared<vo::Object>(6);
    enemy->setTarget(plane);
    EXPECT_EQ(enemy->target.lock(), plane);

    // The cast holds because findFirst(45) returns the SpawnCoordinator made above, the only
    // object of that type in this room.
    auto spawner = std::static_pointer_cast<vo::SpawnCoordinator>(room->findFirst(45));
    spawner->setTarget(plane);
    EXPECT_EQ(spawner->getTarget().lock(), plane);
    EXPECT_EQ(std::static_pointer_cast<vo::Projector>(room->findFirst(4))->openedFromTitle, 0);

    // Built on the stack, outside any room: its three flight parts start at 5 each, and setParts
    // overwrites them in argument order.
    vo::BackController back;
    EXPECT_EQ(back.flightParts, (std::array<uint8_t, 3>{5, 5, 5}));
    back.setParts(1, 2, 3);
    back.setComboCount(9);
    EXPECT_EQ(back.flightParts, (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(back.comboCount, 9);
}

TEST_F(Shells, TheGameOverChainWaitsTwentyStepsAndPostponesOnlyARunningEnd)
{
    auto chain = room->create<vo::BecomeGameOver>(0, 0);
    for (int i = 0; i < 20; ++i)
        room->update();
    // After 20 updates the chain has made nothing of type 47; the 21st update makes exactly one.
    EXPECT_EQ(room->count(47), 0);
    room->update();
    EXPECT_EQ(room->count(47), 1);

    struct Row {
        int left;     // steps on alarm 0
        int expected; // after postpone
    };
    // Compared as unsigned: a fired alarm (negative) is left alone.
    const Row rows[] = {{0, 15}, {4, 15}, {5, 5}, {30, 30}, {-1, -1}, {-40, -40}};
    for (const Row& row : rows) {
        chain->setAlarm(0, row.left);
        chain->postpone();
        int steps = 0;
        // getAlarm writes the steps left through its out-parameter; the assert stops the loop if
        // no alarm can be read.
        ASSERT_TRUE(chain->getAlarm(0, steps));
        EXPECT_EQ(steps, row.expected) << "with " << row.left << " left";
    }
}

TEST_F(Shells, CutscenesQueueWhileOneRunsAndEndWithTheQueue)
{
    auto cutscenes = room->create<vo::Cutscenes>(0, 0);
    // The first play starts at once and later ones queue in call order; each next takes the head
    // of the queue, and a next with the queue empty marks the object destroyed.
    cutscenes->play(2);
    cutscenes->play(5);
    cutscenes->play(1);
    EXPECT_EQ(cutscenes->current(), 2);
    EXPECT_EQ(cutscenes->queued(), (std::deque<int>{5, 1}));
    cutscenes->next();
    EXPECT_EQ(cutscenes->current(), 5);
    cutscenes->next();
    EXPECT_FALSE(cutscenes->destroyed);
    cutscenes->next();
    EXPECT_TRUE(cutscenes->destroyed);
    // Setting the destroyed flag does not remove the object by itself; it is gone only after the
    // room's next update.
    room->update();
    EXPECT_EQ(room->count(49), 0);
}

TEST_F(Shells, OptionsStepThePaletteWithinRangeAndTakeBindingsOnlyWhileCustomizing)
{
    // Palette p is filled with the colour (p, 0, 0, 1), so the background colour shows which
    // palette is current.
    for (size_t p = 0; p < vo::palettes.size(); ++p)
        vo::palettes[p].assign(8, eng::Vector4f(float(p), 0, 0, 1));
    vo::gameData = std::make_shared<vo::GameData>();
    vo::statistics->editBlock().palettesUnlocked = {5, 5, 5};
    auto options = room->create<vo::Options>(0, 0);
    struct Row {
        int delta;
        int index;
    };
    // changePalette wraps around: stepping back from 0 gives 15, and stepping forward from 15
    // gives 0.
    const Row rows[] = {{1, 1}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 15}, {1, 0}};
    for (const Row& row : rows) {
        options->changePalette(row.delta);
        EXPECT_EQ(vo::currentPaletteIndex(), row.index);
        EXPECT_EQ(vo::backgroundColour, eng::Vector4f(float(row.index), 0, 0, 1));
    }

    // inputBindings is global and TearDown does not reset it, so the test keeps a copy and
    // restores it at the end.
    const vo::InputBindings before = vo::inputBindings;
    options->onKey(12);
    options->onJoystickButton(3);
    EXPECT_EQ(options->prompt, 0);
    EXPECT_EQ(vo::inputBindings.pause, before.pause) << "nothing is taken while not customizing";
    // While customizing, each input fills the next binding in order (pause, cancel, leftButton),
    // and escape passes one over; prompt counts the three steps taken.
    options->customizing = true;
    options->onKey(12);
    EXPECT_EQ(vo::inputBindings.pause, 12);
    options->onKey(vo::Options::kEscapeKey); // skips this binding
    EXPECT_EQ(vo::inputBindings.cancel, before.cancel);
    options->onJoystickButton(2);
    EXPECT_EQ(vo::inputBindings.leftButton, 2);
    EXPECT_EQ(options->prompt, 3);
    vo::inputBindings = before;
}

} // namespace
