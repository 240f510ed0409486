#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "game/framework/CollisionPass.h"
#include "game/framework/Object.h"

namespace eng {
class Transform;
}

namespace vo {

class JsonPropertyTree;

namespace detail {
// Objects that show a pop-up anchor (score and combo texts) are placed through setAnchor;
// every other class through its own setPosition (a class that declares one, such as a text or
// a mission panel, moves its parts with it).
template <class T, class = void>
struct HasAnchor : std::false_type {};
template <class T>
struct HasAnchor<T, std::void_t<decltype(std::declval<T&>().setAnchor(0.0f, 0.0f))>> : std::true_type {};
template <class T, class = void>
struct HasPointAnchor : std::false_type {};
template <class T>
struct HasPointAnchor<T, std::void_t<decltype(std::declval<T&>().setAnchor(eng::Vector2f()))>> : std::true_type {};

template <class T>
void placeNew(T& object, const eng::Vector2f& point)
{
    if constexpr (HasAnchor<T>::value)
        object.setAnchor(point.x(), point.y());
    else if constexpr (HasPointAnchor<T>::value)
        object.setAnchor(point);
    else
        object.setPosition(point.x(), point.y());
}
} // namespace detail

// Owns every live game object and runs one fixed step of them: move, step and alarms,
// collisions, removal of the destroyed ones, with hooks for the derived room around it.
//
// The object order decides the order in which objects move, step, tick and are tested, and
// which object findFirst answers. It carries no meaning of the game, but seeded runs must
// repeat, so it is the order of creation (a per-room creation counter), never the order of
// addresses.
class Room {
public:
    Room();
    virtual ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Starts a new flight; the game room spawns its opening objects here.
    virtual void startGame();
    // Called by the application once per step right after update, also in steps whose update
    // is skipped (pause, hit-stop).
    virtual void afterStep() = 0;
    // First and last thing update does.
    virtual void beforeUpdate();
    virtual void afterUpdate();
    // Called once right after the room becomes the current room.
    virtual void enter();

    // The object factory: constructs a T, shares it, inserts it, positions it at the point
    // and calls its onCreate. An object made during the step phase is not moved, stepped or
    // ticked in that update but takes part in its collision pass; one made later in the
    // update takes part in nothing until the next.
    template <class T>
    std::shared_ptr<T> create(const eng::Vector2f& point);
    template <class T>
    std::shared_ptr<T> create(float x, float y) { return create<T>(eng::Vector2f(x, y)); }

    // One step: beforeUpdate, move, step and alarms, collisions, removal, afterUpdate.
    void update();
    // Marks every object destroyed.
    void destroyAll();
    // The next removal pass skips the onDestroy of the objects it removes.
    void beginClear() { clearing = true; }
    bool isClearing() const { return clearing; }

    // Objects of the type, destroyed ones included.
    int count(int type) const;
    // The first object of the type in room order, destroyed ones included; empty when none.
    std::shared_ptr<Object> findFirst(int type) const;
    // One list shared by every room and caller, refilled by each call with the objects of the
    // type in room order (destroyed ones included): copy it or finish with it before calling
    // again. A type outside 0..54 is logged and gives the empty list.
    std::vector<std::weak_ptr<Object>>& getObjectsOfType(int type) const;
    // Number of objects in the room.
    size_t size() const;

    // How the collision pass finds overlapping pairs: the sweep unless set otherwise. Both
    // searches call the same handlers in the same order.
    void setCollisionSearch(CollisionSearch search) { collisionSearch = search; }

    // The view's top-left corner: the camera position minus half the view size.
    eng::Vector2f getViewOrigin() const;
    // The translation of the camera Transform; (0, 0) while the room has no camera.
    eng::Vector2f getCameraPosition() const;
    // Moves the camera group so that the view's top-left corner lands on the point (rounded
    // down to whole units).
    void setViewOrigin(const eng::Vector2f& point);
    // The view size in whole world units (600 x 400 in both rooms).
    const eng::Vector2i& getViewSize() const { return viewSize; }

    // Binds the room to "res/room.json" through a property tree component in the current
    // scene.
    void loadSettings();
    // levels = (sea level, space level) from "settings"; a missing or empty value leaves
    // that component as passed.
    void getLevels(eng::Vector2f& levels) const;

protected:
    // The view size in world units, and the same as floats; both rooms set 600 x 400.
    void setViewSize(int width, int height);

    eng::Vector2i viewSize{0, 0};
    eng::Vector2f viewSizeF{0.0f, 0.0f};
    std::weak_ptr<eng::Transform> cameraTransform;
    bool clearing = false;

private:
    void insert(const std::shared_ptr<Object>& object);
    void runCollisions();
    void removeDestroyed();

    // The owners of every object, in creation order. Between an object's removal and the end
    // of its removal pass its slot is empty.
    std::vector<std::shared_ptr<Object>> objects;
    // The same objects by type, each list in creation order: the type questions asked many
    // times a step (counts, first of a kind, all of a kind) read only their own list.
    std::array<std::vector<Object*>, ObjectType::Count> byType;
    std::weak_ptr<JsonPropertyTree> settingsTree;
    // The storage of the collision pass, kept between passes; a pass run from inside a
    // handler of another makes its own.
    std::unique_ptr<CollisionPass> collisions;
    CollisionSearch collisionSearch = CollisionSearch::Sweep;
    std::vector<std::shared_ptr<Object>> snapshot;
    std::vector<size_t> removals;
};

template <class T>
std::shared_ptr<T> Room::create(const eng::Vector2f& point)
{
    static_assert(std::is_base_of<Object, T>::value, "rooms hold game objects");
    std::shared_ptr<T> object = std::make_shared<T>();
    insert(object);
    detail::placeNew(*object, point);
    object->onCreate();
    return object;
}

} // namespace vo
