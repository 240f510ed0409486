#include "game/framework/Room.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Path.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/RoomLevels.h"
#include "game/framework/ScopedClock.h"

namespace vo {

namespace {

const char* const kSettingsPath = "res/room.json";

// The list getObjectsOfType hands out, shared by every room and caller.
std::vector<std::weak_ptr<Object>>& sharedTypeList()
{
    static std::vector<std::weak_ptr<Object>> list;
    return list;
}

} // namespace

Room::Room() = default;

Room::~Room()
{
    // Objects leaving with the room must not find it current (an enemy would score into a set
    // being torn down); a room reached through a reference that does not own it is dropped here.
    if (currentRoom.get() == this)
        currentRoom.reset();
    collisions.reset();
    snapshot.clear();
    settingsTree.reset();
    // The set is emptied before any object hears of it, so that nothing released here can
    // reach a half-cleared set.
    std::vector<std::shared_ptr<Object>> leaving;
    leaving.swap(objects);
    for (auto& list : byType)
        list.clear();
    for (const std::shared_ptr<Object>& object : leaving)
        if (object)
            object->onRelease(*this);
    leaving.clear();
    cameraTransform.reset();
}

void Room::startGame() {}
void Room::beforeUpdate() {}
void Room::afterUpdate() {}
void Room::enter() {}

void Room::setViewSize(int width, int height)
{
    viewSize = eng::Vector2i(width, height);
    viewSizeF = eng::Vector2f(static_cast<float>(width), static_cast<float>(height));
}

void Room::insert(const std::shared_ptr<Object>& object)
{
    if (!ObjectType::isValid(object->type))
        eng::logMessage(eng::LogLevel::Error, "Object type " + std::to_string(object->type) +
                                                  " is outside 0..54; the object takes no part in collisions");
    objects.push_back(object);
    if (ObjectType::isValid(object->type))
        byType[static_cast<size_t>(object->type)].push_back(object.get());
}

void Room::update()
{
    ScopedClock clock(0.3f);
    beforeUpdate();

    for (const std::shared_ptr<Object>& object : objects)
        if (object)
            object->position += object->velocity;
    // Seen by a collision pass under way when this update runs from inside one of its handlers.
    ++Object::boundsEdits;

    // The step phase works on the objects present now; objects made by steps and alarms wait
    // for the next update. The local list keeps a nested update from reusing it.
    std::vector<std::shared_ptr<Object>> stepping;
    stepping.swap(snapshot);
    stepping.assign(objects.begin(), objects.end());
    for (const std::shared_ptr<Object>& object : stepping) {
        if (!object || object->destroyed)
            continue;
        object->step();
        object->tickAlarms();
    }
    stepping.clear();
    snapshot.swap(stepping);

    runCollisions();
    removeDestroyed();
    afterUpdate();
}

void Room::runCollisions()
{
    ScopedClock clock(0.3f);
    std::unique_ptr<CollisionPass> pass = std::move(collisions);
    if (!pass)
        pass = std::make_unique<CollisionPass>();
    pass->run(objects, collisionSearch);
    collisions = std::move(pass);
}

void Room::removeDestroyed()
{
    ScopedClock clock(0.3f);
    // Objects marked by an onDestroy of this pass are not collected; they wait for the next.
    std::vector<size_t> collected;
    collected.swap(removals);
    collected.clear();
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && objects[i]->destroyed)
            collected.push_back(i);

    for (size_t index : collected) {
        std::shared_ptr<Object> object = objects[index];
        if (!object)
            continue;
        if (!clearing)
            object->onDestroy();
        // Slots keep their place while events may still create objects (which are appended),
        // and are compacted below.
        objects[index].reset();
        if (ObjectType::isValid(object->type)) {
            std::vector<Object*>& list = byType[static_cast<size_t>(object->type)];
            list.erase(std::find(list.begin(), list.end(), object.get()));
        }
        // Told now, whoever else still holds it: an enemy's kill is scored here, not whenever
        // its last owner lets go.
        object->onRelease(*this);
    }
    if (!collected.empty())
        objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    clearing = false;
    collected.clear();
    removals.swap(collected);
}

void Room::destroyAll()
{
    for (const std::shared_ptr<Object>& object : objects)
        if (object)
            object->destroy();
}

int Room::count(int type) const
{
    return ObjectType::isValid(type) ? static_cast<int>(byType[static_cast<size_t>(type)].size()) : 0;
}

std::shared_ptr<Object> Room::findFirst(int type) const
{
    if (!ObjectType::isValid(type) || byType[static_cast<size_t>(type)].empty())
        return nullptr;
    return byType[static_cast<size_t>(type)].front()->shared_from_this();
}

std::vector<std::weak_ptr<Object>>& Room::getObjectsOfType(int type) const
{
    std::vector<std::weak_ptr<Object>>& list = sharedTypeList();
    list.clear();
    if (!ObjectType::isValid(type)) {
        eng::logMessage(eng::LogLevel::Error, "Objects asked of type " + std::to_string(type) +
                                                  ", outside 0..54; the list stays empty");
        return list;
    }
    for (Object* object : byType[static_cast<size_t>(type)])
        list.push_back(object->shared_from_this());
    return list;
}

size_t Room::size() const
{
    return static_cast<size_t>(std::count_if(objects.begin(), objects.end(),
                                             [](const std::shared_ptr<Object>& object) { return object != nullptr; }));
}

eng::Vector2f Room::getCameraPosition() const
{
    std::shared_ptr<eng::Transform> transform = cameraTransform.lock();
    if (!transform)
        return eng::Vector2f(0.0f, 0.0f);
    const eng::Matrix4f matrix = transform->getMatrix();
    return eng::Vector2f(matrix(12), matrix(13));
}

eng::Vector2f Room::getViewOrigin() const
{
    return getCameraPosition() - viewSizeF * 0.5f;
}

void Room::setViewOrigin(const eng::Vector2f& point)
{
    const float x = std::floor(point.x() + static_cast<float>(viewSize.x() / 2));
    const float y = std::floor(point.y() + static_cast<float>(viewSize.y() / 2));
    eng::setPosition(std::weak_ptr<eng::Component>(cameraGroup), eng::Vector3f(x, y, 0.0f));
}

void Room::loadSettings()
{
    if (!scene || !resourceManager) {
        eng::logMessage(eng::LogLevel::Error, std::string("Room settings ") + kSettingsPath +
                                                  " asked for without a scene or a resource manager");
        return;
    }
    std::shared_ptr<JsonPropertyTree> tree =
        scene->addComponent<JsonPropertyTree>(std::weak_ptr<eng::Group>(), "UNSPECIFIED");
    if (!tree) {
        eng::logMessage(eng::LogLevel::Error, std::string("Room settings ") + kSettingsPath +
                                                  ": the scene makes no property trees");
        return;
    }
    settingsTree = tree;
    tree->loadResource(resourceManager, eng::Path(kSettingsPath));
}

void Room::getLevels(eng::Vector2f& levels) const
{
    std::shared_ptr<JsonPropertyTree> tree = settingsTree.lock();
    if (!tree) {
        eng::logMessage(eng::LogLevel::Warning, std::string("Room levels asked before ") + kSettingsPath +
                                                    " was bound; the levels stay as passed");
        return;
    }
    readRoomLevels(tree->getRoot(), levels, kSettingsPath);
}

} // namespace vo
