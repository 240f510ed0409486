// The pixel masks the player's shots test the four large kinds against, as the program has
// them on the assembled data root: each is cut from the game sheet the sprites are drawn from,
// at its frame's size, solid exactly over the part of the frame the sprite draws; and a bullet
// on a solid pixel of a blimp, a big boat, a submarine and the submarine boss, made as the
// spawner makes them, hits it, while one on an empty corner of its box does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/render/ImageFormat.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SamplerResource.h"
#include "game/app/Volandros.h"
#include "game/enemies/Acemarine.h"
#include "game/enemies/BigBoat.h"
#include "game/enemies/Blimp.h"
#include "game/enemies/Submarine.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteDefinition.h"
#include "game/framework/SpriteSheet.h"
#include "game/player/Bullet.h"
#include "game/player/PlayerProjectile.h"
#include "support/ProgramRunTest.h"

namespace {

struct Heavy {
    const char* kind;
    const char* mask; // the sprite whose pixels are tested
    std::shared_ptr<vo::Enemy> (*make)(vo::Room&);
};

template <class K>
std::shared_ptr<vo::Enemy> made(vo::Room& room)
{
    return room.create<K>(0.0f, 0.0f);
}

const Heavy kHeavies[] = {
    {"blimp", "blimp", made<vo::Blimp>},
    {"big boat", "big_boat", made<vo::BigBoat>},
    {"submarine", "submarine", made<vo::Submarine>},
    {"submarine boss", "acemarine", made<vo::Acemarine>},
};

bool solid(const eng::ImageFormat& mask, uint32_t x, uint32_t y)
{
    return mask.getPixel8(eng::ImageExtent{{x, y, 0, 0}})[0] != 0;
}

// The solid pixel nearest the mask's middle, as (column, row).
std::array<uint32_t, 2> solidNearTheMiddle(const eng::ImageFormat& mask)
{
    const int64_t w = mask.getExtent()[0];
    const int64_t h = mask.getExtent()[1];
    std::array<uint32_t, 2> best{{0, 0}};
    int64_t bestDistance = -1;
    for (int64_t y = 0; y < h; ++y)
        for (int64_t x = 0; x < w; ++x) {
            const int64_t d = (2 * x - w) * (2 * x - w) + (2 * y - h) * (2 * y - h);
            if (solid(mask, uint32_t(x), uint32_t(y)) && (bestDistance < 0 || d < bestDistance)) {
                bestDistance = d;
                best = {{uint32_t(x), uint32_t(y)}};
            }
        }
    return best;
}

class CollisionMasksTest : public testenv::ProgramRunTest {};

TEST_F(CollisionMasksTest, ShotsHitTheHeavyKindsWhereTheirSpritesAreDrawn)
{
    startApp();
    ASSERT_TRUE(app->getRoom() && vo::spriteSheet) << "needs a display and the data root";
    auto sheet = std::dynamic_pointer_cast<eng::SamplerResource>(vo::collisionMaskSheet);
    ASSERT_TRUE(sheet) << "no collision mask image";
    const std::string sheetPath = sheet->getPath().toString();
    const std::string drawnFrom = vo::spriteSheet->texture;
    ASSERT_FALSE(drawnFrom.empty());
    EXPECT_EQ(sheetPath.substr(sheetPath.size() - std::min(sheetPath.size(), drawnFrom.size())), drawnFrom)
        << "the masks are cut from the sheet the sprites are drawn from";
    ASSERT_EQ(sheet->image().getFormat(), eng::PixelFormat::R8) << "one grey channel, 0 for empty";

    vo::Room& room = *app->getRoom();
    for (const Heavy& heavy : kHeavies) {
        SCOPED_TRACE(heavy.kind);
        const std::shared_ptr<vo::SpriteDefinition> sprite = vo::spriteSheet->getSprite(heavy.mask);
        ASSERT_TRUE(sprite && sprite->frameCount() > 0);
        const eng::ImageFormat* mask = vo::PlayerProjectile::getSpriteMask(heavy.mask);
        ASSERT_TRUE(mask);
        ASSERT_EQ(mask->getExtent()[0], uint32_t(sprite->width));
        ASSERT_EQ(mask->getExtent()[1], uint32_t(sprite->height));

        // Solid exactly over the part the sprite draws: its solid pixels span the sprite's
        // hull (left, top, right, bottom, the last two past the end) and fill a good share of
        // it (the shipped hulls are over two fifths full).
        std::array<int32_t, 4> span{{sprite->width, sprite->height, 0, 0}};
        int64_t solidCount = 0;
        for (int32_t y = 0; y < sprite->height; ++y)
            for (int32_t x = 0; x < sprite->width; ++x)
                if (solid(*mask, uint32_t(x), uint32_t(y))) {
                    ++solidCount;
                    span = {{std::min(span[0], x), std::min(span[1], y), std::max(span[2], x + 1),
                             std::max(span[3], y + 1)}};
                }
        EXPECT_EQ(span, sprite->hull) << solidCount << " solid pixels";
        const int64_t hullArea = int64_t(sprite->hull[2] - sprite->hull[0]) * (sprite->hull[3] - sprite->hull[1]);
        EXPECT_GE(solidCount * 3, hullArea) << solidCount << " solid pixels of a hull of " << hullArea;
        ASSERT_FALSE(solid(*mask, 0, 0)) << "the frame's corner lies outside the drawing";

        // A bullet on the middle's solid pixel hits, one on the empty corner does not, whichever
        // way the enemy faces.
        const std::array<uint32_t, 2> inside = solidNearTheMiddle(*mask);
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(mirrored ? "sailing right, drawn mirrored" : "sailing left");
            std::shared_ptr<vo::Enemy> enemy = heavy.make(room);
            enemy->velocity = eng::Vector2f(mirrored ? 1.5f : -1.5f, 0.0f);
            const vo::Rect bounds = enemy->getWorldBounds();
            // The bounds are the box moved to the enemy's position: their width is the sprite's
            // within the rounding of that move.
            ASSERT_FLOAT_EQ(bounds.max().x() - bounds.min().x(), float(sprite->width));
            const auto at = [&](uint32_t column, uint32_t row) -> eng::Vector2f {
                const float x = float(mirrored ? uint32_t(sprite->width) - 1 - column : column) + 0.5f;
                return bounds.min() + eng::Vector2f(x, float(row) + 0.5f);
            };
            const float full = enemy->health;
            ASSERT_GT(full, 0.0f);

            auto miss = room.create<vo::Bullet>(at(0, 0));
            EXPECT_FALSE(miss->hitEnemy(enemy)) << "a bullet on the empty corner";
            EXPECT_EQ(enemy->health, full);

            auto shot = room.create<vo::Bullet>(at(inside[0], inside[1]));
            ASSERT_GT(shot->damage, 0.0f);
            EXPECT_TRUE(shot->hitEnemy(enemy)) << "a bullet on the solid pixel (" << inside[0] << ", " << inside[1]
                                               << ") of the mask";
            EXPECT_FLOAT_EQ(enemy->health, full - shot->damage);
            miss->destroy();
            shot->destroy();
            enemy->destroy();
        }
    }
    run(2);
}

} // namespace
