/*
 * Builds a fresh engine for each scene test: a manual clock, a Core over the temp data root, a log
 * copied into an in-memory stream, and a Scene initialized against that core. SetUp clears the
 * captured text last, so log counts in a test see only what the test body caused. Probe stands in
 * for a component kind under any type id. ProbeCreator makes it, registers it with the scene and
 * attaches it to its group, and every update and activity change lands in the fixture's shared
 * ProbeRecord. Helpers read back the captured log and the scene's active and inactive sets.
 */
#pragma once
// Shared surroundings of the scene tests: an engine root with its log captured line by line,
// a scene with 256 type slots, a steerable clock, and a probe component kind that records
// its updates.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Creator.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

namespace scenetest {

// A clock at 1000 ticks per second that moves only when told.
struct ManualClock {
    // The tick count is a function-local static, so the stateless count function handed to the
    // Timer and advanceMs share one value.
    static uint64_t& ticks()
    {
        static uint64_t value = 0;
        return value;
    }
    static uint64_t count() { return ticks(); }
    static uint64_t frequency() { return 1000; }
    static void install()
    {
        // The Counter is static so that the address passed to setCounter stays valid after install
        // returns. The ticks are reset on each install, so every test starts at time zero.
        static const eng::Timer::Counter counter{&ManualClock::count, &ManualClock::frequency};
        ticks() = 0;
        eng::Timer::setCounter(&counter);
    }
    // With a frequency of 1000, one tick is one millisecond.
    static void advanceMs(uint64_t ms) { ticks() += ms; }
};

struct ProbeRecord {
    std::vector<std::pair<int, float>> updates; // (type id, step) per update call
    // One entry per onActiveChanged call, in call order.
    std::vector<bool> activeChanges;
};

// A component kind under any type id, recording what the scene does to it.
class Probe : public eng::Component {
public:
    Probe(std::weak_ptr<eng::Group> parent, const std::string& name, int type, ProbeRecord* record)
        : Component(std::move(parent), name), type(type), record(record)
    {
    }
    int getType() const override { return type; }
    int getResourceType() const override { return 26; }
    void link(const eng::ComponentList&) override {}
    void onActiveChanged(bool active) override { record->activeChanges.push_back(active); }
    void update(const float& step) override { record->updates.emplace_back(type, step); }
    void propagateTransform(const eng::Matrix4f& world) override { lastWorld = world; }
    // Registers under the probe's own type id, which lets one Probe class serve several kinds at
    // once.
    void registerSelf() override { registerWithScene(type); }

    // Starts at zero, so a test can tell whether any world matrix has reached this probe.
    eng::Matrix4f lastWorld = eng::Matrix4f::Zero();

private:
    int type;
    ProbeRecord* record;
};

class ProbeCreator : public eng::Creator {
public:
    ProbeCreator(int type, ProbeRecord* record) : type(type), record(record) {}
    std::shared_ptr<eng::Component> create(std::weak_ptr<eng::Group> parent, const std::string& name) override
    {
        auto probe = std::make_shared<Probe>(parent, name, type, record);
        // The creator, not the scene, registers the probe and attaches it to its group. A probe
        // made here is already active and the last child of its group when addComponent returns
        // it.
        probe->registerSelf();
        probe->setParent(parent);
        return probe;
    }

private:
    int type;
    ProbeRecord* record;
};

using ProbeUpdater = eng::KindUpdater<Probe>;

class SceneFixture : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ManualClock::install();
        core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        eng::Log::setConsoleThreshold(5);
        // The log now writes into captured. TearDown clears the streams before the fixture members
        // are destroyed.
        eng::Log::addStream(&captured);
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        captured.str("");
    }

    void TearDown() override
    {
        // The scene is released before the streams are cleared and before the core. Anything
        // logged during its teardown still reaches captured, and the core outlives the scene.
        scene.reset();
        eng::Log::clearStreams();
        core.reset();
        TempDirTest::TearDown();
    }

    // Registers the probe kind under a type id, with or without an updater.
    void addProbeKind(int type, bool withUpdater = true)
    {
        // The creator keeps a raw pointer to the fixture's record, so probes must not outlive the
        // fixture.
        scene->registerCreator(std::make_shared<ProbeCreator>(type, &record), type);
        if (withUpdater)
            scene->registerUpdater(std::make_shared<ProbeUpdater>(), type);
    }

    std::shared_ptr<Probe> addProbe(int type, std::weak_ptr<eng::Group> parent, const std::string& name = "probe")
    {
        // static_pointer_cast is unchecked. It is only valid for type ids registered through
        // addProbeKind.
        return std::static_pointer_cast<Probe>(scene->addComponent(type, parent, name));
    }

    // Captured log lines, each "Level: text".
    std::vector<std::string> logLines() const
    {
        return testenv::splitLines(captured.str());
    }

    int countLines(const std::string& exact) const
    {
        return testenv::countLines(captured.str(), exact);
    }

    int countLevel(const std::string& level) const
    {
        int n = 0;
        for (const std::string& line : logLines())
            n += line.rfind(level + ": ", 0) == 0;
        return n;
    }

    bool inSet(const eng::ComponentSet* set, const std::shared_ptr<eng::Component>& component) const
    {
        // A null set, for a type the scene keeps no set for, counts as not holding the component.
        return set && set->count(component) != 0;
    }
    bool isActiveIn(const std::shared_ptr<eng::Component>& c) const
    {
        return inSet(scene->getActiveSet(c->getType()), c);
    }
    bool isInactiveIn(const std::shared_ptr<eng::Component>& c) const
    {
        return inSet(scene->getInactiveSet(c->getType()), c);
    }

    std::shared_ptr<eng::Core> core;
    std::shared_ptr<eng::Scene> scene;
    std::ostringstream captured;
    ProbeRecord record;
};

} // namespace scenetest
