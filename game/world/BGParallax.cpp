/*
 * Runs the far background traffic and holds the math shared by every far object. Each step it
 * reads the previous run's kill count and the spawn coordinator's difficulty and moves a stage
 * counter forward, creating boats, jets and blimps at its own position when a stage is entered.
 * From stage 3 on, an alarm that sets itself again sends submarines. The static helpers give one
 * shared random stream, the parallax x and the wrap into a window three view widths wide, which
 * all far objects use to place themselves.
 */
#include "game/world/BGParallax.h"

#include <cmath>
#include <ctime>

#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/world/BgBlimp.h"
#include "game/world/BgBoat.h"
#include "game/world/BgJet.h"
#include "game/world/BgSub.h"

namespace vo {

namespace {

// With no room the origin is (0, 0) and the width 0, so wrapX returns its input unchanged.
eng::Vector2f viewOrigin() { return currentRoom ? currentRoom->getViewOrigin() : eng::Vector2f(0.0f, 0.0f); }

float viewWidth() { return currentRoom ? static_cast<float>(currentRoom->getViewSize().x()) : 0.0f; }

} // namespace

BGParallax::BGParallax() : Object(ObjectType::Generic) {}

eng::Random& BGParallax::traffic()
{
    // Made on first use, seeded from the wall clock mixed with a fixed constant; seedTraffic
    // replaces it so later traffic repeats for a given seed.
    static eng::Random stream(static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)) ^ 0x5bd1e995u));
    return stream;
}

void BGParallax::seedTraffic(int32_t seed) { traffic() = eng::Random(seed); }

float BGParallax::randomFacing() { return traffic().nextSigned() > 0.0f ? 1.0f : -1.0f; }

float BGParallax::wrapX(float x)
{
    const float ox = viewOrigin().x();
    const float w = viewWidth();
    // With a width of zero or less, or a non-finite x or origin, the loops below could never end,
    // so x comes back as it is.
    if (!(w > 0.0f) || !std::isfinite(x) || !std::isfinite(ox))
        return x;
    // Example with origin 0 and W 400, so the window is (-400, 800): x -500 becomes 700, and x 900
    // becomes -300.
    if (x < ox - w)
        while (!(x > ox - w))
            x += 3.0f * w;
    if (x > ox + 2.0f * w)
        while (!(x < ox + 2.0f * w))
            x -= 3.0f * w;
    return x;
}

// Example with the view at 0: base 1000 gives 1000 + 0.4 × (0 − 1000) = 600, which is then
// wrapped.
float BGParallax::parallaxX(float baseX) { return wrapX(baseX + 0.4f * (viewOrigin().x() - baseX)); }

// With W 900 the base is origin − 2000, the drawn x is origin − 1200, and the wrap adds 2700 to
// give origin + 1500, 600 past the right edge.
float BGParallax::entryBaseX() { return viewOrigin().x() - viewWidth() * 2.2222223f; }

void BGParallax::onCreate() { stage = 0; }

void BGParallax::step()
{
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    const int kills = statistics ? statistics->getBlock().prevNumKills : 0;
    int difficulty = 0;
    if (auto spawner = std::dynamic_pointer_cast<SpawnCoordinator>(room.findFirst(ObjectType::SpawnCoordinator)))
        difficulty = static_cast<int>(spawner->difficulty);
    const eng::Vector2f here = getPosition();
    // The checks run in order within one step, so a large jump in difficulty can pass several
    // stages at once; the stage only rises, so each spawn happens once.
    if (stage == 0 && kills > 0) {
        stage = 1;
        room.create<BgBoat>(here);
    }
    if (stage == 1 && difficulty > 150) {
        stage = 2;
        room.create<BgJet>(here);
    }
    if (stage == 2 && difficulty > 300) {
        stage = 3;
        setAlarm(AlarmSub, 30);
    }
    if (stage == 3 && difficulty > 500) {
        stage = 4;
        room.create<BgBoat>(here)->setScale(-1.0f, 1.0f);
        room.create<BgJet>(here);
    }
    if (stage == 4 && difficulty > 750) {
        stage = 5;
        room.create<BgBlimp>(here.x(), -433.0f);
    }
    if (stage == 5 && difficulty > 900) {
        stage = 6;
        room.create<BgJet>(here);
        room.create<BgBlimp>(here.x(), -867.0f)->setScale(-1.0f, 1.0f);
    }
}

void BGParallax::onAlarm(int index)
{
    if (index != AlarmSub || !currentRoom)
        return;
    currentRoom->create<BgSub>(getPosition());
    // The gap shrinks as the stage rises: 540 steps at stage 3, 480 at stage 6.
    setAlarm(AlarmSub, 600 - 20 * stage);
}

} // namespace vo
