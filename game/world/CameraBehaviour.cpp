/*
 * Moves the room's view each step toward a focus point built from the plane's position and several
 * eased offsets. The offsets are a lead along the plane's direction and velocity, the mean offset
 * of threats within 300 units, and a boost lead. The point is also pulled toward the nearest drama
 * marker and the nearest big explosion. The view closes 60% of the gap each step, with a random
 * jitter of size shake, and shake then decays. DramaCamera markers only count while they exist;
 * each adds hit-stop steps before it goes.
 */
#include "game/world/CameraBehaviour.h"

#include <cmath>

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/player/EngineData.h"
#include "game/player/Player.h"
#include "game/world/FxExplosion.h"

namespace vo {

namespace {

// Half the room's view size: the camera sits at the view's centre.
eng::Vector2f halfView(const Room& room)
{
    // Camera position minus view origin gives half the view size, since the camera sits at the
    // view's centre.
    return room.getCameraPosition() - room.getViewOrigin();
}

bool isThreat(int type)
{
    return type == ObjectType::EBullet || type == ObjectType::ArtilleryBullet || ObjectType::isEnemy(type);
}

const eng::Hash& bigExplosionName()
{
    static const eng::Hash hash("explode_big");
    return hash;
}

} // namespace

CameraBehaviour::CameraBehaviour() : Object(ObjectType::CameraBehaviour) {}

void CameraBehaviour::onCreate()
{
    leadOffset = eng::Vector2f(0.0f, 0.0f);
    // Starts focusOrigin so that the point (0, 0) sits at the view's centre.
    if (currentRoom)
        focusOrigin = -halfView(*currentRoom);
}

void CameraBehaviour::step()
{
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    const eng::Vector2f half = halfView(room);

    eng::Vector2f d(0.0f, 0.0f);
    std::shared_ptr<Object> plane = player.lock();
    if (plane) {
        const eng::Vector2f p = plane->getPosition();
        const eng::Vector2f v = plane->getVelocity();
        d = plane->getDirection();
        bool submarine = false;
        int boostState = 0;
        int engineId = 0;
        // A plane that is not a Player keeps the defaults: not a submarine, no boost and engine id
        // 0.
        if (auto* flyer = dynamic_cast<Player*>(plane.get())) {
            submarine = flyer->submarineMode;
            boostState = flyer->boostState;
            engineId = flyer->getEngineData().id;
        }

        const eng::Vector2f lead = submarine ? eng::Vector2f(-30.0f, 115.0f) : eng::Vector2f(60.0f, 40.0f);
        // Example flying right with d (1, 0) and v (3, 0): the goal is (60 + 18, 0) = (78, 0), and
        // leadOffset moves 20% of the way there each step.
        const eng::Vector2f goal(lead.x() * d.x() + 6.0f * v.x(), lead.y() * d.y() + 6.0f * v.y());
        leadOffset += 0.2f * (goal - leadOffset);

        // One pass over the room: the nearest big explosion and the threats within 300.
        bool haveExplosion = false;
        eng::Vector2f explosionPosition(0.0f, 0.0f);
        eng::Vector2f explosionVelocity(0.0f, 0.0f);
        // Squared distance, so explosions more than 30000 units from the plane are never chosen.
        float best = 900000000.0f;
        eng::Vector2f threatSum(0.0f, 0.0f);
        int threats = 0;
        // Only explosion and threat types are scanned; every other type is skipped before its list
        // is fetched.
        for (int type = 0; type < ObjectType::Count; ++type) {
            if (type != ObjectType::FxExplosion && !isThreat(type))
                continue;
            for (const std::weak_ptr<Object>& ref : room.getObjectsOfType(type)) {
                std::shared_ptr<Object> object = ref.lock();
                if (!object)
                    continue;
                const eng::Vector2f r = object->getPosition() - p;
                if (type == ObjectType::FxExplosion) {
                    auto* explosion = dynamic_cast<FxExplosion*>(object.get());
                    if (explosion && explosion->nameHash == bigExplosionName() && r.squaredNorm() < best) {
                        best = r.squaredNorm();
                        haveExplosion = true;
                        explosionPosition = object->getPosition();
                        explosionVelocity = object->getVelocity();
                    }
                } else if (r.norm() < 300.0f) {
                    // Each threat counts where it will be two steps later, judged by its velocity.
                    threatSum += r + 2.0f * object->getVelocity();
                    ++threats;
                }
            }
        }
        if (threats > 0)
            threatSum /= static_cast<float>(threats);
        // Example with one still threat 200 to the right: the target is 25, and the first step
        // moves threatOffset to 2.5.
        threatOffset += 0.1f * (threatSum * 0.125f - threatOffset);

        eng::Vector2f focus = p + leadOffset;
        std::vector<std::weak_ptr<Object>> markers = room.getObjectsOfType(ObjectType::DramaCamera);
        std::shared_ptr<Object> nearest;
        float nearestDistance = 0.0f;
        for (const std::weak_ptr<Object>& ref : markers) {
            std::shared_ptr<Object> marker = ref.lock();
            if (!marker)
                continue;
            // Markers are measured from the camera object's own position, not from the plane.
            const float distance = (marker->getPosition() - getPosition()).squaredNorm();
            if (!nearest || distance < nearestDistance) {
                nearest = marker;
                nearestDistance = distance;
            }
        }
        if (nearest)
            focus = leadOffset + (2.0f * p + nearest->getPosition()) / 3.0f;

        // Explosions sitting at the origin (0, 0) are skipped.
        if (haveExplosion && !(std::fabs(explosionPosition.x()) <= 0.00001f && std::fabs(explosionPosition.y()) <= 0.00001f)) {
            const eng::Vector2f toward = explosionPosition - focus;
            const float length = toward.norm();
            // An explosion exactly at the focus point has no direction to pull along.
            if (length > 0.0f)
                focus += toward / length * (4.0f * shake);
            // The explosion's own motion also drags the focus, more strongly as shake grows.
            focus += explosionVelocity * (shake / 3.0f);
        }

        // Near the sea line the vertical focus is pulled toward 0 by a factor of 0.4 + |y| ×
        // 0.001. Example: y -200 gives -120, and at |y| 600 the factor reaches 1, so there is no
        // jump.
        if (std::fabs(focus.y()) < 600.0f)
            focus.y() = focus.y() * (1.0f - (0.6f - std::fabs(focus.y()) * 0.001f));

        focusOrigin = focus - half;

        float goalLead = 0.0f;
        // Boost states 1 and 2 lead by 8 units, or by 16 with engine id 1; boostLead eases 40%
        // toward that goal and is zeroed underwater.
        if (boostState == 1 || boostState == 2)
            goalLead = engineId == 1 ? 16.0f : 8.0f;
        boostLead -= (boostLead - goalLead) * 0.4f;
        if (submarine)
            boostLead = 0.0f;
    }

    const float s = shake;
    eng::Vector2f jitter(0.0f, 0.0f);
    // With no global random stream there is no jitter; otherwise each axis gets an offset in
    // [-s/2, s/2).
    if (random) {
        const float u1 = random->nextUnit();
        jitter.x() = u1 * s - s * 0.5f;
        const float u2 = random->nextUnit();
        jitter.y() = u2 * s - s * 0.5f;
    }
    const eng::Vector2f origin = room.getViewOrigin();
    // 0.6 × focusOrigin + 0.4 × the old origin, plus the offsets; with no plane, focusOrigin is
    // kept and d stays zero, so boostLead adds nothing.
    const eng::Vector2f next = focusOrigin - 0.4f * (focusOrigin - origin) + boostLead * d + threatOffset + jitter;
    room.setViewOrigin(next);

    // Decay example: shake 20 becomes 19.6, then 13.72; shake 5.2 becomes 4.8 with no multiply;
    // any value at or below 0 is set to 0; the result is capped at kMaxShake.
    if (shake > 0.0f)
        shake -= 0.4f;
    else
        shake = 0.0f;
    if (shake > 5.0f)
        shake *= 0.7f;
    if (shake > kMaxShake)
        shake = kMaxShake;
}

void DramaCamera::onCreate()
{
    // A marker made with no player object in the room is destroyed at once.
    if (currentRoom && currentRoom->findFirst(ObjectType::Player))
        setAlarm(AlarmHitStop, kDelay);
    else
        destroy();
}

void DramaCamera::onAlarm(int)
{
    // Adds to the global hitStopFrames, so markers firing close together add their hit-stops up.
    hitStopFrames += kHitStop;
    destroy();
}

} // namespace vo
