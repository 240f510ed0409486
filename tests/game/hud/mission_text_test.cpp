// Mission messages in a bare room: the stack of rows, typing four characters a step, the
// blinking, the end after 150 steps, the placement on the view and the stack's reset after a
// room clear that runs no destroy events.
#include <gtest/gtest.h>

#include "game/framework/Globals.h"
#include "game/framework/RoomFixture.h"
#include "game/hud/MissionText.h"
#include "game/hud/Text.h"

namespace {

// Each test starts from a 600 by 400 view with the room published as the current room; the static
// stack offset is zeroed on both ends because it is shared by every message and would otherwise
// shift the rows of the next test.
class MissionTextTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        room->setViewSize(600, 400);
        vo::currentRoom = room;
        vo::MissionText::stackOffset = 0.0f;
    }
    void TearDown() override
    {
        vo::currentRoom.reset();
        vo::MissionText::stackOffset = 0.0f;
        RoomTest::TearDown();
    }
    void run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            room->update();
    }
};

// The first update leaves one character and each later update adds four, so the 33-character
// message is complete on the ninth update and the lengths then stay at 33.
TEST_F(MissionTextTest, TypesFourCharactersAStepThenBlinksAndEnds)
{
    const std::string message = "COMPLETED: SHOOT DOWN 20 FIGHTERS";
    auto shown = vo::MissionText::show(message, 35.0f, 61.0f, 1);
    ASSERT_TRUE(shown && shown->mainText);
    EXPECT_EQ(shown->mainText->getText(), " ");
    EXPECT_EQ(shown->kind, 1);
    // Alarm 2 (1 step) fires in the second update, then every update.
    std::vector<size_t> lengths;
    for (int i = 0; i < 11; ++i) {
        room->update();
        lengths.push_back(shown->mainText->getText().size());
    }
    const std::vector<size_t> expected = {1, 5, 9, 13, 17, 21, 25, 29, 33, 33, 33};
    EXPECT_EQ(lengths, expected);
    EXPECT_EQ(shown->mainText->getText(), message);
    for (const auto& line : shown->lineTexts)
        EXPECT_EQ(line->getText(), message);

    // Blinking: colours 1, 7, 1, 7 every two steps, then it stays at 7.
    std::vector<int> colours;
    int last = shown->mainText->getColor();
    // A colour is recorded only when it differs from the last one, and the first sample is always
    // kept, so the vector lists the runs of colour rather than every step.
    for (int i = 0; i < 30; ++i) {
        room->update();
        if (shown->mainText->getColor() != last || colours.empty())
            colours.push_back(last = shown->mainText->getColor());
    }
    EXPECT_EQ(colours, (std::vector<int>{1, 7, 1, 7}));
    EXPECT_EQ(shown->blinkCount, 3);

    // 11 typing updates and 30 blinking updates have run, so this brings the total to 150 and the
    // message still counts; the 151st update removes it.
    run(150 - 41);
    EXPECT_EQ(room->count(vo::ObjectType::MissionText), 1);
    room->update();
    EXPECT_EQ(room->count(vo::ObjectType::MissionText), 0);
    // Texts marked in a removal pass go in the next; shadows one pass after their parents.
    run(2);
    EXPECT_EQ(room->size(), 0u) << "the message takes its texts and their shadows with it";
    // Removing the message gives back its row, so the shared offset returns to zero.
    EXPECT_EQ(vo::MissionText::stackOffset, 0.0f);
}

TEST_F(MissionTextTest, MessagesStackTwentyApartAndALaterOneMayCoverAnother)
{
    auto first = vo::MissionText::show("FIRST", 35.0f, 61.0f, 0);
    auto second = vo::MissionText::show("SECOND", 35.0f, 61.0f, 0);
    // Rows are 20 apart: the second message's screen y is the requested 61 plus its row offset of
    // 20, and the stack offset has moved 20 for each message shown.
    EXPECT_EQ(first->rowOffset, 0.0f);
    EXPECT_EQ(second->rowOffset, 20.0f);
    EXPECT_EQ(second->screenY, 81.0f);
    EXPECT_EQ(vo::MissionText::stackOffset, 40.0f);

    // Removing the top message lowers the offset by 20 rather than freeing row 0, so the next
    // message gets row 20, the same row the second still holds.
    first->destroy();
    room->update();
    EXPECT_EQ(vo::MissionText::stackOffset, 20.0f);
    auto third = vo::MissionText::show("THIRD", 35.0f, 61.0f, 0);
    EXPECT_EQ(third->rowOffset, 20.0f) << "the third takes the second's row";
}

TEST_F(MissionTextTest, PlacedOnTheViewBesideItsIcon)
{
    auto shown = vo::MissionText::show("NEW HIGHSCORE", 35.0f, 61.0f, 0);
    // Both messages follow the view, but only the first is checked: its main text sits 12 right of
    // the icon's x (35 to 47) at y 61, and the message itself 4 lower at y 65.
    vo::MissionText::show("NEXT", 35.0f, 61.0f, 0)->followView();
    shown->followView();
    const eng::Vector2f origin = room->getViewOrigin();
    EXPECT_EQ(shown->mainText->getPosition(), origin + eng::Vector2f(47.0f, 61.0f));
    EXPECT_EQ(shown->getPosition(), origin + eng::Vector2f(35.0f, 65.0f));
    for (size_t i = 0; i < shown->lineTexts.size(); ++i)
        EXPECT_EQ(shown->lineTexts[i]->getPosition(), origin + eng::Vector2f(47.0f, 61.0f) + shown->lineOffsets[i]) << i;
    EXPECT_EQ(shown->mainText->getColor(), 1);
    EXPECT_EQ(shown->lineTexts[0]->depth, 0.499995f);
    EXPECT_TRUE(shown->lineTexts[3]->getShadow());
    EXPECT_FALSE(shown->lineTexts[2]->getShadow());
}

TEST_F(MissionTextTest, TheStackStartsAtTheTopAgainAfterAClear)
{
    vo::MissionText::show("ONE", 35.0f, 61.0f, 0);
    vo::MissionText::show("TWO", 35.0f, 61.0f, 0);
    // The clear removes both messages without their destroy events, so nothing lowers the offset
    // on the way out; the next message must still start at row 0 and leave the offset at 20.
    room->destroyAll();
    room->beginClear();
    room->update();
    ASSERT_EQ(room->size(), 0u);
    auto next = vo::MissionText::show("AFTER", 35.0f, 61.0f, 0);
    EXPECT_EQ(next->rowOffset, 0.0f);
    EXPECT_EQ(vo::MissionText::stackOffset, 20.0f);
}

} // namespace
