#pragma once
// A bare room and a probe object that writes every event it gets into one shared journal, so
// a test can read the order in which the room drove its objects; a scene with the game's camera
// group for rooms whose view is read back, and plain sprite definitions for made-up sheets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/Object.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteDefinition.h"
#include "support/LoggedCoreTest.h"

namespace roomtest {

// The room with nothing of its own; afterStep is required of every room.
class BareRoom : public vo::Room {
public:
    void afterStep() override {}
    using Room::setViewSize;
    std::function<void()> onAfterUpdate;
    void afterUpdate() override
    {
        if (onAfterUpdate)
            onAfterUpdate();
    }
};

// A bare room whose view is the camera group's place, as in the game.
class ViewRoom : public BareRoom {
public:
    void bindCamera(const std::shared_ptr<eng::Transform>& transform) { cameraTransform = transform; }
};

// The game's scene (vo::scene) holding the camera group (vo::cameraGroup) with its transform,
// while it lives.
class ViewCamera {
public:
    explicit ViewCamera(const std::shared_ptr<eng::Core>& core)
    {
        vo::scene = std::make_shared<eng::Scene>(256);
        vo::scene->initialize(core);
        auto group = vo::scene->addComponent<eng::Group>(vo::scene->getRootGroup(), "cameraGroup");
        transform = vo::scene->addComponent<eng::Transform>(group, "UNSPECIFIED");
        vo::cameraGroup = group;
    }
    ~ViewCamera()
    {
        transform.reset();
        vo::cameraGroup.reset();
        vo::scene->clear(false);
        vo::scene.reset();
    }
    ViewCamera(const ViewCamera&) = delete;
    ViewCamera& operator=(const ViewCamera&) = delete;

    // A new 600 x 400 room on the camera, current from now on.
    std::shared_ptr<ViewRoom> freshRoom() const
    {
        auto view = std::make_shared<ViewRoom>();
        view->setViewSize(600, 400);
        view->bindCamera(transform);
        vo::currentRoom = view;
        return view;
    }

    std::shared_ptr<eng::Transform> transform;
};

// A sprite of w x h pixels with its frames side by side from the atlas corner.
inline std::shared_ptr<vo::SpriteDefinition> spriteOf(int w, int h, int frames = 1)
{
    auto d = std::make_shared<vo::SpriteDefinition>();
    d->width = w;
    d->height = h;
    for (int i = 0; i < frames; ++i)
        d->frames.emplace_back(i * w, 0);
    return d;
}

inline std::vector<std::string>& journal()
{
    static std::vector<std::string> lines;
    return lines;
}

// A named object of the given type that journals its events and runs optional hooks.
class Probe : public vo::Object {
public:
    Probe() : Object(kNextType) {}

    static inline int kNextType = vo::ObjectType::Generic;
    static inline std::string kNextName = "probe";

    std::string name = kNextName;
    std::function<void(Probe&)> onStep;
    std::function<void(Probe&, int)> onAlarmHook;
    std::function<void(Probe&)> onDestroyHook;
    std::function<void(Probe&, vo::Object&)> onCollisionHook;
    std::function<void(Probe&)> onCreateHook;

    void step() override
    {
        journal().push_back("step " + name);
        if (onStep)
            onStep(*this);
    }
    void onCreate() override
    {
        journal().push_back("create " + name);
        if (onCreateHook)
            onCreateHook(*this);
    }
    void onDestroy() override
    {
        journal().push_back("destroy " + name);
        if (onDestroyHook)
            onDestroyHook(*this);
    }
    void onAlarm(int index) override
    {
        journal().push_back("alarm " + name + " " + std::to_string(index));
        if (onAlarmHook)
            onAlarmHook(*this, index);
    }
    void onCollision(const std::shared_ptr<vo::Object>& other, eng::Hash, eng::Hash) override
    {
        const Probe* probe = dynamic_cast<const Probe*>(other.get());
        journal().push_back("hit " + name + " " + (probe ? probe->name : std::string("?")));
        if (onCollisionHook)
            onCollisionHook(*this, *other);
    }
};

// An engine root logging into the temporary folder, its messages captured, and one bare room.
class RoomTest : public testenv::LoggedCoreTest {
protected:
    RoomTest() : LoggedCoreTest(true) {}

    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        room = std::make_shared<BareRoom>();
        journal().clear();
        Probe::kNextType = vo::ObjectType::Generic;
    }

    void TearDown() override
    {
        room.reset();
        journal().clear();
        LoggedCoreTest::TearDown();
    }

    std::shared_ptr<Probe> make(const std::string& name, int type = vo::ObjectType::Generic,
                                eng::Vector2f at = eng::Vector2f(0.0f, 0.0f))
    {
        Probe::kNextType = type;
        Probe::kNextName = name;
        return room->create<Probe>(at);
    }

    // Journal lines since the last call.
    std::vector<std::string> takeJournal()
    {
        std::vector<std::string> lines;
        lines.swap(journal());
        return lines;
    }

    std::shared_ptr<BareRoom> room;
};

} // namespace roomtest
