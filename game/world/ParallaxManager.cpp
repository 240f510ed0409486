/*
 * Draws the far cloud layer. onCreate lays out 50 points on a fixed seeded grid. Each step shifts
 * them by 0.4 of the view origin and draws each one with the same object by moving it before every
 * draw. A point that drifts more than 500 units from the view centre is moved 1000 units to the
 * other side.
 */
#include "game/world/ParallaxManager.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"

namespace vo {

ParallaxManager::ParallaxManager() : Object(ObjectType::Generic) {}

void ParallaxManager::onCreate()
{
    setSprite("parallax_clouds");
    depth = 0.4895f;
    // Its own generator, so the layout is the same in every run.
    eng::Random layout(184594739);
    // The grid is 10 rows 130 units apart going up and 5 columns 200 apart. Odd rows are shifted
    // 80 units, and each point is jittered by up to ±60 in x and ±50 in y.
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 5; ++c) {
            const float y0 = -130.0f * static_cast<float>(r);
            const float x0 = 200.0f * static_cast<float>(c) + 80.0f * static_cast<float>(r % 2);
            const float jy = layout.nextSigned() * 50.0f;
            const float jx = layout.nextSigned() * 60.0f;
            points[static_cast<size_t>(5 * r + c)] = eng::Vector2f(x0 + jx, y0 + jy);
        }
    }
}

void ParallaxManager::step()
{
    const eng::Vector2f origin = currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f);
    const float width = currentRoom ? static_cast<float>(currentRoom->getViewSize().x()) : 0.0f;
    const float cx = width * 0.5f + origin.x();
    // The parallax shift is truncated to whole units.
    const float dx = static_cast<float>(static_cast<int>(origin.x() * 0.4f));
    const float dy = static_cast<float>(static_cast<int>(origin.y() * 0.4f));
    const int frames = getSpriteFrameCount();
    for (int i = 0; i < kPointCount; ++i) {
        eng::Vector2f& point = points[static_cast<size_t>(i)];
        const float px = dx + point.x();
        const float py = point.y() + dy;
        // The wrap changes the stored point but not px, so it shows from the next step. For
        // example, with cx = 0, a point at px = -600 is drawn there once and then jumps to 400.
        if (cx - 500.0f > px)
            point.x() += 1000.0f;
        else if (px > cx + 500.0f)
            point.x() -= 1000.0f;
        setPosition(px, py);
        if (frames > 0)
            drawSprite(i % frames);
    }
}

} // namespace vo
