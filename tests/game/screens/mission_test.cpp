// Mission records: their texts (every objective and condition, the enemy words, values out of
// the tables), the locks by tier and play mode, the "Victory" fallbacks, and the events that
// advance, reset and complete them, read from a real plane in a bare room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/Mission.h"
#include "game/framework/ObjectType.h"
#include "game/hud/BackController.h"
#include "game/hud/MissionText.h"
#include "game/player/PlayerFixture.h"

namespace {

// Stands for a blimp: objective 6 only counts objects of its type.
class BlimpMarker : public vo::Object {
public:
    // Only the Blimp type passed to the base matters; the marker has no behaviour of its own.
    BlimpMarker() : Object(vo::ObjectType::Blimp) {}
};

// Index of the blimp among the enemy kinds, as in the kinds table below; the same index is the
// lifetime kill slot the blimp lock reads.
constexpr int kBlimpKind = 9;

// Builds a weapons-category record (category 0) from the given fields, leaving progress and done
// at their defaults; the default tier 1 is one the lock test shows unlocked in normal play.
vo::Mission makeMission(int objective, int condition, int target, int kind = 0, uint8_t tier = 1)
{
    vo::Mission m;
    m.category = 0;
    m.tier = tier;
    m.objective_ = objective;
    m.condition = condition;
    m.target = target;
    m.enemyKind = kind;
    return m;
}

class MissionTest : public playertest::PlayerTest {
protected:
    // Each test gets fresh statistics and a fresh BackController installed as the shared instance
    // before the plane launches; missions read the combo count from that controller and the blimp
    // kills from statistics. The message stack offset is cleared so message positions start from
    // the same place.
    void SetUp() override
    {
        PlayerTest::SetUp();
        vo::statistics = std::make_shared<vo::Statistics>();
        back = std::make_shared<vo::BackController>();
        vo::BackController::instance = back;
        vo::MissionText::stackOffset = 0.0f;
        plane = launch();
    }
    // Releases in the reverse order of SetUp: the plane first, then the shared controller
    // instance, then the stack offset.
    void TearDown() override
    {
        plane.reset();
        vo::BackController::instance.reset();
        back.reset();
        vo::MissionText::stackOffset = 0.0f;
        PlayerTest::TearDown();
    }

    // 'S' marks a game start, 'K' a kill, 'B' a kill that is also a bomb; any other letter, such
    // as 'L' for the launch check, sets neither flag and carries only the plane and score.
    // withPlane false leaves the event without a plane, for conditions that look at the plane's
    // state.
    vo::MissionEvent event(char what, int category = 0, int32_t score = 0, bool withPlane = true)
    {
        vo::MissionEvent e;
        if (withPlane)
            e.player = plane;
        e.score = score;
        e.gameStart = what == 'S';
        e.kill = what == 'K' || what == 'B';
        e.bomb = what == 'B';
        e.category = category;
        return e;
    }

    // The play-mode flag that tier 4 records need on, and that turns tier 0 and 9 records into a
    // lock.
    void setSfmt(bool on) { vo::gameData->sfmt() = on ? 1 : 0; }
    // Writes the lifetime blimp kill count that the first-blimp lock reads.
    void setBlimpKills(int n) { vo::statistics->editBlock().lifetimeNumEnemyKills[kBlimpKind] = n; }

    std::shared_ptr<vo::BackController> back;
    std::shared_ptr<vo::Player> plane;
};

TEST_F(MissionTest, TheTextOfEveryObjectiveAndCondition)
{
    struct Case {
        int objective, condition, target, kind, progress;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 20, 1, 3, "kill 20 fighters in total  (3/20)"},
        {0, 0, 1, 5, 0, "kill an ace  (0/1)"},
        {1, 0, 3, 0, 1, "play 3 games  (1/3)"},
        {1, 0, 1, 0, 0, "play a games  (0/1)"},
        {2, 0, 5000, 0, 0, "score over 5000  (0/5000)"},
        {3, 0, 4, 0, 2, "kill 4 enemy types  (2/4)"},
        {4, 0, 20, 0, 0, "get a MAX! combo  (0/20)"},
        {4, 0, 10, 0, 0, "get a x10 combo  (0/10)"},
        {5, 0, 3, 2, 0, "bomb 3 boats  (0/3)"},
        {6, 0, 2, 9, 1, "encounter 2 blimps  (1/2)"},
        {7, 0, 10, 4, 0, "kill 10 in a row, jets only  (0/10)"},
        {7, 0, 1, 6, 0, "kill a in a row, -CLASSIFIED no. 1- only  (0/1)"},
        {2, 0, 5000, 0, 0, "score over 5000  (0/5000)"},
        {0, 1, 5, 1, 0, "kill 5 fighters in one combo  (0/5)"},
        {0, 2, 5, 1, 0, "kill 5 fighters, falling nonstop  (0/5)"},
        {0, 3, 5, 1, 0, "kill 5 fighters while undamaged  (0/5)"},
        {0, 4, 5, 1, 0, "kill 5 fighters without ever firing  (0/5)"},
        {0, 5, 5, 1, 0, "kill 5 fighters, firing nonstop  (0/5)"},
        {0, 6, 5, 1, 0, "kill 5 fighters without missing  (0/5)"},
        {0, 7, 5, 1, 0, "kill 5 fighters while on fire  (0/5)"},
        {0, 8, 5, 1, 0, "kill 5 fighters at MAX! combo  (0/5)"},
        {0, 9, 5, 1, 0, "kill 5 fighters, boosting nonstop  (0/5)"},
        {0, 10, 5, 1, 0, "kill 5 fighters in set time(?)  (0/5)"},
        {0, 11, 5, 1, 0, "kill 5 fighters after death  (0/5)"},
        {0, 12, 5, 1, 0, "kill 5 fighters in one game  (0/5)"},
        {0, 13, 5, 1, 0, "kill 5 fighters with your eyes closed  (0/5)"},
        {5, 0, 2, 0, 0, "bomb 2 enemies  (0/2)"},
    };
    for (const Case& c : cases) {
        // Every case keeps the weapons category and tier 1, so only objective, condition, target,
        // kind and progress shape the text.
        vo::Mission m = makeMission(c.objective, c.condition, c.target, c.kind);
        m.progress = c.progress;
        EXPECT_EQ(m.describe(), c.text) << "objective " << c.objective << " condition " << c.condition;
    }
    // Values inside the tables describe without logging any error line.
    EXPECT_EQ(countStarting("Error"), 0) << capturedText();
}

TEST_F(MissionTest, EnemyWordsAndValuesOutsideTheTables)
{
    // Each kind as the mission lines read it: one (article and singular), several (plural)
    // and none (plural).
    struct Kind {
        const char *one, *several, *none;
    };
    const Kind kinds[vo::Mission::kKindCount] = {
        {"kill an enemy  (0/1)", "kill 7 enemies in total  (0/7)", "bomb 0 enemies  (0/0)"},
        {"kill a fighter  (0/1)", "kill 7 fighters in total  (0/7)", "bomb 0 fighters  (0/0)"},
        {"kill a boat  (0/1)", "kill 7 boats in total  (0/7)", "bomb 0 boats  (0/0)"},
        {"kill a battleship  (0/1)", "kill 7 battleships in total  (0/7)", "bomb 0 battleships  (0/0)"},
        {"kill a jet  (0/1)", "kill 7 jets in total  (0/7)", "bomb 0 jets  (0/0)"},
        {"kill an ace  (0/1)", "kill 7 aces in total  (0/7)", "bomb 0 aces  (0/0)"},
        {"kill a -CLASSIFIED no. 1-  (0/1)", "kill 7 -CLASSIFIED no. 1- in total  (0/7)",
         "bomb 0 -CLASSIFIED no. 1-  (0/0)"},
        {"kill a submarine  (0/1)", "kill 7 submarines in total  (0/7)", "bomb 0 submarines  (0/0)"},
        {"kill a -CLASSIFIED no. 2-  (0/1)", "kill 7 -CLASSIFIED no. 2- in total  (0/7)",
         "bomb 0 -CLASSIFIED no. 2-  (0/0)"},
        {"kill a blimp  (0/1)", "kill 7 blimps in total  (0/7)", "bomb 0 blimps  (0/0)"},
        {"kill a missile  (0/1)", "kill 7 missiles in total  (0/7)", "bomb 0 missiles  (0/0)"},
    };
    // Target 1 takes the article and singular, 7 the plural with "in total"; the bomb objective
    // with target 0 takes the plural without "in total".
    for (int kind = 0; kind < vo::Mission::kKindCount; ++kind) {
        EXPECT_EQ(makeMission(0, 0, 1, kind).describe(), kinds[kind].one) << kind;
        EXPECT_EQ(makeMission(0, 0, 7, kind).describe(), kinds[kind].several) << kind;
        EXPECT_EQ(makeMission(5, 0, 0, kind).describe(), kinds[kind].none) << kind;
    }
    EXPECT_EQ(vo::Mission::countText(12, 5), "12");
    EXPECT_EQ(countStarting("Error"), 0);

    struct Bad {
        int objective, condition, kind;
        const char* text;
        const char* logged;
    };
    const Bad bad[] = {
        {0, 0, 11, "kill 3 ?? in total  (0/3)", "Error: unknown Mission getEnemyName Type 11"},
        {0, 0, -1, "kill 3 ?? in total  (0/3)", "Error: unknown Mission getEnemyName Type -1"},
        {8, 0, 1, "  (0/3)", "Error: unknown Mission objective type 8"},
        {0, 14, 1, "kill 3 fighters  (0/3)", "Error: unknown Mission condition type 14"},
        {0, -1, 1, "kill 3 fighters  (0/3)", "Error: unknown Mission condition type -1"},
    };
    for (const Bad& b : bad) {
        clearLog();
        EXPECT_EQ(makeMission(b.objective, b.condition, 3, b.kind).describe(), b.text);
        EXPECT_GE(countLines(b.logged), 1) << b.logged << "\n" << capturedText();
    }
    // A kind outside the table still gets the article "a".
    EXPECT_EQ(vo::Mission::enemyArticle(40), "a");

    // Counts from a damaged save: a full count stays full, kill categories past the 13 the
    // records know are no enemy type.
    vo::Mission full = makeMission(0, 0, INT32_MAX, 0);
    full.progress = INT32_MAX;
    // A kill at a count already at INT32_MAX leaves it there instead of wrapping, and the record
    // is done because progress has reached the target.
    full.onEvent(event('K', 1));
    EXPECT_EQ(full.progress, INT32_MAX);
    EXPECT_TRUE(full.done);
    vo::Mission types = makeMission(3, 0, 5, 0);
    // Categories -1, 13 and 40 are not counted as enemy types; only category 2 sets its bit (1 <<
    // 2) and raises the count to 1.
    for (int category : {-1, 13, 40, 2})
        types.onEvent(event('K', category));
    EXPECT_EQ(types.progress, 1);
    EXPECT_EQ(types.typesSeen, 1u << 2);
}

TEST_F(MissionTest, LocksFollowTheTierThePlayModeAndTheFirstBlimp)
{
    struct Case {
        uint8_t tier;
        bool sfmt;
        int blimps;
        bool locked;
        const char* text;
    };
    const Case cases[] = {
        {255, false, 0, false, "Victory"},
        {255, true, 0, false, "Victory"},
        {4, false, 0, true, "kill a blimp to unlock this mission"},
        {4, true, 0, true, "kill a blimp to unlock this mission"},
        {4, false, 1, true, "switch to SFMT for this mission"},
        {4, true, 1, false, "kill 2 fighters without missing  (0/2)"},
        {1, false, 0, false, "kill 2 fighters without missing  (0/2)"},
        {0, true, 1, true, "beat all normal missions first"},
        {9, true, 0, true, "beat all normal missions first"},
    };
    // Tier 255 is the Victory record and is never locked; tier 4 first needs a blimp kill, then
    // the play-mode flag on; tier 1 is open in normal play; tiers 0 and 9 with the flag on ask for
    // the normal missions first.
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier) + (c.sfmt ? " SFMT" : " normal") + " blimps " +
                     std::to_string(c.blimps));
        setSfmt(c.sfmt);
        setBlimpKills(c.blimps);
        vo::Mission m = makeMission(0, 6, 2, 1, c.tier);
        EXPECT_EQ(m.isLocked(), c.locked);
        EXPECT_EQ(m.describe(), c.text);
        // A locked record takes no events and no misses.
        m.progress = 1;
        m.onEvent(event('K', 1));
        m.notifyMiss();
        if (c.locked)
            EXPECT_EQ(m.progress, 1);
    }
}

TEST_F(MissionTest, PartsWithoutAnOpenMissionFallBackToVictory)
{
    vo::StatisticsBlock& block = vo::statistics->editBlock();
    // Part 1 of the weapons has an open mission; the body and engine parts have none left.
    block.missions[0] = makeMission(0, 0, 5, 1, 2);
    block.missions[0].part = 1;
    block.missions[1] = makeMission(0, 0, 5, 1, 1);
    block.missions[1].category = 1;
    block.missions[1].part = 3;
    block.missions[1].done = 1;
    // The slots are not in this array's order: slot 0 takes the weapon part 1 (the third byte),
    // slot 1 the body part 3 (the first) and slot 2 the engine part 2 (the second).
    const uint8_t parts[3] = {3, 2, 1}; // body, engine, weapon
    vo::statistics->chooseActiveMissions(parts);
    ASSERT_EQ(vo::statistics->activeMission(0), &block.missions[0]);
    // A slot with no open record gets a fallback of tier 255, category 0 and done, whatever its
    // category; body part 3 has only a done record, and engine part 2 has none.
    for (int slot : {1, 2}) {
        const vo::Mission* fallback = vo::statistics->activeMission(slot);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->tier, 255);
        EXPECT_EQ(fallback->category, 0);
        EXPECT_TRUE(fallback->done);
        EXPECT_EQ(fallback->describe(), "Victory");
    }
    EXPECT_EQ(vo::statistics->activeMission(1)->part, 3);
    EXPECT_EQ(vo::statistics->activeMission(2)->part, 2);
    EXPECT_EQ(countLines("Info: Active Mission: bod [0,3,255] Victory"), 1) << capturedText();

    // Kills reach the open record only; a fallback stays as it was.
    for (int i = 0; i < 3; ++i)
        vo::statistics->addCategoryKill(1, false);
    vo::statistics->notifyMiss();
    EXPECT_EQ(block.missions[0].progress, 3);
    for (int slot : {1, 2}) {
        EXPECT_EQ(vo::statistics->activeMission(slot)->progress, 0);
        EXPECT_EQ(vo::statistics->activeMission(slot)->describe(), "Victory");
    }
}

TEST_F(MissionTest, EachObjectiveCountsItsOwnEvents)
{
    struct Step {
        char what; // K kill, B bomb kill, S game start, L launch check
        int category;
        int32_t score;
        int combo;
        int progress; // after the event
    };
    struct Case {
        const char* name;
        int objective, target, kind;
        std::vector<Step> steps;
        bool done;
    };
    const Case cases[] = {
        {"kills of any kind", 0, 5, 0, {{'K', 1, 0, 0, 1}, {'K', 4, 0, 0, 2}, {'S', 0, 0, 0, 2}, {'L', 0, 0, 0, 2},
                                        {'B', 9, 0, 0, 3}}, false},
        {"ace kills only", 0, 3, 5, {{'K', 5, 0, 0, 1}, {'K', 1, 0, 0, 1}, {'L', 0, 0, 0, 1}, {'K', 5, 0, 0, 2}},
         false},
        {"games", 1, 2, 0, {{'K', 1, 0, 0, 0}, {'S', 0, 0, 0, 1}, {'L', 0, 0, 0, 1}, {'S', 0, 0, 0, 2}}, true},
        {"run score", 2, 1000, 0, {{'K', 1, 300, 0, 300}, {'L', 0, 0, 0, 0}, {'K', 2, 1200, 0, 1000}}, true},
        // The launch check and the game start carry category 0 but kill nothing.
        {"kinds killed", 3, 3, 0, {{'L', 0, 0, 0, 0}, {'S', 0, 0, 0, 0}, {'K', 1, 0, 0, 1}, {'K', 1, 0, 0, 1},
                                   {'K', 4, 0, 0, 2}, {'S', 0, 0, 0, 2}, {'K', 9, 0, 0, 3}}, true},
        {"combo", 4, 20, 0, {{'K', 1, 0, 5, 5}, {'K', 1, 0, 19, 19}, {'L', 0, 0, 0, 0}, {'K', 1, 0, 20, 20}}, true},
        {"bombs on boats", 5, 2, 2, {{'K', 2, 0, 0, 0}, {'B', 2, 0, 0, 1}, {'B', 1, 0, 0, 1}, {'B', 2, 0, 0, 2}},
         true},
        {"jets in a row", 7, 3, 4, {{'K', 4, 0, 0, 1}, {'K', 4, 0, 0, 2}, {'K', 1, 0, 0, 0}, {'K', 4, 0, 0, 1},
                                    {'S', 0, 0, 0, 0}, {'K', 4, 0, 0, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Condition 0 and target from the table, so only the objective decides what counts.
        vo::Mission m = makeMission(c.objective, 0, c.target, c.kind);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // The combo is set on the shared controller before each event, since the combo
            // objective reads it from there.
            back->setComboCount(s.combo);
            m.onEvent(event(s.what, s.category, s.score));
            // As the table shows, the score objective follows the event's score up to the target
            // and the launch check resets it; the combo objective takes the current combo and the
            // launch check resets it; a non-jet kill or a game start breaks the run of jets; a
            // repeated kind adds nothing.
            EXPECT_EQ(m.progress, s.progress) << "after event " << i << " (" << s.what << ")";
        }
        EXPECT_EQ(m.done != 0, c.done);
    }
    EXPECT_EQ(countStarting("Error"), 0) << capturedText();
}

TEST_F(MissionTest, EachConditionMeetsOrResets)
{
    struct Step {
        char what;      // K kill, S game start, M missed shot
        int boost;      // plane's boost state
        float y;        // plane's height (below 0 is above the sea)
        float health;
        bool weaponIdle;
        int burn;
        int combo;
        bool plane;     // the event carries a living plane
        int progress;   // after the step
    };
    struct Case {
        int condition;
        std::vector<Step> steps;
    };
    // The base step: a kill event with a living plane above the sea at full health of 100, weapon
    // idle, not boosting or burning and combo 0; each case changes only what it tests.
    const Step kill{'K', 0, -50.0f, 100.0f, true, 0, 0, true, 0};
    // Copies the base step, applies the change, then sets the progress expected after it.
    auto with = [&kill](int progress, auto change) {
        Step s = kill;
        change(s);
        s.progress = progress;
        return s;
    };
    const Case cases[] = {
        {0, {with(1, [](Step&) {}), with(2, [](Step& s) { s.plane = false; })}},
        {1, {with(1, [](Step& s) { s.combo = 3; }), with(2, [](Step& s) { s.combo = 4; }),
             with(0, [](Step& s) { s.combo = 0; }), with(1, [](Step& s) { s.combo = 1; })}},
        {2, {with(1, [](Step&) {}), with(0, [](Step& s) { s.boost = 2; }), with(1, [](Step&) {}),
             with(0, [](Step& s) { s.y = 10.0f; })}},
        // Healing raises the mark without a reset; any drop resets.
        {3, {with(1, [](Step&) {}), with(2, [](Step& s) { s.health = 120.0f; }),
             with(0, [](Step& s) { s.health = 90.0f; }), with(1, [](Step& s) { s.health = 90.0f; })}},
        {4, {with(1, [](Step&) {}), with(0, [](Step& s) { s.weaponIdle = false; }), with(1, [](Step&) {})}},
        {5, {with(1, [](Step& s) { s.weaponIdle = false; }), with(0, [](Step&) {})}},
        {6, {with(1, [](Step&) {}), with(2, [](Step&) {}), with(0, [](Step& s) { s.what = 'M'; }),
             with(1, [](Step&) {})}},
        // Not burning: not met, but nothing is lost.
        {7, {with(0, [](Step&) {}), with(1, [](Step& s) { s.burn = 5; }), with(1, [](Step&) {}),
             with(1, [](Step& s) { s.plane = false; })}},
        {8, {with(0, [](Step& s) { s.combo = 19; }), with(1, [](Step& s) { s.combo = 20; }),
             with(1, [](Step& s) { s.combo = 5; }), with(2, [](Step& s) { s.combo = 25; })}},
        {9, {with(1, [](Step& s) { s.boost = 2; }), with(2, [](Step& s) { s.boost = 1; }), with(0, [](Step&) {})}},
        {10, {with(0, [](Step&) {})}},
        // Met by every event while no plane lives (or its health is gone).
        {11, {with(0, [](Step&) {}), with(1, [](Step& s) { s.plane = false; }),
              with(2, [](Step& s) { s.health = 0.0f; })}},
        {12, {with(1, [](Step&) {}), with(2, [](Step&) {}), with(0, [](Step& s) { s.what = 'S'; }),
              with(1, [](Step&) {})}},
        {13, {with(1, [](Step&) {})}},
        {99, {with(0, [](Step&) {})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("condition " + std::to_string(c.condition));
        // Target 100 keeps every case short of completion, so each step's progress shows whether
        // the condition was met, not met, or reset.
        vo::Mission m = makeMission(0, c.condition, 100, 0);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // The plane's state and the combo are written before the event, because the condition
            // is judged at the moment the event arrives.
            plane->boostState = s.boost;
            plane->setPosition(0.0f, s.y);
            plane->health = s.health;
            plane->fireReady = s.weaponIdle;
            plane->burnCounter = s.burn;
            back->setComboCount(s.combo);
            // A miss goes through notifyMiss, not onEvent; the other steps are category-1 events,
            // with or without the plane.
            if (s.what == 'M')
                m.notifyMiss();
            else
                m.onEvent(event(s.what, 1, 0, s.plane));
            EXPECT_EQ(m.progress, s.progress) << "after step " << i;
        }
    }
    // Condition 10 and the unknown 99 each have one step in the table, and each logs its line
    // once.
    EXPECT_EQ(countStarting("Error: vo::Mission::Condition_InSetTime, not implemented"), 1);
    EXPECT_EQ(countLines("Error: vo::Mission::Condition_ value, not implemented: 99"), 1);
}

TEST_F(MissionTest, EncountersCountTheBlimpsInTheRoom)
{
    vo::Mission m = makeMission(6, 0, 3, kBlimpKind);
    auto first = room->create<BlimpMarker>(0.0f, 0.0f);
    room->create<BlimpMarker>(0.0f, 0.0f);
    // Two markers in the room at the launch check set progress to 2.
    m.onEvent(event('L'));
    EXPECT_EQ(m.progress, 2);
    // The best count stays when blimps go.
    first->destroy();
    room->update();
    m.onEvent(event('K', 1));
    EXPECT_EQ(m.progress, 2);
    EXPECT_FALSE(m.done);
    room->create<BlimpMarker>(0.0f, 0.0f);
    room->create<BlimpMarker>(0.0f, 0.0f);
    // Two more markers make three in the room, reaching the target of 3.
    m.onEvent(event('K', 1));
    EXPECT_TRUE(m.done);
    EXPECT_EQ(m.progress, 3);
    EXPECT_EQ(countStarting("Error"), 0);

    vo::Mission other = makeMission(6, 0, 9, 1);
    // A kind other than blimp logs the error but still counts the three markers present.
    other.onEvent(event('L'));
    EXPECT_EQ(countLines("Error: Mission objective Mission_EncounterEnemy does not understand anything else than "
                         "En_blimp(9) atm.."),
              1);
    EXPECT_EQ(other.progress, 3);
}

TEST_F(MissionTest, CompletionShowsItsMessageOnceAndFreezesTheRecord)
{
    vo::Mission m = makeMission(0, 6, 2, 1);
    // The first of two kills leaves the record open and puts no message in the room.
    m.onEvent(event('K', 1));
    EXPECT_EQ(room->count(vo::ObjectType::MissionText), 0);
    m.onEvent(event('K', 1));
    ASSERT_TRUE(m.done);
    EXPECT_EQ(m.progress, 2);
    // The log says what the screen shows, nothing after it.
    EXPECT_EQ(countLines("Info: COMPLETED: kill 2 fighters without missing  (2/2)"), 1) << capturedText();
    // Completion adds exactly one message object carrying the completion line that was logged.
    ASSERT_EQ(room->count(vo::ObjectType::MissionText), 1);
    auto shown = std::dynamic_pointer_cast<vo::MissionText>(room->findFirst(vo::ObjectType::MissionText));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, "COMPLETED: kill 2 fighters without missing  (2/2)");
    EXPECT_EQ(shown->kind, 1);
    EXPECT_EQ(shown->screenX, 47.0f);

    // Done: no event, game start or miss changes it again, and no second message comes.
    m.onEvent(event('S'));
    m.onEvent(event('K', 1));
    m.notifyMiss();
    EXPECT_EQ(m.progress, 2);
    EXPECT_EQ(room->count(vo::ObjectType::MissionText), 1);

    // While the tutorial runs, missions hear nothing.
    vo::gameData->playTutorial() = 1;
    vo::Mission taught = makeMission(0, 0, 5, 0);
    taught.onEvent(event('K', 1));
    EXPECT_EQ(taught.progress, 0);
}

} // namespace
