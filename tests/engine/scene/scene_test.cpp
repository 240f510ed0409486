// The scene: root group, registration tables, creating every engine kind by type id, the
// per-step update in type-id order and the step length, designation look-ups and clearing.
#include "SceneFixture.h"

#include "engine/audio/Speaker.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PixelStream.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sampler.h"
#include "engine/render/SamplerName.h"
#include "engine/render/Shader.h"
#include "engine/render/Skinner.h"
#include "engine/render/Texture.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Interpreter.h"
#include "engine/scene/RigidBody.h"
#include "engine/scene/Designation.h"
#include "engine/scene/Table.h"
#include "engine/scene/Transform.h"

using namespace scenetest;

namespace {

// Lists the direct children as (debug name, type id), in child order.
std::vector<std::pair<std::string, int>> childKinds(const eng::Group& group)
{
    std::vector<std::pair<std::string, int>> kinds;
    for (const auto& child : group.getChildren())
        kinds.emplace_back(child->getDebugName(), child->getType());
    return kinds;
}

// The root's children as initialize creates them, in this order.
const std::vector<std::pair<std::string, int>> rootChildren = {
    {"RootDesignationIndex", 10},
    {"RootDesignationString", 11},
    {"Required component", 20},
    {"RootTable", 9},
};

} // namespace

TEST_F(SceneFixture, InitializeBuildsRootGroupFoundByIndexZeroAndEmptyName)
{
    auto root = scene->getRootGroup();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getDebugName(), "RootGroup");
    EXPECT_EQ(root->getScene(), scene);
    EXPECT_FALSE(root->getParent());
    EXPECT_EQ(childKinds(*root), rootChildren);
    EXPECT_EQ(scene->getGroupByIndex(0), root);
    EXPECT_EQ(scene->getGroupByName(""), root);
    // The root itself is in no set; its children are active.
    EXPECT_TRUE(scene->getComponents(4).empty());
    for (const auto& child : root->getChildren())
        EXPECT_TRUE(isActiveIn(child)) << child->getDebugName();
    EXPECT_EQ(eng::getTransform(root), eng::Matrix4f::Identity());
    EXPECT_TRUE(std::static_pointer_cast<eng::Table>(root->getComponent(9))->getEntries().empty());
}

TEST_F(SceneFixture, EveryEngineKindIsCreatedByTypeIdWithItsResourceType)
{
    struct Kind {
        int type;
        int resourceType;
    };
    // Type id and the resource type its component must report. There are 22 kinds; ids 0, 2, 8 and
    // 21 have no kind.
    const Kind kinds[] = {{1, 2},   {3, 6},   {4, 12},  {5, 9},   {6, 4},   {7, 10},  {9, 3},   {10, 19},
                          {11, 20}, {12, 13}, {13, 8},  {14, 14}, {15, 15}, {16, 7},  {17, 5},  {18, 16},
                          {19, 1},  {20, 18}, {22, 17}, {23, 23}, {24, 24}, {25, 25}};
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "holder");
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(eng::componentTypeName(kind.type));
        auto component = group->addComponent(kind.type, "made");
        ASSERT_TRUE(component);
        EXPECT_EQ(component->getType(), kind.type);
        EXPECT_EQ(component->getResourceType(), kind.resourceType);
        // Each new component is appended as the last child, registered active and parented to the
        // holder.
        EXPECT_EQ(group->getChildren().back(), component);
        EXPECT_TRUE(isActiveIn(component));
        EXPECT_EQ(component->getParent(), group);
    }
    EXPECT_EQ(group->getComponentCount(), 22u);
}

TEST_F(SceneFixture, RegistrationLeavesOnlyTheUnnamedSlotsEmpty)
{
    for (int type = 0; type < 256; ++type) {
        // Ids 1 to 25 without 2, 8 and 21, the same 22 kinds as above, have both a creator and an
        // updater; every other id up to 255 has neither.
        const bool engineKind = type < 26 && type != 0 && type != 2 && type != 8 && type != 21;
        EXPECT_EQ(static_cast<bool>(scene->getCreator(type)), engineKind) << type;
        EXPECT_EQ(static_cast<bool>(scene->getUpdater(type)), engineKind) << type;
    }
    // With no creator, addComponent returns null.
    for (int type : {0, 2, 8, 21, 26, 255})
        EXPECT_FALSE(scene->addComponent(type, scene->getRootGroup(), "none")) << type;
}

TEST_F(SceneFixture, RegistrationRefusalsLogExactlyAndKeepTheTable)
{
    ProbeRecord other;
    // The group creator is kept so the test can show that a refused registration leaves it in
    // place.
    auto groupCreator = scene->getCreator(4);
    scene->registerCreator(std::make_shared<ProbeCreator>(4, &other), 4);
    scene->registerUpdater(std::make_shared<ProbeUpdater>(), 4);
    // 256 is one past the last slot and -1 is below the first, so both are refused and logged. 255
    // is the last slot; it is accepted silently, and so the log holds 5 lines, not 6.
    scene->registerCreator(std::make_shared<ProbeCreator>(256, &other), 256);
    scene->registerUpdater(std::make_shared<ProbeUpdater>(), 256);
    scene->registerCreator(std::make_shared<ProbeCreator>(-1, &other), -1);
    scene->registerCreator(std::make_shared<ProbeCreator>(255, &other), 255);

    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Error: Creator already registered: 4",
                              "Error: Updater already registered: 4",
                              "Error: No headroom for Creator, type 256 because there are only 256 spots.",
                              "Error: No headroom for Updater, type 256 because there are only 256 spots.",
                              "Error: No headroom for Creator, type -1 because there are only 256 spots.",
                          }));
    EXPECT_EQ(scene->getCreator(4), groupCreator);
    EXPECT_EQ(scene->addComponent(4, scene->getRootGroup(), "g")->getType(), 4);
    // The refused probe creator is never used, so its record stays empty.
    EXPECT_TRUE(other.updates.empty());
    ASSERT_TRUE(scene->getCreator(255));
    EXPECT_EQ(scene->addComponent(255, scene->getRootGroup(), "top")->getType(), 255);
}

TEST_F(SceneFixture, UpdateRunsActiveComponentsInTypeIdOrderOncePerStep)
{
    addProbeKind(200);
    addProbeKind(30);
    addProbeKind(100);
    addProbeKind(150, false); // a program kind without an updater is kept and never updated
    auto root = scene->getRootGroup();
    auto late = addProbe(200, root);
    auto first = addProbe(30, root);
    auto middle = addProbe(100, root);
    auto idle = addProbe(150, root);
    auto hidden = addProbe(30, root);
    hidden->setActive(false);

    // The probes were added in the order 200, 30, 100, yet they update as 30, 100, 200 because the
    // step walks type ids upward. The inactive 30 is skipped, and 150 has no updater.
    scene->update();
    std::vector<int> order;
    for (const auto& update : record.updates)
        order.push_back(update.first);
    EXPECT_EQ(order, (std::vector<int>{30, 100, 200}));
    EXPECT_EQ(scene->getStepCount(), 1u);
    EXPECT_EQ(idle->getParent(), root);

    record.updates.clear();
    // Once reactivated, both type-30 probes update: 4 records, and the first two are 30.
    hidden->setActive(true);
    scene->update();
    EXPECT_EQ(record.updates.size(), 4u);
    EXPECT_EQ(record.updates[0].first, 30);
    EXPECT_EQ(record.updates[1].first, 30);
}

TEST_F(SceneFixture, StepIsMeasuredCappedScaledOrFixed)
{
    auto emitter = scene->addComponent<eng::ParticleEmitter>(scene->getRootGroup(), "UNSPECIFIED");
    struct Case {
        const char* what;
        bool fixed;
        float rate;
        float timeScale;
        uint64_t frameMs;
        float step;
    };
    // The cases run in order and the state carries from one to the next. 2500 ms is capped to 1.0
    // s. 16 ms counts as 0.016. Scale 0.5 applies to the capped 1.0, giving 0.5. Fixed with rate 0
    // keeps the current rate, 60 at first, so 1/60. Fixed at 30 gives 1/30 whatever the frame
    // length. A later 0 keeps 30. Leaving fixed mode brings back the measured 40 ms.
    const Case cases[] = {
        {"a long frame counts as one second", false, 0.0f, 1.0f, 2500, 1.0f},
        {"a short frame counts as measured", false, 0.0f, 1.0f, 16, 0.016f},
        {"the time scale applies to the measured step", false, 0.0f, 0.5f, 2500, 0.5f},
        {"fixed with rate 0 keeps 60 per second", true, 0.0f, 1.0f, 2500, 1.0f / 60.0f},
        {"fixed at 30 per second", true, 30.0f, 1.0f, 5, 1.0f / 30.0f},
        {"the fixed rate stays when 0 is given again", true, 0.0f, 1.0f, 100, 1.0f / 30.0f},
        {"not fixed: the measured time counts again", false, 0.0f, 1.0f, 40, 0.040f},
    };
    float running = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->setFixedStep(c.fixed, c.rate);
        scene->setTimeScale(c.timeScale);
        // The manual clock moves by exactly frameMs, so the measured frame is known.
        ManualClock::advanceMs(c.frameMs);
        scene->update();
        EXPECT_FLOAT_EQ(scene->getStep(), c.step);
        // The emitter receives the same step, and its running time is the sum of all seven.
        EXPECT_FLOAT_EQ(emitter->getLastStep(), c.step);
        running += c.step;
    }
    EXPECT_FLOAT_EQ(emitter->getRunningTime(), running);
    EXPECT_EQ(scene->getStepCount(), 7u);
}

TEST_F(SceneFixture, AddComponentWithGoneParentUsesRoot)
{
    std::weak_ptr<eng::Group> gone;
    {
        // The group dies at the end of this scope, which leaves an expired weak pointer. Both an
        // expired parent and an empty one fall back to the root.
        auto temporary = std::make_shared<eng::Group>(std::weak_ptr<eng::Group>(), "temporary");
        gone = temporary;
    }
    auto fromExpired = scene->addComponent<eng::Transform>(gone, "orphan");
    auto fromEmpty = scene->addComponent(13, std::weak_ptr<eng::Group>(), "model");
    EXPECT_EQ(fromExpired->getParent(), scene->getRootGroup());
    EXPECT_EQ(fromEmpty->getParent(), scene->getRootGroup());
    EXPECT_EQ(scene->getRootGroup()->getChildren().back(), fromEmpty);
}

TEST_F(SceneFixture, GroupLookupsWarnForMissingKeysOnly)
{
    EXPECT_FALSE(scene->getGroupByName("nowhere"));
    EXPECT_FALSE(scene->getGroupByIndex(7));
    // Each lookup of an absent key logs one warning with this exact text.
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Warning: Group with NAME nowhere does not exist; returning NULL.",
                              "Warning: Group with INDEX 7 does not exist; returning NULL.",
                          }));

    captured.str("");
    {
        // The group is designated "gone" and then detached and dropped at the end of the scope.
        // The key stays in the map, but its lookup returns null without a warning, because
        // warnings are only for keys that are absent.
        auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "short-lived");
        group->addComponent(11, "name");
        std::static_pointer_cast<eng::DesignationString>(group->getComponent(11))->setDesignation("gone");
        EXPECT_EQ(scene->getGroupByName("gone"), group);
        group->detachFromParent();
    }
    EXPECT_TRUE(scene->hasGroupByName("gone"));
    EXPECT_FALSE(scene->getGroupByName("gone"));
    EXPECT_EQ(countLevel("Warning"), 0);
}

TEST_F(SceneFixture, ClearEmptiesTheTreeAndRebuildsOnRequest)
{
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "content");
    // The test holds only a weak pointer to the model, so it can see the model destroyed. The
    // group is released so only the tree keeps it.
    std::weak_ptr<eng::Component> model = group->addComponent(13, "model");
    group.reset();

    // clear(true) destroys the tree and builds a new root with the same four children. The old
    // model expires, set 13 empties, and set 10 holds only the new root's index designation.
    scene->clear(true);
    auto rebuilt = scene->getRootGroup();
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(childKinds(*rebuilt), rootChildren);
    EXPECT_TRUE(model.expired());
    EXPECT_TRUE(scene->getComponents(13).empty());
    EXPECT_EQ(scene->getComponents(10).size(), 1u);
    EXPECT_EQ(countLevel("Warning"), 0);

    // clear(false) leaves no root at all. A second clear(false) on the empty scene is also
    // accepted.
    scene->clear(false);
    EXPECT_FALSE(scene->getRootGroup());
    EXPECT_TRUE(scene->getComponents(20).empty());
    scene->update(); // nothing left to update, nothing breaks
    scene->clear(false);
    EXPECT_FALSE(scene->getRootGroup());
}

TEST_F(SceneFixture, ClearLeavesProgramTypeSetsAlone)
{
    // A program-type probe, detached and then reactivated, is still in its set after clear, which
    // empties only the engine kinds' sets.
    addProbeKind(40);
    auto probe = addProbe(40, scene->getRootGroup());
    probe->detachFromParent();
    probe->setActive(true);
    scene->clear(true);
    EXPECT_TRUE(isActiveIn(probe));
}

TEST_F(SceneFixture, RenderPipelinesAreCountedActiveAndInactive)
{
    auto root = scene->getRootGroup();
    // countRenderPipelines counts all three, while getComponents(23) holds only the two active
    // ones. The inactive one is listed on its own.
    auto a = root->addComponent(23, "a");
    auto b = root->addComponent(23, "b");
    root->addComponent(23, "c");
    b->setActive(false);
    EXPECT_EQ(scene->countRenderPipelines(), 3);
    EXPECT_EQ(scene->getComponents(23).size(), 2u);
    EXPECT_EQ(scene->getInactiveRenderPipelines(), eng::ComponentList{b});
}

namespace {

// A kind's class with its update counted.
template <class Kind>
class Counted : public Kind {
public:
    // Wraps an engine kind and replaces its update with a counter, so a test can see whether that
    // kind's updater calls it.
    Counted(std::weak_ptr<eng::Group> parent, int* updates) : Kind(std::move(parent), "counted"), updates(updates) {}
    void update(const float&) override { ++*updates; }

private:
    int* updates;
};

template <class Kind>
int updatesInOneStep(eng::Scene& scene)
{
    int updates = 0;
    // Built directly instead of through addComponent, so registerSelf and setParent are called by
    // hand before the step.
    auto component = std::make_shared<Counted<Kind>>(scene.getRootGroup(), &updates);
    component->registerSelf();
    component->setParent(scene.getRootGroup());
    scene.update();
    // Detached after the step so it does not show up in the steps for later kinds.
    component->detachFromParent();
    return updates;
}

} // namespace

TEST_F(SceneFixture, EachEngineKindIsWalkedByItsUpdaterExceptTheIdleOnes)
{
    // Each entry runs one scene update and keeps how many times that kind's update was called.
    const std::pair<const char*, int> results[] = {
        {"Camera", updatesInOneStep<eng::Camera>(*scene)},
        {"Light", updatesInOneStep<eng::Light>(*scene)},
        {"Group", updatesInOneStep<eng::Group>(*scene)},
        {"ParticleEmitter", updatesInOneStep<eng::ParticleEmitter>(*scene)},
        {"RigidBody", updatesInOneStep<eng::RigidBody>(*scene)},
        {"Speaker", updatesInOneStep<eng::Speaker>(*scene)},
        {"Table", updatesInOneStep<eng::Table>(*scene)},
        {"DesignationIndex", updatesInOneStep<eng::DesignationIndex>(*scene)},
        {"DesignationString", updatesInOneStep<eng::DesignationString>(*scene)},
        {"Interpreter", updatesInOneStep<eng::Interpreter>(*scene)},
        {"Model", updatesInOneStep<eng::Model>(*scene)},
        {"Shader", updatesInOneStep<eng::Shader>(*scene)},
        {"Texture", updatesInOneStep<eng::Texture>(*scene)},
        {"Renderer", updatesInOneStep<eng::Renderer>(*scene)},
        {"Sampler", updatesInOneStep<eng::Sampler>(*scene)},
        {"Skinner", updatesInOneStep<eng::Skinner>(*scene)},
        {"Animation", updatesInOneStep<eng::Animation>(*scene)},
        {"Transform", updatesInOneStep<eng::Transform>(*scene)},
        {"SamplerName", updatesInOneStep<eng::SamplerName>(*scene)},
        {"RenderPipeline", updatesInOneStep<eng::RenderPipeline>(*scene)},
        {"Collider", updatesInOneStep<eng::Collider>(*scene)},
        {"PixelStream", updatesInOneStep<eng::PixelStream>(*scene)},
    };
    for (const auto& result : results) {
        const std::string kind = result.first;
        // The updaters for Texture, Sampler and SamplerName do not call update, so they report 0;
        // every other kind reports exactly 1.
        const bool idle = kind == "Texture" || kind == "Sampler" || kind == "SamplerName";
        EXPECT_EQ(result.second, idle ? 0 : 1) << kind;
    }
}
