#pragma once
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Hash.h"
#include "engine/Math.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Rect.h"

namespace vo {

class Room;
class SpriteBatch;
struct SpriteDefinition;

// Degrees per radian as the game converts angles (the float nearest below 180 / pi).
constexpr float kDegreesPerRadian = 57.2957763671875f;
// Its reciprocal computed in float.
constexpr float kRadiansPerDegree = 1.0f / kDegreesPerRadian;

// Bit i selects object type i (0..54); kept in one 64-bit word.
using CollisionMask = std::bitset<ObjectType::Count>;

// Base of every game object. The room makes objects (Room::create), moves them by their
// velocity, calls step and the alarm tick, tests their collisions and removes the destroyed
// ones; nothing else puts objects into a room or takes them out.
class Object : public std::enable_shared_from_this<Object> {
public:
    explicit Object(int type);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Once per room update while the object is not destroyed.
    virtual void step();
    // Once, right after the room has inserted and positioned the object.
    virtual void onCreate();
    // Once, when the removal pass takes the destroyed object out (not while the room clears).
    virtual void onDestroy();
    // This object's world bounds overlap those of `other`, whose type this object's mask
    // selects; the keys are the smallest sprite keys of the two.
    virtual void onCollision(const std::shared_ptr<Object>& other, eng::Hash ownKey, eng::Hash otherKey);
    // An alarm reached 0.
    virtual void onAlarm(int index);
    // The room has let go of the object: right after its removal pass dropped it, or while the
    // room is torn down. Other owners may still hold it; what must happen when the object
    // leaves play happens here rather than in the destructor.
    virtual void onRelease(Room& from);

    // Marks the object; the room's removal pass takes it out. No event is called here.
    void destroy() { destroyed = true; }

    void setPosition(float x, float y)
    {
        position = eng::Vector2f(x, y);
        ++boundsEdits;
    }
    eng::Vector2f getPosition() const { return position; }
    eng::Vector2f getVelocity() const { return velocity; }
    float getSpeed() const { return velocity.norm(); }
    // A resting object (both components within 0.00001 of 0) starts along +x.
    void setSpeed(float speed);
    // Degrees, from +x toward +y (clockwise on screen); 0 for a resting object.
    float getMotionAngle() const;
    // Turns the velocity, keeping its length.
    void setMotionAngle(float degrees);
    // The facing vector, stored as given (callers pass unit vectors).
    void setDirection(float x, float y) { direction = eng::Vector2f(x, y); }
    eng::Vector2f getDirection() const { return direction; }
    void setScale(float x, float y) { scale = eng::Vector2f(x, y); }
    eng::Vector2f& getScale() { return scale; }
    // depth = (layer - 1000) x -0.0005: layer 0 gives 0.5, layer 1000 gives 0.
    void setDepth(float layer);

    // alarms[index] = steps, inserting the alarm when it does not exist.
    void setAlarm(int index, int steps) { alarms[index] = steps; }
    // The remaining steps of an alarm; false when it was never set.
    bool getAlarm(int index, int& steps) const;
    // Run by the room right after the object's step: every alarm in increasing index order
    // fires when its counter is 0 and is then lowered by one, so an alarm fires once and then
    // keeps falling until it is set again.
    void tickAlarms();

    // Looks the name up in the sheet of the object's batch, files the definition under the key
    // and takes the bounds from it. An unknown name (logged by the sheet) leaves the sprites and
    // the bounds as they were.
    void setSprite(const std::string& name, eng::Hash key = eng::Hash(""));
    // Hands one sprite record for the frame of the sprite under the key to the batch. An unset
    // key or a frame outside the sprite draws nothing and is logged once per kind and sprite.
    void drawSprite(int frame, eng::Hash key = eng::Hash(""));
    // Number of frames of the sprite under the key; 0 when the key is unset.
    int getSpriteFrameCount(eng::Hash key = eng::Hash("")) const;
    // Extra scale factors for one sprite, multiplied into the object's scale when it is drawn.
    void setSpriteScale(eng::Hash key, float x, float y) { spriteScales[key] = eng::Vector2f(x, y); }
    std::shared_ptr<SpriteDefinition> getSprite(eng::Hash key = eng::Hash("")) const;
    // The smallest key of the object's sprites (unsigned order); the empty name's key when the
    // object has none.
    eng::Hash smallestSpriteKey() const;

    void setBounds(const Rect& rect)
    {
        bounds = rect;
        ++boundsEdits;
    }
    const Rect& getBounds() const { return bounds; }
    // The bounds moved by the position.
    Rect getWorldBounds() const { return bounds.translated(position); }
    // Grows with every change of any object's position or bounds: the collision pass compares
    // it across a handler call to learn whether anything may have moved.
    static uint64_t worldBoundsEdits() { return boundsEdits; }

private:
    static inline uint64_t boundsEdits = 0;

    friend class Room; // moves objects by their velocity, counted as one bounds edit

    std::map<eng::Hash, eng::Vector2f> spriteScales;
    eng::Vector2f position{0.0f, 0.0f};

public:
    // The batch the sprites go to and whose sheet resolves sprite names; the game batch unless
    // the object points it elsewhere in its constructor.
    std::weak_ptr<SpriteBatch> batch;
    // World units per step; the room adds it to the position at the start of every update.
    eng::Vector2f velocity{0.0f, 0.0f};

private:
    eng::Vector2f scale{1.0f, 1.0f};
    std::map<eng::Hash, std::shared_ptr<SpriteDefinition>> sprites;
    std::map<int32_t, int32_t> alarms;
    eng::Vector2f direction{1.0f, 0.0f};

public:
    CollisionMask collisionMask;
    // Fixed for the object's life.
    const int32_t type;
    // Set by destroy.
    bool destroyed = false;
    float depth = 0.5f;

private:
    Rect bounds;
};

} // namespace vo
