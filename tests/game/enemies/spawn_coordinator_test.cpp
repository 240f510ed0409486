// The spawn coordinator with settings of the test's own and enemies standing in for the live
// ones: which row a difficulty reaches, which kind a draw gives under the caps (and how a draw
// that cannot succeed ends), when a check sends an enemy, how the difficulty rises, and when
// the coordinator stops or holds back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/Boat.h"
#include "game/enemies/Jet.h"
#include "game/enemies/Missile.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/Globals.h"
#include "game/hud/BackController.h"
#include "game/world/Effects.h"

namespace {

using vo::SpawnCoordinator;
namespace T = vo::ObjectType;

// Builds a spawn row from a threshold and a list of kinds; the list is moved in.
vo::SpawnRow row(float difficulty, std::vector<int> choose)
{
    vo::SpawnRow r;
    r.difficulty = difficulty;
    r.choose = std::move(choose);
    return r;
}

// The fixture owns a coordinator that reads settings held by the test, with a marker standing in
// as its target.
class SpawnTest : public enemytest::EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        // Worked caps: the boat share is 0.25 of the total. Aces may number 0.1 per point of
        // difficulty, so 2 aces fit at 25 (2.5) but not at 19 (1.9). Blimps may number 0.01 per
        // point, so 1 blimp is over the cap at 50 (0.5) and at the cap at 100 (1).
        settings.initialDifficulty = 15.0f;
        settings.maxPercentageBoats = 0.25f;
        settings.maxNumAcePerDifficultyPerc = 0.1f;
        settings.maxNumBlimpsPerDifficultyPerc = 0.01f;
        // Submarines turn into the boss only when kills exceed 5: 6 does, 5 does not.
        settings.minNumSubmarineKillsForAceMarine = 5.0f;
        // By default a single row of jets at threshold 0 is reached by any positive difficulty, so
        // any check that sends an enemy sends a jet.
        settings.spawnlist = {row(0, {T::Jet})};
        coordinator = room->create<SpawnCoordinator>(0.0f, 0.0f);
        coordinator->useSettings(&settings);
        plane = marker(eng::Vector2f(0.0f, -300.0f));
        coordinator->setTarget(plane);
    }

    // One check, as alarm 0 runs it; returns the alarm it set (-1 for none).
    int check()
    {
        // The alarm is set to -1 first, so the value read back shows only what this check armed.
        coordinator->setAlarm(0, -1);
        coordinator->onAlarm(0);
        int alarm = -1;
        coordinator->getAlarm(0, alarm);
        return alarm;
    }

    int enemiesAlive() const
    {
        int n = 0;
        // Sums the room's counts over every type that vo::enemyTypes lists.
        for (int type : vo::enemyTypes())
            n += room->count(type);
        return n;
    }

    // The coordinator takes these by pointer, so it must not outlive them. Edits made after
    // useSettings, such as a new spawnlist, are what later checks read.
    vo::SpawnSettings settings;
    std::shared_ptr<SpawnCoordinator> coordinator;
    std::shared_ptr<enemytest::Marker> plane;
};

TEST_F(SpawnTest, CreationStartsAtTheInitialDifficultyAndChecksAfterFortySteps)
{
    auto fresh = room->create<SpawnCoordinator>(0.0f, 0.0f);
    // Without a test's settings the application's (empty here) count.
    EXPECT_EQ(fresh->difficulty, 0.0f);
    int alarm = 0;
    ASSERT_TRUE(fresh->getAlarm(0, alarm));
    EXPECT_EQ(alarm, 40);
    EXPECT_EQ(coordinator->type, 45);
}

TEST_F(SpawnTest, TheRowReachedIsTheLastOneStrictlyBelowTheDifficulty)
{
    vo::SpawnSettings s;
    s.spawnlist = {row(0, {T::Fighter}), row(10, {T::Jet}), row(10, {T::Boat}), row(25, {T::Ace})};
    struct Case {
        float difficulty;
        int expected; // first kind of the row, 0 for none
    } cases[] = {
        {-1.0f, 0}, {0.0f, 0}, {0.5f, T::Fighter}, {10.0f, T::Fighter}, {12.0f, T::Boat},
        {25.0f, T::Boat}, {25.01f, T::Ace}, {1e9f, T::Ace},
    };
    for (const Case& c : cases) {
        const vo::SpawnRow* found = SpawnCoordinator::findSpawnRow(s, c.difficulty);
        EXPECT_EQ(found ? found->choose.front() : 0, c.expected) << "difficulty " << c.difficulty;
    }
    // An empty spawn list yields a null row, whatever the difficulty.
    EXPECT_EQ(SpawnCoordinator::findSpawnRow(vo::SpawnSettings(), 100.0f), nullptr);

    // Rows in any order: the highest threshold below wins wherever it stands.
    vo::SpawnSettings unordered;
    // The jet and ace rows tie at 50. At 60 the ace row wins, the later one, just as with the tie
    // at 10 above.
    unordered.spawnlist = {row(50, {T::Jet}), row(0, {T::Fighter}), row(25, {T::Boat}), row(50, {T::Ace}),
                           row(10, {T::Submarine})};
    const Case shuffled[] = {{5.0f, T::Fighter}, {11.0f, T::Submarine}, {30.0f, T::Boat}, {60.0f, T::Ace}};
    for (const Case& c : shuffled) {
        const vo::SpawnRow* found = SpawnCoordinator::findSpawnRow(unordered, c.difficulty);
        EXPECT_EQ(found ? found->choose.front() : 0, c.expected) << "rows out of order, difficulty " << c.difficulty;
    }
}

// Counts set by hand as a check would leave them, then many draws: the set of kinds they gave.
TEST_F(SpawnTest, KindsAreDrawnWithinTheStrictCaps)
{
    struct Case {
        const char* name;
        std::vector<int> choose;
        // These are the counts a check would leave: boats, total, aces and blimps. Each is written
        // back before every draw.
        uint32_t boats, total, aces, blimps;
        float difficulty;
        float laserChance, submarineChance;
        int submarineKills;
        std::set<int> expected;
    } cases[] = {
        {"boats above a quarter of the live enemies are redrawn", {T::Boat, T::BigBoat, T::Jet}, 2, 4, 0, 0, 20, 0, 0,
         0, {T::Jet}},
        {"boats at exactly the cap are allowed", {T::Boat, T::Jet}, 1, 4, 0, 0, 20, 0, 0, 0, {T::Boat, T::Jet}},
        {"two aces at difficulty 25 allow a third", {T::Ace}, 0, 4, 2, 0, 25, 0, 0, 0, {T::Ace}},
        {"every accepted ace becomes a laser ace at chance 1", {T::Ace}, 0, 4, 0, 0, 25, 1, 0, 0, {T::LaserAce}},
        {"aces above the cap leave the other kinds", {T::Ace, T::Fighter}, 0, 4, 2, 0, 19, 1, 0, 0, {T::Fighter}},
        {"a blimp above its cap is redrawn", {T::Blimp, T::Jet}, 0, 4, 0, 1, 50, 0, 0, 0, {T::Jet}},
        {"a blimp at its cap is allowed", {T::Blimp}, 0, 4, 0, 1, 100, 0, 0, 0, {T::Blimp}},
        {"submarines become the boss above the kills needed", {T::Submarine}, 0, 0, 0, 0, 20, 0, 1, 6,
         {T::AceMarine}},
        {"not at exactly the kills needed", {T::Submarine}, 0, 0, 0, 0, 20, 0, 1, 5, {T::Submarine}},
        {"other kinds pass unchanged", {T::Fighter, T::Jet}, 9, 1, 9, 9, 20, 1, 1, 99, {T::Fighter, T::Jet}},
    };
    for (const Case& c : cases) {
        // The same coordinator is reused across cases; each case only replaces the settings it
        // reads.
        settings.spawnlist = {row(0, c.choose)};
        settings.AceToLaserAceChance = c.laserChance;
        settings.submarineToAceMarineChance = c.submarineChance;
        vo::statistics->editBlock().lifetimeNumEnemyKills[7] = c.submarineKills;
        coordinator->difficulty = c.difficulty;
        std::set<int> seen;
        // A hundred draws per case, with the counts reset before each one, so every draw sees the
        // case's counts and every allowed kind is very likely to show up.
        for (int draw = 0; draw < 100; ++draw) {
            SpawnCoordinator::boatCount = c.boats;
            SpawnCoordinator::totalCount = c.total;
            SpawnCoordinator::aceCount = c.aces;
            SpawnCoordinator::blimpCount = c.blimps;
            seen.insert(coordinator->chooseEnemyType());
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
    // Every case offered at least one allowed kind, so no draw gave up and logged an error.
    EXPECT_EQ(countStarting("Error:"), 0) << capturedText();
}

TEST_F(SpawnTest, ADrawThatCannotSucceedEndsAfterSixtyFourTriesWithAnError)
{
    struct Case {
        const char* name;
        std::vector<vo::SpawnRow> rows;
        float difficulty;
        const char* message;
        int draws; // values taken from the generator
    } cases[] = {
        {"only capped boats", {row(0, {T::Boat, T::BigBoat})}, 20,
         "Error: SpawnCoordinator: 64 draws from the spawn row of difficulty 0 all met a cap; nothing sent", 64},
        {"an empty row", {row(0, {T::Jet}), row(10, {})}, 20,
         "Error: SpawnCoordinator: the spawn row of difficulty 10 has no kinds; nothing sent (said once)", 0},
        {"no row below the difficulty", {row(30, {T::Jet})}, 20,
         "Error: SpawnCoordinator: no spawn row lies below difficulty 20; nothing sent (said once)", 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh coordinator because a bad row is reported only once per
        // coordinator.
        auto own = room->create<SpawnCoordinator>(0.0f, 0.0f);
        settings.spawnlist = c.rows;
        own->useSettings(&settings);
        own->difficulty = c.difficulty;
        // 5 boats of 5 is far above the quarter cap, so a row of only boats can never succeed.
        SpawnCoordinator::boatCount = 5;
        SpawnCoordinator::totalCount = 5;
        clearLog();
        // The generator is copied before the two calls. Advancing the copy 2 x draws times must
        // land on the live state, so a capped row takes exactly 64 values per call and a bad row
        // takes none.
        const eng::Random before = vo::rng();
        EXPECT_EQ(own->chooseEnemyType(), 0) << c.name;
        EXPECT_EQ(own->chooseEnemyType(), 0) << c.name;
        eng::Random replay = before;
        for (int i = 0; i < 2 * c.draws; ++i)
            replay.next();
        EXPECT_EQ(replay.z(), vo::rng().z()) << c.name << ": draws taken";
        // Bad rows are said once per coordinator; caps met are said each time.
        EXPECT_EQ(countLines(c.message), c.draws ? 2 : 1) << c.name << "\n" << capturedText();
    }
}

TEST_F(SpawnTest, AnEnemyIsSentWhileTheDifficultyIsAtLeastTheThreat)
{
    // A fighter at full health weighs its difficultyweight (10); at half health 0.7 of it.
    struct Case {
        float fighterHealth;
        float difficulty;
        bool sends;
    } cases[] = {
        {12.0f, 10.0f, true}, {12.0f, 9.99f, false}, {6.0f, 7.01f, true}, {6.0f, 6.99f, false}, {0.0f, 4.0f, true},
        {0.0f, 3.99f, false},
    };
    // With no rise configured, the difficulty stays put and only the comparison with the threat
    // decides.
    settings.increaseDifficulty.clear();
    for (const Case& c : cases) {
        // Each case starts from a fresh room holding just its own fighter.
        freshRoom();
        coordinator = room->create<SpawnCoordinator>(0.0f, 0.0f);
        coordinator->useSettings(&settings);
        coordinator->setTarget(plane);
        enemy(T::Fighter, eng::Vector2f(0.0f, -500.0f), c.fighterHealth);
        coordinator->difficulty = c.difficulty;
        const int alarm = check();
        EXPECT_EQ(alarm, c.sends ? 5 : 40) << "health " << c.fighterHealth << ", difficulty " << c.difficulty;
        EXPECT_EQ(room->count(T::Jet), c.sends ? 1 : 0);
        EXPECT_EQ(coordinator->difficulty, c.difficulty) << "no rise configured";
    }
}

TEST_F(SpawnTest, AnUnarmedMissileOutweighsAnyDifficulty)
{
    settings.increaseDifficulty.clear();
    auto missile = room->create<vo::Missile>(eng::Vector2f(0.0f, -500.0f));
    ASSERT_EQ(missile->health, 30000.0f);
    // (30000 / 3 x 0.6 + 0.4) x 2 = 12000.8
    coordinator->difficulty = 12000.7f;
    // 12000.7 is below the threat of 12000.8, so nothing is sent and alarm 40 is armed; a
    // difficulty equal to the threat sends, with alarm 5.
    EXPECT_EQ(check(), 40);
    coordinator->difficulty = 12000.8f;
    EXPECT_EQ(check(), 5);
}

// The caps' counts follow the enemies alive at each check; the total adds them up over every
// check since the coordinator was made, so the boat cap, a share of it, loosens with the run.
TEST_F(SpawnTest, CapCountsFollowTheLiveEnemiesWhileTheTotalAddsUpEveryCheck)
{
    enemy(T::Boat, eng::Vector2f(0.0f, 0.0f));
    enemy(T::BigBoat, eng::Vector2f(0.0f, 0.0f));
    enemy(T::Blimp, eng::Vector2f(0.0f, -900.0f));
    enemy(T::Ace, eng::Vector2f(0.0f, -500.0f));
    enemy(T::LaserAce, eng::Vector2f(0.0f, -500.0f));
    auto gone = enemy(T::Fighter, eng::Vector2f(0.0f, -500.0f));
    // The destroyed fighter still counts, so the total of 6 is boat, big boat, blimp, ace, laser
    // ace and fighter. The falling blimp added below counts only toward the blimp count of 2. The
    // ace count stays at 1 even with both an ace and a laser ace present.
    gone->destroy(); // destroyed earlier in the same step: still counted
    // A bare object carrying the falling-blimp type, enough to be counted as a blimp.
    struct FallingBlimp : vo::Object {
        FallingBlimp() : Object(T::BlimpDie) {}
    };
    room->create<FallingBlimp>(0.0f, -800.0f);
    settings.increaseDifficulty.clear();
    // A threshold of -1 makes this row reachable at difficulty 0 as well as at 20.
    settings.spawnlist = {row(-1, {T::Boat, T::Jet})};
    // Two boats of six alive: above a quarter of 6, not of 12 or more.
    const std::set<int> kindsAfter[] = {{T::Jet}, {T::Boat, T::Jet}, {T::Boat, T::Jet}};
    for (int round = 0; round < 3; ++round) {
        // At difficulty 0 the placed enemies outweigh it, so nothing is sent and the counts stay
        // those of the placed enemies.
        coordinator->difficulty = 0.0f; // below the threat: nothing sent
        ASSERT_EQ(check(), 40);
        // The total grows by 6 with each check: 6, 12, 18.
        const uint32_t total = 6u * static_cast<uint32_t>(round + 1);
        EXPECT_EQ(SpawnCoordinator::totalCount, total) << "check " << round;
        EXPECT_EQ(SpawnCoordinator::boatCount, 2u) << "check " << round;
        EXPECT_EQ(SpawnCoordinator::blimpCount, 2u) << "check " << round;
        EXPECT_EQ(SpawnCoordinator::aceCount, 1u) << "check " << round;
        coordinator->difficulty = 20.0f;
        std::set<int> seen;
        for (int draw = 0; draw < 100; ++draw)
            seen.insert(coordinator->chooseEnemyType());
        // Round 0 allows at most 6 x 0.25 = 1.5 boats, so 2 boats leaves only jets. Round 1 allows
        // 12 x 0.25 = 3, so boats come back.
        EXPECT_EQ(seen, kindsAfter[round]) << "boats 2 of a total of " << total;
    }
    // The counters belong to the class, not to one coordinator, and creating any coordinator sets
    // all four to 0.
    room->create<SpawnCoordinator>(0.0f, 0.0f);
    EXPECT_EQ(SpawnCoordinator::totalCount + SpawnCoordinator::boatCount + SpawnCoordinator::blimpCount +
                  SpawnCoordinator::aceCount,
              0u)
        << "a new coordinator resets the counters";
}

TEST_F(SpawnTest, TheDifficultyRisesByEachEntryStillAboveItInListOrder)
{
    // Each entry is a step and a limit. 40 gets both steps (40.5, then 40.7). 49.9 becomes 50.4
    // from the first step, which is no longer below 50, so the second entry is skipped. 100 gets
    // neither step. Without a target the rise is 0.75 whatever the list holds.
    settings.increaseDifficulty = {{0.5f, 100.0f}, {0.2f, 50.0f}};
    enemy(T::Fighter, eng::Vector2f(0.0f, -500.0f)); // weighs 10: nothing sent below
    struct Case {
        float before;
        bool target;
        float after;
    } cases[] = {
        {49.9f, true, 50.4f}, {40.0f, true, 40.7f}, {100.0f, true, 100.0f}, {99.9f, true, 100.4f},
        {5.0f, false, 5.75f}, {500.0f, false, 500.75f},
    };
    for (const Case& c : cases) {
        coordinator->setTarget(c.target ? std::weak_ptr<vo::Object>(plane) : std::weak_ptr<vo::Object>());
        coordinator->difficulty = c.before;
        check();
        EXPECT_FLOAT_EQ(coordinator->difficulty, c.after) << "from " << c.before << (c.target ? "" : " without target");
    }
}

TEST_F(SpawnTest, ADeadPlaneStopsTheChecksForGoodButAGoneOneDoesNot)
{
    auto flying = planePlease();
    coordinator->setTarget(flying);
    coordinator->difficulty = 30.0f;
    // A plane at 0 health stops the checks: alarm 0 keeps the 7 set by hand and is not re-armed.
    flying->health = 0.0f;
    coordinator->setAlarm(0, 7);
    coordinator->onAlarm(0);
    int alarm = 0;
    coordinator->getAlarm(0, alarm);
    EXPECT_EQ(alarm, 7) << "not re-armed";
    EXPECT_EQ(coordinator->difficulty, 30.0f);
    EXPECT_EQ(room->count(T::Jet), 0);

    // The plane is destroyed and the room stepped, and the last strong pointer is dropped, so the
    // coordinator's target expires instead of pointing at a dead plane.
    flying->destroy();
    steps(1);
    flying.reset();
    ASSERT_TRUE(coordinator->getTarget().expired());
    EXPECT_EQ(check(), 5) << "a gone plane does not stop the checks";
    // The default rise list is in place, yet without a target the rise is the flat 0.75: 30
    // becomes 30.75.
    EXPECT_FLOAT_EQ(coordinator->difficulty, 30.75f);
}

TEST_F(SpawnTest, TheTutorialHoldsBackOnceTheComboPassesFive)
{
    auto back = std::make_shared<vo::BackController>();
    // The shared controller instance is installed for this test and reset at its end, so later
    // tests do not see it.
    vo::BackController::instance = back;
    vo::gameData->playTutorial() = 1;
    settings.increaseDifficulty = {{1.0f, 1000.0f}};
    coordinator->difficulty = 50.0f;
    // A combo of 6 holds the whole check back: no rise, no send, alarm 40. At 5 the check runs: 50
    // plus 1 gives 51, and a jet is sent.
    back->setComboCount(6);
    EXPECT_EQ(check(), 40);
    EXPECT_EQ(coordinator->difficulty, 50.0f);
    EXPECT_EQ(room->count(T::Jet), 0);
    back->setComboCount(5);
    EXPECT_EQ(check(), 5);
    EXPECT_EQ(coordinator->difficulty, 51.0f);
    EXPECT_EQ(room->count(T::Jet), 1);
    vo::BackController::instance.reset();
}

TEST_F(SpawnTest, SentEnemiesGetTheTargetAndKindsOutsideTheTableAreErrorsEachTime)
{
    settings.spawnlist = {row(0, {T::Jet}), row(100, {T::Boat}), row(300, {T::Missile})};
    // Difficulty 50 reaches the jet row; difficulty 150 reaches the boat row.
    for (float difficulty : {50.0f, 150.0f}) {
        coordinator->difficulty = difficulty;
        check();
    }
    auto jet = std::dynamic_pointer_cast<vo::Jet>(room->findFirst(T::Jet));
    auto boat = std::dynamic_pointer_cast<vo::Boat>(room->findFirst(T::Boat));
    ASSERT_TRUE(jet && boat);
    EXPECT_EQ(jet->target.lock(), plane);
    EXPECT_EQ(boat->target.lock(), plane);
    EXPECT_EQ(countLines("Verbose: SpawnCoordinator: Spawning vo::ObjectType::Jet "), 1);
    EXPECT_EQ(countLines("Verbose: SpawnCoordinator: Spawning vo::ObjectType::Boat "), 1);

    // A kind outside the table is an error each time.
    for (int i = 0; i < 2; ++i) {
        // Difficulty 350 reaches the missile row. That kind is not spawned from this path, so each
        // of the two checks logs one error and creates nothing.
        coordinator->difficulty = 350.0f;
        check();
    }
    EXPECT_EQ(room->count(T::Missile), 0);
    EXPECT_EQ(countLines("Error: SpawnCoordinator did not recognised ObjectType 26"), 2);
}

} // namespace
