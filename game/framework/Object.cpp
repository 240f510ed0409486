/*
 * The base of game objects: hooks that do nothing by default, motion helpers on a velocity vector,
 * countdown alarms kept in a map, and sprites looked up by name from the batch's sheet and stored
 * under a hash key. setSprite derives the bounds from the sprite. drawSprite turns position,
 * scale, direction and depth into one SpriteRecord for the batch. The batch is the global
 * spriteBatch taken at construction and held weakly, so a missing batch or sheet is reported once
 * and the call does nothing.
 */
#include "game/framework/Object.h"

#include <climits>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteDefinition.h"
#include "game/framework/SpriteSheet.h"

namespace vo {

namespace {

// Sprite faults are reported once per object kind, sprite key and fault, not every step.
enum class SpriteFault { NoBatch, UnsetKey, FrameOutside };

bool firstReport(int type, eng::Hash key, SpriteFault fault)
{
    // The static set remembers every (type, key, fault) already reported; emplace's second is true
    // only the first time.
    static std::set<std::tuple<int, uint32_t, int>> reported;
    return reported.emplace(type, key.value(), static_cast<int>(fault)).second;
}

} // namespace

Object::Object(int type) : type(type)
{
    // Taken at construction, so an object made before the global batch exists keeps an empty
    // handle.
    batch = spriteBatch;
}

Object::~Object() = default;

void Object::step() {}
void Object::onCreate() {}
void Object::onDestroy() {}
void Object::onCollision(const std::shared_ptr<Object>&, eng::Hash, eng::Hash) {}
void Object::onAlarm(int) {}
void Object::onRelease(Room&) {}

void Object::setSpeed(float speed)
{
    // A near-zero velocity has no direction to keep, so the speed is applied along +x. Otherwise
    // the direction stays and the length is rescaled; for example, (3,4) at speed 10 becomes
    // (6,8).
    if (std::fabs(velocity.x()) <= 0.00001f && std::fabs(velocity.y()) <= 0.00001f)
        velocity = eng::Vector2f(speed, 0.0f);
    else
        velocity *= speed / velocity.norm();
}

float Object::getMotionAngle() const
{
    // In degrees from -180 to 180, with 0 along +x.
    return std::atan2(velocity.y(), velocity.x()) * kDegreesPerRadian;
}

void Object::setMotionAngle(float degrees)
{
    const float radians = eng::Radian::fromDegrees(degrees);
    // Keeps the current speed, so a zero velocity stays zero whatever the angle.
    velocity = velocity.norm() * eng::Vector2f(std::cos(radians), std::sin(radians));
}

void Object::setDepth(float layer)
{
    // Layer 1000 maps to depth 0, and each layer above it lowers the depth by 0.0005; for example,
    // layer 0 gives 0.5 and layer 2000 gives -0.5.
    depth = (layer - 1000.0f) * -0.0005f;
}

bool Object::getAlarm(int index, int& steps) const
{
    auto found = alarms.find(index);
    // For an alarm never set, answers false and leaves steps untouched.
    if (found == alarms.end())
        return false;
    steps = found->second;
    return true;
}

void Object::tickAlarms()
{
    // Handlers may set alarms while this walks the map: a new alarm above the current index
    // is met later in this tick, one below it waits for the next tick.
    for (auto it = alarms.begin(); it != alarms.end(); ++it) {
        // An alarm fires on the tick it reaches 0, then goes negative and never fires again until
        // it is set anew.
        if (it->second == 0)
            onAlarm(it->first);
        // A spent alarm keeps falling; it stops at the lowest int instead of wrapping round
        // into a positive count that would fire again.
        if (it->second != INT_MIN)
            --it->second;
    }
}

void Object::setSprite(const std::string& name, eng::Hash key)
{
    std::shared_ptr<SpriteBatch> target = batch.lock();
    std::shared_ptr<SpriteSheet> sheet = target ? target->getSheet() : nullptr;
    if (!sheet) {
        if (firstReport(type, key, SpriteFault::NoBatch))
            eng::logMessage(eng::LogLevel::Warning,
                            "Setting sprite " + name + " without a sprite sheet on " + objectTypeName(type));
        return;
    }
    std::shared_ptr<SpriteDefinition> definition = sheet->getSprite(name);
    // An unknown sprite name is ignored without a report, leaving the previous sprites and bounds
    // in place.
    if (!definition)
        return;
    sprites[key] = definition;
    const float halfW = static_cast<float>(definition->width) * 0.5f;
    const float halfH = static_cast<float>(definition->height) * 0.5f;
    const float ox = static_cast<float>(definition->originX);
    const float oy = static_cast<float>(definition->originY);
    // The box is centred on the object and then shifted by the origin: a 32x16 sprite with origin
    // (4,2) spans (-20,-10) to (12,6). Any key's setSprite overwrites the one set of bounds.
    bounds = Rect(eng::Vector2f(-halfW - ox, -halfH - oy), eng::Vector2f(halfW - ox, halfH - oy));
    ++boundsEdits;
}

void Object::drawSprite(int frame, eng::Hash key)
{
    auto found = sprites.find(key);
    if (found == sprites.end() || !found->second) {
        if (firstReport(type, key, SpriteFault::UnsetKey))
            eng::logMessage(eng::LogLevel::Warning, "Drawing unset sprite key " + std::to_string(key.value()) +
                                                        " of " + objectTypeName(type));
        return;
    }
    const SpriteDefinition& def = *found->second;
    // A frame outside 0..frameCount-1 is reported once and skipped, so the frames table is never
    // read out of range.
    if (frame < 0 || frame >= def.frameCount()) {
        if (firstReport(type, key, SpriteFault::FrameOutside))
            eng::logMessage(eng::LogLevel::Warning, "Drawing frame " + std::to_string(frame) + " outside sprite key " +
                                                        std::to_string(key.value()) + " (" +
                                                        std::to_string(def.frameCount()) + " frames) of " +
                                                        objectTypeName(type));
        return;
    }
    std::shared_ptr<SpriteBatch> target = batch.lock();
    if (!target) {
        if (firstReport(type, key, SpriteFault::NoBatch))
            eng::logMessage(eng::LogLevel::Warning, "Drawing without a sprite batch: " + objectTypeName(type));
        return;
    }

    // A per-key scale multiplies the object's scale component by component; for example, (2,2)
    // times (0.5,1) gives (1,2).
    eng::Vector2f drawScale = scale;
    auto extra = spriteScales.find(key);
    if (extra != spriteScales.end())
        drawScale = drawScale.cwiseProduct(extra->second);

    SpriteRecord record;
    record.x = position.x();
    record.y = position.y();
    record.width = static_cast<float>(def.width);
    record.height = static_cast<float>(def.height);
    record.scaleX = drawScale.x();
    record.scaleY = drawScale.y();
    record.atlasX = static_cast<float>(def.frames[static_cast<size_t>(frame)].first);
    record.atlasY = static_cast<float>(def.frames[static_cast<size_t>(frame)].second);
    record.originX = static_cast<float>(def.originX);
    record.originY = static_cast<float>(def.originY);
    // The angle is in radians taken from the direction vector, unlike getMotionAngle's degrees
    // from the velocity.
    record.angle = std::atan2(direction.y(), direction.x());
    record.depth = depth;
    target->add(record);
}

int Object::getSpriteFrameCount(eng::Hash key) const
{
    auto found = sprites.find(key);
    // A key never set, or set to an empty definition, has 0 frames.
    if (found == sprites.end() || !found->second)
        return 0;
    return found->second->frameCount();
}

std::shared_ptr<SpriteDefinition> Object::getSprite(eng::Hash key) const
{
    auto found = sprites.find(key);
    return found == sprites.end() ? nullptr : found->second;
}

eng::Hash Object::smallestSpriteKey() const
{
    return sprites.empty() ? eng::Hash("") : sprites.begin()->first;
}

} // namespace vo
