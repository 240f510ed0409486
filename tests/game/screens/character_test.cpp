// The presenter: entering, idling with rests, leaving before another type comes, its sprite
// and shadow twin from the generated character sheet, and a bad type that is reported without
// stopping anything.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/screens/Character.h"

namespace {

class CharacterTest : public screenstest::ScreensTest {
protected:
    // The states the character passes through, one entry per change, over n steps.
    std::vector<int> statesOver(vo::Character& c, int n)
    {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            step();
            if (seen.empty() || seen.back() != c.state)
                seen.push_back(c.state);
        }
        return seen;
    }
};

TEST_F(CharacterTest, EveryTypeComesInIdlesAndLeavesWithFramesOfTheSheet)
{
    for (int type : {0, 1, 2}) {
        auto c = room->create<vo::Character>(0.0f, 0.0f);
        EXPECT_EQ(c->slide, 1000.0f);
        EXPECT_EQ(c->depth, 0.95f);
        c->changeTo(type);
        EXPECT_FALSE(c->idleSprite.empty()) << "the first call sets the names at once";
        // A new character has shown no type yet: it "leaves" at once and then enters.
        EXPECT_EQ(statesOver(*c, 60), (std::vector<int>{3, 0, 1, 2})) << "type " << type;
        EXPECT_EQ(c->currentSprite, c->idleSprite);
        EXPECT_LT(c->slide, 2.0f) << "it slid in";
        step(400); // through rests and loops of the idle animation
        c->state = vo::Character::Exiting;
        EXPECT_EQ(statesOver(*c, 40), (std::vector<int>{3, 0})) << "type " << type;
        EXPECT_GT(c->slide, 500.0f);
        c->destroy();
        step();
    }
    EXPECT_EQ(undefinedSprites(), "") << "every frame and shadow twin exists in the sheet";
}

TEST_F(CharacterTest, TheShadowTwinIsDrawnBesideEachFrameAndTheLadyStandsFurtherLeft)
{
    auto standingX = [&](int type) {
        auto c = room->create<vo::Character>(0.0f, 0.0f);
        c->changeTo(type);
        step(80);
        EXPECT_EQ(c->state, vo::Character::Idle);
        const std::vector<vo::SpriteRecord> records = vo::characterSpriteBatch->getRecords();
        EXPECT_EQ(records.size(), 2u) << "the frame and its shadow";
        float x = 0.0f;
        if (records.size() == 2) {
            const float dx = records[0].x - records[1].x;
            const float dy = records[1].y - records[0].y;
            EXPECT_TRUE(dx == 3.0f || dx == 4.0f) << dx;
            EXPECT_TRUE(dy == 4.0f || dy == 5.0f) << dy;
            EXPECT_EQ(records[0].y, room->getViewOrigin().y() + 100.0f);
            x = records[0].x + c->slide;
        }
        c->destroy();
        step();
        return x;
    };
    const float general = standingX(0);
    EXPECT_EQ(general, room->getViewOrigin().x());
    EXPECT_EQ(standingX(1), general);
    EXPECT_EQ(standingX(2), general - 14.0f);
    EXPECT_EQ(vo::Character::shadowName("sprLadyIdle3"), "shdLadyIdle3");
}

TEST_F(CharacterTest, TheIdleAnimationRestsOnItsFirstFrameThenPlaysTheLoop)
{
    auto c = room->create<vo::Character>(0.0f, 0.0f);
    c->changeTo(1); // the Scientist: six idle frames
    while (c->state != vo::Character::Idle)
        step();
    int rest = 0;
    while (c->frame < 1.0f && rest < 1000) {
        step();
        ++rest;
    }
    EXPECT_GE(rest, 99);
    EXPECT_LE(rest, 201);
    // Frames 1 to 5 at 0.4 a step, then back to the rest frame.
    int playing = 0;
    while (c->frame >= 1.0f && playing < 100) {
        step();
        ++playing;
    }
    EXPECT_GE(playing, 12);
    EXPECT_LE(playing, 13);
    EXPECT_LT(c->frame, 1.0f);
}

TEST_F(CharacterTest, AnotherTypeAskedForWhileEnteringCutsTheEntryShort)
{
    auto c = room->create<vo::Character>(0.0f, 0.0f);
    c->changeTo(0);
    while (c->state != vo::Character::Entering)
        step();
    step(3);
    c->changeTo(2);
    EXPECT_EQ(c->state, vo::Character::Exiting);
    EXPECT_EQ(statesOver(*c, 80), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(c->currentType, 2);
    EXPECT_EQ(c->currentSprite, "sprLadyIdle");

    // The same type asked for while hidden makes it come in again.
    c->state = vo::Character::Exiting;
    while (c->state != vo::Character::Hidden)
        step();
    c->changeTo(2);
    EXPECT_EQ(c->state, vo::Character::Hidden);
    step();
    EXPECT_EQ(c->state, vo::Character::Entering);
    EXPECT_GT(c->slide, 250.0f) << "it comes back from where it left, not from 1000";
}

TEST_F(CharacterTest, ABadTypeIsReportedAndTheRunGoesOn)
{
    auto c = room->create<vo::Character>(0.0f, 0.0f);
    c->changeTo(1);
    testenv::clearCriticalBoxes();
    c->setCharType(7);
    EXPECT_TRUE(logged("Critical: Invalid chartype 7"));
    ASSERT_EQ(testenv::criticalBoxes().size(), 1u) << "the box went to the hook, nothing waited";
    EXPECT_EQ(c->idleSprite, "sprScientistIdle") << "the names stay";
    c->changeTo(-2);
    step(60);
    EXPECT_EQ(testenv::criticalBoxes().size(), 2u);
    EXPECT_EQ(c->state, vo::Character::Idle) << "it keeps the Scientist's names";
    EXPECT_EQ(c->currentSprite, "sprScientistIdle");
}

} // namespace
