// The hit rules of the player's projectiles: the fighter's squared distance, the box overlap of
// the room, the pixel masks of the large kinds (mirrored, at their edges, guarded against bad
// masks), the hit sounds by remaining health and the bomb marker.
#include <cmath>

#include "CombatFixture.h"
#include "game/player/Bomb.h"
#include "game/player/Bullet.h"
#include "game/player/PlayerProjectile.h"

namespace {

using combattest::CombatTest;
using vo::ObjectType::Value;

class HitRules : public CombatTest {
protected:
    std::shared_ptr<vo::Bullet> bullet(eng::Vector2f at = eng::Vector2f(0.0f, 0.0f))
    {
        return room->create<vo::Bullet>(at);
    }
};

// Each row puts a fresh 12-health fighter straight below the shot. A hit costs it 4 (12 to 8),
// destroys the bullet and leaves one bullet_hit particle; a miss changes nothing. The zero row
// checks that a shot right on the fighter still counts.
TEST_F(HitRules, FighterIsHitOnlyBelowTheSquaredDistance)
{
    struct Row {
        float distance;
        bool hit;
    };
    // 17.2^2 = 295.84 is below 296, 17.3^2 = 299.29 is not.
    for (const Row& row : {Row{17.2f, true}, Row{17.3f, false}, Row{0.0f, true}}) {
        auto shot = bullet();
        auto fighter = enemy(vo::ObjectType::Fighter, eng::Vector2f(0.0f, row.distance), 12.0f);
        EXPECT_EQ(row.hit, shot->hitEnemy(fighter)) << "at " << row.distance;
        EXPECT_FLOAT_EQ(row.hit ? 8.0f : 12.0f, fighter->health) << "at " << row.distance;
        EXPECT_EQ(row.hit, shot->destroyed) << "the bullet goes on its hit";
        if (row.hit)
            EXPECT_EQ(1, particlesNamed("bullet_hit"));
        // destroyAll, beginClear and one update empty the room, so the next row's fighter and
        // bullet are the only objects and the particle count starts again.
        room->destroyAll();
        room->beginClear();
        room->update();
    }
}

// Every row uses a target with 30 health, and a hit costs it 4 (30 to 26). The rows show a jet's
// box reaching just under 10 to the right, a boat's just under 10 to the left, and a missile's
// between 9 and 11.
TEST_F(HitRules, BoxKindsAreHitWhenTheRoomFindsTheBoxesOverlapping)
{
    // A bullet without a frame is a point: it overlaps a box only strictly inside it.
    struct Row {
        int type;
        float x;
        bool hit;
    };
    const Row rows[] = {
        {vo::ObjectType::Jet, 9.99f, true},       {vo::ObjectType::Jet, 10.0f, false},
        {vo::ObjectType::Boat, -9.99f, true},     {vo::ObjectType::Boat, -10.0f, false},
        {vo::ObjectType::Ace, 0.0f, true},        {vo::ObjectType::LaserAce, 5.0f, true},
        {vo::ObjectType::Missile, 9.0f, true},    {vo::ObjectType::Missile, 11.0f, false},
    };
    for (const Row& row : rows) {
        auto target = enemy(row.type, eng::Vector2f(0.0f, -100.0f), 30.0f);
        auto shot = room->create<vo::Bullet>(eng::Vector2f(row.x, -100.0f));
        // An empty Rect makes the shot a point, so the overlap that room->update finds depends
        // only on x against the target's box: 9.99 lies inside a jet's box, while 10.0 lies on its
        // edge and misses.
        shot->setBounds(vo::Rect());
        room->update();
        EXPECT_FLOAT_EQ(row.hit ? 26.0f : 30.0f, target->health)
            << vo::objectTypeName(row.type) << " with the bullet at x " << row.x;
        room->destroyAll();
        room->beginClear();
        room->update();
    }
}

// The shot sits at x 1, between a jet at 0 and a boat at 2, so one update finds both boxes
// overlapping. The first hit does not stop the second, and each target loses 4.
TEST_F(HitRules, OneShotOverTwoEnemiesInOneStepDamagesBoth)
{
    auto first = enemy(vo::ObjectType::Jet, eng::Vector2f(0.0f, -100.0f), 30.0f);
    auto second = enemy(vo::ObjectType::Boat, eng::Vector2f(2.0f, -100.0f), 30.0f);
    auto shot = room->create<vo::Bullet>(eng::Vector2f(1.0f, -100.0f));
    shot->setBounds(vo::Rect());
    room->update();
    EXPECT_FLOAT_EQ(26.0f, first->health);
    EXPECT_FLOAT_EQ(26.0f, second->health);
    EXPECT_EQ(2, particlesNamed("bullet_hit")) << "its hit reaction runs twice";
}

TEST_F(HitRules, PixelTestReadsTheMaskMirroredWhenTheEnemyMovesRight)
{
    // Solid only in the left column of a 4 x 2 mask laid over bounds from (10, 20).
    const auto mask = greyMask({"#...", "#..."});
    const vo::Rect bounds(eng::Vector2f(10.0f, 20.0f), eng::Vector2f(14.0f, 22.0f));
    struct Row {
        eng::Vector2f p;
        bool mirrored;
        bool hit;
        const char* why;
    };
    // The rows fit a column of x - 10 unmirrored and 4 - (x - 10) mirrored: 10.9 gives column 0,
    // which is solid; 13.5 mirrored gives 0.5, column 0, also solid; 10.5 mirrored gives 3.5,
    // column 3, which is empty; 10.0 mirrored gives 4, one past the last column.
    const Row rows[] = {
        {{10.0f, 20.0f}, false, true, "the top-left corner is inside"},
        {{10.9f, 21.9f}, false, true, "the first column, second row"},
        {{11.0f, 20.0f}, false, false, "the second column is empty"},
        {{14.0f, 20.0f}, false, false, "the right edge is outside"},
        {{10.0f, 22.0f}, false, false, "the bottom edge is outside"},
        {{9.99f, 20.0f}, false, false, "left of the bounds"},
        {{13.5f, 20.0f}, true, true, "mirrored, the right end reads the left column"},
        {{10.5f, 20.0f}, true, false, "mirrored, the left end reads the right column"},
        {{10.0f, 20.0f}, true, false, "mirrored at the left edge the column is past the image"},
        {{NAN, 20.0f}, false, false, "a point without a value"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.hit, vo::spritePixelHit(mask.get(), bounds, row.p, vo::kMaskReferencePixel, row.mirrored))
            << row.why;
}

TEST_F(HitRules, PixelTestGuardsMissingMasksAndOddFormats)
{
    const vo::Rect bounds(eng::Vector2f(0.0f, 0.0f), eng::Vector2f(4.0f, 4.0f));
    // A null mask always misses, so callers may pass the result of a failed mask lookup straight
    // in.
    EXPECT_FALSE(vo::spritePixelHit(nullptr, bounds, eng::Vector2f(1.0f, 1.0f), vo::kMaskReferencePixel, false));

    // A mask whose bytes stop short of its extent reads the missing pixels as empty.
    const eng::ImageFormat shortMask(std::string(2, char(255)), eng::ImageExtent{{4, 4, 1, 1}}, eng::PixelFormat::R8);
    // The 4 x 4 R8 extent wants 16 bytes but gets 2. Pixel (1, 0) is byte 1, which holds 255 and
    // hits; pixel (3, 3) would be byte 15, which is missing and reads as empty.
    EXPECT_TRUE(vo::spritePixelHit(&shortMask, bounds, eng::Vector2f(1.0f, 0.0f), vo::kMaskReferencePixel, false));
    EXPECT_FALSE(vo::spritePixelHit(&shortMask, bounds, eng::Vector2f(3.0f, 3.0f), vo::kMaskReferencePixel, false));

    const eng::ImageFormat noFormat(std::string(16, char(255)), eng::ImageExtent{{4, 4, 1, 1}},
                                    eng::PixelFormat::InvalidFormat);
    // Sixteen full bytes still miss when the format is InvalidFormat, so the pixel format is
    // checked as well as the byte count.
    EXPECT_FALSE(vo::spritePixelHit(&noFormat, bounds, eng::Vector2f(1.0f, 1.0f), vo::kMaskReferencePixel, false));

    // Four bytes a pixel compare all four with (0, 0, 0, 255).
    std::string rgba = {0, 0, 0, char(255), 0, 0, 0, 0};
    const eng::ImageFormat colour(rgba, eng::ImageExtent{{2, 1, 1, 1}}, eng::PixelFormat::Rgba8);
    const vo::Rect wide(eng::Vector2f(0.0f, 0.0f), eng::Vector2f(2.0f, 1.0f));
    // The left pixel equals the reference and counts as empty; the right pixel (0, 0, 0, 0)
    // differs and counts as solid.
    EXPECT_FALSE(vo::spritePixelHit(&colour, wide, eng::Vector2f(0.5f, 0.5f), vo::kMaskReferencePixel, false));
    EXPECT_TRUE(vo::spritePixelHit(&colour, wide, eng::Vector2f(1.5f, 0.5f), vo::kMaskReferencePixel, false));
}

TEST_F(HitRules, MasksAreCutFromFrameZeroAndGuardedAtTheAtlasEdge)
{
    // A 6 x 3 sheet: the sprite's frame sits at (4, 1), 4 x 2 large, so half of it hangs past
    // the sheet's right and bottom edges.
    const auto sheetImage = greyMask({"......", "....#.", "......"});
    vo::SpriteDefinition atEdge;
    atEdge.width = 4;
    atEdge.height = 2;
    atEdge.frames = {{4, 1}, {0, 0}};
    const auto mask = vo::cutSpriteMask(*sheetImage, atEdge);
    ASSERT_TRUE(mask);
    EXPECT_EQ(4u, mask->getExtent()[0]);
    EXPECT_EQ(2u, mask->getExtent()[1]);
    // Frame 0 starts at sheet pixel (4, 1), which is the sheet's only '#', so mask pixel (0, 0)
    // carries its grey value 200. The second frame, at (0, 0), plays no part in the mask.
    EXPECT_EQ(200, mask->getPixel8({{0, 0, 0, 0}})[0]);
    for (uint32_t x = 1; x < 4; ++x)
        EXPECT_EQ(0, mask->getPixel8({{x, 1, 0, 0}})[0]) << "past the sheet reads empty";

    vo::SpriteDefinition noFrames;
    noFrames.width = 4;
    noFrames.height = 2;
    // No mask comes out for a sprite with no frames, for one with zero height, or for one whose
    // first frame has a negative x.
    EXPECT_FALSE(vo::cutSpriteMask(*sheetImage, noFrames));
    vo::SpriteDefinition flat = atEdge;
    flat.height = 0;
    EXPECT_FALSE(vo::cutSpriteMask(*sheetImage, flat));
    vo::SpriteDefinition negative = atEdge;
    negative.frames = {{-3, 0}};
    EXPECT_FALSE(vo::cutSpriteMask(*sheetImage, negative));

    // Without the sprite, or without a mask image, a large kind is never hit.
    EXPECT_EQ(nullptr, vo::PlayerProjectile::getSpriteMask("blimp"));
    sheet->addSprite("blimp", std::make_shared<vo::SpriteDefinition>());
    // A sprite added with a default definition still yields no mask, so the blimp below is missed
    // even though it sits exactly under the shot.
    EXPECT_EQ(nullptr, vo::PlayerProjectile::getSpriteMask("blimp"));
    auto shot = bullet(eng::Vector2f(0.0f, -100.0f));
    auto blimp = enemy(vo::ObjectType::Blimp, eng::Vector2f(0.0f, -100.0f), 100.0f);
    EXPECT_FALSE(shot->hitEnemy(blimp));
    EXPECT_FLOAT_EQ(100.0f, blimp->health);
}

TEST_F(HitRules, LargeKindsAreHitThroughTheirOwnSpritesMasks)
{
    // Each mask is solid only in its left half; the enemy's bounds are 4 x 2 from its position.
    struct Row {
        int type;
        const char* sprite;
    };
    const Row rows[] = {{vo::ObjectType::Blimp, "blimp"},
                        {vo::ObjectType::BigBoat, "big_boat"},
                        {vo::ObjectType::Submarine, "submarine"},
                        {vo::ObjectType::AceMarine, "acemarine"}};
    for (const Row& row : rows)
        addMaskedSprite(row.sprite, {"##..", "##.."});
    for (const Row& row : rows) {
        const vo::Rect box(eng::Vector2f(0.0f, 0.0f), eng::Vector2f(4.0f, 2.0f));
        // The target's 4 x 2 box starts at its position (100, -100). So the shot at 101 reads
        // column 1, which is solid, and the shot at 103 reads column 3, which is empty.
        auto target = enemy(row.type, eng::Vector2f(100.0f, -100.0f), 50.0f, box);
        auto solid = bullet(eng::Vector2f(101.0f, -99.0f));
        auto empty = bullet(eng::Vector2f(103.0f, -99.0f));
        EXPECT_TRUE(solid->hitEnemy(target)) << row.sprite;
        EXPECT_FALSE(empty->hitEnemy(target)) << row.sprite;
        target->velocity = eng::Vector2f(1.0f, 0.0f);
        // With a positive x velocity the mask is read mirrored. Column 3 then maps to column 1 and
        // hits, while the next shot at 101 maps to column 3 and misses.
        EXPECT_TRUE(empty->hitEnemy(target)) << row.sprite << " moving right is mirrored";
        EXPECT_FALSE(bullet(eng::Vector2f(101.0f, -99.0f))->hitEnemy(target)) << row.sprite;
        // Two of the four checks hit, so 50 - 4 - 4 = 42. The misses leave health alone.
        EXPECT_FLOAT_EQ(42.0f, target->health) << row.sprite;
    }
}

TEST_F(HitRules, HitSoundFollowsTheHealthLeftAgainstTheKindsFullHealth)
{
    // The jet's record gives it 20: above 10 sound 24, above 5 25, above 2.5 26, else 27.
    struct Row {
        float before;
        int sound;
    };
    // The sound is chosen from the health left after the 4-point hit. For example, 14.5 leaves
    // 10.5, above 10, giving 24. 14.0 leaves exactly 10, which is not above 10, giving 25. 6.6
    // leaves 2.6, giving 26. 6.5 leaves 2.5, which falls to 27.
    const Row rows[] = {{30.0f, 24}, {14.5f, 24}, {14.0f, 25}, {9.5f, 25}, {9.0f, 26},
                        {6.6f, 26},  {6.5f, 27},  {4.0f, 27},  {1.0f, 27}};
    for (const Row& row : rows) {
        sounds->playCounts = {};
        auto jet = enemy(vo::ObjectType::Jet, eng::Vector2f(0.0f, -100.0f), row.before);
        EXPECT_TRUE(bullet(eng::Vector2f(0.0f, -100.0f))->hitEnemy(jet));
        for (int id = 24; id <= 27; ++id)
            EXPECT_EQ(id == row.sound ? 1u : 0u, sounds->playCounts[static_cast<size_t>(id)])
                << "health " << row.before << " - 4, sound " << id;
    }
}

TEST_F(HitRules, DeadEnemiesAreNotHitAgainAndTheBombMarkerFollowsTheLatestHit)
{
    auto jet = enemy(vo::ObjectType::Jet, eng::Vector2f(0.0f, -100.0f), 0.0f);
    // A target already at 0 health is rejected before any damage or hit sound.
    EXPECT_FALSE(bullet(eng::Vector2f(0.0f, -100.0f))->hitEnemy(jet));
    EXPECT_FLOAT_EQ(0.0f, jet->health);
    for (int id = 24; id <= 27; ++id)
        EXPECT_EQ(0u, sounds->playCounts[static_cast<size_t>(id)]);

    auto boat = enemy(vo::ObjectType::Boat, eng::Vector2f(0.0f, -100.0f), 500.0f);
    auto bomb = room->create<vo::Bomb>(eng::Vector2f(0.0f, -100.0f));
    // Each bomb hit costs 40 and each bullet hit costs 4. The hitByBomb marker records only which
    // kind landed last.
    ASSERT_TRUE(bomb->hitEnemy(boat));
    EXPECT_EQ(1, boat->hitByBomb);
    ASSERT_TRUE(bullet(eng::Vector2f(0.0f, -100.0f))->hitEnemy(boat));
    EXPECT_EQ(0, boat->hitByBomb) << "a bullet after the bomb clears it";
    ASSERT_TRUE(room->create<vo::Bomb>(eng::Vector2f(0.0f, -100.0f))->hitEnemy(boat));
    EXPECT_EQ(1, boat->hitByBomb) << "a bomb after the bullet sets it";
    EXPECT_FLOAT_EQ(500.0f - 40.0f - 4.0f - 40.0f, boat->health);

    auto other = room->create<vo::Bullet>(eng::Vector2f(0.0f, 0.0f));
    // A bullet passed as its own target is not an enemy, so it is rejected just like a null
    // target.
    EXPECT_FALSE(other->hitEnemy(other)) << "no enemy";
    EXPECT_FALSE(other->hitEnemy(nullptr));
}

TEST_F(HitRules, AllEnemiesAreTheTenKindsDestroyedOnesIncluded)
{
    EXPECT_TRUE(vo::getAllEnemies().empty());
    room->create<vo::Bullet>(eng::Vector2f(0.0f, 0.0f));
    auto missile = enemy(vo::ObjectType::Missile, eng::Vector2f(0.0f, 0.0f));
    auto laserAce = enemy(vo::ObjectType::LaserAce, eng::Vector2f(0.0f, 0.0f));
    auto fighter = enemy(vo::ObjectType::Fighter, eng::Vector2f(0.0f, 0.0f));
    fighter->destroy();
    const auto all = vo::getAllEnemies();
    // The bullet is not counted. The destroyed fighter still is, because nothing has cleared it
    // from the room yet.
    EXPECT_EQ(3u, all.size());
    EXPECT_EQ(1u, all.count(missile));
    EXPECT_EQ(1u, all.count(laserAce));
    EXPECT_EQ(1u, all.count(fighter));
}

} // namespace
